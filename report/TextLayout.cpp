#include "report/TextLayout.h"

#include "report/FontMetrics.h"

#include <algorithm>

namespace report::TextLayout {

namespace {

// The longest start of `text` that is at most `widthMm` wide (at least one character).
qsizetype FittingLength(const QString& text, double widthMm, const FontSpec& font)
{
    qsizetype low = 1;
    qsizetype high = text.size();
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (FontMetrics::TextWidthMm(text.left(middle), font) <= widthMm)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

void WrapParagraph(const QString& paragraph, double widthMm, const FontSpec& font, std::vector<TextLine>& lines)
{
    TextLine line;
    for (QString word : paragraph.split(' ', Qt::SkipEmptyParts)) {
        const QString candidate = line.text.isEmpty() ? word : line.text + ' ' + word;
        const double candidateWidth = FontMetrics::TextWidthMm(candidate, font);
        if (candidateWidth <= widthMm) {
            line = {candidate, candidateWidth};
            continue;
        }
        if (!line.text.isEmpty())
            lines.push_back(std::move(line));
        double wordWidth = FontMetrics::TextWidthMm(word, font);
        while (wordWidth > widthMm && word.size() > 1) {
            const qsizetype length = FittingLength(word, widthMm, font);
            const QString piece = word.left(length);
            lines.push_back({piece, FontMetrics::TextWidthMm(piece, font)});
            word.remove(0, length);
            wordWidth = FontMetrics::TextWidthMm(word, font);
        }
        line = {word, wordWidth};
    }
    lines.push_back(std::move(line));
}

}  // namespace

double LineHeightMm(const FontSpec& font) { return font.sizePt * 1.15 * kMmPerPt; }

double HeightMm(int lineCount, const FontSpec& font)
{
    return lineCount * LineHeightMm(font) + 2 * kPaddingYMm;
}

void Lines(QString text, double widthMm, const FontSpec& font, bool wrap, std::vector<TextLine>& lines)
{
    if (text.isEmpty())
        return;
    // Line breaks are among the control characters, which most texts have none of.
    const bool breaks = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20; }) &&
                        (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')));
    if (breaks)
        text.remove('\r');
    if (!wrap) {
        if (breaks)
            text.replace('\n', ' ');
        double width = FontMetrics::TextWidthMm(text, font);
        if (width > widthMm) {
            text.truncate(FittingLength(text, widthMm, font));
            width = FontMetrics::TextWidthMm(text, font);
        }
        lines.push_back({std::move(text), width});
        return;
    }
    if (!breaks) {
        WrapParagraph(text, widthMm, font, lines);
        return;
    }
    for (const QString& paragraph : text.split('\n'))
        WrapParagraph(paragraph, widthMm, font, lines);
}

void Place(std::span<TextLine> lines, const QRectF& boxMm, HAlign align, VAlign valign,
           const FontSpec& font, const QColor& color, std::vector<Primitive>& out)
{
    const double lineHeight = LineHeightMm(font);
    const double blockHeight = lines.size() * lineHeight;
    double top = boxMm.top() + kPaddingYMm;
    if (valign == VAlign::Center)
        top = boxMm.top() + (boxMm.height() - blockHeight) / 2;
    else if (valign == VAlign::Bottom)
        top = boxMm.bottom() - kPaddingYMm - blockHeight;
    const double ascent = FontMetrics::AscentMm(font);
    const double leading = (lineHeight - ascent - FontMetrics::DescentMm(font)) / 2;
    const double left = boxMm.left() + kPaddingXMm;
    const double width = boxMm.width() - 2 * kPaddingXMm;
    for (size_t i = 0; i < lines.size(); ++i) {
        const double lineTop = top + i * lineHeight;
        if (i > 0 && lineTop + lineHeight > boxMm.bottom() + 0.01)
            break;
        double x = left;
        if (align != HAlign::Left) {
            const double free = width - lines[i].widthMm;
            x += align == HAlign::Right ? free : free / 2;
        }
        out.emplace_back(std::in_place_type<TextRun>, QPointF(x, lineTop + leading + ascent), std::move(lines[i].text),
                         font, color);
    }
}

}  // namespace report::TextLayout
