#include "tests/models/ModelFixture.h"

#include <gtest/gtest.h>

// A local sort order follows the shop's collation: an accented letter sorts with its plain
// letter, and case still tells two texts apart.
TEST(LocalSort, TextsSortByTheShopsCollationCaseSensitive)
{
    ModelFixture program;
    Query query(DMGeral->ZConnection1, "QProdutos",
                "SELECT descricao FROM (VALUES ('ZAPPER'), ('éclair'), ('ÁGUA'), ('BOLO'), ('Éclair'), ('agua'),"
                " ('AZEITE')) p(descricao)");
    query.SetIndexFieldNames("descricao");
    query.Open();
    QStringList order;
    for (query.First(); !query.Eof(); query.Next())
        order << query.AsString("descricao");
    EXPECT_EQ(order, QStringList({"agua", "ÁGUA", "AZEITE", "BOLO", "éclair", "Éclair", "ZAPPER"}));
}
