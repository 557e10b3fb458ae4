/*
 * Ties five report templates to their queries and fills them with the current month's data. The
 * constructor connects each report to its datasets, value callback and row-shading handler; a
 * build then fixes the month from the clock and reopens the queries. `ano` and `mes` are the
 * shared state: query parameters and title dates are both derived from them, so they agree. A
 * build has to come before rendering, because until then both fields are 0 and give no valid date.
 */
#include "models/UDMModelo11.h"

#include "data/UDMGeral.h"
#include "platform/Clock.h"
#include "platform/LocaleFormat.h"
#include "report/BandContext.h"

#include <QDateTime>

TFModelo11* FModelo11 = nullptr;

namespace {

// The argument must equal the template's file name: "frxRPedidoAbertoMOD11" gives
// ":/templates/Modelo11/frxRPedidoAbertoMOD11.rpt", a path in Qt's resource system.
QString TemplatePath(const char* report)
{
    return QString(":/templates/Modelo11/%1.rpt").arg(report);
}

// The lists with zebra shading: light grey behind the odd rows.
void ZebraShading(report::Report& report, const char* handler)
{
    report.RegisterHandler(handler, [](report::BandContext& band) { band.ZebraShade("MemoFundo"); });
}

}  // namespace

TFModelo11::TFModelo11(QObject* owner)
    : ReportModel(owner, frxPDFExport11),
      QListaPedidoVenda(ModelQuery("Modelo11", "QListaPedidoVenda")),
      QProdutoPedidoVenda(ModelQuery("Modelo11", "QProdutoPedidoVenda")),
      QRelContasAReceber(ModelQuery("Modelo11", "QRelContasAReceber")),
      QRelLivroCaixaDetalhado(ModelQuery("Modelo11", "QRelLivroCaixaDetalhado")),
      QRelContasAReceberQuitadasMes(ModelQuery("Modelo11", "QRelContasAReceberQuitadasMes")),
      QRelContasAPAgarPagasMes(ModelQuery("Modelo11", "QRelContasAPAgarPagasMes")),
      frxRPedidoAbertoMOD11(TemplatePath("frxRPedidoAbertoMOD11")),
      frxRContasAReceberMOD11(TemplatePath("frxRContasAReceberMOD11")),
      frxReportLivrocaixaDetalhadoMOD11(TemplatePath("frxReportLivrocaixaDetalhadoMOD11")),
      frxRContasAReceberQuitadasMOD11(TemplatePath("frxRContasAReceberQuitadasMOD11")),
      frxRContasAPagarPagasMOD11(TemplatePath("frxRContasAPagarPagasMOD11"))
{
    Bind(frxRPedidoAbertoMOD11, {&frxDBDQDadosEmitente, &frxDBDQListaPedidoVenda, &frxDBDQProdutoPedidoVenda});
    Bind(frxRContasAReceberMOD11, {&frxDBDQDadosEmitente, &frxDBDQRelContasAReceber});
    Bind(frxReportLivrocaixaDetalhadoMOD11, {&frxDBDQDadosEmitente, &frxDBDQRelLivroCaixaDetalhado});
    Bind(frxRContasAReceberQuitadasMOD11, {&frxDBDQDadosEmitente, &frxDBDQRelContasAReceberQuitadasMes});
    Bind(frxRContasAPagarPagasMOD11, {&frxDBDQDadosEmitente, &frxDBDQRelContasAPAgarPagasMes});

    // The callbacks hold `this` and read the month when a value is asked for, so they follow the
    // latest build although they are set up only once.
    frxRPedidoAbertoMOD11.OnGetValue = [this](const QString& name, QVariant& value) {
        frxRPedidoAbertoMOD11GetValue(name, value);
    };
    frxRContasAReceberMOD11.OnGetValue = [this](const QString& name, QVariant& value) {
        frxRContasAReceberMOD11GetValue(name, value);
    };
    frxReportLivrocaixaDetalhadoMOD11.OnGetValue = [this](const QString& name, QVariant& value) {
        frxReportLivrocaixaDetalhadoMOD11GetValue(name, value);
    };
    frxRContasAReceberQuitadasMOD11.OnGetValue = [this](const QString& name, QVariant& value) {
        frxRContasAReceberQuitadasMOD11GetValue(name, value);
    };
    frxRContasAPagarPagasMOD11.OnGetValue = [this](const QString& name, QVariant& value) {
        frxRContasAPagarPagasMOD11GetValue(name, value);
    };

    // Here the shaded rows are the order items, on the detail band; the other lists shade their
    // master rows.
    ZebraShading(frxRPedidoAbertoMOD11, "DetailData1OnBeforePrint");
    ZebraShading(frxRContasAReceberMOD11, "MasterData1OnBeforePrint");
    ZebraShading(frxRContasAReceberQuitadasMOD11, "MasterData1OnBeforePrint");
    ZebraShading(frxRContasAPagarPagasMOD11, "MasterData1OnBeforePrint");
    // The cash book also colours the row's texts by the balance stored with the entry.
    frxReportLivrocaixaDetalhadoMOD11.RegisterHandler("MasterData1OnBeforePrint", [](report::BandContext& band) {
        // This band needs shading and colouring in one handler, so the report does not go through
        // ZebraShading.
        band.ZebraShade("MemoFundo");
        band.SignColour(band.Field("frxDBDQRelLivroCaixaDetalhado", "saldoacumulado").toDouble(),
                        {"MemoDescricao", "MemoRazaoSocialLinha", "MemoPlano", "MemoTipo", "MemoDataLancamento",
                         "MemoValor", "MemoSaldo"});
    });
    // Set last, so that the global never points to a model whose setup failed midway.
    FModelo11 = this;
}

