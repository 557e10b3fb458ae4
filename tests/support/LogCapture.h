#pragma once
#include <QStringList>
#include <QtMessageHandler>

// Records, while it lives, the messages that the program writes under one logging category,
// as "category: text"; other messages go on to the handler that was installed before.
class LogCapture {
public:
    explicit LogCapture(const char* category);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines;

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
    const char* category;
    QtMessageHandler previous;
};
