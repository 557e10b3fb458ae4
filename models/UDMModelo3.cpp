/*
 * Prepares a one-day closing report. The constructor sets up the queries, ties their data sets to
 * the template and publishes the instance through a global pointer. MontandoRelatorioModelo3 then
 * runs the queries for the current day and sums the movement rows, and has to be called before
 * printing. While the report prints, the value names it asks for go to the shared lookup in the
 * base class.
 */
#include "models/UDMModelo3.h"

#include "data/UDMGeral.h"
#include "models/MovimentacaoGeral.h"
#include "platform/Clock.h"

TFModelo3* FModelo3 = nullptr;

namespace {

QString MovimentacaoGeralSql()
{
    using namespace MovimentacaoGeral;
    Layout layout;
    // Mark::None lists a row without summing it: with open orders of 70, closed orders of 500,
    // receipts of 100 and payments of 80, 600 counts as plus, 80 as minus and the 70 not at all.
    layout.rows = {{Row::PedidosA, Mark::None},         {Row::PedidosF, Mark::Plus},
                   {Row::Recebimento, Mark::Plus},      {Row::Pagamento, Mark::Minus},
                   {Row::EntradaCaixa, Mark::Plus},     {Row::SaidaCaixa, Mark::Minus},
                   {Row::EntradaGerencial, Mark::Plus}, {Row::SaidaGerencial, Mark::Minus},
                   {Row::Cheque, Mark::Plus}};
    return Sql(layout);
}

}  // namespace

TFModelo3::TFModelo3(QObject* owner)
    : ReportModel(owner, frxPDFExport3),
      QMovimentacaoGeral(ModelQuery("QMovimentacaoGeral", MovimentacaoGeralSql())),
      QFormaPagamentoPedido(ModelQuery("Modelo3", "QFormaPagamentoPedido")),
      QListaVendasPedidos(ModelQuery("Modelo3", "QListaVendasPedidos")),
      QListaProdutoPedidoVenda(ModelQuery("Modelo3", "QListaProdutoPedidoVenda")),
      QListaContasRecebidas(ModelQuery("Modelo3", "QListaContasRecebidas")),
      frxReportModelo3(":/templates/Modelo3/frxReportModelo3.rpt")
{
    Bind(frxReportModelo3, {&frxDBDEmitente, &frxDBDQMovimentacaoGeral, &frxDBDQFormaPagamentoPedido,
                            &frxDBDQListaVendasPedidos, &frxDBDQListaProdutoPedidoVenda,
                            &frxDBDQListaContasRecebidas});
    frxReportModelo3.OnGetValue = [this](const QString& name, QVariant& value) {
        frxReportModelo3GetValue(name, value);
    };
    FModelo3 = this;
}

TFModelo3::~TFModelo3()
{
    // A newer instance may have taken over the pointer, so it is cleared only while it still names
    // this one.
    if (FModelo3 == this)
        FModelo3 = nullptr;
}

void TFModelo3::MontandoRelatorioModelo3()
{
    // Read once, so a build that runs across midnight cannot mix two days.
    const QDate today = Clock::Today();
    Reopen(QEmitente);
    ReopenForDay(QMovimentacaoGeral, today);
    ReopenForDay(QListaVendasPedidos, today);
    ReopenForDay(QListaProdutoPedidoVenda, today);
    ReopenForDay(QFormaPagamentoPedido, today);
    Reopen(QListaContasRecebidas, {{"d1", today}});
    SumMovementTotals(QMovimentacaoGeral);
}

void TFModelo3::frxReportModelo3GetValue(const QString& VarName, QVariant& Value)
{
    CommonGetValue(VarName, Value);
}
