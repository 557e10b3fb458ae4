/*
 * Builds a one-day closing in a base class that a derived model completes with its own report, PDF
 * filter, day and value callback. The base sets up the queries first; the derived constructor then
 * binds its report, and its build method passes the day to BuildClosing. There the overall total
 * is refreshed before the sector figures that take it as input, and the movement rows are summed
 * after they are loaded.
 */
#include "models/UDMModelo7.h"

#include "data/UDMGeral.h"
#include "models/ClosingQueries.h"
#include "models/MovimentacaoGeral.h"
#include "platform/Clock.h"

TFModelo7* FModelo7 = nullptr;

namespace {

// All fourteen kinds; of the sales only the closed orders count.
QString MovimentacaoGeralSql()
{
    using namespace MovimentacaoGeral;
    Layout layout;
    layout.rows = {{Row::OrcamentoA, Mark::None},       {Row::OrcamentoF, Mark::None},
                   {Row::PedidosA, Mark::None},         {Row::PedidosF, Mark::Plus},
                   {Row::NFe, Mark::None},              {Row::ECF, Mark::None},
                   {Row::NFCE, Mark::None},             {Row::Recebimento, Mark::Plus},
                   {Row::Pagamento, Mark::Minus},       {Row::EntradaCaixa, Mark::Plus},
                   {Row::SaidaCaixa, Mark::Minus},      {Row::EntradaGerencial, Mark::Plus},
                   {Row::SaidaGerencial, Mark::Minus},  {Row::Cheque, Mark::Plus}};
    return Sql(layout);
}

// Puts the share expression into the query text. Totals of 50 and 150 give 25 and 75; when the
// totals add up to 0, NULLIF makes the divisor NULL, so the share is NULL instead of a division
// error. Rounded to two decimals, three equal totals give 33.33 each, which add up to 99.99. The
// SQL file must keep the placeholder and a source named f with a column total.
QString FormaPagamentoPedidoSql(bool sharesInCents)
{
    const QString share = "f.total / NULLIF(SUM(f.total) OVER (), 0) * 100";
    return ClosingQueries::Sql("Modelo7/QFormaPagamentoPedido.sql")
        .replace("{PERCENTUAL}", sharesInCents ? "CAST(" + share + " AS numeric(12,2))" : share);
}

}  // namespace

Model7Closing::Model7Closing(QObject* owner, report::PdfExport& filter, bool ordersSharesInCents)
    : ReportModel(owner, filter),
      QMovimentacaoGeral(ModelQuery("QMovimentacaoGeral", MovimentacaoGeralSql())),
      QTotal(ModelQuery(ClosingQueries::Shared, "QTotal")),
      QListaProdutosVendidos(ModelQuery(ClosingQueries::Shared, "QListaProdutosVendidos")),
      QListaProdutosVendidosCupom(ModelQuery(ClosingQueries::Shared, "QListaProdutosVendidosCupom")),
      QTotalSetor(ModelQuery(ClosingQueries::Shared, "QTotalSetor")),
      QFormaPagamentoPedido(ModelQuery("QFormaPagamentoPedido", FormaPagamentoPedidoSql(ordersSharesInCents))),
      QFormaPagamentoNFE(ModelQuery(ClosingQueries::Shared, "QFormaPagamentoNFE")),
      QFormaPagamentoECF(ModelQuery(ClosingQueries::Shared, "QFormaPagamentoECF")),
      QFormaPagamentoNFCE(ModelQuery(ClosingQueries::Shared, "QFormaPagamentoNFCE"))
{
    // The coupon product list gets no local sort, so its order is left to its query.
    for (Query* query : {&QListaProdutosVendidos, &QTotalSetor})
        ClosingQueries::ApplyLocalSort(*query);
}

// Called from the derived constructor, because the report is a member of the derived class and is
// not yet constructed while this base is being built.
void Model7Closing::BindClosing(report::Report& report,
                                std::function<void(const QString&, QVariant&)> getValue) const
{
    Bind(report, {&frxDBDEmitente, &frxDBDQMovimentacaoGeral, &frxDBListaProdutosVendidos,
                  &frxDBDQListaProdutosVendidosCupom, &frxDBQTotalSetor, &frxDBDQFormaPagamentoPedido,
                  &frxDBDQFormaPagamentoNFE, &frxDBDQFormaPagamentoECF, &frxDBDQFormaPagamentoNFCE});
    report.OnGetValue = std::move(getValue);
}

void Model7Closing::BuildClosing(const QDate& day)
{
    Reopen(QEmitente);
    for (Query* query : {&QMovimentacaoGeral, &QTotal, &QListaProdutosVendidos, &QListaProdutosVendidosCupom})
        ReopenForDay(*query, day);
    // QTotal is reopened in the loop above; moved below this line, it would pair the sectors with
    // the total of an earlier build.
    ClosingQueries::ReopenTotalSetor(QTotalSetor, QTotal, day);
    for (Query* query : {&QFormaPagamentoPedido, &QFormaPagamentoNFE, &QFormaPagamentoECF, &QFormaPagamentoNFCE})
        ReopenForDay(*query, day);
    SumMovementTotals(QMovimentacaoGeral);
}

// Passing false keeps the order shares unrounded. The base receives the PDF filter before that
// member is constructed, so its constructor may keep the reference but not use the object.
TFModelo7::TFModelo7(QObject* owner)
    : Model7Closing(owner, frxPDFExport7, false), frxReportModelo7(":/templates/Modelo7/frxReportModelo7.rpt")
{
    BindClosing(frxReportModelo7, [this](const QString& name, QVariant& value) {
        frxReportModelo7GetValue(name, value);
    });
    FModelo7 = this;
}

TFModelo7::~TFModelo7()
{
    if (FModelo7 == this)
        FModelo7 = nullptr;
}

void TFModelo7::MontandoRelatorioModelo7()
{
    BuildClosing(Clock::Today());
}

void TFModelo7::frxReportModelo7GetValue(const QString& VarName, QVariant& Value)
{
    CommonGetValue(VarName, Value);
}
