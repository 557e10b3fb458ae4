#pragma once
#include <QString>

#include <functional>
#include <vector>

namespace report {
class PdfExport;
class Report;
}  // namespace report

// The thirteen report models, one row each, in the order of their texts. The settings row's
// `modelorelatorio` chooses a row by its text; the program entry creates the containers, the
// configuration dialog lists the texts, the dispatcher exports and the preview shows the
// reports, and the report timer follows the rules, all from these rows.

// One exported report of a model.
struct ModelReport {
    std::function<report::Report&()> object;
    QString stem;  // of the report file name; ends with "-"
    int slot = 1;  // in the attachment list, 1 (`Anexo`) to 5 (`Anexo5`): its place in the export order
    // Model 1's month-end report: exported only when `relatoriototalmes` is true, after the
    // row's `monthEndBuild`, its file name kept in `NomeArquivo2` instead of `NomeArquivo`.
    bool monthEnd = false;
};

struct ReportModelRow {
    QString text;                                // "Modelo 05"
    std::function<void()> create;                // creates the container, owned by the application, when it does not exist
    std::function<void()> build;                 // the model's build operation
    std::function<void()> monthEndBuild;         // model 1 only
    std::function<report::PdfExport&()> filter;  // serves all reports of the model
    std::vector<ModelReport> exports;            // in export order
    std::vector<std::function<report::Report&()>> previews;  // in preview order
    std::function<void()> destroy;               // deletes the container when it exists
    // The program entry creates the container; otherwise the dispatcher or the preview does on
    // first use.
    bool createdAtStart = true;
    // The preview prepares the first report once before its window prepares it again.
    bool preparedBeforePreview = false;
    // Each closed period is sent once: in repeat mode the report timer sends only while the
    // main window's `imprimirmodelo12restaurante` is raised, and the model's build, not a new
    // day, moves the report day.
    bool sendsEachPeriodOnce = false;
};

// All rows, in the order of their texts ("Modelo 01" first).
const std::vector<ReportModelRow>& ReportModels();

// The row whose text equals `modelorelatorio` exactly: letter case, blanks and the two-digit
// number with its leading zero all count. Null when none does (an empty text included).
const ReportModelRow* FindReportModel(const QString& modelorelatorio);
