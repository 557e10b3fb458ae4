/*
 * Checks the clock arithmetic behind the schedule on plain "HH:mm:ss" texts, without the program
 * or a database. One table covers the next sending time and whether it was reached, and a second
 * test the day's first sending.
 */
#include "dispatch/SendingTime.h"

#include <gtest/gtest.h>

TEST(SendingTime, NextSendingTimeAndWhenTheIntervalHasPassed)
{
    struct Case {
        const char* ultimoenvio;
        int reenvioem;
        const char* next;
        const char* now;
        bool passed;
    };
    const Case cases[] = {
        // Nothing sent yet: the sentinel holds until the last second of the day.
        {"", 60, "23:59:59", "23:59:58", false},
        {"", 60, "23:59:59", "23:59:59", true},
        {"08:00:12", 60, "09:00:12", "09:00:11", false},
        {"08:00:12", 60, "09:00:12", "09:00:12", true},
        {"08:00:12", 60, "09:00:12", "15:00:00", true},
        {"10:00:00", 0, "10:00:00", "10:00:00", true},
        {"22:59:59", 60, "23:59:59", "23:59:59", true},
        // Past midnight: not reached before midnight, though the text is smaller.
        {"23:30:05", 60, "00:30:05", "23:45:00", false},
        {"23:30:05", 60, "00:30:05", "23:59:59", false},
        {"23:30:05", 60, "00:30:05", "00:30:04", false},
        {"23:30:05", 60, "00:30:05", "00:30:05", true},
        {"23:30:05", 60, "00:30:05", "06:00:00", true},
        {"23:00:00", 60, "00:00:00", "23:30:00", false},
        {"23:00:00", 60, "00:00:00", "00:00:00", true},
        {"12:00:00", 720, "00:00:00", "18:00:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ultimoenvio << " + " << c.reenvioem << " at " << c.now);
        EXPECT_EQ(NextSendingTime(c.ultimoenvio, c.reenvioem), c.next);
        // A next time smaller than `ultimoenvio` lies past midnight. 23:30:05 plus 60 minutes
        // gives 00:30:05; 23:45:00 is greater as text but still belongs to the old day, while
        // 06:00:00 is past it.
        EXPECT_EQ(IntervalPassed(c.ultimoenvio, c.reenvioem, c.now), c.passed);
    }
}

TEST(SendingTime, FirstSendingWaitsForTheSendingTimeAndOnlyWhileNothingWasSent)
{
    EXPECT_FALSE(FirstSendingReached("08:00:00", "", "07:59:59"));
    EXPECT_TRUE(FirstSendingReached("08:00:00", "", "08:00:00"));
    EXPECT_TRUE(FirstSendingReached("08:00:00", "", "17:00:00"));
    // Once something was sent the interval takes over, however late it is.
    EXPECT_FALSE(FirstSendingReached("08:00:00", "08:00:05", "17:00:00"));
}
