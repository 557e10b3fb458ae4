#include "report/TextLayout.h"

#include "report/FontMetrics.h"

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

void WrapParagraph(const QString& paragraph, double widthMm, const FontSpec& font, QStringList& lines)
{
    QString line;
    for (QString word : paragraph.split(' ', Qt::SkipEmptyParts)) {
        const QString candidate = line.isEmpty() ? word : line + ' ' + word;
        if (FontMetrics::TextWidthMm(candidate, font) <= widthMm) {
            line = candidate;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        while (FontMetrics::TextWidthMm(word, font) > widthMm && word.size() > 1) {
            const qsizetype length = FittingLength(word, widthMm, font);
            lines << word.left(length);
            word.remove(0, length);
        }
        line = word;
    }
    lines << line;
}

}  // namespace

double LineHeightMm(const FontSpec& font) { return font.sizePt * 1.15 * kMmPerPt; }

double HeightMm(int lineCount, const FontSpec& font)
{
    return lineCount * LineHeightMm(font) + 2 * kPaddingYMm;
}

QStringList Lines(const QString& text, double widthMm, const FontSpec& font, bool wrap)
{
    if (text.isEmpty())
        return {};
    QString plain = text;
    plain.remove('\r');
    if (!wrap) {
        plain.replace('\n', ' ');
        if (FontMetrics::TextWidthMm(plain, font) <= widthMm)
            return {plain};
        return {plain.left(FittingLength(plain, widthMm, font))};
    }
    QStringList lines;
    for (const QString& paragraph : plain.split('\n'))
        WrapParagraph(paragraph, widthMm, font, lines);
    return lines;
}

void Place(const QStringList& lines, const QRectF& boxMm, HAlign align, VAlign valign,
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
    for (int i = 0; i < lines.size(); ++i) {
        const double lineTop = top + i * lineHeight;
        if (i > 0 && lineTop + lineHeight > boxMm.bottom() + 0.01)
            break;
        double x = left;
        if (align != HAlign::Left) {
            const double free = width - FontMetrics::TextWidthMm(lines[i], font);
            x += align == HAlign::Right ? free : free / 2;
        }
        out.push_back(TextRun{QPointF(x, lineTop + leading + ascent), lines[i], font, color});
    }
}

}  // namespace report::TextLayout
