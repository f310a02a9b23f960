/*
 * Implements TQXDate by checking every change in SetDate, which alone stores year, month and day
 * and derives the day number and weekday from them. NextDay and the parsers build candidate values
 * and hand them to SetDate. TQXDateName keeps the 31 names in one array, and each lookup maps its
 * argument to an offset inside one block of that array.
 */
#include "services/QXDate.h"

#include <cstdint>

#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "services/Numbers.h"

namespace qx {
namespace {

constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int DayNumberOf(int year, int month, int day) {
  const std::int64_t before = year - 1;
  // Counts the days of all full years before this one (365 each, plus the leap days by the
  // 4/100/400 rule), plus the day; the loop then adds the earlier months. 1 January 2001 gives
  // 730000 + 500 - 20 + 5 + 1 = 730486.
  std::int64_t number = 365 * before + before / 4 - before / 100 + before / 400 + day;
  for (int m = 1; m < month; ++m) number += DaysInMonth(year, m);
  return static_cast<int>(number);
}

}  // namespace

bool IsLeapYear(int year) {
  return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

int DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kMonthDays[month - 1];
}

TQXDate::TQXDate() {
  // Going through SetDate, rather than relying on the member defaults alone, fills in the day
  // number and weekday of that date.
  SetDate(2001, 1, 1);
}

bool TQXDate::SetDate(int year, int month, int day) {
  errors_ = 0;
  if (year <= 0) {
    errors_ = kDateBadYear;
  } else if (month < 1 || month > 12) {
    errors_ = kDateBadMonth;
  } else if (day < 1 || day > DaysInMonth(year, month)) {
    errors_ = kDateBadDay;
  }
  if (errors_ != 0) return false;
  year_ = year;
  month_ = static_cast<std::uint8_t>(month);
  day_ = static_cast<std::uint8_t>(day);
  dayNumber_ = DayNumberOf(year, month, day);
  // Day 1 (1 January of year 1) falls on a Monday, so the remainder by 7 matches Weekday's
  // numbering with 0 as Sunday: 730486 % 7 = 1, a Monday.
  weekday_ = static_cast<std::uint8_t>(dayNumber_ % kDaysPerWeek);
  return true;
}

bool TQXDate::SetToday() {
  const LocalDateTime now = NowLocal();
  return SetDate(now.year, now.month, now.day);
}

bool TQXDate::NextDay() {
  int year = year_;
  int month = month_;
  int day = day_ + 1;
  if (day > MonthLength(month)) {
    day = 1;
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return SetDate(year, month, day);
}

std::string TQXDate::FormatDMY() const {
  return ZeroPadded(day_, 2) + separator_ + ZeroPadded(month_, 2) + separator_ +
         ZeroPadded(year_, 4);
}

std::string TQXDate::FormatYMD() const {
  return ZeroPadded(year_, 4) + ZeroPadded(month_, 2) + ZeroPadded(day_, 2);
}

bool TQXDate::ParseDMY(std::string_view s) {
  if (s.size() != 10) {
    errors_ = kDateBadLength;
    return false;
  }
  // The separator is taken before SetDate runs, so it changes even when the date is rejected.
  separator_.assign(1, s[2]);
  return SetDate(ParseIntLenient(s.substr(6, 4)), ParseIntLenient(s.substr(3, 2)),
                 ParseIntLenient(s.substr(0, 2)));
}

bool TQXDate::ParseYMD(std::string_view s) {
  if (s.size() != 8) {
    errors_ = kDateBadLength;
    return false;
  }
  return SetDate(ParseIntLenient(s.substr(0, 4)), ParseIntLenient(s.substr(4, 2)),
                 ParseIntLenient(s.substr(6, 2)));
}

TQXDateName::TQXDateName()
    : names_{"Воскресенье"_cp, "Понедельник"_cp, "Вторник"_cp,  "Среда"_cp,   "Четверг"_cp,
             "Пятница"_cp,     "Суббота"_cp,     "Январь"_cp,   "Февраль"_cp, "Март"_cp,
             "Апрель"_cp,      "Май"_cp,         "Июнь"_cp,     "Июль"_cp,    "Август"_cp,
             "Сентябрь"_cp,    "Октябрь"_cp,     "Ноябрь"_cp,   "Декабрь"_cp, "Января"_cp,
             "Февраля"_cp,     "Марта"_cp,       "Апреля"_cp,   "Мая"_cp,     "Июня"_cp,
             "Июля"_cp,        "Августа"_cp,     "Сентября"_cp, "Октября"_cp, "Ноября"_cp,
             "Декабря"_cp} {}

const TQXDateName& TQXDateName::Instance() {
  static const TQXDateName instance;
  return instance;
}

const std::string& TQXDateName::Name(int number) const {
  return NameInRange(1, kCount, number - 1);
}
const std::string& TQXDateName::DayName(int weekday) const {
  return NameInRange(1, 7, weekday);
}
const std::string& TQXDateName::MonthName(int month) const {
  return NameInRange(8, 12, month - 1);
}

const std::string& TQXDateName::MonthNameGenitive(int month) const {
  return NameInRange(20, 12, month - 1);
}

const std::string& TQXDateName::NameInRange(int first, int count, int offset) const {
  static const std::string kNone;
  // Outside the block, a reference to one static empty string is returned. MonthName(1) reads
  // names_[8 - 1 + 0], the eighth name.
  return offset >= 0 && offset < count ? names_[first - 1 + offset] : kNone;
}

}  // namespace qx
