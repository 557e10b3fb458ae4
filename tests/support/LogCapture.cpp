#include "tests/support/LogCapture.h"

#include <cstring>

namespace {
LogCapture* current = nullptr;
}

LogCapture::LogCapture(const char* category) : category(category)
{
    current = this;
    previous = qInstallMessageHandler(Handle);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previous);
    current = nullptr;
}

void LogCapture::Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (current && context.category && std::strcmp(context.category, current->category) == 0)
        current->lines << QString::fromUtf8(context.category) + ": " + message;
    else if (current && current->previous)
        current->previous(type, context, message);
}
