#include "data/UDMGeral.h"
#include "tests/support/ProgramFixture.h"

#include <gtest/gtest.h>

// A date-time parameter means the shop's wall-clock time, whatever the time zone of the
// database server's session (the test server runs in UTC, the tests in São Paulo time).
TEST(QueryParameters, DateTimeBoundsAreWallClockTimes)
{
    ProgramFixture program;
    program.erp.Exec("CREATE TABLE momento (quando timestamp);"
                     "INSERT INTO momento VALUES ('2026-12-21 23:30:00'), ('2026-12-22 01:00:00')");
    DMGeral->ZConnection1.Database = program.erp.Name();
    DMGeral->ZConnection1.Connect();
    Query query(DMGeral->ZConnection1, "QMomento",
                "SELECT quando FROM momento WHERE quando BETWEEN :D1 AND :d2 ORDER BY quando");
    query.SetParam("d1", QDateTime(QDate(2026, 12, 21), QTime(0, 0)));
    query.SetParam("D2", QDateTime(QDate(2026, 12, 21), QTime(23, 59, 59, 999)));
    query.Open();
    ASSERT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.AsDateTime("quando"), QDateTime(QDate(2026, 12, 21), QTime(23, 30)));
}

// Comments in SQL texts may hold apostrophes and colons: they never change the parameters.
TEST(QueryParameters, CommentsInTheTextAreNoStringsOrPlaceholders)
{
    ProgramFixture program;
    DMGeral->ZConnection1.Database = program.erp.Name();
    DMGeral->ZConnection1.Connect();
    Query query(DMGeral->ZConnection1, "QComentario",
                "-- the shop's day: from :d1\n"
                "SELECT CAST(:D1 AS date) AS dia, 'a -- b' AS texto -- it's today\n");
    query.SetParam("d1", QDate(2026, 12, 21));
    query.Open();
    EXPECT_EQ(query.AsDate("dia"), QDate(2026, 12, 21));
    EXPECT_EQ(query.AsString("texto"), "a -- b");
}
