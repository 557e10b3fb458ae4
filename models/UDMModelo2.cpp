/*
 * Produces one day's closing report from seven queries, the issuer's included, that are reopened
 * on each build. The build apportions discounts first, then loads the data and finally sums the
 * movement rows. While the report prints, two band handlers work out the average per coupon,
 * passing the running sum through a script variable of the report.
 */
#include "models/UDMModelo2.h"

#include "data/RateiaDescontoAcrescimo.h"
#include "models/ClosingQueries.h"
#include "models/MovimentacaoGeral.h"
#include "platform/Clock.h"
#include "platform/LocaleFormat.h"
#include "report/BandContext.h"

TFModelo2* FModelo2 = nullptr;

namespace {

QString MovimentacaoGeralSql()
{
    using namespace MovimentacaoGeral;
    Layout layout;
    // Quotes and the PedidosA orders carry no mark; payments and the two Saida rows carry Minus,
    // and the other eight rows Plus.
    layout.rows = {{Row::OrcamentoA, Mark::None},       {Row::OrcamentoF, Mark::None},
                   {Row::PedidosA, Mark::None},         {Row::PedidosF, Mark::Plus},
                   {Row::NFe, Mark::Plus},              {Row::ECF, Mark::Plus},
                   {Row::NFCE, Mark::Plus},             {Row::Recebimento, Mark::Plus},
                   {Row::Pagamento, Mark::Minus},       {Row::EntradaCaixa, Mark::Plus},
                   {Row::SaidaCaixa, Mark::Minus},      {Row::EntradaGerencial, Mark::Plus},
                   {Row::SaidaGerencial, Mark::Minus},  {Row::Cheque, Mark::Plus}};
    layout.nfceLabelOneBlank = true;
    // Has to agree with kExtendedCfopList below, or the movement summary and the sales figures
    // would leave out different CFOP codes.
    layout.extendedCfopList = true;
    return Sql(layout);
}

// This model's own texts also leave out CFOP codes "1949" and "2949".
constexpr bool kExtendedCfopList = true;

// These names are lookup keys at print time; the first must equal the binding name declared for
// QFormaPagamentoECF.
const QString kPayments = "frxDBDQFormaPagamentoECF";
const QString kPaymentSum = "SomaFormaPagamento";
const QString kAverage = "MediaPorCupom";

}  // namespace

TFModelo2::TFModelo2(QObject* owner)
    : ReportModel(owner, frxPDFExport2),
      QMovimentacaoGeral(ModelQuery("QMovimentacaoGeral", MovimentacaoGeralSql())),
      QTotal(ModelQuery("Modelo2", "QTotal", kExtendedCfopList)),
      QTotalSetor(ModelQuery("Modelo2", "QTotalSetor", kExtendedCfopList)),
      QFormaPagamentoECF(ModelQuery("Modelo2", "QFormaPagamentoECF", kExtendedCfopList)),
      QTotaisVendasDias(ModelQuery(ClosingQueries::Shared, "QTotaisVendasDias")),
      QListaProdutosVendidos(ModelQuery("Modelo2", "QListaProdutosVendidos", kExtendedCfopList)),
      QContasAPagarEmAbertoSemana(ModelQuery("Modelo2", "QContasAPagarEmAbertoSemana", kExtendedCfopList)),
      frxReportModelo2(":/templates/Modelo2/frxReportModelo2.rpt")
{
    // The row order of these two lists is set here: sectors by falling sales, products by
    // description.
    QTotalSetor.SetIndexFieldNames("valortotal Desc");
    QListaProdutosVendidos.SetIndexFieldNames("descricao");
    Bind(frxReportModelo2, {&frxDBDEmitente, &frxDBDQMovimentacaoGeral, &frxDBDQFormaPagamentoECF,
                            &frxDBTotaisVendasDias, &frxDBQTotalSetor, &frxDBDQContasAPagarEmAbertoSemana,
                            &frxDBListaProdutosVendidos});
    frxReportModelo2.OnGetValue = [this](const QString& name, QVariant& value) {
        frxReportModelo2GetValue(name, value);
    };
    RegisterHandlers();
    FModelo2 = this;
}

TFModelo2::~TFModelo2()
{
    if (FModelo2 == this)
        FModelo2 = nullptr;
}

void TFModelo2::MontandoRelatorioModelo2()
{
    const QDate today = Clock::Today();
    Reopen(QEmitente);
    // Must stay ahead of the sales queries: they read the item shares apportioned here and would
    // otherwise work with the shares as they stood before this build.
    RateiaDescontoAcrescimo(DateToStr(today), DateToStr(today));
    ReopenForDay(QMovimentacaoGeral, today);
    ReopenForDay(QTotal, today);
    ReopenForDay(QTotaisVendasDias, today);
    ReopenForDay(QListaProdutosVendidos, today);
    // Bills look ahead instead of at the day alone: a build on 1 March asks for due dates from 1
    // to 8 March.
    Reopen(QContasAPagarEmAbertoSemana, {{"d1", today}, {"d2", today.addDays(7)}});
    // Takes QTotal as input for the sectors' shares of the day's sales and profit, so QTotal has
    // to be reopened first.
    ClosingQueries::ReopenTotalSetor(QTotalSetor, QTotal, today);
    ReopenForDay(QFormaPagamentoECF, today);
    // Reads the movement rows, so it can run only after QMovimentacaoGeral has been reopened.
    SumMovementTotals(QMovimentacaoGeral);
}

void TFModelo2::frxReportModelo2GetValue(const QString& VarName, QVariant& Value)
{
    CommonGetValue(VarName, Value);
}

void TFModelo2::RegisterHandlers()
{
    // The average per coupon: the takings the payment list printed over the day's coupon
    // count, 0 on a day without coupons.
    frxReportModelo2.RegisterHandler("MasterData2OnBeforePrint", [](report::BandContext& band) {
        // The reference points at the report's own variable, so assigning to it carries the sum to
        // the next row and on to the footer. A null total converts to 0 and adds nothing.
        QVariant& sum = band.ScriptVariable(kPaymentSum);
        sum = sum.toDouble() + band.Field(kPayments, "total").toDouble();
    });
    frxReportModelo2.RegisterHandler("Footer2OnBeforePrint", [](report::BandContext& band) {
        // The count comes from a different dataset than the payment rows. Takings of 120 and 80
        // over 8 coupons give 200 / 8 = 25; a count of 0 or null skips the division.
        const double coupons = band.Field("frxDBTotaisVendasDias", "qtdvenda").toDouble();
        const double sum = band.ScriptVariable(kPaymentSum).toDouble();
        band.SetVariable(kAverage, coupons != 0 ? sum / coupons : 0.0);
    });
}
