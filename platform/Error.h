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
