#pragma once
#include <QString>
#include <QStringList>

// Command-line tools run to their end, and PDF files read back through poppler's tools.

// What a tool printed, and how it ended.
struct ToolOutput {
    int exitCode;
    QString out;
    QString err;
};

// Runs `program` (pdfinfo, pdftoppm, ...) with `arguments` and waits for it to end.
ToolOutput RunTool(const QString& program, const QStringList& arguments);

// Runs a tool that must succeed without complaint (a non-zero exit or any text on its
// error output fails the test) and returns what it printed.
QString Output(const QString& program, const QStringList& arguments);

// The text of every page of a PDF file, as pdftotext -layout lays it out.
QString PdfText(const QString& pdf);

// The text of each page as pdftotext -layout lays it out, with empty lines left out and
// every line's runs of blanks cut to one; a page's lines are joined by '\n'.
QStringList PdfPages(const QString& pdf);
