#include "services/Numbers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "services/Strings.h"

namespace qx {
namespace {

bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

// 15 significant digits of a finite x: what a double holds reliably, and no more than that
// is ever shown, so binary noise such as 2.67499999... does not decide a rounding.
constexpr int kSignificantDigits = 15;

// The digits of |x| rounded to kSignificantDigits, and how many of them stand before the
// decimal point (may be <= 0 or above the digit count).
struct SignificantDigits {
  std::string digits;
  int pointAt = 0;
};

SignificantDigits DigitsOf(double x) {
  char buffer[32];  // "-d.ddddddddddddddde-308"
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x),
                                    std::chars_format::scientific, kSignificantDigits - 1);
  const std::string_view text(buffer, result.ptr - buffer);
  const std::size_t e = text.find('e');
  SignificantDigits out;
  out.digits = std::string(text.substr(0, 1)) + std::string(text.substr(2, e - 2));
  out.pointAt = std::stoi(std::string(text.substr(e + 1))) + 1;
  return out;
}

// Adds one unit in the last digit of a digit string; returns false when it carries out of it.
bool IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return true;
    }
    *it = '0';
  }
  return false;
}

}  // namespace

int ParseIntLenient(std::string_view s) {
  const bool negative = !s.empty() && s.front() == '-';
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
  long long value = 0;
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  for (const char ch : s) {
    if (!IsDigit(ch)) break;
    value = std::min(value * 10 + (ch - '0'), limit);
  }
  return static_cast<int>(negative ? -value : value);
}

std::string IntText(int n) {
  return std::to_string(n);
}

std::string ZeroPadded(int n, int width) {
  std::string text;
  AppendZeroPadded(text, n, width);
  return text;
}

void AppendZeroPadded(std::string& text, int n, int width) {
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  const auto size = static_cast<int>(end - digits);
  if (width > size) text.append(static_cast<std::size_t>(width - size), '0');
  text.append(digits, static_cast<std::size_t>(end - digits));
}

double ParseDecimal(std::string_view s) {
  const std::string trimmed = Trim(s);
  std::string_view text = trimmed;
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  // from_chars would also take "inf", "nan" and a second sign; a number starts with these.
  if (text.empty() || !(IsDigit(text.front()) || text.front() == '.')) return 0;
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return 0;
  return negative ? -value : value;
}

std::string FormatDecimal(int decimals, double x) {
  if (!std::isfinite(x)) return std::isnan(x) ? "nan" : (x < 0 ? "-inf" : "inf");
  decimals = std::max(decimals, 0);
  // Lay the significant digits out as plain decimal text: `whole` digits, then the fraction.
  const SignificantDigits sig = DigitsOf(x);
  std::string text;
  int whole = sig.pointAt;
  if (whole <= 0) {
    text = RepeatChar('0', 1 - whole) + sig.digits;
    whole = 1;
  } else {
    text = sig.digits + RepeatChar('0', whole - static_cast<int>(sig.digits.size()));
  }
  const std::size_t keep = static_cast<std::size_t>(whole + decimals);
  if (text.size() > keep) {
    const bool roundUp = text[keep] >= '5';
    text.resize(keep);
    if (roundUp && !IncrementDigits(text)) {
      text.insert(text.begin(), '1');
      ++whole;
    }
  }
  text.append(keep - std::min(keep, text.size()), '0');
  if (decimals > 0) text.insert(static_cast<std::size_t>(whole), 1, '.');
  const bool hasNonZero = text.find_first_of("123456789") != std::string::npos;
  return (x < 0 && hasNonZero) ? "-" + text : text;
}

double ParseMoney(std::string_view s) {
  const std::size_t point = s.find('.');
  const std::string_view integral = s.substr(0, point);
  const std::string_view cents =
      point == std::string_view::npos ? std::string_view() : s.substr(point + 1, 2);
  return ParseDecimal(std::string(integral) + "." + std::string(cents));
}

std::string FormatMoney(double x) {
  return FormatDecimal(2, x);
}

int DecimalsOf(std::string_view s) {
  const std::size_t point = s.find('.');
  return point == std::string_view::npos ? 0 : static_cast<int>(s.size() - point - 1);
}

std::string AddDecimal(std::string_view a, std::string_view b) {
  return FormatDecimal(MaxInt2(DecimalsOf(a), DecimalsOf(b)), ParseDecimal(a) + ParseDecimal(b));
}

}  // namespace qx
