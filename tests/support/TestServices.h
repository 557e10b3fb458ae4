#pragma once
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/support/QtPrinters.h"

// The test services that scripts/test-services.sh started, and per-test resources on them.
// Each test gets its own executable folder, ERP database and central database, so tests
// never share state and can run in parallel.

// A fresh executable folder holding "Arquivo.ini" and "Instalacao.ini" that point at the
// test services; "Email.ini" is left for the program (or the test) to write.
class TestFolder {
public:
    explicit TestFolder(const QString& erpDatabase = QString());
    ~TestFolder();
    QString Path() const;          // with a trailing separator
    QString File(const QString& name) const { return Path() + name; }
    void WriteArquivoIni(const QString& nome, const QString& host);

private:
    QTemporaryDir dir;
};

// A new ERP database made from the template that holds the ERP schema.
class ErpDatabase {
public:
    ErpDatabase();
    ~ErpDatabase();
    const QString& Name() const { return name; }
    // Runs SQL statements (several separated by ';') as the superuser; throws on error.
    void Exec(const QString& sql) const;
    // Runs a query and returns its rows, each row's values joined by '|'.
    QStringList Rows(const QString& sql) const;

private:
    QString name;
    QString connection;
};

// A new database on the central MariaDB server.
class CentralDatabase {
public:
    CentralDatabase();
    ~CentralDatabase();
    const QString& Name() const { return name; }
    void Exec(const QString& sql) const;
    QStringList Rows(const QString& sql) const;

private:
    QString name;
    QString connection;
};

QString TestEnv(const char* name);
