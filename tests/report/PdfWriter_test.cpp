/*
 * Writes sample pages to PDF files in temporary folders and checks them from three sides: the raw
 * bytes, the text and document data that the Poppler tools read back, and the pixels of a rendered
 * page. Pages go in through AddPage one after another, and Finish then puts the completed file in
 * place of the target. Lengths enter in millimetres and leave in points, 72 to 25.4 mm. The tests
 * need the Poppler command-line tools and zlib.
 */
#include "platform/Error.h"
#include "report/PdfExport.h"
#include "report/PdfWriter.h"
#include "tests/support/PdfText.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <zlib.h>

using namespace report;

namespace {

TextRun Text(double x, double y, const QString& text, FontSpec font = {}, QColor color = Qt::black)
{
    return TextRun{QPointF(x, y), text, font, color};
}

// A fixed creation date lets two files be compared byte for byte. It is local time, so the offset
// -03'00' expected below needs a time zone three hours behind UTC.
const QDateTime kCreated(QDate(2024, 3, 5), QTime(14, 7, 9));

// The first page mixes fonts, shapes, escaped characters and characters outside WinAnsi, with its
// texts from top to bottom as the tests expect them. The third page is landscape, which shows that
// each page keeps its own size.
std::vector<Page> SamplePages()
{
    FontSpec title{14, true};
    FontSpec underlined{9, false, false, true};
    FontSpec italic{9, false, true};
    Page first{QSizeF(210, 297),
               {Text(20, 20, "Relatório de Fechamento", title),
                Rect{QRectF(20, 30, 20, 20), Qt::red, QColor()},
                Rect{QRectF(50, 30, 30, 20), QColor(235, 235, 235), Qt::blue, 0.5},
                Line{QPointF(20, 60.5), QPointF(190, 60.5), 0.35, QColor(0, 128, 0)},
                Text(20, 70, "Ação (R$ 1.234,50) \\ fim", underlined, Qt::blue),
                Text(20, 80, "Preço → 5 € “ok”", italic),
                Text(20, 90, "Emoji 😀 fim"),
                Text(20, 100, QString("Relato") + QChar(0x301) + "rio")}};
    Page second{QSizeF(210, 297), {Text(20, 20, "Página 2")}};
    Page third{QSizeF(297, 210), {Text(20, 20, "Página 3 paisagem")}};
    return {first, second, third};
}

// Finish must come after the last page, as the target is not replaced without it. Returning the
// path lets callers nest this in a read.
QString WriteSample(const QString& path, bool compress = true)
{
    PdfOptions options{"Relatório Autor", "Assunto do documento", "MarventoRelatorioPorEmail", kCreated, compress};
    PdfWriter writer(path, options);
    for (const Page& page : SamplePages())
        writer.AddPage(page);
    writer.Finish();
    return path;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// uncompress needs a buffer that is large enough from the start. Here it is 20 times the input
// plus 1024 bytes, so 500 bytes get 11024; a stream that unpacks to more fails the check. The
// final resize cuts the unused rest.
QByteArray Inflate(const QByteArray& data)
{
    QByteArray out(data.size() * 20 + 1024, Qt::Uninitialized);
    uLongf size = out.size();
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                         reinterpret_cast<const Bytef*>(data.constData()), data.size()), Z_OK);
    out.resize(size);
    return out;
}

// The decoded page content streams, in file order.
QList<QByteArray> ContentStreams(const QByteArray& pdf)
{
    QList<QByteArray> streams;
    // The 7 skips "stream\n" and the 10 skips "\nendstream". Without the second skip the search
    // would find the "stream\n" inside "endstream\n" and take it for another stream. The contents
    // must be compressed, since each one goes through Inflate.
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at)) {
        const qsizetype begin = at + 7;
        const qsizetype end = pdf.indexOf("\nendstream", begin);
        streams.append(Inflate(pdf.mid(begin, end - begin)));
        at = end + 10;
    }
    return streams;
}

}  // namespace

TEST(PdfWriter, PagesReadBackWithPopplerInTheirOrderWithAccentsAndInfo)
{
    // With a decimal point as separator, the checks for '.' in the file would pass without proving
    // anything. Passing nullptr to setlocale just asks for the current C locale.
    ASSERT_EQ(QLocale().decimalPoint(), ",");
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "pt_BR.UTF-8");
    QTemporaryDir dir;
    const QString pdf = WriteSample(dir.filePath("sample.pdf"));

    const QString info = Output("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("^Pages: +3$", QRegularExpression::MultilineOption)));
    EXPECT_TRUE(info.contains(QRegularExpression("^Author: +Relatório Autor$", QRegularExpression::MultilineOption)));
    EXPECT_TRUE(info.contains(QRegularExpression("^Subject: +Assunto do documento$", QRegularExpression::MultilineOption)));
    EXPECT_TRUE(info.contains(QRegularExpression("^Producer: +MarventoRelatorioPorEmail$", QRegularExpression::MultilineOption)));
    EXPECT_TRUE(info.contains(QRegularExpression("^Page size: +595.276 x 841.89 pts", QRegularExpression::MultilineOption)));
    const ToolOutput third = RunTool("pdfinfo", {"-f", "3", "-l", "3", pdf});
    EXPECT_TRUE(third.out.contains("841.89 x 595.276 pts")) << third.out.toStdString();

    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 3);
    const QStringList expected = {"Relatório de Fechamento", "Ação (R$ 1.234,50) \\ fim", "Preço ? 5 € “ok”",
                                  "Emoji ? fim", "Relatório"};
    // The search starts at the previous match, so the last "Relatório" cannot be satisfied by the
    // title. A missing line gives -1 and fails, while max keeps the position for the lines after
    // it.
    qsizetype at = 0;
    for (const QString& line : expected) {
        const qsizetype found = pages[0].indexOf(line, at);
        EXPECT_GE(found, at) << line.toStdString() << " in\n" << pages[0].toStdString();
        at = std::max(at, found);
    }
    EXPECT_EQ(pages[1].trimmed(), "Página 2");
    EXPECT_EQ(pages[2].trimmed(), "Página 3 paisagem");
}

