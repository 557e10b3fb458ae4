/*
 * Assembles a one-day closing in which sales count through closed orders alone, and adds sales per
 * sector and per product. The sector and product queries come from the shared closing set and get
 * a local sort when the model is built. A build reruns the queries for the current day in a fixed
 * order, since the sector figures take the day's overall total as input and the movement sums need
 * the movement rows.
 */
#include "models/UDMModelo4.h"

#include "data/UDMGeral.h"
#include "models/ClosingQueries.h"
#include "models/MovimentacaoGeral.h"
#include "platform/Clock.h"

TFModelo4* FModelo4 = nullptr;

namespace {

// No "NFCE" row; quotes, invoices and coupons are listed but not summed.
QString MovimentacaoGeralSql()
{
    using namespace MovimentacaoGeral;
    Layout layout;
    // An order of 100 that is also invoiced for 100 adds 100, not 200, because the invoice row
    // carries no sign.
    layout.rows = {{Row::OrcamentoA, Mark::None},       {Row::OrcamentoF, Mark::None},
                   {Row::PedidosA, Mark::None},         {Row::PedidosF, Mark::Plus},
                   {Row::NFe, Mark::None},              {Row::ECF, Mark::None},
                   {Row::Recebimento, Mark::Plus},      {Row::Pagamento, Mark::Minus},
                   {Row::EntradaCaixa, Mark::Plus},     {Row::SaidaCaixa, Mark::Minus},
                   {Row::EntradaGerencial, Mark::Plus}, {Row::SaidaGerencial, Mark::Minus},
                   {Row::Cheque, Mark::Plus}};
    return Sql(layout);
}

}  // namespace

TFModelo4::TFModelo4(QObject* owner)
    : ReportModel(owner, frxPDFExport4),
      QMovimentacaoGeral(ModelQuery("QMovimentacaoGeral", MovimentacaoGeralSql())),
      QFormaPagamentoPedido(ModelQuery("Modelo4", "QFormaPagamentoPedido")),
      QTotal(ModelQuery(ClosingQueries::Shared, "QTotal")),
      QTotalSetor(ModelQuery(ClosingQueries::Shared, "QTotalSetor")),
      QListaProdutosVendidos(ModelQuery(ClosingQueries::Shared, "QListaProdutosVendidos")),
      frxReportModelo4(":/templates/Modelo4/frxReportModelo4.rpt")
{
    ClosingQueries::ApplyLocalSort(QTotalSetor);
    ClosingQueries::ApplyLocalSort(QListaProdutosVendidos);
    // QTotal has no binding here: it only feeds the sector query and is not printed.
    Bind(frxReportModelo4, {&frxDBDEmitente, &frxDBDQMovimentacaoGeral, &frxDBDQFormaPagamentoPedido,
                            &frxDBQTotalSetor, &frxDBListaProdutosVendidos});
    frxReportModelo4.OnGetValue = [this](const QString& name, QVariant& value) {
        frxReportModelo4GetValue(name, value);
    };
    FModelo4 = this;
}

TFModelo4::~TFModelo4()
{
    if (FModelo4 == this)
        FModelo4 = nullptr;
}

void TFModelo4::MontandoRelatorioModelo4()
{
    const QDate today = Clock::Today();
    Reopen(QEmitente);
    ReopenForDay(QMovimentacaoGeral, today);
    ReopenForDay(QTotal, today);
    ReopenForDay(QListaProdutosVendidos, today);
    // Takes QTotal as an input, so QTotal must already hold the same day's row when this runs.
    ClosingQueries::ReopenTotalSetor(QTotalSetor, QTotal, today);
    ReopenForDay(QFormaPagamentoPedido, today);
    SumMovementTotals(QMovimentacaoGeral);
}

void TFModelo4::frxReportModelo4GetValue(const QString& VarName, QVariant& Value)
{
    CommonGetValue(VarName, Value);
}
