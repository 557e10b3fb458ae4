#pragma once
#include <QString>

// The report engine's modal error box: the errors of one preparation or export.
namespace report {

void ShowReportError(const QString& text);

}  // namespace report