TFModelo11::~TFModelo11()
{
    // A model created later takes over the global; destroying the older one must not clear it.
    if (FModelo11 == this)
        FModelo11 = nullptr;
}

void TFModelo11::SeparandoDatas()
{
    // Year and month come from one reading of the clock, so they match even if a year ends during
    // the call.
    const QDate today = Clock::Today();
    ano = std::uint16_t(today.year());
    mes = std::uint16_t(today.month());
}

QDate TFModelo11::FirstDay() const
{
    return QDate(ano, mes, 1);
}

QDate TFModelo11::LastDay() const
{
    // Going through the next month's first day handles month lengths, leap years and December: 1
    // February 2024 becomes 1 March, then 29 February.
    return FirstDay().addMonths(1).addDays(-1);
}

void TFModelo11::MontandoRelatorioModelo11()
{
    // Must come first: the month parameters below are computed from the fields it sets. They then
    // stay fixed until the next build, so a report rendered after midnight on the month's last day
    // still prints the month its data belongs to.
    SeparandoDatas();
    Reopen(QDadosEmitente);
    Reopen(QRelContasAReceber);
    Reopen(QListaPedidoVenda);
    // Tests the order list reopened just above, so the two calls cannot change places.
    if (!QListaPedidoVenda.IsEmpty())
        Reopen(QProdutoPedidoVenda);
    // The upper bound is the last millisecond of the month; a bare date would mean midnight and
    // drop entries timed later on the last day. In April the span runs from the 1st at 00:00 to
    // the 30th at 23:59:59.999.
    const std::initializer_list<std::pair<QString, QVariant>> month = {
        {"d1", QDateTime(FirstDay(), QTime(0, 0))}, {"d2", QDateTime(LastDay(), QTime(23, 59, 59, 999))}};
    Reopen(QRelLivroCaixaDetalhado, month);
    Reopen(QRelContasAReceberQuitadasMes, month);
    Reopen(QRelContasAPAgarPagasMes, month);
}

void TFModelo11::MonthGetValue(const QString& name, QVariant& value) const
{
    if (name == "DataInicial")
        value = DateToStr(FirstDay());
    else if (name == "DataFinal")
        value = DateToStr(LastDay());
}

void TFModelo11::frxRPedidoAbertoMOD11GetValue(const QString& VarName, QVariant& Value) const
{
    MonthGetValue(VarName, Value);
}

void TFModelo11::frxRContasAReceberMOD11GetValue(const QString& VarName, QVariant& Value) const
{
    MonthGetValue(VarName, Value);
}

void TFModelo11::frxReportLivrocaixaDetalhadoMOD11GetValue(const QString& VarName, QVariant& Value) const
{
    MonthGetValue(VarName, Value);
}

void TFModelo11::frxRContasAReceberQuitadasMOD11GetValue(const QString& VarName, QVariant& Value) const
{
    MonthGetValue(VarName, Value);
}

void TFModelo11::frxRContasAPagarPagasMOD11GetValue(const QString& VarName, QVariant& Value) const
{
    MonthGetValue(VarName, Value);
}
