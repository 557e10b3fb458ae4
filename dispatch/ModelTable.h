#pragma once
#include <QString>

#include <functional>
#include <vector>

namespace report {
class PdfExport;
class Report;
}  // namespace report

// The thirteen report models as the dispatcher and the preview run them. The settings row's
// `modelorelatorio` chooses a row by its text; the row creates the model's container when it
// does not exist yet, builds the model's data and names the model's reports.

// One exported report of a model.
struct ModelReport {
    std::function<report::Report&()> object;
    QString stem;  // of the report file name; ends with "-"
    int slot = 1;  // in the attachment list, 1 (`Anexo`) to 5 (`Anexo5`)
    // Model 1's month-end report: exported only when `relatoriototalmes` is true, after the
    // row's `monthEndBuild`, its file name kept in `NomeArquivo2` instead of `NomeArquivo`.
    bool monthEnd = false;
};

struct ReportModelRow {
    QString text;                                // "Modelo 05"
    std::function<void()> create;                // creates the container when it does not exist
    std::function<void()> build;                 // the model's build operation
    std::function<void()> monthEndBuild;         // model 1 only
    std::function<report::PdfExport&()> filter;  // serves all reports of the model
    std::vector<ModelReport> exports;            // in export order
    std::vector<std::function<report::Report&()>> previews;  // in preview order
};

// The row whose text equals `modelorelatorio` exactly: letter case, blanks and the two-digit
// number with its leading zero all count. Null when none does (an empty text included).
const ReportModelRow* FindReportModel(const QString& modelorelatorio);
