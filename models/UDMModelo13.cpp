/*
 * Adds a second, receipt-wide report to the closing inherited from Model7Closing and fills both
 * for the current day. The inherited report gets its values through a callback, while the second
 * reads its period from variables set during the build, so it must be rendered after one.
 */
#include "models/UDMModelo13.h"

#include "data/UDMGeral.h"
#include "models/ClosingQueries.h"
#include "platform/Clock.h"
#include "platform/LocaleFormat.h"

TFModelo13* FModelo13 = nullptr;

// The first report loads Modelo7's layout file, so an edit to that template changes this model's
// output too.
TFModelo13::TFModelo13(QObject* owner)
    : Model7Closing(owner, frxPDFExport13, true),
      QFechamentoPGTOMOD2(ModelQuery("Modelo13", "QFechamentoPGTOMOD2")),
      QFechamentoCanceladoMOD2(ModelQuery("Modelo13", "QFechamentoCanceladoMOD2")),
      QListaLivroCaixaAgrupado(ModelQuery("Modelo13", "QListaLivroCaixaAgrupado")),
      frxReportModelo13(":/templates/Modelo7/frxReportModelo7.rpt"),
      frxRelFechamentoPedidoMOD4(":/templates/Modelo13/frxRelFechamentoPedidoMOD4.rpt")
{
    BindClosing(frxReportModelo13, [this](const QString& name, QVariant& value) {
        frxReportModelo13GetValue(name, value);
    });
    Bind(frxRelFechamentoPedidoMOD4, {&frxDBDEmitente, &frxDBDQFechamentoPGTOMOD2, &frxDBDQFechamentoCanceladoMOD2,
                                      &frxDBDQListaLivroCaixaAgrupado});
    FModelo13 = this;
}

TFModelo13::~TFModelo13()
{
    // Leaves the global alone when a newer instance has replaced this one.
    if (FModelo13 == this)
        FModelo13 = nullptr;
}

void TFModelo13::MontandoRelatorioModelo13()
{
    // Read once, so that both reports cover the same day even if midnight passes during the build.
    const QDate today = Clock::Today();
    BuildClosing(today);
    for (Query* query : {&QFechamentoPGTOMOD2, &QFechamentoCanceladoMOD2, &QListaLivroCaixaAgrupado})
        Reopen(*query, {{"D1", today}, {"D2", today}});
    // The engine evaluates a variable's text: the quotes make it print as the bare date.
    const QString period = '\'' + DateToStr(today) + '\'';
    frxRelFechamentoPedidoMOD4.SetVariable("INICIAL", period);
    frxRelFechamentoPedidoMOD4.SetVariable("FINAL", period);
}

void TFModelo13::frxReportModelo13GetValue(const QString& VarName, QVariant& Value)
{
    CommonGetValue(VarName, Value);
}
