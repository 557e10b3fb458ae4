#include "models/UDMModelo12.h"

#include "data/UDMGeral.h"
#include "models/ClosingQueries.h"
#include "models/ReportRunState.h"
#include "platform/LocaleFormat.h"
#include "report/BandContext.h"

#include <QColor>
#include <QDateTime>
#include <QLocale>

#include <cmath>

TDMModelo12* DMModelo12 = nullptr;

namespace {

// The ABC curve's text for the share `porcentual` stands for ("porcvalor" or "porcqtd"),
// which also orders its rows.
QString CurvaABCSql(const QString& share)
{
    return ClosingQueries::Sql("Modelo12/QCurvaABCRestaurante.sql").replace("{PORCENTUAL}", share);
}

// One layout for both ABC curves.
const char* const CurvaABCTemplate = ":/templates/Modelo12/frxRCurvaABCRestaurante.rpt";

// The running share's class: "A" up to 70 %, "B" up to 90 %, "C" above (or below 0). The
// share is compared at nine decimals, so that a sum of shares that makes exactly 70 or 90
// is not pushed over by the rounding of its terms.
QString Classe(double acumulado)
{
    const double share = std::round(acumulado * 1e9) / 1e9;
    if (share >= 0 && share <= 70)
        return "A";
    if (share > 70 && share <= 90)
        return "B";
    return "C";
}

// Row background by class, on odd and on even lines.
QColor Fundo(const QString& classe, bool odd)
{
    if (classe == "A")
        return odd ? QColor(0xDC, 0xDC, 0xDC) : QColor(0xF0, 0xFA, 0xFF);
    if (classe == "B")
        return odd ? QColor(0xFF, 0xEF, 0xBF) : QColor(0xCD, 0xC0, 0x9A);
    return odd ? QColor(0xB7, 0xD5, 0xEE) : QColor(0x9E, 0xB7, 0xCD);
}

// "0.###": at most three decimals, the system's decimal separator, no thousands separator.
QString Percentual(double value)
{
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    if (text == "-0")
        text = "0";
    return text.replace('.', QLocale::system().decimalPoint());
}

// The ABC rows: the running share `TotalAcumulado` of the curve's `porcentual`, its class and
// the row colour; then the curve's second title line.
void CurvaABC(report::Report& report, const QString& binding, const QString& subtitulo)
{
    report.RegisterHandler("MasterData1OnBeforePrint", [binding](report::BandContext& band) {
        QVariant& acumulado = band.ScriptVariable("TotalAcumulado");
        const double total = acumulado.toDouble() + band.Field(binding, "porcentual").toDouble();
        acumulado = total;
        const QString classe = Classe(total);
        band.SetText("ACUMULADO", Percentual(total));
        band.SetText("CLASSE", classe);
        band.SetFillColor("MemoFnd", Fundo(classe, band.LineNumber() % 2 == 1));
    });
    // The engine evaluates a variable's text: the quotes make it print as it is.
    report.SetVariable("Subtitulo", '\'' + subtitulo + '\'');
}

// The span of no closed period: the date-time representation's day 0.
const QDateTime DiaZero(QDate(1899, 12, 30), QTime(0, 0));

}  // namespace

