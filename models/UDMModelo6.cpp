/*
 * Lists one day's cash-book entries and works out which day that is. The CashBook functions hold
 * the query, its day parameters and the row styling without touching a model, so another model can
 * share them; TFModelo6 adds the choice of day. With the previous-day setting on, a build also
 * remembers the chosen day as text, and the value callback later returns that text for the printed
 * dates.
 */
#include "models/UDMModelo6.h"

#include "data/UDMGeral.h"
#include "platform/Clock.h"
#include "platform/LocaleFormat.h"
#include "report/BandContext.h"

#include <QDateTime>

TFModelo6* FModelo6 = nullptr;

namespace {

bool RelatorioDiaAnterior()
{
    // Needs DMGeral and its settings query both during a build and while the report prints.
    return DMGeral->QConfiguracaoRelatorio.AsBoolean("relatoriodiaanterior");
}

}  // namespace

QString CashBook::Sql() { return Query::LoadSql("Modelo6/QDadosRelatorio.sql"); }

void CashBook::Reopen(Query& QDadosRelatorio, const QDate& day)
{
    const QDateTime start(day, QTime(0, 0));
    QDadosRelatorio.Close();
    // The parameters are set while the query is closed, so that Open runs it with the new day.
    QDadosRelatorio.SetParam("d1", start);
    QDadosRelatorio.SetParam("d2", start);
    QDadosRelatorio.Open();
}

void CashBook::RegisterHandlers(report::Report& report)
{
    report.RegisterHandler("DetailData1OnBeforePrint", [](report::BandContext& band) {
        // The colour follows the running balance, not the entry itself: a payment of 20 that
        // leaves a balance of 80 is styled by the 80.
        band.SignColour(band.Field("frxDBDQDadosRelatorio", "saldoacumulado").toDouble(),
                        {"MemoDescricao", "MemoRazaoSocialNome", "MemoPlano", "MemoTipo", "MemoDataLancamento",
                         "MemoValor", "MemoSaldo"});
        band.ZebraShade("FundoDetail1");
    });
}

TFModelo6::TFModelo6(QObject* owner)
    : ReportModel(owner, frxPDFExport6),
      QDadosRelatorio(ModelQuery("QDadosRelatorio", CashBook::Sql())),
      frxReportModelo6(CashBook::Template)
{
    Bind(frxReportModelo6, {&frxDBDEmitente, &frxDBDQDadosRelatorio});
    frxReportModelo6.OnGetValue = [this](const QString& name, QVariant& value) {
        frxReportModelo6GetValue(name, value);
    };
    CashBook::RegisterHandlers(frxReportModelo6);
    FModelo6 = this;
}

TFModelo6::~TFModelo6()
{
    if (FModelo6 == this)
        FModelo6 = nullptr;
}

void TFModelo6::MontandoRelatorioModelo6()
{
    const QDate today = Clock::Today();
    Reopen(QEmitente);
    if (!RelatorioDiaAnterior()) {
        CashBook::Reopen(QDadosRelatorio, today);
        return;
    }
    CashBook::Reopen(QDadosRelatorio, today.addDays(-1));
    datarelatorio = DateToStr(today.addDays(-1));
    // The search goes back one more day at most: if today is the 10th and the 9th has no entries,
    // the 8th is listed and shown as the date, even when it is empty too.
    if (QDadosRelatorio.IsEmpty()) {
        CashBook::Reopen(QDadosRelatorio, today.addDays(-2));
        datarelatorio = DateToStr(today.addDays(-2));
    }
}

void TFModelo6::frxReportModelo6GetValue(const QString& VarName, QVariant& Value) const
{
    if (VarName == "DataInicial" || VarName == "DataFinal")
        Value = RelatorioDiaAnterior() ? datarelatorio : DateToStr(Clock::Today());
}
