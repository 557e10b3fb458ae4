/*
 * Assembles a one-day closing from four queries that take the day, plus the issuer's data.
 * Construction wires queries, template and value callback together; a build then reruns the
 * queries for the current day and derives the movement totals from one of them. The report reads
 * its rows from the bound data sets and asks the callback for other values, so it shows the state
 * of the last build.
 */
#include "models/UDMModelo9.h"

#include "data/UDMGeral.h"
#include "models/ClosingQueries.h"
#include "models/MovimentacaoGeral.h"
#include "platform/Clock.h"

TFModelo9* FModelo9 = nullptr;

namespace {

// Orders, receipts, payments, the manual cash book and cheques; no quotes, sales documents
// or till rows.
QString MovimentacaoGeralSql()
{
    using namespace MovimentacaoGeral;
    Layout layout;
    // Manual entries of 30 count as plus and manual exits of 10 as minus; till movements have no
    // row here, so they change neither sum.
    layout.rows = {{Row::PedidosA, Mark::None},         {Row::PedidosF, Mark::Plus},
                   {Row::Recebimento, Mark::Plus},      {Row::Pagamento, Mark::Minus},
                   {Row::EntradaGerencial, Mark::Plus}, {Row::SaidaGerencial, Mark::Minus},
                   {Row::Cheque, Mark::Plus}};
    return Sql(layout);
}

}  // namespace

TFModelo9::TFModelo9(QObject* owner)
    : ReportModel(owner, frxPDFExport9),
      QMovimentacaoGeral(ModelQuery("QMovimentacaoGeral", MovimentacaoGeralSql())),
      QMovimentoLivroCaixa(ModelQuery("Modelo9", "QMovimentoLivroCaixa")),
      QProdutosPedidoVenda(ModelQuery("Modelo9", "QProdutosPedidoVenda")),
      QTotalPorFormaPagamento(ModelQuery("Modelo9", "QTotalPorFormaPagamento")),
      frxReportModelo9(":/templates/Modelo9/frxReportModelo9.rpt")
{
    Bind(frxReportModelo9, {&frxDBDEmitente, &frxDBDQMovimentacaoGeral, &frxDBDQMovimentoLivroCaixa,
                            &frxDBDQProdutosPedidoVenda, &frxDBDQTotalPorFormaPagamento});
    // The lambda keeps a raw pointer to the model, which stays valid because the report is a
    // member and is destroyed with it.
    frxReportModelo9.OnGetValue = [this](const QString& name, QVariant& value) {
        frxReportModelo9GetValue(name, value);
    };
    FModelo9 = this;
}

TFModelo9::~TFModelo9()
{
    if (FModelo9 == this)
        FModelo9 = nullptr;
}

void TFModelo9::MontandoRelatorioModelo9()
{
    const QDate today = Clock::Today();
    Reopen(QEmitente);
    ReopenForDay(QMovimentoLivroCaixa, today);
    ReopenForDay(QProdutosPedidoVenda, today);
    ReopenForDay(QMovimentacaoGeral, today);
    ReopenForDay(QTotalPorFormaPagamento, today);
    // Works on the rows opened above, so it has to stay after the reopening of QMovimentacaoGeral.
    SumMovementTotals(QMovimentacaoGeral);
}

void TFModelo9::frxReportModelo9GetValue(const QString& VarName, QVariant& Value)
{
    CommonGetValue(VarName, Value);
}
