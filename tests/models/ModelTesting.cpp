#include "tests/models/ModelTesting.h"
#include "tests/support/PdfText.h"

#include <QFileInfo>

#include <gtest/gtest.h>

QString ExportPdf(report::Report& report, report::PdfExport& filter, const QString& folder,
                  const QString& name)
{
    filter.FileName = name;
    filter.DefaultPath = folder;
    filter.ShowDialog = false;
    filter.ShowProgress = false;
    filter.OverwritePrompt = false;
    EXPECT_TRUE(report.ExportPdf(filter)) << name.toStdString();
    const QString path = filter.FilePath();
    EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    return path;
}

QStringList ExportPdfPages(report::Report& report, report::PdfExport& filter,
                           const QString& folder, const QString& name)
{
    return PdfPages(ExportPdf(report, filter, folder, name));
}
