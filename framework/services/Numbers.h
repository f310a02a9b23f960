#pragma once
// Numbers as card text. Cards store every number as decimal text with "." as the separator;
// these functions read, write and add them the same way everywhere, independent of the
// process's locale (Qt sets it from the user's environment, where "," may be the separator).

#include <string>
#include <string_view>

namespace qx {

// An optional leading "+" or "-", then decimal digits up to the first other character.
// No digits give 0 ("", "-", " 5", "x1"); "12ab" gives 12, "-12x3" gives -12. Values past the
// int range stop at INT_MAX / INT_MIN.
int ParseIntLenient(std::string_view s);
std::string IntText(int n);
// Decimal text of n >= 0 with leading zeros up to width digits; a longer number is never cut.
std::string ZeroPadded(int n, int width);
// Appends ZeroPadded(n, width) to text.
void AppendZeroPadded(std::string& text, int n, int width);

// A decimal number with "." as separator: an optional sign, digits with an optional fraction,
// an optional exponent, surrounded by blanks at most. Anything else (also "", "1,5", "12abc",
// "inf", a value past the double range) gives 0: cards hold only numbers or empty texts, and a
// sum that is not a number counts as 0.
double ParseDecimal(std::string_view s);

// x with exactly `decimals` digits after "." (none and no "." for 0), never with an exponent or
// leading blanks. x is taken at 15 significant digits, as much as a double holds reliably, and
// that decimal text is rounded half away from zero: 2.675 gives "2.68" although its binary value
// is slightly below. Digits past the 15th are zeros (1e20 gives "100000000000000000000.00").
// A result without any non-zero digit has no minus sign ("-0.001" with 2 gives "0.00").
// Infinities and NaN give "inf", "-inf" and "nan".
std::string FormatDecimal(int decimals, double x);

// ParseDecimal of the text cut two characters after its first ".": extra decimals are dropped,
// not rounded ("10.999" gives 10.99).
double ParseMoney(std::string_view s);
std::string FormatMoney(double x);

// Number of characters after the first "." (0 without one).
int DecimalsOf(std::string_view s);
// The sum of two decimal texts with as many decimals as the longer fraction of the two.
std::string AddDecimal(std::string_view a, std::string_view b);

}  // namespace qx
