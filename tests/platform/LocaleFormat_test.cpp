#include "platform/Error.h"
#include "platform/LocaleFormat.h"

#include <gtest/gtest.h>

TEST(LocaleFormat, BrazilianShortDateAndLongTime)
{
    EXPECT_EQ(ShortDateFormat(), "dd/MM/yyyy");
    EXPECT_EQ(LongTimeFormat(), "HH:mm:ss");
    EXPECT_EQ(DateToStr(QDate(2026, 3, 5)), "05/03/2026");
    EXPECT_EQ(TimeToStr(QTime(7, 4, 9)), "07:04:09");
    EXPECT_EQ(StrToTime("07:04:09"), QTime(7, 4, 9));
    EXPECT_EQ(StrToDate("05/03/2026"), QDate(2026, 3, 5));
}

TEST(LocaleFormat, StrToIntRefusesWhatIsNotAWholeNumber)
{
    EXPECT_EQ(StrToInt("3306"), 3306);
    for (const char* text : {"", "33a", "3.5", " 12"}) {
        try {
            StrToInt(text);
            ADD_FAILURE() << text;
        } catch (const Error& e) {
            EXPECT_EQ(e.Message(), QString("'%1' is not a valid integer value").arg(text));
        }
    }
}