TEST(PdfWriter, SyntaxIsLocaleIndependentWithAnExactCrossReferenceTable)
{
    QTemporaryDir dir;
    const QByteArray pdf = ReadAll(WriteSample(dir.filePath("a.pdf")));

    // startxref points at the table; every entry is 20 bytes and points at its object.
    const qsizetype startxref = pdf.lastIndexOf("startxref\n");
    // The 10 is the length of "startxref\n", and the number after it is a byte offset from the
    // start of the file.
    const qsizetype xref = pdf.mid(startxref + 10).split('\n').first().toLongLong();
    ASSERT_EQ(pdf.mid(xref, 5), "xref\n");
    // The line after "xref" holds the first object number and the count of entries, with the free
    // object 0 included. Objects therefore run from 1 to size - 1.
    const QList<QByteArray> header = pdf.mid(xref + 5, 40).split('\n').first().split(' ');
    const int size = header[1].toInt();
    const qsizetype entries = pdf.indexOf('\n', xref + 5) + 1;
    EXPECT_EQ(pdf.mid(entries, 20), "0000000000 65535 f \n");
    for (int object = 1; object < size; ++object) {
        const QByteArray entry = pdf.mid(entries + 20 * object, 20);
        ASSERT_TRUE(entry.endsWith(" 00000 n \n")) << object;
        EXPECT_TRUE(pdf.mid(entry.left(10).toLongLong()).startsWith(QByteArray::number(object) + " 0 obj\n")) << object;
    }
    // The trailer right after the last entry shows that the count in the header is exact.
    EXPECT_EQ(pdf.mid(entries + 20 * size, 8), "trailer\n");
    EXPECT_TRUE(pdf.contains("/Size " + QByteArray::number(size) + " "));

    // Numbers use '.' under pt_BR: in the objects and in the decoded page contents.
    const QList<QByteArray> streams = ContentStreams(pdf);
    ASSERT_EQ(streams.size(), 3);
    // Page texts may contain a comma between digits, as in 1.234,50, so the strings in brackets
    // are removed first. The pattern takes a backslash together with the next character, so an
    // escaped bracket does not end a string early.
    const QRegularExpression decimalComma("\\d,\\d");
    for (const QByteArray& content : streams) {
        const QString operators = QString::fromLatin1(content).remove(QRegularExpression("\\((\\\\.|[^\\\\)])*\\)"));
        EXPECT_FALSE(operators.contains(decimalComma)) << content.toStdString();
    }
    EXPECT_TRUE(streams[0].contains("56.693 "));  // 20 mm
    EXPECT_TRUE(streams[0].contains("0.992 w"));  // 0.35 mm
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595.276 841.89]"));
    EXPECT_TRUE(pdf.contains("/CreationDate (D:20240305140709-03'00')"));
    // No sample text is bold and italic at once, yet the file declares that face.
    EXPECT_TRUE(pdf.contains("/BaseFont /Arial,BoldItalic"));

    // Deterministic for one creation date.
    EXPECT_EQ(ReadAll(WriteSample(dir.filePath("b.pdf"))), pdf);
    // Uncompressed contents hold the same operators.
    const QByteArray plain = ReadAll(WriteSample(dir.filePath("c.pdf"), false));
    EXPECT_FALSE(plain.contains("/FlateDecode"));
    // The decoded content of page 2 must appear unchanged in the file written without compression.
    EXPECT_TRUE(plain.contains(streams[1]));
}

