/*
 * Carries a page from the layout to its content stream by way of a flat byte buffer. PageRecords()
 * packs each primitive as a kind byte and a fixed record, with a text's bytes behind it, and
 * PageContent() walks that buffer in the same order and passes each record to a ContentWriter. The
 * writer remembers the colours, line width, font and text position it last set, so the operators
 * it emits depend on those before them and the records must be replayed from the start of the
 * page.
 */
#include "report/PdfPageContent.h"

#include "report/FontMetrics.h"
#include "report/PdfSyntax.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace report {

namespace {

using namespace PdfSyntax;

enum class RecordKind : char { Rect, Line, Text };

// Like the other records, this is copied as raw memory, so its members must stay trivially
// copyable: no strings, no QColor. Writer and reader share one process and one layout, so padding
// and byte order do not matter.
struct RectRecord {
    QRectF rectMm;
    double strokeWidthMm;
    QRgb fill;
    QRgb stroke;
    // Kept apart from the colours because Rgb() turns an invalid colour into black, which could
    // not be told from a real black.
    bool filled;
    bool stroked;
};

struct LineRecord {
    QPointF fromMm;
    QPointF toMm;
    double widthMm;
    QRgb color;
};

// Followed by the text's `length` WinAnsi bytes and a zero byte (which no text has).
struct TextRecord {
    QPointF baselineMm;
    double sizePt;
    QRgb color;
    quint32 length;
    quint8 face;  // bold * 2 + italic
    bool underline;
};

// The kind byte, plus the largest record; a text also needs its closing zero byte. Only the text's
// own bytes come on top.
constexpr qsizetype kLargestRecord = 1 + std::max({sizeof(RectRecord), sizeof(LineRecord), sizeof(TextRecord) + 1});

QRgb Rgb(const QColor& color) { return color.isValid() ? color.rgb() : qRgb(0, 0, 0); }

template <typename Record>
char* PutRecord(char* out, RecordKind kind, const Record& record)
{
    *out++ = static_cast<char>(kind);
    // Records follow each other without alignment, so they are copied in and out instead of being
    // accessed through a cast pointer.
    std::memcpy(out, &record, sizeof record);
    return out + sizeof record;
}

template <typename Record>
const char* TakeRecord(const char* in, Record& record)
{
    std::memcpy(&record, in, sizeof record);
    return in + sizeof record;
}

// A page's content bytes: the same Room() and Commit() as a byte array's, with room made
// ahead only when the bytes outgrow it, so that most writes change no byte array.
class ContentBytes {
public:
    // The pointer holds until the next call, which may move the storage. Growth at least doubles:
    // with 16384 bytes of storage and 16380 in use, a request for 24 makes 32768.
    char* Room(qsizetype count)
    {
        if (size + count > storage.size())
            storage.resize(std::max(2 * storage.size(), size + count));
        return storage.data() + size;
    }
    void Commit(const char* end) { size = end - storage.constData(); }
    QByteArray Take()
    {
        // The storage beyond `size` is unused room and is cut off before the bytes are handed out;
        // `size` returns to 0 to match the storage moved away.
        storage.truncate(std::exchange(size, 0));
        return std::move(storage);
    }

private:
    QByteArray storage;
    qsizetype size = 0;
};

char* Room(ContentBytes& out, qsizetype count) { return out.Room(count); }
void Commit(ContentBytes& out, const char* end) { out.Commit(end); }

// Appends the numbers, each followed by a space, then the operator and a line break.
void AppendOp(ContentBytes& out, std::initializer_list<double> operands, std::string_view op)
{
    for (double operand : operands)
        AppendNumber(out, operand, ' ');
    Append(out, op);
    Append(out, "\n");
}

// Writes a page's operators; tracks the graphics state to skip repeated settings.
class ContentWriter {
public:
    // Room without a Commit() leaves the content empty and only sizes the storage in advance.
    explicit ContentWriter(double pageHeightMm) : heightPt(pageHeightMm * kPtPerMm) { Room(out, 16384); }

    void Write(const RectRecord& rect)
    {
        if (!rect.filled && !rect.stroked)
            return;
        // PDF allows no path operators inside a text object, so it is closed first.
        EndText();
        if (rect.filled)
            SetColor(rect.fill, fill, "rg");
        if (rect.stroked) {
            SetColor(rect.stroke, stroke, "RG");
            LineWidth(rect.strokeWidthMm);
        }
        const QRectF& r = rect.rectMm;
        // Page coordinates run downwards and PDF's upwards, so the rectangle starts at its lower
        // left corner, r.bottom(), and its height stays positive.
        AppendOp(out, {X(r.left()), Y(r.bottom()), r.width() * kPtPerMm, r.height() * kPtPerMm}, "re");
        Append(out, rect.filled && rect.stroked ? "B\n" : rect.filled ? "f\n" : "S\n");
    }

