#include "platform/IniFile.h"

#include "platform/Error.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#define SI_IMPLEMENTATION  // the template definitions live in this one file
#include <SimpleIni.h>
#include <string>

namespace {

QString DecodeValue(const char* raw)
{
    const QByteArray bytes(raw);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows1252("Windows-1252");
    return windows1252.decode(bytes);
}

// A value enclosed in a pair of double or single quotes reads without them.
QString Unquoted(const QString& value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

}  // namespace

struct IniFile::Impl : CSimpleIniA {};

IniFile::IniFile(const QString& filePath) : path(filePath), ini(std::make_unique<Impl>())
{
    ini->SetUnicode(true);
    ini->SetSpaces(false);
    // A key written twice in a section reads as its first value.
    ini->SetMultiKey(true);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray content = file.readAll();
        ini->LoadData(content.constData(), size_t(content.size()));
    }
}

IniFile::~IniFile() = default;

QString IniFile::ReadString(const QString& section, const QString& key,
                            const QString& defaultValue) const
{
    const char* value = ini->GetValue(section.toUtf8().constData(), key.toUtf8().constData());
    return value ? Unquoted(DecodeValue(value)) : defaultValue;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    // A value ends at its line's end: only the first line is written, so a text with line
    // breaks can never add sections or keys of its own.
    const QString firstLine = value.section(QRegularExpression("[\\r\\n]"), 0, 0);
    ini->SetValue(section.toUtf8().constData(), key.toUtf8().constData(),
                  firstLine.toUtf8().constData(), nullptr, true);
}

void IniFile::Clear() { ini->Reset(); }

void IniFile::Save() const
{
    std::string content;
    const bool saved = ini->Save(content) >= 0;
    // One blank line between sections, not the two that the writer puts there.
    for (size_t at; (at = content.find("\n\n\n")) != std::string::npos;)
        content.erase(at, 1);
    QSaveFile file(path);
    if (!saved || !file.open(QIODevice::WriteOnly)
        || file.write(content.data(), qint64(content.size())) != qint64(content.size())
        || !file.commit())
        throw UnableToWrite(path);
}
