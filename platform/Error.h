#pragma once
#include <QString>
#include <stdexcept>

// An error of the system: carries the text that the user sees.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), text(message) {}
    const QString& Message() const { return text; }

private:
    QString text;
};

// The error of a file the file system refused to write: "Unable to write to <path>".
inline Error UnableToWrite(const QString& path)
{
    return Error(QString("Unable to write to %1").arg(path));
}
