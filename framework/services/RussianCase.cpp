/*
 * Builds one 256-entry upper-case table at compile time and answers every case question by looking
 * bytes up in it, so the same text upper-cases and compares the same way on every machine. Bytes
 * the table does not remap stay as they are.
 */
#include "services/RussianCase.h"

#include <array>

namespace qx {
namespace {

constexpr std::array<unsigned char, 256> MakeUpperTable() {
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(i);
  // Each lower-case letter in these ranges sits 32 above its upper-case form, so it maps to c -
  // 32.
  for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<unsigned char>(c - 32);
  for (int c = 0xE0; c <= 0xFF; ++c) table[c] = static_cast<unsigned char>(c - 32);  // а..я
  // Cyrillic letters outside the main block: lower-case byte -> upper-case byte.
  constexpr unsigned char kPairs[][2] = {
      {0xB8, 0xA8}, {0x90, 0x80}, {0x83, 0x81}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9D, 0x8D},
      {0x9E, 0x8E}, {0x9F, 0x8F}, {0xA2, 0xA1}, {0xBC, 0xA3}, {0xB4, 0xA5}, {0xBA, 0xAA},
      {0xBF, 0xAF}, {0xB3, 0xB2}, {0xBE, 0xBD},
  };
  for (const auto& pair : kPairs) table[pair[0]] = pair[1];
  return table;
}

constexpr auto kUpper = MakeUpperTable();

// The cast to unsigned char keeps bytes above 0x7F from giving a negative index.
unsigned char UpperByte(char ch) { return kUpper[static_cast<unsigned char>(ch)]; }

}  // namespace

char UpperChar(char ch) { return static_cast<char>(UpperByte(ch)); }

std::string UpperText(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = UpperChar(ch);
  return out;
}

int CompareTextNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The difference is taken between mapped unsigned bytes, so "abc" against "ABD" gives 'C' -
    // 'D' = -1.
    const int diff = UpperByte(a[i]) - UpperByte(b[i]);
    if (diff != 0) return diff;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool SameTextNoCase(std::string_view a, std::string_view b) {
  // Lengths are checked first, so texts of different lengths never reach the byte loop.
  return a.size() == b.size() && CompareTextNoCase(a, b) == 0;
}

}  // namespace qx
