#include "report/PdfWriter.h"

#include "platform/Clock.h"
#include "platform/Error.h"
#include "report/FontMetrics.h"
#include "report/FontMetricsData.h"
#include "report/PageStreams.h"

#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <string_view>
#include <cstring>
#include <cmath>
#include <zlib.h>

namespace report {

namespace {

constexpr QSizeF kA4Mm(210, 297);
// Pages waiting for their streams at most: the file's pages are written in page order as
// soon as they are built, so memory stays flat.
constexpr size_t kQueuedPages = 4;

// Faces in the order of FontMetrics' data: bold * 2 + italic.
const char* const kFontNames[4] = {"Arial", "Arial,Italic", "Arial,Bold", "Arial,BoldItalic"};

// Fixed object numbers (four fonts, four descriptors); the pages' objects follow.
enum : int { kCatalog = 1, kPages, kInfo, kResources, kFirstFont, kFirstDescriptor = kFirstFont + 4,
             kLastFixed = kFirstDescriptor + 3 };

// `count` bytes of room at the end of `out`, to write through the pointer; Commit() then
// keeps what was written.
char* Room(QByteArray& out, qsizetype count)
{
    const qsizetype at = out.size();
    out.resize(at + count);
    return out.data() + at;
}

void Commit(QByteArray& out, const char* end) { out.truncate(end - out.constData()); }

// A page's content bytes: the same Room() and Commit(), with room made ahead only when the
// bytes outgrow it, so that most writes change no byte array.
class ContentBytes {
public:
    char* Room(qsizetype count)
    {
        if (size + count > storage.size())
            storage.resize(std::max(2 * storage.size(), size + count));
        return storage.data() + size;
    }
    void Commit(const char* end) { size = end - storage.constData(); }
    QByteArray Take()
    {
        storage.truncate(std::exchange(size, 0));
        return std::move(storage);
    }

private:
    QByteArray storage;
    qsizetype size = 0;
};

char* Room(ContentBytes& out, qsizetype count) { return out.Room(count); }
void Commit(ContentBytes& out, const char* end) { out.Commit(end); }

template <typename Out>
void Append(Out& out, std::string_view text)
{
    char* room = Room(out, qsizetype(text.size()));
    Commit(out, std::copy(text.begin(), text.end(), room));
}

template <size_t N>
char* Put(char* out, const char (&text)[N])
{
    return std::copy_n(text, N - 1, out);
}

void AppendInt(QByteArray& out, long long value)
{
    char* room = Room(out, 24);
    Commit(out, std::to_chars(room, room + 24, value).ptr);
}

constexpr double kLimit = 1e12;  // far beyond any page coordinate

// A number in thousandths, as PDF syntax writes it; see AppendNumber. Rounded as llround()
// does, halves away from zero, inline: the value is well below 2^52.
long long Thousandths(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double scaled = std::clamp(value, -kLimit, kLimit) * 1000;
    long long whole = static_cast<long long>(scaled);
    const double rest = scaled - double(whole);  // exact
    if (rest >= 0.5)
        ++whole;
    else if (rest <= -0.5)
        --whole;
    return whole;
}

// `thousandths` / 1000 with '.' as decimal point and no trailing zeros: at most 19 bytes.
char* PutThousandths(char* out, long long thousandths)
{
    const unsigned long long magnitude = thousandths < 0 ? -thousandths : thousandths;
    if (thousandths < 0)
        *out++ = '-';
    out = std::to_chars(out, out + 20, magnitude / 1000).ptr;
    if (const unsigned fraction = magnitude % 1000) {
        const char digits[4] = {'.', char('0' + fraction / 100), char('0' + fraction / 10 % 10), char('0' + fraction % 10)};
        const int length = fraction % 100 == 0 ? 2 : fraction % 10 == 0 ? 3 : 4;  // no trailing zeros
        out = std::copy_n(digits, length, out);
    }
    return out;
}

// `separator`, when given, follows the number.
template <typename Out>
void AppendThousandths(Out& out, long long thousandths, char separator = 0)
{
    char* end = PutThousandths(Room(out, 24), thousandths);
    if (separator)
        *end++ = separator;
    Commit(out, end);
}

// PDF numbers: '.' as decimal point whatever the locale, at most three decimals.
template <typename Out>
void AppendNumber(Out& out, double value, char separator = 0)
{
    AppendThousandths(out, Thousandths(value), separator);
}

// Appends the numbers, each followed by a space, then the operator and a line break.
void AppendOp(ContentBytes& out, std::initializer_list<double> operands, std::string_view op)
{
    for (double operand : operands)
        AppendNumber(out, operand, ' ');
    Append(out, op);
    Append(out, "\n");
}

// The bytes of a literal string that need a backslash before them.
constexpr char kEscaped[] = "()\\";

// Copies the bytes [begin, end) to `out` (room for twice as many) as a literal string's,
// escaping delimiters and backslashes; returns the end of the copy.
char* PutEscaped(const char* begin, const char* end, char* out)
{
    for (const char* c = begin; c < end; ++c) {
        if (*c == '(' || *c == ')' || *c == '\\')
            *out++ = '\\';
        *out++ = *c;
    }
    return out;
}

void AppendLiteral(QByteArray& out, const QByteArray& bytes)
{
    char* begin = Room(out, 2 + 2 * bytes.size());
    *begin++ = '(';
    Commit(out, Put(PutEscaped(bytes.cbegin(), bytes.cend(), begin), ")"));
}

// A text string of the document information: plain ASCII, or UTF-16BE with its mark.
QByteArray TextString(const QString& text)
{
    QByteArray out;
    bool ascii = true;
    for (QChar ch : text)
        ascii = ascii && ch.unicode() >= 0x20 && ch.unicode() < 0x7F;
    if (ascii) {
        AppendLiteral(out, text.toLatin1());
        return out;
    }
    out.append("<FEFF");
    for (QChar ch : text)
        out.append(QByteArray::number(ch.unicode() | 0x10000, 16).mid(1).toUpper());
    return out.append('>');
}

QByteArray DateString(const QDateTime& when)
{
    QByteArray out("(D:");
    const QDate date = when.date();
    const QTime time = when.time();
    auto two = [&](int value) {
        out.append(char('0' + value / 10)).append(char('0' + value % 10));
    };
    AppendInt(out, date.year());
    two(date.month());
    two(date.day());
    two(time.hour());
    two(time.minute());
    two(time.second());
    const int offsetMinutes = when.offsetFromUtc() / 60;
    out.append(offsetMinutes < 0 ? '-' : '+');
    two(std::abs(offsetMinutes) / 60);
    out.append('\'');
    two(std::abs(offsetMinutes) % 60);
    return out.append("')");
}

// zlib compression of page contents; one stream state serves every page.
class Deflater {
public:
    Deflater()
    {
        if (deflateInit(&stream, kPdfDeflateLevel) != Z_OK)
            throw Error("Cannot start the compression of PDF pages");
    }
    ~Deflater() { deflateEnd(&stream); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    QByteArray operator()(const QByteArray& data)
    {
        QByteArray out(static_cast<qsizetype>(deflateBound(&stream, data.size())), Qt::Uninitialized);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
        stream.avail_in = static_cast<uInt>(data.size());
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        const int result = deflate(&stream, Z_FINISH);
        out.resize(static_cast<qsizetype>(stream.total_out));
        deflateReset(&stream);
        if (result != Z_STREAM_END)
            throw Error("Cannot compress a PDF page");
        return out;
    }

private:
    z_stream stream{};
};

// The WinAnsi bytes of a page's texts in the order of their runs, each ended by a zero byte
// (which no text has).
QByteArray WinAnsiTexts(const Page& page)
{
    qsizetype size = 0;
    for (const Primitive& primitive : page.primitives)
        if (const auto* run = std::get_if<TextRun>(&primitive))
            size += run->text.size() + 1;
    QByteArray texts(size, Qt::Uninitialized);
    char* end = texts.data();
    for (const Primitive& primitive : page.primitives) {
        const auto* run = std::get_if<TextRun>(&primitive);
        if (!run)
            continue;
        if (char* next = FontMetrics::PutWinAnsi(run->text, end)) {
            end = next;
        } else {
            const QString composed = run->text.normalized(QString::NormalizationForm_C);
            const qsizetype at = end - texts.constData();
            texts.resize(texts.size() + composed.size());  // composing may lengthen a text
            end = FontMetrics::PutWinAnsi(composed, texts.data() + at, true);
        }
        *end++ = '\0';
    }
    texts.truncate(end - texts.constData());
    return texts;
}

// Builds the content stream of one page from its primitives and the WinAnsiTexts of its runs;
// tracks the graphics state to skip repeated settings.
class PageContent {
public:
    PageContent(double pageHeightMm, const QByteArray& texts) : heightPt(pageHeightMm * kPtPerMm), text(texts.constData())
    {
        Room(out, 16384);
    }

