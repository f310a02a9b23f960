/*
 * Checks the date helpers on the compact yyyymmdd and display dd.mm.yyyy forms. They cover
 * conversion, adding days, weekday names, differences in years, months and days, the key filter of
 * a date field, and today's date from a replaceable clock. Each helper that can fail takes a
 * fallback, returned for a date that is not real or not in the expected form.
 */
#include "services/DateFunctions.h"

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Cp1251.h"

namespace qx {
namespace {

TEST(DateFunctions, ConversionsBetweenDisplayAndCompactForms) {
  struct Case {
    const char* from;
    const char* expected;
  };
  // Only eight digits that make a real date convert. 29 February passes in 2012 and gives the
  // fallback in 2011, and seven or ten digits fail.
  const Case toDmy[] = {
      {"20120305", "05.03.2012"},
      {"20120229", "29.02.2012"},
      {"20110229", "-"},
      {"2012035", "-"},
      {"", "-"},
      {"2012030500", "-"},
  };
  for (const auto& c : toDmy) EXPECT_EQ(YmdToDmy(c.from, "-"), c.expected) << c.from;
  // A point or a slash may separate the parts, but day and month need two digits each, and 31
  // April fails.
  const Case toYmd[] = {
      {"05.03.2012", "20120305"},
      {"05/03/2012", "20120305"},
      {"5.3.2012", "-"},
      {"31.04.2012", "-"},
      {"", "-"},
  };
  for (const auto& c : toYmd) EXPECT_EQ(DmyToYmd(c.from, "-"), c.expected) << c.from;
}

TEST(DateFunctions, AddDaysYmdMovesForwardDayByDay) {
  struct Case {
    const char* ymd;
    int days;
    const char* expected;
  };
  // 2012 is a leap year, so 20 February plus 10 days is 1 March there but 2 March in 2011, and 366
  // days from 1 January 2012 reach 1 January 2013. Zero or negative days leave the date as it is,
  // and an invalid date gives the fallback.
  const Case cases[] = {
      {"20121231", 1, "20130101"},  {"20120220", 10, "20120301"},
      {"20110220", 10, "20110302"}, {"20120101", 366, "20130101"},
      {"20120305", 0, "20120305"},  {"20120305", -5, "20120305"},
      {"20120230", 1, ""},          {"", 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AddDaysYmd(c.ymd, c.days, ""), c.expected) << c.ymd << " + " << c.days;
  }
}

TEST(DateFunctions, WeekdayNameOfADisplayDate) {
  EXPECT_EQ(WeekdayName("01.01.2001", "?"), "Понедельник"_cp);
  EXPECT_EQ(WeekdayName("04.03.2012", "?"), "Воскресенье"_cp);
  EXPECT_EQ(WeekdayName("10.03.2012", "?"), "Суббота"_cp);
  EXPECT_EQ(WeekdayName("32.03.2012", "?"), "?");
}

TEST(DateFunctions, DiffYMDBorrowsFromTheFromMonthAndTheYear) {
  struct Case {
    const char* from;
    const char* to;
    int years, months, days;
  };
  // Negative days borrow the day count of the from month, and negative months borrow twelve from
  // the years. 15.03.2010 to 10.03.2012 starts as 2 years, 0 months and -5 days and ends as 1
  // year, 11 months and 26 days.
  const Case cases[] = {
      {"20100315", "20120320", 2, 0, 5},
      {"20100315", "20120310", 1, 11, 26},  // March has 31 days: -5 + 31
      {"20120131", "20120301", 0, 1, 1},    // -30 + 31 days, one month less
      {"20120215", "20120301", 0, 0, 15},   // leap February: -14 + 29
      {"20110215", "20110301", 0, 0, 14},   // -14 + 28
      {"20121201", "20130101", 0, 1, 0},
      {"20120305", "20120305", 0, 0, 0},
      {"20130101", "20120101", -1, 0, 0},  // backwards: no check of the order
  };
  for (const auto& c : cases) {
    int years = -99;
    int months = -99;
    int days = -99;
    ASSERT_TRUE(DiffYMD(c.from, c.to, years, months, days)) << c.from << " " << c.to;
    EXPECT_EQ(years, c.years) << c.from << " " << c.to;
    EXPECT_EQ(months, c.months) << c.from << " " << c.to;
    EXPECT_EQ(days, c.days) << c.from << " " << c.to;
  }
  // On failure the outputs keep their values, so the three 7s still sum to 21. The second date
  // must also be in the compact form.
  int years = 7;
  int months = 7;
  int days = 7;
  EXPECT_FALSE(DiffYMD("20110229", "20120101", years, months, days));
  EXPECT_FALSE(DiffYMD("20110228", "01.01.2012", years, months, days));
  EXPECT_FALSE(DiffYMD("", "20120101", years, months, days));
  EXPECT_EQ(years + months + days, 21);
}

TEST(DateFunctions, DateKeyFilter) {
  struct Case {
    const char* text;
    int caret;
    int selection;
    char key;
    char expected;
  };
  // The filter returns the key to insert, a point in place of a comma, or kKeyRefused. A point is
  // let in only right after the day or the month. A full date takes nothing unless a selection is
  // typed over. Backspace always passes.
  const Case cases[] = {
      {"", 0, 0, '1', '1'},
      {"1", 1, 0, '5', '5'},
      {"15", 2, 0, '.', '.'},  // after the day
      {"15", 2, 0, ',', '.'},  // the comma becomes a point
      {"15", 2, 0, '0', kKeyRefused},
      {"15.03", 5, 0, '.', '.'},
      {"15.03", 5, 0, '2', kKeyRefused},
      {"15.03.", 6, 0, '2', '2'},
      {"1", 1, 0, '.', kKeyRefused},
      {"15.03.201", 3, 0, '.', kKeyRefused},
      {"15.03.2012", 10, 0, '1', kKeyRefused},  // full
      {"15.03.2012", 2, 0, '.', kKeyRefused},
      {"15.03.2012", 0, 2, '2', '2'},  // full, but typing over a selection
      {"15.03.2012", 2, 1, ',', '.'},
      {"15.03.2012", 10, 0, kKeyBackspace, kKeyBackspace},
      {"", 0, 0, kKeyBackspace, kKeyBackspace},
      {"", 0, 0, 'a', kKeyRefused},
      {"15", 2, 0, '/', kKeyRefused},
      {"", 0, 0, '-', kKeyRefused},
      {"", 0, 0, ' ', kKeyRefused},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateKeyFilter(c.text, c.caret, c.selection, c.key), c.expected)
        << "text \"" << c.text << "\" caret " << c.caret << " selection " << c.selection << " key "
        << static_cast<int>(c.key);
  }
}

// Today's functions run on a fixed clock; the real clock is back after every test.
class TodayTest : public ::testing::Test {
 protected:
  // The clock becomes a function returning a fixed LocalDateTime, and the empty function in
  // TearDown restores the real clock.
  void SetToday(LocalDateTime today) {
    SetClockForTests([today] { return today; });
  }
  void TearDown() override { SetClockForTests({}); }
};

TEST_F(TodayTest, TodayInBothForms) {
  SetToday({2012, 12, 31, 23, 59, 59, 999});
  EXPECT_EQ(TodayDmy("-"), "31.12.2012");
  EXPECT_EQ(TodayYmd("-"), "20121231");
}

TEST_F(TodayTest, TodayPlusDaysGoesForwardOnly) {
  SetToday({2012, 12, 31, 8, 0, 0, 0});
  EXPECT_EQ(TodayPlusDaysYmd(1, "-"), "20130101");
  // From 31 December 2012, 60 days take 31 to the end of January, 28 through the non-leap February
  // and 1 more, reaching 1 March 2013. Zero or fewer days give today itself.
  EXPECT_EQ(TodayPlusDaysYmd(60, "-"), "20130301");
  EXPECT_EQ(TodayPlusDaysYmd(0, "-"), "20121231");
  EXPECT_EQ(TodayPlusDaysYmd(-10, "-"), "20121231");
}

TEST_F(TodayTest, AClockWithoutAValidDateGivesTheFallback) {
  // An all-zero date is not a valid day, so each function returns its fallback.
  SetToday({0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(TodayDmy("01.01.2012"), "01.01.2012");
  EXPECT_EQ(TodayYmd("x"), "x");
  EXPECT_EQ(TodayPlusDaysYmd(3, "x"), "x");
}

}  // namespace
}  // namespace qx
