#pragma once
#include "report/FontMetricsData.h"
#include "report/Page.h"

#include <QByteArray>
#include <QString>

// Metrics of the standard Helvetica-compatible faces that print every text as "Arial".
// Text is measured in its PDF encoding (WinAnsi): a character outside it counts as "?".
namespace report::FontMetrics {

// The WinAnsi byte of each character, '?' for characters the encoding lacks. The text is
// composed first, so that a letter followed by a combining accent becomes the accented letter.
QByteArray ToWinAnsi(const QString& text);

// Writes the WinAnsi bytes of `text` at `out`, one per character (at most text.size()
// bytes), and returns their end; returns null instead when the text must be composed first
// (QString::NormalizationForm_C) and `composed` does not say it is.
char* PutWinAnsi(const QString& text, char* out, bool composed = false);

// Advance width of one WinAnsi code in 1/1000 of the font size.
int GlyphWidth(unsigned char code, bool bold, bool italic);

double TextWidthMm(const QString& text, const FontSpec& font);

inline const FaceMetrics& Face(const FontSpec& font) { return kFaces[FaceIndex(font.bold, font.italic)]; }
inline double UnitsToMm(double units, const FontSpec& font) { return units / 1000 * font.sizePt * kMmPerPt; }
inline double AscentMm(const FontSpec& font) { return UnitsToMm(Face(font).ascent, font); }
inline double DescentMm(const FontSpec& font) { return UnitsToMm(-Face(font).descent, font); }  // below the baseline

}  // namespace report::FontMetrics