    void operator()(const Rect& rect)
    {
        const bool fill = rect.fill.isValid();
        const bool stroke = rect.stroke.isValid();
        if (!fill && !stroke)
            return;
        EndText();
        if (fill)
            FillColor(rect.fill);
        if (stroke) {
            StrokeColor(rect.stroke);
            LineWidth(rect.strokeWidthMm);
        }
        const QRectF& r = rect.rectMm;
        AppendOp(out, {X(r.left()), Y(r.bottom()), r.width() * kPtPerMm, r.height() * kPtPerMm}, "re");
        Append(out, fill && stroke ? "B\n" : fill ? "f\n" : "S\n");
    }

    void operator()(const Line& line)
    {
        EndText();
        StrokeColor(line.color);
        LineWidth(line.widthMm);
        AppendOp(out, {X(line.fromMm.x()), Y(line.fromMm.y())}, "m");
        AppendOp(out, {X(line.toMm.x()), Y(line.toMm.y())}, "l");
        Append(out, "S\n");
    }

    void operator()(const TextRun& run)
    {
        const char* bytes = text;
        const size_t plain = std::strcspn(bytes, kEscaped);  // most texts have none of them
        const size_t size = plain + std::strlen(bytes + plain);
        text += size + 1;
        if (size == 0)
            return;
        FillColor(run.color);
        if (!inText) {
            Append(out, "BT\n");
            inText = true;
            lineX = lineY = 0;
        }
        const int face = FontMetrics::FaceIndex(run.font.bold, run.font.italic);
        if (face != font || run.font.sizePt != fontSize) {
            font = face;
            fontSize = run.font.sizePt;
            const char name[] = {'/', 'F', char('1' + face), ' '};
            Append(out, std::string_view(name, sizeof name));
            AppendOp(out, {fontSize}, "Tf");
        }
        // Moves relative to the line's start, in the same thousandths as absolute positions.
        const long long x = Thousandths(X(run.baselineMm.x()));
        const long long y = Thousandths(Y(run.baselineMm.y()));
        // Two numbers of at most 19 bytes and the operators; each of the text's bytes twice.
        char* end = PutThousandths(Room(out, 64 + 2 * qsizetype(size)), x - lineX);
        *end++ = ' ';
        end = Put(PutThousandths(end, y - lineY), " Td (");
        end = PutEscaped(bytes + plain, bytes + size, std::copy_n(bytes, plain, end));
        Commit(out, Put(end, ") Tj\n"));
        lineX = x;
        lineY = y;
        if (run.font.underline) {
            EndText();
            const FontMetrics::FaceMetrics& metrics = FontMetrics::kFaces[face];
            const double unit = fontSize / 1000;
            const double thickness = metrics.underlineThickness * unit;
            long units = 0;
            for (size_t i = 0; i < size; ++i)
                units += metrics.widths[static_cast<unsigned char>(bytes[i])];
            const double widthPt = FontMetrics::UnitsToMm(units, run.font) * kPtPerMm;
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
    double Y(double mm) const { return heightPt - mm * kPtPerMm; }

    void FillColor(const QColor& color) { SetColor(color, fill, "rg"); }
    void StrokeColor(const QColor& color) { SetColor(color, stroke, "RG"); }

    void SetColor(const QColor& color, QRgb& current, std::string_view op)
    {
        const QRgb rgb = color.isValid() ? color.rgb() : qRgb(0, 0, 0);
        if (rgb == current)
            return;
        current = rgb;
        AppendOp(out, {qRed(rgb) / 255.0, qGreen(rgb) / 255.0, qBlue(rgb) / 255.0}, op);
    }

    void LineWidth(double widthMm)
    {
        if (widthMm == lineWidthMm)
            return;
        lineWidthMm = widthMm;
        AppendOp(out, {widthMm * kPtPerMm}, "w");
    }

    double heightPt;
    const char* text;  // the next run's bytes
    ContentBytes out;
    QRgb fill = qRgb(0, 0, 0);
    QRgb stroke = qRgb(0, 0, 0);
    double lineWidthMm = kMmPerPt;  // the PDF default, 1 pt
    int font = -1;
    double fontSize = 0;
    bool inText = false;
    long long lineX = 0;  // start of the text line, in thousandths of a point
    long long lineY = 0;
};

}  // namespace

struct PdfWriter::Impl {
    QString path;
    PdfOptions options;
    QSaveFile file;
    qint64 offset = 0;
    std::vector<qint64> offsets;  // by object number - 1
    std::vector<int> pageObjects;
    int pageCount = 0;
    Deflater deflate;  // the stream worker's
    PageStreams streams{[this](const Page& page, const QByteArray& texts) { return Content(page, texts); }};  // stops first

