#include "data/InsertBatch.h"

#include "platform/Error.h"

#include <QRegularExpression>

namespace {

// A named placeholder: a single colon (not a "::" cast) and the name.
const QRegularExpression Placeholder(R"((?<![:\w]):(\w+))");

}  // namespace

InsertBatch::InsertBatch(const Query& insertQuery, int rows)
    : insert(insertQuery), rowsPerStatement(rows), full(*insertQuery.connection, insertQuery.Name(), QString())
{
    const QString& sql = insert.SQL();
    const qsizetype values = sql.lastIndexOf(QRegularExpression(R"(\bVALUES\b)",
                                                                QRegularExpression::CaseInsensitiveOption));
    head = sql.left(values + 6);
    tuple = sql.mid(values + 6).trimmed();
    if (values < 0 || !tuple.startsWith('(') || !tuple.endsWith(')'))
        throw Error(QString("%1: not an INSERT of one row of values").arg(insert.Name()));
    for (const QRegularExpressionMatch& match : Placeholder.globalMatch(tuple))
        parameters << match.captured(1);
    full.SetSQL(RowsSql(rowsPerStatement));
}

void InsertBatch::Add()
{
    rows.push_back(insert.params);
    if (int(rows.size()) < rowsPerStatement)
        return;
    if (!full.Prepared())
        full.Prepare();
    Send(full);
}

void InsertBatch::Flush()
{
    if (rows.empty())
        return;
    Query rest(*insert.connection, insert.Name(), RowsSql(int(rows.size())));
    Send(rest);
}

QString InsertBatch::RowsSql(int count) const
{
    QStringList tuples;
    for (int row = 1; row <= count; ++row)
        tuples << QString(tuple).replace(Placeholder, QString(":\\1_%1").arg(row));
    return head + ' ' + tuples.join(", ");
}

void InsertBatch::Send(Query& statement)
{
    for (size_t row = 0; row < rows.size(); ++row)
        for (const QString& parameter : parameters)
            statement.SetParam(QString("%1_%2").arg(parameter).arg(row + 1), rows[row].value(parameter));
    rows.clear();
    statement.ExecSQL();
}
