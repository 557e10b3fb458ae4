#pragma once
#include "report/Page.h"

#include <QDateTime>
#include <QString>

#include <memory>

// Writes a PDF file page by page: each page goes to the file as it arrives and is not kept,
// so memory does not grow with the page count. Texts print in non-embedded "Arial" faces
// (WinAnsi encoded, with their widths).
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

    int PageCount() const;
    const QString& Path() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace report
