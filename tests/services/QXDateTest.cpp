/*
 * Tests TQXDate and TQXDateName. TQXDate is a calendar date with a running day number, a weekday,
 * error bits and a separator used when formatting. TQXDateName is the shared table of weekday and
 * month names. A date is set through SetDate, ParseDMY, ParseYMD or SetToday, and each of them
 * sets the bits that Errors reports. Tests that read the clock install a fixed one and reset it
 * right after the call.
 */
#include "services/QXDate.h"

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Cp1251.h"

namespace qx {
namespace {

// A default date is 1 January 2001, with no errors and "." as the separator.
TEST(QXDate, NewDateIsFirstJanuary2001AMonday) {
  const TQXDate date;
  EXPECT_EQ(date.FormatDMY(), "01.01.2001");
  EXPECT_EQ(date.DayNumber(), 730486);
  EXPECT_EQ(date.Weekday(), 1);
  EXPECT_EQ(date.Errors(), 0);
  EXPECT_EQ(date.Separator(), ".");
  EXPECT_EQ(date.DaysPerWeek(), 7);
  EXPECT_FALSE(date.IsLeap());
  EXPECT_EQ(date.DaysInYear(), 365);
}

// Year is checked first, then month, then day, and only the first failure is recorded. The year
// must be at least 1. 29 February follows the Gregorian rule: it exists in 2000 but not in 1900.
TEST(QXDate, SetDateChecksYearMonthDayInOrder) {
  struct Case {
    int year, month, day;
    std::uint8_t errors;
  };
  const Case cases[] = {
      {2012, 2, 29, 0},
      {2011, 2, 29, kDateBadDay},
      {2000, 2, 29, 0},
      {1900, 2, 29, kDateBadDay},
      {2011, 4, 31, kDateBadDay},
      {2011, 1, 0, kDateBadDay},
      {2011, 13, 1, kDateBadMonth},
      {2011, 0, 1, kDateBadMonth},
      {0, 13, 40, kDateBadYear},  // the first failure only
      {-5, 1, 1, kDateBadYear},
      {1, 1, 1, 0},
  };
  for (const auto& c : cases) {
    TQXDate date;
    EXPECT_EQ(date.SetDate(c.year, c.month, c.day), c.errors == 0) << c.year << c.month << c.day;
    EXPECT_EQ(date.Errors(), c.errors) << c.year << "-" << c.month << "-" << c.day;
  }
}

// A rejected date leaves the stored date as it was, and the next successful SetDate clears the
// error bits.
TEST(QXDate, FailedSetDateKeepsTheDateAndTheNextClearsTheErrors) {
  TQXDate date;
  ASSERT_TRUE(date.SetDate(2012, 2, 29));
  EXPECT_FALSE(date.SetDate(2011, 2, 29));
  EXPECT_EQ(date.FormatDMY(), "29.02.2012");
  EXPECT_TRUE(date.SetDate(2011, 3, 1));
  EXPECT_EQ(date.Errors(), 0);
}

// Day 1 is 1 January of year 1. In every case the weekday equals the day number modulo 7: 730486 %
// 7 = 1 (Monday) and 730120 % 7 = 6 (Saturday).
TEST(QXDate, DayNumberAndWeekday) {
  struct Case {
    int year, month, day;
    int dayNumber;
    int weekday;  // 0 Sunday, 1 Monday ... 6 Saturday
  };
  const Case cases[] = {
      {1, 1, 1, 1, 1},           {2001, 1, 1, 730486, 1},   {2012, 3, 5, 734567, 1},
      {2015, 11, 23, 735925, 1}, {2012, 12, 30, 734867, 0}, {2016, 2, 29, 736023, 1},
      {2024, 12, 25, 739245, 3}, {2000, 1, 1, 730120, 6},
  };
  for (const auto& c : cases) {
    TQXDate date;
    ASSERT_TRUE(date.SetDate(c.year, c.month, c.day));
    EXPECT_EQ(date.DayNumber(), c.dayNumber) << date.FormatDMY();
    EXPECT_EQ(date.Weekday(), c.weekday) << date.FormatDMY();
  }
}

// MonthLength follows the date's own year, here a leap year, and gives 0 for months outside 1 to
// 12.
TEST(QXDate, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(IsLeapYear(2012));
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_FALSE(IsLeapYear(2011));
  TQXDate date;
  ASSERT_TRUE(date.SetDate(2012, 1, 1));
  EXPECT_EQ(date.DaysInYear(), 366);
  const int lengths[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(date.MonthLength(m), lengths[m - 1]) << m;
  EXPECT_EQ(date.MonthLength(0), 0);
  EXPECT_EQ(date.MonthLength(13), 0);
}

// NextDay crosses month and year ends, and the day number must grow by exactly one.
TEST(QXDate, NextDayCrossesMonthAndYearEnds) {
  struct Case {
    int year, month, day;
    const char* next;
  };
  const Case cases[] = {
      {2012, 12, 31, "01.01.2013"}, {2012, 2, 28, "29.02.2012"}, {2012, 2, 29, "01.03.2012"},
      {2011, 2, 28, "01.03.2011"},  {2012, 4, 30, "01.05.2012"}, {2012, 5, 9, "10.05.2012"},
  };
  for (const auto& c : cases) {
    TQXDate date;
    ASSERT_TRUE(date.SetDate(c.year, c.month, c.day));
    const int dayNumber = date.DayNumber();
    EXPECT_TRUE(date.NextDay());
    EXPECT_EQ(date.FormatDMY(), c.next);
    EXPECT_EQ(date.DayNumber(), dayNumber + 1);
  }
}

// ParseDMY needs exactly ten characters, and the fields are read by position. A field that does
// not read as digits counts as 0, so " 5" fails as day 0 and all letters fail on the year first. A
// parsed "/" is kept as the separator.
TEST(QXDate, ParseDMY) {
  struct Case {
    const char* text;
    bool ok;
    std::uint8_t errors;
    const char* ymd;  // on success
    const char* separator;
  };
  const Case cases[] = {
      {"05.03.2012", true, 0, "20120305", "."},
      {"05/03/2012", true, 0, "20120305", "/"},
      {"5.3.2012", false, kDateBadLength, nullptr, "."},
      {"05.03.20123", false, kDateBadLength, nullptr, "."},
      {"", false, kDateBadLength, nullptr, "."},
      {"30.02.2012", false, kDateBadDay, nullptr, "."},
      {"01.13.2012", false, kDateBadMonth, nullptr, "."},
      {"01.01.0000", false, kDateBadYear, nullptr, "."},
      {" 5.03.2012", false, kDateBadDay, nullptr, "."},  // " 5" reads as 0
      {"ab.cd.efgh", false, kDateBadYear, nullptr, "."},
  };
  for (const auto& c : cases) {
    TQXDate date;
    EXPECT_EQ(date.ParseDMY(c.text), c.ok) << c.text;
    EXPECT_EQ(date.Errors(), c.errors) << c.text;
    EXPECT_EQ(date.Separator(), c.separator) << c.text;
    if (c.ok) {
      EXPECT_EQ(date.FormatYMD(), c.ymd) << c.text;
    }
  }
}

// The parsed separator is used by FormatDMY until SetSeparator replaces it.
TEST(QXDate, ParsedSeparatorIsUsedForFormatting) {
  TQXDate date;
  ASSERT_TRUE(date.ParseDMY("05/03/2012"));
  EXPECT_EQ(date.FormatDMY(), "05/03/2012");
  date.SetSeparator("-");
  EXPECT_EQ(date.FormatDMY(), "05-03-2012");
}

// ParseYMD needs exactly eight characters, year first. Year 0001 is valid and is formatted back
// with four digits.
TEST(QXDate, ParseYMD) {
  struct Case {
    const char* text;
    bool ok;
    std::uint8_t errors;
  };
  const Case cases[] = {
      {"20120305", true, 0},
      {"2012035", false, kDateBadLength},
      {"", false, kDateBadLength},
      {"20110229", false, kDateBadDay},
      {"20121301", false, kDateBadMonth},
      {"00000101", false, kDateBadYear},
  };
  for (const auto& c : cases) {
    TQXDate date;
    EXPECT_EQ(date.ParseYMD(c.text), c.ok) << c.text;
    EXPECT_EQ(date.Errors(), c.errors) << c.text;
  }
  TQXDate date;
  ASSERT_TRUE(date.ParseYMD("00010203"));
  EXPECT_EQ(date.FormatDMY(), "03.02.0001");
  EXPECT_EQ(date.FormatYMD(), "00010203");
}

TEST(QXDate, SetTodayReadsTheClock) {
  SetClockForTests([] { return LocalDateTime{2012, 2, 29, 10, 0, 0, 0}; });
  TQXDate date;
  // The result is kept so the real clock can be restored before any check.
  const bool ok = date.SetToday();
  SetClockForTests({});
  EXPECT_TRUE(ok);
  EXPECT_EQ(date.FormatYMD(), "20120229");
}

// Instance gives the same object every time. Name covers 1 to 31: seven weekday names from Sunday,
// twelve month names, then twelve genitive month names; 0 and 32 give empty text. DayName uses
// Weekday's numbering, so 1 is Monday and 7 is out of range.
TEST(QXDateName, HoldsTheThirtyOneNames) {
  const TQXDateName& names = TQXDateName::Instance();
  EXPECT_EQ(&names, &TQXDateName::Instance());
  EXPECT_EQ(names.Name(1), "Воскресенье"_cp);
  EXPECT_EQ(names.Name(7), "Суббота"_cp);
  EXPECT_EQ(names.Name(8), "Январь"_cp);
  EXPECT_EQ(names.Name(19), "Декабрь"_cp);
  EXPECT_EQ(names.Name(20), "Января"_cp);
  EXPECT_EQ(names.Name(31), "Декабря"_cp);
  EXPECT_EQ(names.Name(0), "");
  EXPECT_EQ(names.Name(32), "");
  EXPECT_EQ(names.DayName(1), "Понедельник"_cp);
  EXPECT_EQ(names.DayName(7), "");
  EXPECT_EQ(names.MonthName(5), "Май"_cp);
  EXPECT_EQ(names.MonthNameGenitive(5), "Мая"_cp);
  EXPECT_EQ(names.MonthNameGenitive(11), "Ноября"_cp);
  EXPECT_EQ(names.MonthName(13), "");
}

}  // namespace
}  // namespace qx
