/*
 * Thin wrappers over TQXDate: each one parses or sets a date, then formats it, and returns the
 * caller's fallback whenever TQXDate rejects the input. ShiftedYmd and DiffYMD do the calendar
 * arithmetic. DateKeyFilter looks only at the edit's text length, caret and key and never parses a
 * date.
 */
#include "services/DateFunctions.h"

#include "services/QXDate.h"

namespace qx {
namespace {

// The valid date moved forward by n days, as yyyymmdd.
std::string ShiftedYmd(TQXDate date, int n, std::string_view fallback) {
  // Each step goes through NextDay, so month and year ends follow the calendar: 20240228 plus 2
  // gives 20240301. For n <= 0 the loop is skipped.
  for (int i = 0; i < n; ++i) {
    if (!date.NextDay()) return std::string(fallback);
  }
  return date.FormatYMD();
}

}  // namespace

std::string YmdToDmy(std::string_view ymd, std::string_view fallback) {
  TQXDate date;
  return date.ParseYMD(ymd) ? date.FormatDMY() : std::string(fallback);
}

std::string DmyToYmd(std::string_view dmy, std::string_view fallback) {
  TQXDate date;
  return date.ParseDMY(dmy) ? date.FormatYMD() : std::string(fallback);
}

std::string TodayDmy(std::string_view fallback) {
  TQXDate date;
  return date.SetToday() ? date.FormatDMY() : std::string(fallback);
}

std::string TodayYmd(std::string_view fallback) {
  return TodayPlusDaysYmd(0, fallback);
}

std::string TodayPlusDaysYmd(int n, std::string_view fallback) {
  TQXDate date;
  return date.SetToday() ? ShiftedYmd(date, n, fallback) : std::string(fallback);
}

std::string AddDaysYmd(std::string_view ymd, int n, std::string_view fallback) {
  TQXDate date;
  return date.ParseYMD(ymd) ? ShiftedYmd(date, n, fallback) : std::string(fallback);
}

std::string WeekdayName(std::string_view dmy, std::string_view fallback) {
  TQXDate date;
  if (!date.ParseDMY(dmy)) return std::string(fallback);
  return TQXDateName::Instance().DayName(date.Weekday());
}

bool DiffYMD(std::string_view fromYmd, std::string_view toYmd, int& years, int& months, int& days) {
  TQXDate from;
  TQXDate to;
  if (!from.ParseYMD(fromYmd) || !to.ParseYMD(toYmd)) return false;
  years = to.Year() - from.Year();
  months = to.Month() - from.Month();
  days = to.Day() - from.Day();
  // Example: from 20200131 to 20200301 the raw differences are months 2 and days -30. January's 31
  // days are borrowed, which gives 0 years, 1 month and 1 day.
  if (days < 0) {
    days += from.MonthLength(from.Month());
    --months;
  }
  if (months < 0) {
    months += 12;
    --years;
  }
  return true;
}

char DateKeyFilter(std::string_view text, int caret, int selectionLength, char key) {
  if (key == kKeyBackspace) return key;
  const bool isPoint = key == '.' || key == ',';
  const bool isDigit = key >= '0' && key <= '9';
  if (!isPoint && !isDigit) return kKeyRefused;
  // With a selection present the length check is skipped, so typing over selected text in a full
  // field still passes.
  if (text.size() >= 10 && selectionLength == 0) return kKeyRefused;
  const bool atSeparator = caret == 2 || caret == 5;
  if (isPoint) return atSeparator ? '.' : kKeyRefused;
  return atSeparator ? kKeyRefused : key;
}

}  // namespace qx
