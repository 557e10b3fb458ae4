#pragma once
#include "models/ReportModel.h"
#include "report/PdfExport.h"
#include "report/Report.h"

#include <QDate>
#include <QString>

// The cash book "Relatório Livro Caixa" of one day: every cash-book entry in the order of
// its date and code with its counterpart, plan account, effective type, value and the day's
// running cash balance (`frxDBDQDadosRelatorio`, read by QDadosRelatorio).
namespace CashBook {

// Template of the listing, shared by models 6 and 10.
inline constexpr const char* Template = ":/templates/Modelo6/frxReportModelo6.rpt";

// The day's entries from `d1` to `d2` (date-times; both the day at 00:00): `codlivrocaixa`,
// `codplanoconta`, `codcentrocusto`, `datalancamento`, `valor`, `descricao`, `tipodinheiro`,
// `codcontasapagar`, `codcontasareceber`, `descplanocontas`, `tipoatolancamento`, `tipo`
// (effective), `razaosocialnome` (counterpart) and `saldoacumulado` (running balance of
// the plans that move cash, from 0 at the first entry).
QString Sql();

// Reopens the listing for `day`.
void Reopen(Query& QDadosRelatorio, const QDate& day);

// Registers the row handler: sign colouring of the seven cells by `saldoacumulado` and
// zebra shading of the row's background.
void RegisterHandlers(report::Report& report);

}  // namespace CashBook

// Report model 6: the cash book of today, or with the settings row's `relatoriodiaanterior`
// of yesterday (of the day before yesterday when yesterday has no entries).
class TFModelo6 : public ReportModel {
    Q_OBJECT
public:
    explicit TFModelo6(QObject* owner = nullptr);
    ~TFModelo6() override;

    Query QDadosRelatorio;
    const DataSetBinding frxDBDQDadosRelatorio{"frxDBDQDadosRelatorio", QDadosRelatorio};

    // The reported day as short-date text; written by a build with `relatoriodiaanterior` set.
    QString datarelatorio;

    report::PdfExport frxPDFExport6;
    report::Report frxReportModelo6;

    void MontandoRelatorioModelo6();
    // "DataInicial" and "DataFinal": `datarelatorio` when `relatoriodiaanterior` is set (read
    // at every call), else today as short-date text. Other names leave `Value` untouched.
    void frxReportModelo6GetValue(const QString& VarName, QVariant& Value) const;
};

extern TFModelo6* FModelo6;
