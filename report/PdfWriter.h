#pragma once
#include "report/Page.h"

#include <QDateTime>
#include <QString>

#include <memory>

// Writes a PDF file page by page: a page given is turned into plain records at once (see
// PdfPageContent.h), its content stream is written and compressed from them on a worker
// thread while the caller lays out the next pages, and it goes to the file in page order as
// soon as it is ready. A few pages are held at most, so memory does not grow with the page
// count; the file's bytes are the same as if one thread wrote it. Texts print in
// non-embedded "Arial" faces (WinAnsi encoded, with their widths).
// The file is written beside the target under a temporary name and renamed into place by
// Finish(); an existing file is replaced. Without Finish() (an error, a throw) the temporary
// file is removed and the target is left as it was. Failures throw Error naming the path.
namespace report {

// zlib level of compressed page contents: about twice as fast as the default for 5 % more bytes.
constexpr int kPdfDeflateLevel = 3;

struct PdfOptions {
    QString author;
    QString subject;
    QString producer = "MarventoRelatorioPorEmail";
    QDateTime creationDate;  // invalid: the clock's current time
    bool compress = true;    // Flate-compressed page contents
};

class PdfWriter : public PageSink {
public:
    PdfWriter(const QString& path, const PdfOptions& options);
    ~PdfWriter() override;
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    void AddPage(Page page) override;
    void WritePage(const Page& page);

    // Completes the file (a file without pages gets one empty A4 page) and moves it into place.
    void Finish();

    // The pages given so far.
    int PageCount() const;
    const QString& Path() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace report
