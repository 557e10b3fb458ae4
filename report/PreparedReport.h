#pragma once
#include "report/Page.h"

#include <vector>

// A prepared report: its pages, never changed once made. A new preparation makes a new one,
// so a window may keep showing these pages.
namespace report {

struct PreparedReport {
    std::vector<Page> pages;
};

}  // namespace report
