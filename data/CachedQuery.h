#pragma once
#include "data/Query.h"

#include <QObject>
#include <functional>
#include <vector>

// A query over one table row with cached updates: edits change the held row at once and
// stay pending in the program until ApplyUpdates writes them or CancelUpdates restores the
// held values. The table has no key: the row is the first one that the query reads, found
// again at each write by its physical row id, which the SQL text selects as its last column
// `ctid`. On a table without rows an edit becomes the insertion of a new row with the given
// defaults.
class CachedQuery : public Query {
public:
    enum class State { Inactive, Browse, Edit, Insert };

    CachedQuery(Connection& connection, const QString& name, const QString& sql,
                const QString& table, std::vector<std::pair<QString, QVariant>> newRowDefaults);

    State GetState() const;
    // Starts an edit of the current row (an insertion when there is none); no-op while editing.
    void Edit();
    // Sets a field of the held row, starting an edit first.
    void SetField(const QString& field, const QVariant& value);
    // Ends the edit; the change stays pending until applied.
    void Post();
    // Ends the edit and takes back what it changed; changes posted before it stay pending.
    void Cancel();
    bool UpdatesPending() const { return pending; }
    // Writes the pending change to the database: the columns it changed, into the first row
    // that the query reads now, or a new row; then holds the row as stored. Throws Error when
    // the row is gone or changes meanwhile, or the database refuses; the change stays pending.
    void ApplyUpdates();
    // Discards the pending change and restores the held values.
    void CancelUpdates();

    void Open() override;
    void Close() override;

    // Called after every change of the held row or of its state (binds the data-aware controls).
    std::vector<std::function<void()>> OnChange;

private:
    void Changed();
    void InsertRow();
    void UpdateRow();
    QString Returning() const;
    // Runs an INSERT or UPDATE of `columns` of the held row, `rowId` the row's position for an
    // update, and takes the row it returns as the held row.
    void Write(const QString& statement, const QStringList& columns, const QVariant& rowId);

    QString table;
    std::vector<std::pair<QString, QVariant>> defaults;
    std::vector<QVariant> original;
    std::vector<QVariant> editStart;
    bool pendingBeforeEdit = false;
    bool editing = false;
    bool inserting = false;
    bool pending = false;
};
