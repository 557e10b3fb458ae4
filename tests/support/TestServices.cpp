#include "tests/support/TestServices.h"

#include "platform/ExecutableFolder.h"
#include "platform/IniFile.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QRegularExpression>
#include <QUuid>
#include <stdexcept>

namespace {

QString UniqueName(const char* prefix)
{
    return prefix + QUuid::createUuid().toString(QUuid::Id128).left(16);
}

QSqlDatabase OpenAdmin(const QString& connection, const QString& driver, const QString& database)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, connection);
    db.setHostName("127.0.0.1");
    db.setDatabaseName(database);
    if (driver == "QPSQL") {
        db.setPort(TestEnv("MARVENTO_PG_PORT").toInt());
        db.setUserName("postgres");
        db.setPassword(TestEnv("MARVENTO_PG_PASSWORD"));
    } else {
        db.setPort(TestEnv("MARVENTO_MYSQL_PORT").toInt());
        db.setUserName(TestEnv("MARVENTO_MYSQL_USER"));
        db.setPassword(TestEnv("MARVENTO_MYSQL_PASSWORD"));
    }
    if (!db.open())
        throw std::runtime_error(("cannot connect to the test service: " + db.lastError().text()).toStdString());
    return db;
}

void ExecOn(const QString& connection, const QString& sql)
{
    QSqlQuery query(QSqlDatabase::database(connection));
    // Statements are split on ';' at line ends, so fixtures keep one statement per block.
    for (const QString& statement : sql.split(QRegularExpression(";\\s*(\\n|$)"), Qt::SkipEmptyParts)) {
        if (statement.trimmed().isEmpty())
            continue;
        if (!query.exec(statement))
            throw std::runtime_error((query.lastError().text() + "\n" + statement).toStdString());
    }
}

QStringList RowsOn(const QString& connection, const QString& sql)
{
    QSqlQuery query(QSqlDatabase::database(connection));
    if (!query.exec(sql))
        throw std::runtime_error(query.lastError().text().toStdString());
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << (query.isNull(i) ? QString("NULL") : query.value(i).toString());
        rows << values.join('|');
    }
    return rows;
}

void Drop(const QString& connection, const QString& driver, const QString& name)
{
    {
        QSqlDatabase::database(connection).close();
    }
    QSqlDatabase::removeDatabase(connection);
    const QString admin = connection + "_admin";
    {
        QSqlDatabase db = OpenAdmin(admin, driver, driver == "QPSQL" ? "postgres" : "");
        QSqlQuery query(db);
        query.exec(driver == "QPSQL" ? QString("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name)
                                     : QString("DROP DATABASE IF EXISTS %1").arg(name));
        db.close();
    }
    QSqlDatabase::removeDatabase(admin);
}

}  // namespace

QString TestEnv(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        throw std::runtime_error(std::string(name) + " is not set: run the tests through scripts/run-tests.sh"
                                 " (or source the env file that scripts/test-services.sh start writes)");
    return value;
}

TestFolder::TestFolder(const QString& erpDatabase)
{
    SetExecutableFolder(dir.path());
    IniFile installation(File("Instalacao.ini"));
    installation.WriteString("erp", "porta", TestEnv("MARVENTO_PG_PORT"));
    installation.WriteString("erp", "senha", TestEnv("MARVENTO_PG_PASSWORD"));
    installation.WriteString("nuvem", "servidor", "127.0.0.1");
    installation.WriteString("nuvem", "porta", TestEnv("MARVENTO_MYSQL_PORT"));
    installation.WriteString("nuvem", "usuario", TestEnv("MARVENTO_MYSQL_USER"));
    installation.WriteString("nuvem", "senha", TestEnv("MARVENTO_MYSQL_PASSWORD"));
    const QString ca = qEnvironmentVariable("MARVENTO_SMTP_CA");
    if (!ca.isEmpty())
        installation.WriteString("smtp", "certificados", ca);
    installation.Save();
    if (!erpDatabase.isEmpty())
        WriteArquivoIni(erpDatabase, "127.0.0.1");
}

TestFolder::~TestFolder() { SetExecutableFolder(QString()); }

QString TestFolder::Path() const { return ExecutableFolder(); }

void TestFolder::WriteArquivoIni(const QString& nome, const QString& host)
{
    IniFile arquivo(File("Arquivo.ini"));
    arquivo.WriteString("bd", "nome", nome);
    arquivo.WriteString("bd", "host", host);
    arquivo.Save();
}

ErpDatabase::ErpDatabase() : name(UniqueName("erp_")), connection("test_" + name)
{
    const QString admin = connection + "_create";
    {
        QSqlDatabase db = OpenAdmin(admin, "QPSQL", "postgres");
        QSqlQuery query(db);
        if (!query.exec(QString("CREATE DATABASE %1 TEMPLATE erp_template").arg(name)))
            throw std::runtime_error(query.lastError().text().toStdString());
        db.close();
    }
    QSqlDatabase::removeDatabase(admin);
    OpenAdmin(connection, "QPSQL", name);
}

ErpDatabase::~ErpDatabase() { Drop(connection, "QPSQL", name); }
void ErpDatabase::Exec(const QString& sql) const { ExecOn(connection, sql); }
QStringList ErpDatabase::Rows(const QString& sql) const { return RowsOn(connection, sql); }

CentralDatabase::CentralDatabase() : name(UniqueName("central_")), connection("test_" + name)
{
    const QString admin = connection + "_create";
    {
        QSqlDatabase db = OpenAdmin(admin, "QMYSQL", "");
        QSqlQuery query(db);
        if (!query.exec(QString("CREATE DATABASE %1 CHARACTER SET utf8mb4").arg(name)))
            throw std::runtime_error(query.lastError().text().toStdString());
        db.close();
    }
    QSqlDatabase::removeDatabase(admin);
    OpenAdmin(connection, "QMYSQL", name);
}

CentralDatabase::~CentralDatabase() { Drop(connection, "QMYSQL", name); }
void CentralDatabase::Exec(const QString& sql) const { ExecOn(connection, sql); }
QStringList CentralDatabase::Rows(const QString& sql) const { return RowsOn(connection, sql); }
