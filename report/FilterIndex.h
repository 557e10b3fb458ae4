#pragma once
#include "report/Expression.h"

#include <QHash>
#include <QVariant>

#include <optional>
#include <vector>

// The records of a detail's binding by the value of one column, so that a filter
// "detail.column = key" (the key reading other bindings) finds a master row's records
// without testing every record. Matches are those of the filter's own comparison.
namespace report {

class DataSet;

class FilterIndex {
public:
    // The index for `filter` over `binding`, when the filter has that form.
    static std::optional<FilterIndex> Recognise(const Expression& filter, int binding);

    // Reads the column's values; false when they mix texts with numbers, or hold values of
    // other kinds, so that the filter has to be tested record by record.
    bool Build(const DataSet& data);

    // The node of the filter that gives the key.
    int KeyNode() const { return keyNode; }

    // The records whose column equals `key`, in record order; null when `key` is of another
    // kind than the column's values.
    const std::vector<int>* Find(const QVariant& key) const;

private:
    enum class Kind { Number, Text };
    QString column;
    int keyNode = -1;
    Kind kind = Kind::Number;
    QHash<double, std::vector<int>> numbers;
    QHash<QString, std::vector<int>> texts;
};

}  // namespace report
