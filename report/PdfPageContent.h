#pragma once
#include "report/Page.h"

#include <QByteArray>

// The content stream of a PDF page, built in two steps so that the second can run on another
// thread than the layout: PageRecords() turns the page's primitives into plain records, the
// colours as RGB and the texts as their WinAnsi bytes, and PageContent() writes the operators
// from those records alone, reading no string the layout's thread still counts references to.
// Texts share one text object until a path is drawn, move relative to the start of the line
// before, and set their font only when it changes.
namespace report {

QByteArray PageRecords(const Page& page);
QByteArray PageContent(const QByteArray& records, double pageHeightMm);

}  // namespace report