TDMModelo12::TDMModelo12(QObject* owner)
    : ReportModel(owner, frxPDFExport12),
      QVerificaUltimoCaixaFechado(ModelQuery("Modelo12", "QVerificaUltimoCaixaFechado")),
      QPagamentosRestaurante(ModelQuery("Modelo12", "QPagamentosRestaurante")),
      QRelValorCurvaABCRestaurante(ModelQuery("QRelValorCurvaABCRestaurante", CurvaABCSql("porcvalor"))),
      QRelQTDCurvaABCRestaurante(ModelQuery("QRelQTDCurvaABCRestaurante", CurvaABCSql("porcqtd"))),
      frxRPagamentosRestaurante(":/templates/Modelo12/frxRPagamentosRestaurante.rpt"),
      frxRValorCurvaABCRestaurante(CurvaABCTemplate),
      frxRQTDCurvaABCRestaurante(CurvaABCTemplate)
{
    Bind(frxRPagamentosRestaurante, {&frxDBDQDadosEmitente, &frxDBDQPagamentosRestaurante});
    Bind(frxRValorCurvaABCRestaurante, {&frxDBDQDadosEmitente, &frxDBDQRelValorCurvaABCRestaurante});
    Bind(frxRQTDCurvaABCRestaurante, {&frxDBDQDadosEmitente, &frxDBDQRelQTDCurvaABCRestaurante});
    CurvaABC(frxRValorCurvaABCRestaurante, frxDBDQRelValorCurvaABCRestaurante.name, "Por Valores");
    CurvaABC(frxRQTDCurvaABCRestaurante, frxDBDQRelQTDCurvaABCRestaurante.name, "Por Quantidade");

    frxRPagamentosRestaurante.OnGetValue = [this](const QString& name, QVariant& value) {
        frxRPagamentosRestauranteGetValue(name, value);
    };
    frxRValorCurvaABCRestaurante.OnGetValue = [this](const QString& name, QVariant& value) {
        frxRValorCurvaABCRestauranteGetValue(name, value);
    };
    frxRQTDCurvaABCRestaurante.OnGetValue = [this](const QString& name, QVariant& value) {
        frxRQTDCurvaABCRestauranteGetValue(name, value);
    };
    DMModelo12 = this;
}

TDMModelo12::~TDMModelo12()
{
    if (DMModelo12 == this)
        DMModelo12 = nullptr;
}

void TDMModelo12::MontandoRelatorioModelo12()
{
    Reopen(QDadosEmitente);
    Reopen(QVerificaUltimoCaixaFechado);
    const int codigo = QVerificaUltimoCaixaFechado.AsInteger("codmovimentoacumulado");
    ReportRunState& run = *MainRunState;
    if (run.codmovimentoacumuladorestaurante != 0 && run.codmovimentoacumuladorestaurante == codigo)
        return;

    const bool fechado = !QVerificaUltimoCaixaFechado.IsEmpty();
    const QDateTime inicio = fechado ? QVerificaUltimoCaixaFechado.AsDateTime("datainicial") : DiaZero;
    const QDateTime fim = fechado ? QVerificaUltimoCaixaFechado.AsDateTime("datafinal") : DiaZero;
    for (Query* query : {&QPagamentosRestaurante, &QRelValorCurvaABCRestaurante, &QRelQTDCurvaABCRestaurante})
        Reopen(*query, {{"D1", inicio}, {"D2", fim}});
    // Taken up only once its reports can be made: a failure above leaves the period to the
    // next build, and without a closed period there is nothing to send.
    if (!fechado)
        return;
    run.codmovimentoacumuladorestaurante = codigo;
    run.imprimirmodelo12restaurante = true;
    run.dataatualrelatorio = DateToStr(fim.date());
}

void TDMModelo12::PeriodGetValue(const QString& name, QVariant& value) const
{
    if (name == "De")
        value = DateToStr(QVerificaUltimoCaixaFechado.AsDateTime("datainicial").date());
    else if (name == "Ate")
        value = DateToStr(QVerificaUltimoCaixaFechado.AsDateTime("datafinal").date());
}

void TDMModelo12::frxRPagamentosRestauranteGetValue(const QString& VarName, QVariant& Value) const
{
    PeriodGetValue(VarName, Value);
}

void TDMModelo12::frxRValorCurvaABCRestauranteGetValue(const QString& VarName, QVariant& Value) const
{
    PeriodGetValue(VarName, Value);
}

void TDMModelo12::frxRQTDCurvaABCRestauranteGetValue(const QString& VarName, QVariant& Value) const
{
    PeriodGetValue(VarName, Value);
}
