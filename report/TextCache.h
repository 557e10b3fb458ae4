#pragma once
#include "report/DisplayFormat.h"

#include <QString>
#include <QVariant>

#include <vector>

// The texts of the values that a preparation formats, kept by value and format: a value that
// comes again (a date, a price, a quantity) takes the text it had instead of being formatted
// and allocated anew. An entry keeps the last value that fell into it, so memory stays bounded.
// A memo whose values hardly ever come again (codes, numbers of documents) stops using the
// cache, so as not to push the others' texts out.
namespace report {

class TextCache {
public:
    // How often a memo's values were found.
    struct Usage {
        int lookups = 0;
        int hits = 0;
    };

    // format.Apply(value, regional), from the cache when it holds the value.
    QString Text(const DisplayFormat& format, const QVariant& value, const Regional& regional, Usage& usage);

private:
    struct Entry {
        const DisplayFormat* format = nullptr;
        int type = 0;
        quint64 bits = 0;
        QString text;
    };
    static constexpr int kIndexBits = 12;
    std::vector<Entry> entries = std::vector<Entry>(size_t(1) << kIndexBits);
};

}  // namespace report
