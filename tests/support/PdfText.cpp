/*
 * Runs poppler's tools as child processes and returns what they print; Output adds the checks that
 * a tool succeeded silently, while RunTool leaves judging to the caller.
 */
#include "tests/support/PdfText.h"

#include <QProcess>
#include <gtest/gtest.h>

ToolOutput RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits up to a minute, so that a hanging tool cannot stall the tests for good.
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString Output(const QString& program, const QStringList& arguments)
{
    const ToolOutput output = RunTool(program, arguments);
    EXPECT_EQ(output.exitCode, 0) << program.toStdString() << " " << output.err.toStdString();
    EXPECT_EQ(output.err, "") << program.toStdString();
    return output.out;
}

QString PdfText(const QString& pdf) { return Output("pdftotext", {"-layout", pdf, "-"}); }

QStringList PdfPages(const QString& pdf)
{
    QStringList pages = PdfText(pdf).split('\f');
    // Three pages give four parts, the last one empty.
    pages.removeLast();  // after the last form feed
    for (QString& page : pages) {
        QStringList lines;
        for (const QString& line : page.split('\n'))
            if (!line.trimmed().isEmpty())
                lines << line.simplified();
        page = lines.join('\n');
    }
    return pages;
}