    Impl(const QString& target, const PdfOptions& pdfOptions)
        : path(target), options(pdfOptions), file(target), offsets(kLastFixed, 0)
    {
    }

    [[noreturn]] void Fail(const char* what) const
    {
        throw Error(QString("%1 \"%2\": %3").arg(what, path, file.errorString()));
    }

    void Write(QByteArrayView bytes)
    {
        if (file.write(bytes.data(), bytes.size()) != bytes.size())
            Fail("Cannot write the file");
        offset += bytes.size();
    }

    int NewObject()
    {
        offsets.push_back(0);
        return static_cast<int>(offsets.size());
    }

    // Writes the object whose body is made of `parts`, each written as it is.
    void WriteObject(int number, std::initializer_list<QByteArrayView> parts)
    {
        offsets[number - 1] = offset;
        QByteArray start;
        AppendInt(start, number);
        Write(start.append(" 0 obj\n"));
        for (const QByteArrayView part : parts)
            Write(part);
        Write("\nendobj\n");
    }

    void WriteObject(int number, const QByteArray& body) { WriteObject(number, {body}); }

    static QByteArray Ref(int number)
    {
        QByteArray out;
        AppendInt(out, number);
        return out.append(" 0 R");
    }

    void WriteFonts()
    {
        QByteArray resources("<< /Font <<");
        for (int face = 0; face < 4; ++face) {
            const FontMetrics::FaceMetrics& metrics = FontMetrics::kFaces[face];
            const QByteArray name = QByteArray("/") + kFontNames[face];
            QByteArray font = "<< /Type /Font /Subtype /TrueType /BaseFont " + name +
                              " /FirstChar 32 /LastChar 255 /Encoding /WinAnsiEncoding /FontDescriptor " +
                              Ref(kFirstDescriptor + face) + "\n/Widths [";
            for (int code = 32; code < 256; ++code) {
                AppendInt(font, metrics.widths[code]);
                font.append(code % 16 == 15 ? '\n' : ' ');
            }
            WriteObject(kFirstFont + face, font.append("] >>"));

            QByteArray descriptor = "<< /Type /FontDescriptor /FontName " + name + " /Flags ";
            AppendInt(descriptor, face & 1 ? 32 + 64 : 32);  // non-symbolic, italic
            descriptor.append(" /FontBBox [");
            for (int i = 0; i < 4; ++i) {
                AppendInt(descriptor, metrics.bbox[i]);
                descriptor.append(i < 3 ? " " : "] /ItalicAngle ");
            }
            AppendInt(descriptor, metrics.italicAngle);
            descriptor.append(" /Ascent ");
            AppendInt(descriptor, metrics.ascent);
            descriptor.append(" /Descent ");
            AppendInt(descriptor, metrics.descent);
            descriptor.append(" /CapHeight ");
            AppendInt(descriptor, metrics.capHeight);
            descriptor.append(" /StemV ");
            AppendInt(descriptor, metrics.stemV);
            WriteObject(kFirstDescriptor + face, descriptor.append(" >>"));

            resources.append(" /F").append(char('1' + face)).append(' ').append(Ref(kFirstFont + face));
        }
        WriteObject(kResources, resources.append(" >> >>"));
    }

