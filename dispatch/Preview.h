#pragma once

struct ReportModelRow;

// Shows a model's reports on screen: creates its container when it does not exist, builds its
// data once and shows each of its reports in its own modal preview window, in the row's order;
// the next window opens when the previous one is closed. The main window's `previewOpen` is
// set meanwhile.
void PreviewReportModel(const ReportModelRow& model);
