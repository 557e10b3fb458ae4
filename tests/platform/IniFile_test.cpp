#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString WriteFile(const QTemporaryDir& dir, const QByteArray& content)
{
    const QString path = dir.filePath("Arquivo.ini");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

}  // namespace

// As the platform reads an INI file: a quoted value without its quotes, the first of a key
// found twice.
TEST(IniFile, ReadsQuotedValuesWithoutTheirQuotesAndTheFirstOfTwoEqualKeys)
{
    QTemporaryDir dir;
    const IniFile ini(WriteFile(dir, "[bd]\nnome=\"erp\"\nhost='servidor'\nnome=outro\n"
                                     "[usuario]\nassunto=\"Fechamento\" do dia\nemitente=\"\nmensagem=\"\"\n"));
    EXPECT_EQ(ini.ReadString("bd", "nome"), "erp");
    EXPECT_EQ(ini.ReadString("bd", "host"), "servidor");
    // Quotes that do not enclose the whole value stay.
    EXPECT_EQ(ini.ReadString("usuario", "assunto"), "\"Fechamento\" do dia");
    EXPECT_EQ(ini.ReadString("usuario", "emitente"), "\"");
    EXPECT_EQ(ini.ReadString("usuario", "mensagem", "nada"), "");
}

// Writing a key that the file holds twice leaves it once, with the new value.
TEST(IniFile, WritingAKeyFoundTwiceLeavesItOnce)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "[smtp]\nhost=a\nporta=465\nhost=b\n");
    IniFile ini(path);
    ini.WriteString("smtp", "host", "smtp.example.com");
    ini.Save();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[smtp]\nhost=smtp.example.com\nporta=465\n");
    EXPECT_EQ(IniFile(path).ReadString("smtp", "host"), "smtp.example.com");
}
