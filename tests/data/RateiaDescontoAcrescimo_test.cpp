#include "dispatch/UPrincipal.h"
#include "platform/Error.h"
#include "tests/models/ModelFixture.h"

#include <gtest/gtest.h>

namespace {

// Sales of 21/12/2026 (and one of the day before), each with the item shares left by an
// earlier run or by nothing at all (null). Each item has a product code of its own.
const char* const Sales = R"(
INSERT INTO venda (codvenda, dataemisao, valortotalproduto, descontoacrescimoproduto) VALUES
 (1, '2026-12-21', 100, -10),   -- discount over items of 60 and 40
 (2, '2026-12-21', 50, 5),      -- surcharge on one item of 50
 (3, '2026-12-21', 0, -7),      -- an amount, but no product total
 (4, '2026-12-21', 80, 0),      -- no amount
 (5, '2026-12-21', 90, -9),     -- items that add up to 60 only
 (6, '2026-12-20', 100, -10),   -- another day
 (7, '2026-12-21', NULL, 3),    -- no product total at all
 (8, '2026-12-21', 20, -2);     -- an item with null shares
INSERT INTO produtovenda (codproduto, codvenda, valortotal, descontosped, acrescimosped) VALUES
 (11, 1, 60, 99, NULL), (12, 1, 40, 0, 0),
 (21, 2, 50, 0, 0),
 (31, 3, 30, 3, 3),
 (41, 4, 80, 2, NULL),
 (51, 5, 30, 0, 0), (52, 5, 30, 0, 0),
 (61, 6, 100, 1, 1),
 (71, 7, 10, 0, 5),
 (81, 8, 20, NULL, NULL);
)";

// Each item as "product|discount share|surcharge share", the shares rounded to six decimals.
QStringList Shares(const ErpDatabase& erp)
{
    return erp.Rows("SELECT codproduto, ROUND(descontosped::numeric, 6), ROUND(acrescimosped::numeric, 6)"
                    " FROM produtovenda ORDER BY codproduto");
}

const QStringList Apportioned{
    "11|6|0", "12|4|0", "21|0|5", "31|0|0",
    "41|0|0", "51|3|0", "52|3|0", "61|1|1",
    "71|0|0", "81|2|0",
};

}  // namespace

TEST(RateiaDescontoAcrescimo, SpreadsEachSalesAmountOverItsItemsByTheirTotals)
{
    ModelFixture program;
    program.erp.Exec(Sales);

    FPrincipal->RateiaDescontoAcrescimo("21/12/2026", "21/12/2026");
    EXPECT_EQ(Shares(program.erp), Apportioned);

    // A second run over unchanged sales gives the same shares; a sale whose amount went back
    // to 0 has its shares zeroed.
    FPrincipal->RateiaDescontoAcrescimo("21/12/2026", "21/12/2026");
    EXPECT_EQ(Shares(program.erp), Apportioned);
    program.erp.Exec("UPDATE venda SET descontoacrescimoproduto = 0 WHERE codvenda = 1");
    FPrincipal->RateiaDescontoAcrescimo("21/12/2026", "21/12/2026");
    QStringList zeroed = Apportioned;
    zeroed[0] = "11|0|0";
    zeroed[1] = "12|0|0";
    EXPECT_EQ(Shares(program.erp), zeroed);
}

TEST(RateiaDescontoAcrescimo, ChangesNothingOutsideThePeriod)
{
    ModelFixture program;
    program.erp.Exec(Sales);
    const QStringList before = Shares(program.erp);

    FPrincipal->RateiaDescontoAcrescimo("22/12/2026", "31/12/2026");
    EXPECT_EQ(Shares(program.erp), before);

    // Both bounds count: the period of the 20th and the 21st takes in sale 6 as well.
    FPrincipal->RateiaDescontoAcrescimo("20/12/2026", "21/12/2026");
    QStringList both = Apportioned;
    both[7] = "61|10|0";
    EXPECT_EQ(Shares(program.erp), both);
}

TEST(RateiaDescontoAcrescimo, ReadsTheDatesInTheShortDateFormatWhateverTheServersDateOrder)
{
    ModelFixture program;
    // 5 December and 12 May: a server that read "05/12/2026" month first would take the latter.
    program.erp.Exec("INSERT INTO venda (codvenda, dataemisao, valortotalproduto, descontoacrescimoproduto) VALUES"
                     " (1, '2026-12-05', 10, -1), (2, '2026-05-12', 10, -1);"
                     "INSERT INTO produtovenda (codproduto, codvenda, valortotal) VALUES (1, 1, 10), (2, 2, 10)");

    FPrincipal->RateiaDescontoAcrescimo("05/12/2026", "05/12/2026");
    EXPECT_EQ(Shares(program.erp), QStringList({"1|1|0", "2|NULL|NULL"}));
}

TEST(RateiaDescontoAcrescimo, AFailureReachesTheCaller)
{
    ModelFixture program;
    program.erp.Exec(Sales);
    const QStringList before = Shares(program.erp);

    try {
        FPrincipal->RateiaDescontoAcrescimo("31/02/2026", "21/12/2026");
        FAIL() << "an impossible date was taken";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "'31/02/2026' is not a valid date");
    }
    EXPECT_EQ(Shares(program.erp), before);

    // The list of sales fails after the zeroing: the period stays zeroed.
    program.erp.Exec("ALTER TABLE venda RENAME COLUMN descontoacrescimoproduto TO valordescontoacrescimo");
    EXPECT_THROW(FPrincipal->RateiaDescontoAcrescimo("21/12/2026", "21/12/2026"), Error);
    EXPECT_EQ(Shares(program.erp)[0], "11|0|0");
    EXPECT_EQ(Shares(program.erp)[7], "61|1|1");
}
