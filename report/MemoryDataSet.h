#pragma once
#include "report/DataSet.h"

#include <QHash>
#include <QStringList>

#include <vector>

// Rows held in memory under named columns: a data set for tests, benchmarks and small
// computed lists.
namespace report {

class MemoryDataSet : public DataSet {
public:
    explicit MemoryDataSet(const QStringList& columns);

    // One value per column, in the columns' order.
    void AddRow(std::vector<QVariant> values);

    int RecordCount() const override { return int(rows.size()); }
    int FieldPosition(const QString& field) const override { return index.value(field, -1); }
    const QVariant& ValueAt(int record, int position) const override;
    QVariant Value(int record, const QString& field) const override;

private:
    QHash<QString, int> index;
    std::vector<std::vector<QVariant>> rows;
};

}  // namespace report