    // Runs on the stream worker.
    QByteArray Content(const Page& page, const QByteArray& texts)
    {
        PageContent content(page.sizeMm.height(), texts);
        for (const Primitive& primitive : page.primitives)
            std::visit(content, primitive);
        return options.compress ? deflate(content.Take()) : content.Take();
    }

    void AddPage(Page page)
    {
        if (page.sizeMm.isEmpty())
            page.sizeMm = kA4Mm;
        ++pageCount;
        QByteArray texts = WinAnsiTexts(page);
        streams.Push(std::move(page), std::move(texts));
        WriteBuilt(kQueuedPages);
    }

    // Writes the pages whose streams are built, waiting while more than `keep` are queued.
    void WriteBuilt(size_t keep)
    {
        PageStreams::Stream stream;
        while (streams.Pop(keep, stream))
            WritePage(stream);
    }

    void WritePage(const PageStreams::Stream& stream)
    {
        const int contents = NewObject();
        QByteArray dictionary("<< /Length ");
        AppendInt(dictionary, stream.bytes.size());
        dictionary.append(options.compress ? " /Filter /FlateDecode >>\nstream\n" : " >>\nstream\n");
        WriteObject(contents, {dictionary, stream.bytes, "\nendstream"});

        const int pageObject = NewObject();
        QByteArray page("<< /Type /Page /Parent " + Ref(kPages) + " /MediaBox [0 0 ");
        AppendNumber(page, stream.sizeMm.width() * kPtPerMm, ' ');
        AppendNumber(page, stream.sizeMm.height() * kPtPerMm);
        page.append("] /Resources " + Ref(kResources) + " /Contents " + Ref(contents) + " >>");
        WriteObject(pageObject, page);
        pageObjects.push_back(pageObject);
    }

