/*
 * Implements the 1-based, clamping string helpers on std::string_view. Counts go through Clamped
 * and positions through PositionOf, so no call hands substr an index out of range and none returns
 * a 0-based index. SplitFirst is the only function here that changes its arguments; every other
 * one returns a new value.
 */
#include "services/Strings.h"

#include <algorithm>
#include <cstdint>

#include "services/RussianCase.h"

namespace qx {
namespace {

// A count clamped to 0 .. size, so that substr never throws.
std::size_t Clamped(int n, std::size_t size) {
  // For example, n = 5 on a 3-byte text gives 3, and n = -2 gives 0.
  return n <= 0 ? 0 : std::min(static_cast<std::size_t>(n), size);
}

int PositionOf(std::size_t index) {
  // Index 0 becomes position 1, and npos becomes 0.
  return index == std::string_view::npos ? 0 : static_cast<int>(index) + 1;
}

// The view points at c itself, so it stays valid only while the caller's char lives; each use here
// passes it on within the same call.
std::string_view OneChar(const char& c) {
  return std::string_view(&c, 1);
}

}  // namespace

int IfInt(bool condition, int a, int b) {
  return condition ? a : b;
}

std::string IfStr(bool condition, std::string_view s1, std::string_view s2) {
  return std::string(condition ? s1 : s2);
}

int MaxInt2(int a, int b) {
  return a > b ? a : b;
}
int MinInt2(int a, int b) {
  return a < b ? a : b;
}

std::string Trim(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // A non-blank character exists, so find_last_not_of cannot return npos here; "  ab " gives "ab".
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

std::string RepeatChar(char c, int n) {
  // SIZE_MAX removes the upper bound, so only a negative n is changed, to 0.
  return std::string(Clamped(n, SIZE_MAX), c);
}

std::string Left(std::string_view s, int n) {
  return std::string(s.substr(0, Clamped(n, s.size())));
}

std::string Right(std::string_view s, int n) {
  // Right("hello", 2) starts at 5 - 2 = 3 and gives "lo".
  return std::string(s.substr(s.size() - Clamped(n, s.size())));
}

std::string DropFirst(std::string_view s, int n) {
  return std::string(s.substr(Clamped(n, s.size())));
}

std::string DropLast(std::string_view s, int n) {
  return std::string(s.substr(0, s.size() - Clamped(n, s.size())));
}

std::string PadRight(std::string_view s, char c, int n) {
  std::string out = Left(s, n);
  // After Left, out.size() is at most the clamped n, so the fill count cannot wrap: PadRight("ab",
  // '.', 4) gives "ab..", and PadRight("abcdef", '.', 4) gives "abcd".
  out.append(Clamped(n, SIZE_MAX) - out.size(), c);
  return out;
}

std::string PadLeft(std::string_view s, char c, int n) {
  const std::string tail = Right(s, n);
  // A negative difference repeats nothing: PadLeft("7", '0', 3) gives "007", and PadLeft("12345",
  // '0', 3) gives "345".
  return RepeatChar(c, n - static_cast<int>(tail.size())) + tail;
}

int FindText(std::string_view s, std::string_view sub) {
  return PositionOf(s.find(sub));
}
int FindChar(std::string_view s, char c) {
  return PositionOf(s.find(c));
}
int FindLast(std::string_view s, std::string_view sub) {
  return PositionOf(s.rfind(sub));
}

std::string Before(std::string_view s, std::string_view sub) {
  return std::string(s.substr(0, s.find(sub)));  // npos keeps all of s
}

std::string After(std::string_view s, std::string_view sub) {
  const std::size_t at = s.find(sub);
  // The whole separator is skipped, so After("key=val", "=") gives "val".
  return at == std::string_view::npos ? std::string() : std::string(s.substr(at + sub.size()));
}

std::string BeforeChar(std::string_view s, char c) {
  return Before(s, OneChar(c));
}
std::string AfterChar(std::string_view s, char c) {
  return After(s, OneChar(c));
}

std::string BeforeLastChar(std::string_view s, char c) {
  // When c is absent, rfind's npos used as a length keeps all of s.
  return std::string(s.substr(0, s.rfind(c)));
}

std::string AfterLastChar(std::string_view s, char c) {
  const std::size_t at = s.rfind(c);
  return at == std::string_view::npos ? std::string() : std::string(s.substr(at + 1));
}

std::string AfterLastOfFirst(std::string_view s) {
  return s.empty() ? std::string() : AfterLastChar(s, s.front());
}

std::string AfterLast(std::string_view s, std::string_view sub) {
  const std::size_t at = s.rfind(sub);
  return std::string(at == std::string_view::npos ? s : s.substr(at + sub.size()));
}

std::string RemoveChars(std::string_view s, std::string_view set) {
  std::string out;
  for (const char ch : s) {
    if (set.find(ch) == std::string_view::npos) out.push_back(ch);
  }
  return out;
}

bool SplitFirst(std::string& head, std::string& rest, std::string_view sub) {
  const std::size_t at = rest.find(sub);
  if (at == std::string::npos) {
    // rest is cleared after the move because the contents of a moved-from string are unspecified.
    head = std::move(rest);
    rest.clear();
    return false;
  }
  head = rest.substr(0, at);
  // Erasing at + sub.size() also removes the separator: splitting rest "a,b,c" by "," leaves head
  // "a" and rest "b,c".
  rest.erase(0, at + sub.size());
  return true;
}

bool SplitFirstChar(std::string& head, std::string& rest, char c) {
  return SplitFirst(head, rest, OneChar(c));
}

char CharAt(std::string_view s, int i, char fallback) {
  // The bounds are checked before the 1-based i becomes the 0-based index i - 1.
  return i >= 1 && static_cast<std::size_t>(i) <= s.size() ? s[i - 1] : fallback;
}

char CharFromEnd(std::string_view s, int i, char fallback) {
  return i >= 1 && static_cast<std::size_t>(i) <= s.size() ? s[s.size() - i] : fallback;
}

std::string Capitalize(std::string_view s) {
  std::string out(s);
  if (!out.empty()) out.front() = UpperChar(out.front());
  return out;
}

std::string WithBackslash(std::string_view s) {
  std::string out(s);
  if (out.empty() || out.back() != '\\') out.push_back('\\');
  return out;
}

std::string WrapText(std::string_view s, int width, std::string_view breakChars,
                     std::string_view separator) {
  if (width < 1) return std::string(s);
  const auto limit = static_cast<std::size_t>(width);
  std::string out;
  while (s.size() > limit) {
    // Only the first width characters are searched, so a piece never exceeds width; with no break
    // character in them, the piece is cut at exactly width.
    const std::size_t lastBreak = s.substr(0, limit).find_last_of(breakChars);
    // Using lastBreak + 1 keeps the break character at the end of the piece: "aa bb cc" with width
    // 4, breaks " " and separator "|" gives "aa |bb |cc".
    const std::size_t length = lastBreak == std::string_view::npos ? limit : lastBreak + 1;
    out.append(s.substr(0, length)).append(separator);
    s.remove_prefix(length);
  }
  return out.append(s);
}

}  // namespace qx
