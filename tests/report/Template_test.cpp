/*
 * Feeds template text to the parser and checks the layout it builds, the messages for faulty text
 * and the loading of the templates compiled into the program. In the layout, bands refer to each
 * other by index in the order of the text, and aggregates are tied both to the band they sum over
 * and to the band that prints them.
 */
#include "platform/Error.h"
#include "report/Template.h"
#include "tests/report/EngineTesting.h"

#include <QDirIterator>
#include <gtest/gtest.h>

using engine_testing::Parse;

TEST(Template, StructureOfListsGroupsAndDetails)
{
    // Counting from Title as 0, Orders is band 3, Items 5, DayEnd 7 and PF 9; the numbers expected
    // below are these positions.
    const auto layout = Parse(R"(
# comment
page width=297 height=210 margins=10,5,10,5
band title Title height=10
band header Head height=5
band groupheader Day height=5 condition=orders.day
band master Orders binding=orders
band detailheader ItemsHead height=5
band detail Items height=5 binding=items filter="items.order = orders.code"
  memo Text at=0,0 size=50x5 font=7 bold align=right valign=center frame=left,bottom color=red | "  [items.name] "
band detail Payments height=5 binding=payments
band groupfooter DayEnd height=5
  memo Sum at=0,0 size=50x5 | [SUM(items.value, Items)] [SUM(orders.value)]
band footer Foot height=5 print-if-empty
band pagefooter PF height=5
)");
    EXPECT_EQ(layout->page.widthMm, 297);
    EXPECT_EQ(layout->page.topMm, 5);
    ASSERT_EQ(layout->lists.size(), 1u);
    const report::List& list = layout->lists[0];
    EXPECT_EQ(list.header, 1);
    EXPECT_EQ(list.groupHeaders, std::vector<int>{2});
    EXPECT_EQ(list.groupFooters, std::vector<int>{7});
    EXPECT_EQ(list.master, 3);
    ASSERT_EQ(list.details.size(), 2u);
    EXPECT_EQ(list.details[0].header, 4);
    // Payments has no detailheader line before it, which is recorded as -1.
    EXPECT_EQ(list.details[1].header, -1);
    EXPECT_EQ(list.footer, 8);
    EXPECT_TRUE(layout->bands[8].printIfEmpty);
    EXPECT_EQ(layout->pageFooter, 9);
    const report::Memo& memo = layout->memos[layout->memoIndex["Text"]];
    // The quotes are removed but protect the blanks inside them.
    EXPECT_EQ(memo.text, "  [items.name] ");
    EXPECT_EQ(memo.font.sizePt, 7);
    EXPECT_TRUE(memo.frameLeft && memo.frameBottom && !memo.frameTop);
    EXPECT_EQ(memo.color, QColor(Qt::red));
    ASSERT_EQ(layout->aggregates.size(), 2u);
    EXPECT_EQ(layout->aggregates[0].band, 5);  // named
    EXPECT_EQ(layout->aggregates[1].band, 3);  // the group's master
    // Both sums stand in the memo of DayEnd, band 7, which lists them by their index in
    // aggregates.
    EXPECT_EQ(layout->bands[7].hosted, (std::vector<int>{0, 1}));
}

TEST(Template, FaultsNameTheLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"band title T height=5\n  memo M at=0,0 size=5 | x", "test.rpt:2: size: 2 numbers expected"},
        {"band title T\nband master M\n  memo A at=0,0 size=5x5 colour=red | x", "test.rpt:3: unknown attribute \"colour\""},
        {"band footer F", "test.rpt:1: footer band without a master band"},
        {"band header H\nband title T", "test.rpt:2: a heading must be followed"},
        {"band title T\n  memo M at=0,0 size=5x5 | [1 +]", "test.rpt:2: Error in expression \"1 +\""},
        {"band title T\n  memo M at=0,0 size=5x5 | [a.b", "test.rpt:2: \"[\" without \"]\""},
        {"band title T\n  memo M at=0,0 size=5x5 format=%2.2x | x", "test.rpt:2: Unknown display format"},
        {"band master M\nband footer F\n  memo S at=0,0 size=5x5 | [SUM(a.b, Nope)]", "test.rpt:3: SUM over unknown band \"Nope\""},
        {"band title T\n  memo M at=0,0 size=5x5 | x\n  memo M at=0,0 size=5x5 | y", "test.rpt:3: memo name \"M\" used twice"},
        {"band sideways S", "test.rpt:1: unknown band kind"},
        {"memo M at=0,0 size=5x5", "test.rpt:1: object outside a band"},
    };
    for (const auto& [text, message] : cases) {
        try {
            Parse(text);
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << text;
        } catch (const Error& e) {
            EXPECT_TRUE(e.Message().startsWith(message)) << e.Message().toStdString();
        }
    }
}

TEST(Template, EveryCompiledInTemplateLoads)
{
    int count = 0;
    // The path with a colon lies in Qt's resource system, so no files on disk are needed.
    for (QDirIterator it(":/templates", {"*.rpt"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        EXPECT_NO_THROW(report::Template::Load(path)) << path.toStdString();
        ++count;
    }
    // Keeps the test from passing on an empty loop when the resources are not linked in.
    EXPECT_GE(count, 1);
}
