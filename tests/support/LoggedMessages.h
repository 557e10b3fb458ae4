#pragma once
#include <QStringList>

// Records what the program logs while it exists, one "category: text" entry per message of
// its own categories (marvento.*); the messages still reach the handler installed before.
class LoggedMessages {
public:
    LoggedMessages();
    ~LoggedMessages();
    LoggedMessages(const LoggedMessages&) = delete;
    LoggedMessages& operator=(const LoggedMessages&) = delete;

    // The entries of one category ("marvento.upload").
    QStringList Of(const QString& category) const;

    QStringList entries;
};
