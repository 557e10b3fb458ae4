#pragma once
#include "report/PreparedReport.h"

#include <QDialog>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;

// The engine's preview window: shows a prepared report one page at a time, painted with the
// same primitives as the PDF, with page navigation, zoom (steps, 100 %, fit to width, fit to
// page), printing through the system's print dialog and saving as a PDF file.
namespace report {

class PageView;
class Report;

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // Discards the report's earlier pages, opens a window maximised and modal, prepares the
    // report anew while it is open (the report's error hook gets what went wrong, the window
    // shows what was prepared) and returns when the user closes the window.
    static void ShowReport(Report& report);

    // The pages shown; null or empty: no pages. Shows the first page.
    void SetPages(std::shared_ptr<const PreparedReport> document);
    std::shared_ptr<const PreparedReport> Pages() const { return document; }

    int PageCount() const;
    // 0-based; -1 without pages.
    int CurrentPage() const { return current; }
    void GoToPage(int index);  // clamped to the pages

    // 1.0 is the page's natural size on this screen.
    double Zoom() const { return zoom; }
    void SetZoom(double factor);
    void FitToWidth();
    void FitToPage();

    // Paints the pages of the printer's page range (every page when it has none) at the
    // printer's resolution, each page's top-left corner at the paper's.
    void Print(QPrinter& printer) const;
    // Writes every page into a PDF file. Throws Error naming the path.
    void SavePdf(const QString& path) const;

    QAction* actionPrint;
    QAction* actionSave;
    QAction* actionFirst;
    QAction* actionPrevious;
    QAction* actionNext;
    QAction* actionLast;
    QAction* actionZoomOut;
    QAction* actionZoomIn;
    QAction* actionActualSize;
    QAction* actionFitWidth;
    QAction* actionFitPage;
    QAction* actionClose;
    QSpinBox* pageNumber;
    QLabel* pageTotal;
    QComboBox* zoomBox;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Fit { None, Width, Page };

    void PrintClick();
    void SaveClick();
    void ZoomStep(int direction);
    void ZoomChosen(int index);
    void ApplyZoom();
    void UpdateControls();

    std::shared_ptr<const PreparedReport> document;
    int current = -1;
    double zoom = 1.0;
    Fit fit = Fit::None;
    QScrollArea* scroll;
    PageView* view;
};

}  // namespace report
