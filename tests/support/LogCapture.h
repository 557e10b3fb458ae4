#pragma once
#include <QStringList>
#include <QtMessageHandler>

// Records, while it lives, the messages that the program writes under the logging categories
// whose names start with `prefix` ("marvento.mail", or "marvento." for all of them), as
// "category: text"; other messages go on to the handler that was installed before.
class LogCapture {
public:
    explicit LogCapture(const char* prefix);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The texts of one category ("marvento.upload"), without its name.
    QStringList Of(const QString& category) const;

    QStringList lines;

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
    const char* prefix;
    QtMessageHandler previous;
};
