#pragma once
#include "report/Page.h"
#include "report/PdfWriter.h"

#include <QString>

#include <memory>
#include <vector>

// A report model's PDF export filter: the stored export settings and the five that the
// dispatcher sets before each export. The file goes into `DefaultPath` under `FileName`
// (a plain name), replacing an existing file without asking. This filter shows neither an
// options dialog nor a progress window, whatever `ShowDialog` and `ShowProgress` say.
namespace report {

class PdfExport {
public:
    // Set by the caller before each export.
    QString FileName;
    QString DefaultPath;  // folder
    bool ShowDialog = true;
    bool ShowProgress = true;
    bool OverwritePrompt = false;

    // Stored settings.
    bool UseFileCache = true;
    bool DataOnly = false;
    bool OpenAfterExport = false;
    bool PrintOptimized = false;
    bool Outline = false;
    bool Background = false;
    bool HTMLTags = true;
    int Quality = 95;
    bool Transparency = false;
    QString Author = "FastReport";
    QString Subject = "FastReport PDF export";
    bool AllowPrint = true;
    bool AllowModify = true;
    bool AllowCopy = true;
    bool AllowAnnotate = true;
    QString OwnerPassword;
    QString UserPassword;
    bool HideToolbar = false;
    bool HideMenubar = false;
    bool HideWindowUI = false;
    bool FitWindow = false;
    bool CenterWindow = false;
    bool PrintScaling = false;
    bool PDFA = false;
    bool EmbeddedFonts = false;
    bool Compressed = true;

    // `DefaultPath` joined with `FileName`.
    QString FilePath() const;

    // Starts the file: give it the pages in order, then call Finish(). Throws Error.
    std::unique_ptr<PdfWriter> Open() const;

    // Writes the whole file from prepared pages. Throws Error.
    void Export(const std::vector<Page>& pages) const;

private:
    PdfOptions Options() const;
};

// Writes prepared pages into a new PDF file at `path` (see PdfWriter). Throws Error.
void WritePdf(const QString& path, const PdfOptions& options, const std::vector<Page>& pages);

}  // namespace report