    void Write(const LineRecord& line)
    {
        EndText();
        SetColor(line.color, stroke, "RG");
        LineWidth(line.widthMm);
        AppendOp(out, {X(line.fromMm.x()), Y(line.fromMm.y())}, "m");
        AppendOp(out, {X(line.toMm.x()), Y(line.toMm.y())}, "l");
        Append(out, "S\n");
    }

    void Write(const TextRecord& run, const char* bytes)
    {
        const size_t size = run.length;
        if (size == 0)
            return;
        SetColor(run.color, fill, "rg");
        if (!inText) {
            Append(out, "BT\n");
            inText = true;
            // BT puts the line start back at the origin, so the first move after it is an absolute
            // position.
            lineX = lineY = 0;
        }
        // The font outlasts ET, so it is compared across text objects. The names F1 to F4 must
        // match the font resources that the PDF writer lists.
        if (run.face != font || run.sizePt != fontSize) {
            font = run.face;
            fontSize = run.sizePt;
            const char name[] = {'/', 'F', char('1' + run.face), ' '};
            Append(out, std::string_view(name, sizeof name));
            AppendOp(out, {fontSize}, "Tf");
        }
        // Moves relative to the line's start, in the same thousandths as absolute positions.
        const long long x = Thousandths(X(run.baselineMm.x()));
        // Both ends of a move are rounded before subtracting, so errors do not add up. Baselines
        // 12.3456 pt apart lie at 12.346, 24.691 and 37.037, giving moves of 12.346, 12.345 and
        // 12.346; rounding the step itself would reach 37.038.
        const long long y = Thousandths(Y(run.baselineMm.y()));
        const Move& move = MoveTo(x - lineX, y - lineY);
        // The move and the operators; each of the text's bytes twice.
        char* end = std::copy_n(move.bytes, move.length, Room(out, sizeof move.bytes + 8 + 2 * qsizetype(size)));
        // Stops at the zero byte behind the text at the latest. For "Total (net)" the first 6
        // bytes are copied in one go and only the rest is checked byte by byte.
        const size_t plain = std::strcspn(bytes, kEscaped);  // most texts have none of them
        end = PutEscaped(bytes + plain, bytes + size, std::copy_n(bytes, plain, end));
        Commit(out, Put(end, ") Tj\n"));
        // Td counts from the start of the previous line, not from where its text ended, so the
        // start is what is remembered.
        lineX = x;
        lineY = y;
        if (run.underline) {
            // The underline is a filled rectangle, hence a path, and takes the text's fill colour,
            // which is already set. The metrics give its middle: at size 10, a position of -100
            // and a thickness of 50 make a bar from 1.25 to 0.75 pt below the baseline.
            EndText();
            const FontMetrics::FaceMetrics& metrics = FontMetrics::kFaces[run.face];
            const double unit = fontSize / 1000;
            const double thickness = metrics.underlineThickness * unit;
            long units = 0;
            for (size_t i = 0; i < size; ++i)
                units += metrics.widths[static_cast<unsigned char>(bytes[i])];
            const double widthPt = FontMetrics::UnitsToMm(units, FontSpec{fontSize}) * kPtPerMm;
            AppendOp(out, {X(run.baselineMm.x()), Y(run.baselineMm.y()) + metrics.underlinePosition * unit - thickness / 2,
                           widthPt, thickness}, "re");
            Append(out, "f\n");
        }
    }

    QByteArray Take()
    {
        EndText();
        return out.Take();
    }

private:
    // Texts share one text object until a path is drawn.
    void EndText()
    {
        if (inText)
            Append(out, "ET\n");
        inText = false;
    }

    double X(double mm) const { return mm * kPtPerMm; }
    // Flips the axis: on a page 254 mm (720 pt) high, 25.4 mm from the top becomes 720 - 72 = 648
    // pt.
    double Y(double mm) const { return heightPt - mm * kPtPerMm; }

    void SetColor(QRgb rgb, QRgb& current, std::string_view op)
    {
        if (rgb == current)
            return;
        current = rgb;
        AppendOp(out, {qRed(rgb) / 255.0, qGreen(rgb) / 255.0, qBlue(rgb) / 255.0}, op);
    }

    // "dx dy Td (", written once for each move the page's rows repeat.
    struct Move {
        long long dx = 0;
        long long dy = 0;
        char bytes[48] = {};  // two numbers of at most 19 bytes, the operator
        int length = 0;
    };

