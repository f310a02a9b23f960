/*
 * Tests the number helpers: lenient integer parsing, integer text and zero padding, strict decimal
 * parsing, fixed-point formatting, money with two decimals, and adding decimal texts. Each test
 * runs a table of cases and streams the input on failure, so the failing row shows.
 */
#include "services/Numbers.h"

#include <gtest/gtest.h>

#include <limits>

namespace qx {
namespace {

// ParseIntLenient reads an optional sign and the digits after it, and stops at the first other
// character. It gives 0 when no digit follows the sign, so a leading space or "+-5" gives 0.
// Results are clamped to the int range, so 99999999999 becomes 2147483647.
TEST(Numbers, ParseIntLenientReadsLeadingDigits) {
  struct Case {
    const char* text;
    int expected;
  };
  const Case cases[] = {
      {"", 0},
      {"-", 0},
      {"+7", 7},
      {"-12x3", -12},
      {"12ab", 12},
      {" 5", 0},
      {"+-5", 0},
      {"007", 7},
      {"-0", 0},
      {"x1", 0},
      {"2147483647", 2147483647},
      {"99999999999", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-99999999999", -2147483647 - 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseIntLenient(c.text), c.expected) << c.text;
}

// ZeroPadded pads to the width but never cuts: 12345 at width 4 keeps all five digits.
TEST(Numbers, IntTextAndZeroPadding) {
  EXPECT_EQ(IntText(0), "0");
  EXPECT_EQ(IntText(-42), "-42");
  EXPECT_EQ(ZeroPadded(5, 2), "05");
  EXPECT_EQ(ZeroPadded(2012, 4), "2012");
  EXPECT_EQ(ZeroPadded(12345, 4), "12345");
}

// ParseDecimal reads the whole text or gives 0. Surrounding spaces, a bare leading or trailing
// point and an exponent are accepted. A comma, trailing letters, inf, nan, hexadecimal, a lone
// sign or point, or an exponent out of range all give 0.
TEST(Numbers, ParseDecimalTakesOnlyWholeNumbers) {
  struct Case {
    const char* text;
    double expected;
  };
  const Case cases[] = {
      {"", 0},    {"1.5", 1.5},  {"-2.25", -2.25}, {"+3", 3},    {" 4.5 ", 4.5}, {".5", 0.5},
      {"7.", 7},  {"1e3", 1000}, {"1,5", 0},       {"12abc", 0}, {"abc", 0},     {"inf", 0},
      {"nan", 0}, {"-", 0},      {".", 0},         {"--1", 0},   {"1e999", 0},   {"0x10", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.expected) << c.text;
}

// FormatDecimal rounds half away from zero. It rounds the value's decimal text at fifteen
// significant digits, so 2.675 gives 2.68, 0.1 * 3 gives 0.30, and 123456789012345678 loses its
// last three digits. A result of zero is written without a sign. A negative number of decimals
// acts as 0, and infinity is written as "inf".
TEST(Numbers, FormatDecimalIsPlainFixedPoint) {
  struct Case {
    int decimals;
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {2, 3, "3.00"},
      {2, -0.001, "0.00"},  // no digit but 0 left: no sign
      {2, -0.0, "0.00"},
      {0, -0.4, "0"},
      {2, -0.005, "-0.01"},
      {3, -1.5, "-1.500"},
      {0, 2.5, "3"},  // half away from zero
      {0, -2.5, "-3"},
      {2, 0.125, "0.13"},
      {2, 2.675, "2.68"},  // the decimal text, not its binary value, is rounded
      {2, 0.1 * 3, "0.30"},
      {2, 999.995, "1000.00"},
      {2, 1e20, "100000000000000000000.00"},
      {2, 123456789012345678.0, "123456789012346000.00"},
      {2, 1e-20, "0.00"},
      {4, 1.5e-3, "0.0015"},
      {-1, 7.6, "8"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDecimal(c.decimals, c.value), c.expected) << c.decimals << " " << c.value;
  }
  EXPECT_EQ(FormatDecimal(2, std::numeric_limits<double>::infinity()), "inf");
}

// ParseMoney keeps at most two decimals and cuts the rest instead of rounding, for either sign:
// 10.999 gives 10.99. FormatMoney always writes two decimals.
TEST(Numbers, MoneyCutsExtraDecimals) {
  EXPECT_DOUBLE_EQ(ParseMoney("10.999"), 10.99);
  EXPECT_DOUBLE_EQ(ParseMoney("-10.999"), -10.99);
  EXPECT_DOUBLE_EQ(ParseMoney("0.0999"), 0.09);
  EXPECT_DOUBLE_EQ(ParseMoney("10.5"), 10.5);
  EXPECT_DOUBLE_EQ(ParseMoney("12"), 12);
  EXPECT_DOUBLE_EQ(ParseMoney(""), 0);
  EXPECT_EQ(FormatMoney(3), "3.00");
  EXPECT_EQ(FormatMoney(-1234.5), "-1234.50");
}

// AddDecimal treats empty text as 0. It writes the sum with as many decimals as the longer
// fraction, so "10" + "-2.50" gives "7.50".
TEST(Numbers, AddDecimalKeepsTheLongerFraction) {
  struct Case {
    const char* a;
    const char* b;
    const char* expected;
  };
  const Case cases[] = {
      {"1.5", "2.25", "3.75"}, {"", "4", "4"},   {"", "", "0"}, {"0.1", "0.2", "0.3"},
      {"10", "-2.50", "7.50"}, {"1.", "2", "3"},  // a point without decimals
  };
  for (const auto& c : cases) EXPECT_EQ(AddDecimal(c.a, c.b), c.expected) << c.a << "+" << c.b;
  // DecimalsOf counts every character after the first point, so "1.2.3" gives 3.
  EXPECT_EQ(DecimalsOf("1.234"), 3);
  EXPECT_EQ(DecimalsOf("1.2.3"), 3);
  EXPECT_EQ(DecimalsOf("12"), 0);
}

}  // namespace
}  // namespace qx
