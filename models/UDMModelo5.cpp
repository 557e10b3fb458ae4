/*
 * Assembles a one-day closing in which closed orders, invoices and coupons all enter the movement
 * sums. The row layout is fixed when the model is built, while the day is supplied by the build
 * method, which reruns the queries and then adds up the movement rows. Printing takes its rows
 * from the bound data sets and other values from the callback, so a build has to come first.
 */
#include "models/UDMModelo5.h"

#include "data/UDMGeral.h"
#include "models/ClosingQueries.h"
#include "models/MovimentacaoGeral.h"
#include "platform/Clock.h"

TFModelo5* FModelo5 = nullptr;

namespace {

QString MovimentacaoGeralSql()
{
    using namespace MovimentacaoGeral;
    Layout layout;
    // Closed orders and the three document kinds are pluses: orders of 100 and coupons of 50 give
    // 150, while quotes and open orders add nothing.
    layout.rows = {{Row::OrcamentoA, Mark::None},       {Row::OrcamentoF, Mark::None},
                   {Row::PedidosA, Mark::None},         {Row::PedidosF, Mark::Plus},
                   {Row::NFe, Mark::Plus},              {Row::ECF, Mark::Plus},
                   {Row::NFCE, Mark::Plus},             {Row::Recebimento, Mark::Plus},
                   {Row::Pagamento, Mark::Minus},       {Row::EntradaCaixa, Mark::Plus},
                   {Row::SaidaCaixa, Mark::Minus},      {Row::EntradaGerencial, Mark::Plus},
                   {Row::SaidaGerencial, Mark::Minus},  {Row::Cheque, Mark::Plus}};
    // Both switches are part of the layout that Sql receives, so they have to be set before that
    // call.
    layout.nfceLabelOneBlank = true;
    layout.salesByFiscalPrinter = true;
    return Sql(layout);
}

}  // namespace

TFModelo5::TFModelo5(QObject* owner)
    : ReportModel(owner, frxPDFExport5),
      QMovimentacaoGeral(ModelQuery("QMovimentacaoGeral", MovimentacaoGeralSql())),
      QFormaPagamento(ModelQuery("Modelo5", "QFormaPagamento")),
      QListaProdutosVendidos(ModelQuery("Modelo5", "QListaProdutosVendidos")),
      frxReportModelo5(":/templates/Modelo5/frxReportModelo5.rpt")
{
    // Names a result column, so the query has to keep returning descricao.
    QListaProdutosVendidos.SetIndexFieldNames("descricao");
    Bind(frxReportModelo5, {&frxDBDEmitente, &frxDBDQMovimentacaoGeral, &frxDBDQFormaPagamento,
                            &frxDBListaProdutosVendidos});
    frxReportModelo5.OnGetValue = [this](const QString& name, QVariant& value) {
        frxReportModelo5GetValue(name, value);
    };
    FModelo5 = this;
}

TFModelo5::~TFModelo5()
{
    if (FModelo5 == this)
        FModelo5 = nullptr;
}

void TFModelo5::MontandoRelatorioModelo5()
{
    const QDate today = Clock::Today();
    Reopen(QEmitente);
    ReopenForDay(QMovimentacaoGeral, today);
    ReopenForDay(QFormaPagamento, today);
    ReopenForDay(QListaProdutosVendidos, today);
    SumMovementTotals(QMovimentacaoGeral);
}

void TFModelo5::frxReportModelo5GetValue(const QString& VarName, QVariant& Value)
{
    CommonGetValue(VarName, Value);
}
