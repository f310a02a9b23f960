/*
 * Checks conversion between Windows-1251 and UTF-8. The _cp literal converts at compile time, and
 * every byte from 1 to 255 survives a round trip. A character with no byte in the code page, or a
 * broken UTF-8 sequence, becomes a question mark.
 */
#include "platform/Cp1251.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

TEST(Cp1251, LiteralIsConvertedAtCompileTime) {
  constexpr const char* text = "Кролик №5 ё"_cp;
  const std::string bytes(text);
  EXPECT_EQ(bytes, std::string("\xCA\xF0\xEE\xEB\xE8\xEA \xB9\x35 \xB8"));
  EXPECT_STREQ("К"_cp, "\xCA");
  EXPECT_STREQ("plain ascii\r"_cp, "plain ascii\r");
}

TEST(Cp1251, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
}

TEST(Cp1251, ConversionAtTheEdges) {
  struct Case {
    std::string utf8;
    std::string cp;
  };
  const Case cases[] = {
      {"", ""},
      {"Внимание!", "\xC2\xED\xE8\xEC\xE0\xED\xE8\xE5!"},
      {"€—«»", "\x88\x97\xAB\xBB"},
      {"中", "?"},              // no byte in the code page
      {"\xD0", "?"},            // truncated sequence
      {"a\xFFz", "a?z"},        // malformed lead byte
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp) << c.utf8;
  EXPECT_EQ(Cp1251ToUtf8("\xC0\xFF"), "Ая");
}

}  // namespace
}  // namespace qx
