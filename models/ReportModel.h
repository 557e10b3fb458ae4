#pragma once
#include "data/Query.h"
#include "report/PdfExport.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace report {
class Report;
}

// A data-set binding: a query of the model under the name its templates read it by
// ("frxDBDEmitente"). The report is given it with Report::SetDataSet(name, query).
struct DataSetBinding {
    QString name;
    Query& query;
};

// What every report model container shares. A model derives from it, adds its own queries,
// bindings, reports and build operation, names its PDF filter after its number
// (`frxPDFExport5`) and hands that filter to this base.
//
// The queries run on the ERP connection `DMGeral->ZConnection1`, so the data form must exist
// before a model is created.
class ReportModel : public QObject {
    Q_OBJECT
public:
    // The shop that issues the documents (table `emitente`): `razaosocial`, `nomefantasia`,
    // `cnpjcpf`, `inscricaoestadualrg`. The title blocks print its first row.
    Query QEmitente;
    const DataSetBinding frxDBDEmitente{"frxDBDEmitente", QEmitente};

    // Totals of the movement summary, set by the build: gross entries (the "+" rows), gross
    // exits (the "-" rows) and net (entries minus exits). Kept between builds.
    double TOTALGERAL = 0;
    double TOTALBRUTO = 0;
    double TOTALBRUTOSAIDA = 0;

    // The model's PDF export filter, which serves all its reports.
    report::PdfExport& PdfFilter() const { return pdfFilter; }

    // The common value callback of the closing reports: "datainicial" and "datafinal" (today
    // as short-date text, read when asked), "TOTALGERAL", "TOTALBRUTO", "TOTALBRUTOSAIDA"
    // (the fields). Names compare exactly, case included; any other name leaves `value`
    // untouched. Returns whether it answered.
    bool CommonGetValue(const QString& name, QVariant& value) const;

protected:
    // `filter` is the derived model's own member; it is only referred to here.
    ReportModel(QObject* owner, report::PdfExport& filter);

    // A query of the model on the ERP connection under `name`, of the SQL text `sql`.
    static Query ModelQuery(const QString& name, const QString& sql);
    // The same of the text of that name in `folder` of templates/: "Modelo3" reads
    // "Modelo3/<name>.sql" with the closing queries' rules filled in (ClosingQueries::Sql,
    // `extended` as there); ClosingQueries::Shared reads the shared text of that name
    // (ClosingQueries::SharedSql).
    static Query ModelQuery(const char* folder, const char* name, bool extended = false);

    // Closes the query, sets the given parameters by name and opens it again.
    static void Reopen(Query& query, std::initializer_list<std::pair<QString, QVariant>> params = {});
    // Reopen with `d1` = `d2` = `day` (a typed date): the reporting period is that one day.
    static void ReopenForDay(Query& query, const QDate& day);

    // Gives the report each binding's query under the binding's name.
    static void Bind(report::Report& report, std::initializer_list<const DataSetBinding*> bindings);

    // Sets the three totals to zero, then adds up the rows of a movement summary in order:
    // "+" adds `totalpedido` to TOTALBRUTO and TOTALGERAL, "-" adds it to TOTALBRUTOSAIDA and
    // takes it from TOTALGERAL, any other mark counts nothing.
    void SumMovementTotals(Query& movimentacao);

private:
    report::PdfExport& pdfFilter;
};
