#pragma once
#include <QString>
#include <memory>

// An INI file opened for one operation: read on construction, written by Save().
// Keys keep the order in which they were first written; values are plain UTF-8.
// A file written on Windows in Windows-1252 reads back as text all the same. As on the
// platform, a key found twice in a section reads as its first value, and a value enclosed in
// double or single quotes reads without them.
class IniFile {
public:
    explicit IniFile(const QString& path);
    ~IniFile();

    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue = QString()) const;
    // Writes the value's first line (an INI value cannot hold a line break), in the place of
    // every value the key had.
    void WriteString(const QString& section, const QString& key, const QString& value);
    // Forgets every section and key, so that Save writes only what is written afterwards.
    void Clear();

    // Writes the file atomically (beside it first, then in its place).
    // Throws Error "Unable to write to %s" when the file system refuses.
    void Save() const;

    const QString& Path() const { return path; }

private:
    QString path;
    struct Impl;
    std::unique_ptr<Impl> ini;
};
