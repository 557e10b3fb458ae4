#pragma once
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <variant>
#include <vector>

// A prepared page: positioned primitives in millimetres from the page's top-left corner,
// painted in order. The PDF writer and the preview paint the same pages.
namespace report {

// Every text prints in the "Arial" faces.
struct FontSpec {
    double sizePt = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

// One line of text, already laid out: starts at `baselineMm` (left end of the baseline).
struct TextRun {
    QPointF baselineMm;
    QString text;
    FontSpec font;
    QColor color = Qt::black;
};

struct Line {
    QPointF fromMm;
    QPointF toMm;
    double widthMm = 0.26;
    QColor color = Qt::black;
};

// A filled and/or framed rectangle; an invalid colour means no fill or no frame.
struct Rect {
    QRectF rectMm;
    QColor fill;
    QColor stroke;
    double strokeWidthMm = 0.26;
};

using Primitive = std::variant<Rect, Line, TextRun>;

struct Page {
    QSizeF sizeMm;
    std::vector<Primitive> primitives;
};

// Receives pages as the engine lays them out, in page order.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void AddPage(Page page) = 0;
};

// Lengths are millimetres, font sizes points.
constexpr double kMmPerInch = 25.4;
constexpr double kMmPerPt = kMmPerInch / 72;
constexpr double kPtPerMm = 72 / kMmPerInch;

}  // namespace report