    const Move& MoveTo(long long dx, long long dy)
    {
        // The top six bits of the product choose one of 64 slots, and a different move in the same
        // slot is overwritten. The reference returned is therefore good only until the next call.
        Move& move = moves[quint64(dx * 31 + dy) * 0x9E3779B97F4A7C15ull >> 58];
        // A length of 0 marks an unused slot; without that test a move of 0, 0 would match its
        // initial values and yield no bytes.
        if (move.length == 0 || move.dx != dx || move.dy != dy) {
            move.dx = dx;
            move.dy = dy;
            char* end = PutThousandths(move.bytes, dx);
            *end++ = ' ';
            move.length = int(Put(PutThousandths(end, dy), " Td (") - move.bytes);
        }
        return move;
    }

    void LineWidth(double widthMm)
    {
        if (widthMm == lineWidthMm)
            return;
        lineWidthMm = widthMm;
        AppendOp(out, {widthMm * kPtPerMm}, "w");
    }

    double heightPt;
    ContentBytes out;
    // Both colours start as PDF's default black, so a page with only black needs no colour
    // operator.
    QRgb fill = qRgb(0, 0, 0);
    QRgb stroke = qRgb(0, 0, 0);
    double lineWidthMm = kMmPerPt;  // the PDF default, 1 pt
    // Matches no face, so the first text sets its font.
    int font = -1;
    double fontSize = 0;
    bool inText = false;
    long long lineX = 0;  // start of the text line, in thousandths of a point
    long long lineY = 0;
    std::array<Move, 64> moves;
};

}  // namespace

QByteArray PageRecords(const Page& page)
{
    // Room for every record and text at once; a text that composing lengthens makes more.
    qsizetype size = qsizetype(page.primitives.size()) * kLargestRecord;
    for (const Primitive& primitive : page.primitives)
        if (const auto* run = std::get_if<TextRun>(&primitive))
            size += run->text.size();
    QByteArray records(size, Qt::Uninitialized);
    char* end = records.data();
    for (const Primitive& primitive : page.primitives) {
        if (const auto* rect = std::get_if<Rect>(&primitive)) {
            end = PutRecord(end, RecordKind::Rect,
                            RectRecord{rect->rectMm, rect->strokeWidthMm, Rgb(rect->fill), Rgb(rect->stroke),
                                       rect->fill.isValid(), rect->stroke.isValid()});
        } else if (const auto* line = std::get_if<Line>(&primitive)) {
            end = PutRecord(end, RecordKind::Line, LineRecord{line->fromMm, line->toMm, line->widthMm, Rgb(line->color)});
        } else if (const auto* run = std::get_if<TextRun>(&primitive)) {
            // The text goes in first, behind the space left for its record, because the record
            // needs the byte count.
            char* bytes = end + 1 + sizeof(TextRecord);
            char* bytesEnd = FontMetrics::PutWinAnsi(run->text, bytes);
            if (!bytesEnd) {
                const QString composed = run->text.normalized(QString::NormalizationForm_C);
                // Resizing may move the buffer, so the position is kept as an offset and both
                // pointers are derived again.
                const qsizetype at = end - records.constData();
                records.resize(records.size() + composed.size());
                end = records.data() + at;
                bytes = end + 1 + sizeof(TextRecord);
                bytesEnd = FontMetrics::PutWinAnsi(composed, bytes, true);
            }
            *bytesEnd = '\0';
            const quint8 face = FontMetrics::FaceIndex(run->font.bold, run->font.italic);
            PutRecord(end, RecordKind::Text,
                      TextRecord{run->baselineMm, run->font.sizePt, Rgb(run->color), quint32(bytesEnd - bytes), face,
                                 run->font.underline});
            end = bytesEnd + 1;
        }
    }
    records.truncate(end - records.constData());
    return records;
}

QByteArray PageContent(const QByteArray& records, double pageHeightMm)
{
    ContentWriter writer(pageHeightMm);
    for (const char* in = records.cbegin(); in < records.cend();) {
        switch (static_cast<RecordKind>(*in++)) {
        case RecordKind::Rect: {
            RectRecord rect;
            in = TakeRecord(in, rect);
            writer.Write(rect);
            break;
        }
        case RecordKind::Line: {
            LineRecord line;
            in = TakeRecord(in, line);
            writer.Write(line);
            break;
        }
        case RecordKind::Text: {
            TextRecord run;
            in = TakeRecord(in, run);
            // `in` now stands at the text's bytes; the step after it passes them and the zero byte
            // to reach the next kind byte.
            writer.Write(run, in);
            in += run.length + 1;
            break;
        }
        }
    }
    return writer.Take();
}

}  // namespace report
