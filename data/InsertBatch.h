#pragma once
#include "data/Query.h"

#include <QStringList>
#include <QVariantMap>
#include <vector>

// Sends the rows of a one-row INSERT query ("INSERT ... VALUES (:a, :b, ...)") a batch at a
// time: Add keeps the query's parameters as they are set, and every `rowsPerStatement` rows go
// to the server as one INSERT of that many rows, prepared once, each row's values bound under
// names of its own (`:a_1`, `:b_1`, `:a_2` ...), never spliced. Flush sends the rest. The rows
// take effect in the caller's transaction, on the query's connection.
class InsertBatch {
public:
    InsertBatch(const Query& insert, int rowsPerStatement);
    void Add();
    void Flush();

private:
    QString RowsSql(int count) const;
    void Send(Query& statement);

    const Query& insert;
    const int rowsPerStatement;
    QString head;            // the text up to and with VALUES
    QString tuple;           // the values of one row: "(:a, :b, ...)"
    QStringList parameters;  // a, b, ... in the order of the tuple
    Query full;              // the INSERT of `rowsPerStatement` rows, prepared at its first use
    std::vector<QVariantMap> rows;
};
