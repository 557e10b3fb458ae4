#pragma once
#include "report/Page.h"

#include <QByteArray>
#include <QString>

// Metrics of the standard Helvetica-compatible faces that print every text as "Arial".
// Text is measured in its PDF encoding (WinAnsi): a character outside it counts as "?".
namespace report::FontMetrics {

// The WinAnsi byte of each character, '?' for characters the encoding lacks.
QByteArray ToWinAnsi(const QString& text);
// The same bytes, appended to `out`.
void AppendWinAnsi(const QString& text, QByteArray& out);

// Advance width of one WinAnsi code in 1/1000 of the font size.
int GlyphWidth(unsigned char code, bool bold, bool italic);

double TextWidthMm(const QString& text, const FontSpec& font);
double AscentMm(const FontSpec& font);
double DescentMm(const FontSpec& font);  // positive, below the baseline

}  // namespace report::FontMetrics
