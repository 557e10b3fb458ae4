#pragma once
#include <QString>
#include <QVariant>

// What a data-set binding reads: the rows of a query in the order it holds them
// (its local sort order already applied). A NULL value is a null QVariant.
namespace report {

class DataSet {
public:
    virtual ~DataSet() = default;
    virtual int RecordCount() const = 0;
    virtual bool HasField(const QString& field) const = 0;
    virtual QVariant Value(int record, const QString& field) const = 0;
};

}  // namespace report
