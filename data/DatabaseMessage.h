#pragma once
#include <QString>

class QSqlError;

// The text of a failed database operation: the server's own message, else the driver's, else
// `operation`, the operation's own words (the driver records none when, for example, the
// connection is not open).
QString DatabaseMessage(const QSqlError& error, const QString& operation);