TEST(PdfWriter, ManyPagesKeepTheirOrderAndTheFileItsBytes)
{
    QTemporaryDir dir;
    // Each page has 50 lines from 20 mm down to 20 + 5 * 49 = 265 mm, inside the 297 mm height.
    // Page numbers start at 1 and line numbers at 0. Writing twice shows that the bytes do not
    // vary between runs.
    const auto write = [&](const QString& name) {
        PdfWriter writer(dir.filePath(name), PdfOptions{"", "", "MarventoRelatorioPorEmail", kCreated, true});
        for (int number = 1; number <= 40; ++number) {
            Page page{QSizeF(210, 297), {}};
            for (int line = 0; line < 50; ++line)
                page.primitives.push_back(Text(20, 20 + 5 * line, QString("Página %1 linha %2").arg(number).arg(line)));
            writer.AddPage(std::move(page));
        }
        writer.Finish();
        return ReadAll(dir.filePath(name));
    };
    const QByteArray pdf = write("a.pdf");
    EXPECT_EQ(write("b.pdf"), pdf);
    const QStringList pages = PdfPages(dir.filePath("a.pdf"));
    ASSERT_EQ(pages.size(), 40);
    for (int number = 1; number <= 40; ++number) {
        const QStringList lines = pages[number - 1].split('\n');
        ASSERT_EQ(lines.size(), 50) << number;
        EXPECT_EQ(lines.front(), QString("Página %1 linha 0").arg(number));
        EXPECT_EQ(lines.back(), QString("Página %1 linha 49").arg(number));
    }
}

TEST(PdfWriter, RenderedPageShowsThePrimitivesWherePlaced)
{
    QTemporaryDir dir;
    const QString pdf = WriteSample(dir.filePath("render.pdf"));
    // 25.4 dpi: one pixel per millimetre.
    const ToolOutput render = RunTool("pdftoppm", {"-r", "25.4", "-f", "1", "-l", "1", "-png", pdf, dir.filePath("page")});
    ASSERT_EQ(render.exitCode, 0) << render.err.toStdString();
    const QImage image(dir.filePath("page-1.png"));
    // The width of 595.276 pt is a trifle more than 210 mm, which makes one more pixel.
    ASSERT_EQ(image.width(), 211);  // rounded up
    EXPECT_EQ(image.pixelColor(30, 40), QColor(Qt::red));             // filled rectangle
    EXPECT_EQ(image.pixelColor(65, 40), QColor(235, 235, 235));       // framed and filled
    EXPECT_EQ(image.pixelColor(100, 45), QColor(Qt::white));
    // The rule is 0.35 mm thick around y = 60.5, so it covers about a third of pixel row 60 and
    // blends with the white page. That is why the colours are compared and not matched exactly.
    EXPECT_GT(image.pixelColor(100, 60).green(), image.pixelColor(100, 60).red());  // green rule
}

TEST(PdfWriter, ReplacesTheTargetOnlyWhenFinished)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("RelFechamento.pdf");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();

    {
        // The inner scope ends the writer before the checks. The old contents must survive, and
        // the folder listing shows that no partial file is left behind.
        PdfWriter abandoned(target, PdfOptions{});
        abandoned.AddPage(SamplePages().front());
    }  // destroyed without Finish, as when an error ends the export
    EXPECT_EQ(ReadAll(target), "old contents");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"RelFechamento.pdf"});

    WriteSample(target);
    EXPECT_EQ(RunTool("pdfinfo", {target}).exitCode, 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"RelFechamento.pdf"});
}

TEST(PdfWriter, MissingFolderIsAnErrorNamingThePath)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("RELATORIO/RelFechamento.pdf");
    try {
        // The constructor itself must throw, so a bad path shows up before any page is made. FAIL
        // records the failure and returns; it does not throw into the handler below.
        PdfWriter writer(target, PdfOptions{});
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_TRUE(error.Message().contains(target)) << error.Message().toStdString();
    }
}

TEST(PdfWriter, DocumentWithoutPagesGetsOneEmptyPage)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("empty.pdf");
    PdfWriter writer(target, PdfOptions{});
    // Finish without any AddPage still has to give a file that readers can open.
    writer.Finish();
    const QString info = Output("pdfinfo", {target});
    EXPECT_TRUE(info.contains(QRegularExpression("^Pages: +1$", QRegularExpression::MultilineOption)));
}

TEST(PdfExport, WritesIntoItsFolderUnderItsNameWithTheStoredAuthorAndSubject)
{
    QTemporaryDir dir;
    PdfExport frxPDFExport5;
    frxPDFExport5.FileName = "RelFechamento-05_03_2024-14-07-09.pdf";
    frxPDFExport5.DefaultPath = dir.path() + "/";
    frxPDFExport5.ShowDialog = false;
    frxPDFExport5.ShowProgress = false;
    // Author and subject are not set here, so the values read back below are the defaults of the
    // export object. The path is DefaultPath, with its closing slash, followed by FileName.
    frxPDFExport5.Export(SamplePages());

    const QString target = dir.filePath(frxPDFExport5.FileName);
    EXPECT_EQ(frxPDFExport5.FilePath(), target);
    const QString info = Output("pdfinfo", {target});
    EXPECT_TRUE(info.contains(QRegularExpression("^Author: +FastReport$", QRegularExpression::MultilineOption)));
    EXPECT_TRUE(info.contains(QRegularExpression("^Subject: +FastReport PDF export$", QRegularExpression::MultilineOption)));
    EXPECT_TRUE(info.contains(QRegularExpression("^Pages: +3$", QRegularExpression::MultilineOption)));
    const ToolOutput fonts = RunTool("pdffonts", {target});
    EXPECT_FALSE(fonts.out.contains(" yes ")) << fonts.out.toStdString();  // nothing embedded
}
