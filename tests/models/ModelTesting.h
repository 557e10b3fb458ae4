#pragma once
#include "report/PdfExport.h"
#include "report/Report.h"

#include <QString>
#include <QStringList>

// What the report-model tests share: exporting a model's report as the dispatcher does and
// reading it back.

// Exports `report` through the model's `filter` as the dispatcher sets it (no options
// dialog, no progress window, no overwrite prompt) into `folder` under `name`, and returns
// the file's path. A failed export, or no file where the filter says, fails the test.
QString ExportPdf(report::Report& report, report::PdfExport& filter, const QString& folder,
                  const QString& name);

// The same export, its pages read back as PdfPages reads them.
QStringList ExportPdfPages(report::Report& report, report::PdfExport& filter,
                           const QString& folder, const QString& name);
