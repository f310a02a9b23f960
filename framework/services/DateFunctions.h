#pragma once
// Dates as card text: dd.mm.yyyy on cards and screens, yyyymmdd (compact) in comparisons.
// Every conversion checks the date with TQXDate and gives the caller's fallback text when the
// date is not valid.

#include <string>
#include <string_view>

namespace qx {

// A compact date as dd.mm.yyyy.
std::string YmdToDmy(std::string_view ymd, std::string_view fallback);
// A ten-character display date (any separators) as yyyymmdd.
std::string DmyToYmd(std::string_view dmy, std::string_view fallback);
// Today, by the clock of platform/Clock.h.
std::string TodayDmy(std::string_view fallback);
std::string TodayYmd(std::string_view fallback);
// Today plus n calendar days as yyyymmdd; n <= 0 gives today.
std::string TodayPlusDaysYmd(int n, std::string_view fallback);
// A compact date moved forward by n calendar days, day by day; n <= 0 leaves it as it is.
std::string AddDaysYmd(std::string_view ymd, int n, std::string_view fallback);
// "Понедельник" ... of a display date.
std::string WeekdayName(std::string_view dmy, std::string_view fallback);

// The age from one compact date to another: the differences of years, months and days, with
// days borrowed from the from-date's month and months from the year when they go negative.
// False (and the counts untouched) when either date is not a valid eight-character date.
bool DiffYMD(std::string_view fromYmd, std::string_view toYmd, int& years, int& months, int& days);

// Typing filter of a dd.mm.yyyy edit. The edit calls it with its text, the caret position,
// the length of its selection and the typed key, and uses the key it returns, or refuses the
// key when it returns kKeyRefused.
// The caret position is the number of characters before the caret: after the two digits of
// the day the caret is at 2, after "dd.mm" at 5. Those are the places of the separators:
//   - Backspace (character 8) passes;
//   - "." and "," pass as "." at caret 2 or 5 only;
//   - digits pass anywhere but at caret 2 and 5;
//   - digits and the point are refused while the text holds 10 characters and nothing is
//     selected;
//   - any other key is refused.
inline constexpr char kKeyBackspace = '\b';
inline constexpr char kKeyRefused = '\0';
char DateKeyFilter(std::string_view text, int caret, int selectionLength, char key);

}  // namespace qx