    void WriteTrailer()
    {
        QByteArray pages("<< /Type /Pages /Count ");
        AppendInt(pages, static_cast<long long>(pageObjects.size()));
        pages.append(" /Kids [");
        for (size_t i = 0; i < pageObjects.size(); ++i)
            pages.append(i % 10 == 9 ? "\n" : i ? " " : "").append(Ref(pageObjects[i]));
        WriteObject(kPages, pages.append("] >>"));

        const QDateTime created = options.creationDate.isValid() ? options.creationDate : Clock::Now();
        WriteObject(kInfo, "<< /Author " + TextString(options.author) + " /Subject " + TextString(options.subject) +
                               " /Producer " + TextString(options.producer) + " /CreationDate " +
                               DateString(created) + " >>");
        WriteObject(kCatalog, "<< /Type /Catalog /Pages " + Ref(kPages) + " >>");

        const qint64 xref = offset;
        QByteArray table("xref\n0 ");
        AppendInt(table, static_cast<long long>(offsets.size()) + 1);
        table.append("\n0000000000 65535 f \n");
        for (qint64 objectOffset : offsets) {
            char entry[21];
            const auto digits = std::to_chars(entry, entry + 10, objectOffset);
            const qsizetype length = digits.ptr - entry;
            table.append(10 - length, '0').append(entry, length).append(" 00000 n \n");
        }
        table.append("trailer\n<< /Size ");
        AppendInt(table, static_cast<long long>(offsets.size()) + 1);
        table.append(" /Root " + Ref(kCatalog) + " /Info " + Ref(kInfo) + " >>\nstartxref\n");
        AppendInt(table, xref);
        Write(table.append("\n%%EOF\n"));
    }
};

PdfWriter::PdfWriter(const QString& path, const PdfOptions& options) : impl(std::make_unique<Impl>(path, options))
{
    if (!impl->file.open(QIODevice::WriteOnly))
        impl->Fail("Cannot create the file");
    impl->Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    impl->WriteFonts();
}

PdfWriter::~PdfWriter()
{
    if (impl->file.isOpen())
        impl->file.cancelWriting();
}

void PdfWriter::AddPage(Page page) { impl->AddPage(std::move(page)); }

void PdfWriter::WritePage(const Page& page) { impl->AddPage(page); }

void PdfWriter::Finish()
{
    if (impl->pageCount == 0)
        impl->AddPage(Page{kA4Mm, {}});
    impl->WriteBuilt(0);
    impl->WriteTrailer();
    if (!impl->file.commit())
        impl->Fail("Cannot write the file");
}

int PdfWriter::PageCount() const { return impl->pageCount; }

const QString& PdfWriter::Path() const { return impl->path; }

}  // namespace report
