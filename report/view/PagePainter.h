#pragma once
#include "report/Page.h"

class QPainter;

// Paints a prepared page with a QPainter (preview widget, QImage, QPrinter): the same
// primitives as the PDF. Texts print in "Arial" (the system's substitute), each run scaled
// horizontally to its measured width so that aligned columns match the PDF.
namespace report::PagePainter {

// Paints `page` with its top-left corner at the painter's origin, `pixelsPerMm` device
// pixels to the millimetre. The paper itself is not filled.
void Paint(QPainter& painter, const Page& page, double pixelsPerMm);

}  // namespace report::PagePainter
