#include "data/RateiaDescontoAcrescimo.h"

#include "data/UDMGeral.h"
#include "platform/Error.h"
#include "platform/LocaleFormat.h"

namespace {

// A day of the period, given in the short date format. It goes to the database as a date, so
// that the server's own date order cannot read it as another day.
QDate PeriodDay(const QString& text)
{
    const QDate day = StrToDate(text);
    if (!day.isValid())
        throw Error(QString("'%1' is not a valid date").arg(text));
    return day;
}

void SetPeriod(Query& query, const QDate& first, const QDate& last)
{
    query.SetParam("D1", first);
    query.SetParam("D2", last);
}

// Writes the shares of the current sale's `amount` ("desconto" or "acrescimo") into its items.
void WriteShares(Query& update, const Query& sale, const QString& amount)
{
    update.Close();
    update.SetParam(amount, sale.AsFloat(amount));
    update.SetParam("valortotalprodutos", sale.AsFloat("valortotalproduto"));
    update.SetParam("codvenda", sale.AsInteger("codvenda"));
    update.ExecSQL();
}

}  // namespace

void RateiaDescontoAcrescimo(const QString& DataInicial, const QString& DataFinal)
{
    const QDate first = PeriodDay(DataInicial);
    const QDate last = PeriodDay(DataFinal);

    Query& zera = DMGeral->QZeraDescontoAcrescimo;
    SetPeriod(zera, first, last);
    zera.ExecSQL();

    Query& vendas = DMGeral->QListaVendaRatear;
    vendas.Close();
    SetPeriod(vendas, first, last);
    vendas.Open();
    for (vendas.First(); !vendas.Eof(); vendas.Next()) {
        const bool hasProducts = vendas.AsFloat("valortotalproduto") > 0;
        if (vendas.AsFloat("desconto") > 0 && hasProducts)
            WriteShares(DMGeral->QAtualizarRateioDesconto, vendas, "desconto");
        if (vendas.AsFloat("acrescimo") > 0 && hasProducts)
            WriteShares(DMGeral->QAtualizarRateioAcrescimo, vendas, "acrescimo");
    }
}
