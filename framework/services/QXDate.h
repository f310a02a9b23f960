#pragma once
// The calendar date of cards and screens (TQXDate) and the Russian names of days and months
// (TQXDateName). Gregorian calendar throughout, counted from 1 January of year 1.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qx {

// Years divisible by 400, and those divisible by 4 but not by 100.
bool IsLeapYear(int year);
// Length of month 1..12 of year; 0 for any other month.
int DaysInMonth(int year, int month);

// Error bits of TQXDate, set by the operation that failed.
inline constexpr std::uint8_t kDateBadYear = 1;
inline constexpr std::uint8_t kDateBadMonth = 2;
inline constexpr std::uint8_t kDateBadDay = 4;
inline constexpr std::uint8_t kDateBadLength = 8;

class TQXDate {
 public:
  static constexpr int kDaysPerWeek = 7;

  TQXDate();  // 1 January 2001, separator "."

  // Clears the error bits and checks year (above 0, else bit 1), month (1..12, else bit 2) and
  // day (1 .. the month's length, else bit 4) in that order, stopping at the first failure. Only
  // a valid date is taken, with its day number and weekday; a failure leaves the date as it was.
  bool SetDate(int year, int month, int day);
  // SetDate of the current local date (the clock of platform/Clock.h).
  bool SetToday();
  // The following calendar day, across month and year ends.
  bool NextDay();

  // dd<sep>mm<sep>yyyy, e.g. 05.03.2012.
  std::string FormatDMY() const;
  // yyyymmdd.
  std::string FormatYMD() const;
  // Ten characters: day 1-2, month 4-5, year 7-10, each read with ParseIntLenient; the third
  // character becomes the separator. Another length fails with bit 8 only.
  bool ParseDMY(std::string_view s);
  // Eight characters: year 1-4, month 5-6, day 7-8. Another length fails with bit 8 only.
  bool ParseYMD(std::string_view s);

  int Year() const { return year_; }
  int Month() const { return month_; }
  int Day() const { return day_; }
  // Days from 1 January of year 1, that day being 1.
  int DayNumber() const { return dayNumber_; }
  // 0 Sunday, 1 Monday ... 6 Saturday.
  int Weekday() const { return weekday_; }
  bool IsLeap() const { return IsLeapYear(year_); }
  int DaysInYear() const { return IsLeap() ? 366 : 365; }
  int MonthLength(int month) const { return DaysInMonth(year_, month); }
  int DaysPerWeek() const { return kDaysPerWeek; }
  std::uint8_t Errors() const { return errors_; }
  const std::string& Separator() const { return separator_; }
  void SetSeparator(std::string_view separator) { separator_ = separator; }

 private:
  int year_ = 2001;
  std::uint8_t month_ = 1;
  std::uint8_t day_ = 1;
  int dayNumber_ = 0;
  std::uint8_t weekday_ = 0;
  std::uint8_t errors_ = 0;
  std::string separator_ = ".";
};

// The 31 names, numbered as stored: 1-7 days from Sunday, 8-19 months in the nominative
// ("Январь"), 20-31 months in the genitive ("Января"). One shared, read-only instance.
class TQXDateName {
 public:
  static constexpr int kCount = 31;

  static const TQXDateName& Instance();

  // Name number 1..31; empty outside.
  const std::string& Name(int number) const;
  // Weekday 0 (Sunday) .. 6, month 1..12; empty outside.
  const std::string& DayName(int weekday) const;
  const std::string& MonthName(int month) const;
  const std::string& MonthNameGenitive(int month) const;

 private:
  TQXDateName();
  const std::string& NameInRange(int first, int count, int offset) const;

  std::array<std::string, kCount> names_;
};

}  // namespace qx
