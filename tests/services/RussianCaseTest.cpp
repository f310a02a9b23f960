/*
 * Checks case folding of single CP1251 bytes and the case-insensitive comparison built on it.
 */
#include "services/RussianCase.h"

#include <gtest/gtest.h>

#include "platform/Cp1251.h"

namespace qx {
namespace {

TEST(RussianCase, UpperCharCoversLatinCyrillicAndYo) {
  struct Case {
    const char* lower;
    const char* upper;
  };
  // The cases include ё and ї, which lie outside the а–я range, plus a digit, an uppercase letter
  // and №, which must come back unchanged.
  const Case cases[] = {
      {"a", "A"}, {"z", "Z"}, {"а"_cp, "А"_cp}, {"я"_cp, "Я"_cp}, {"ё"_cp, "Ё"_cp},
      {"ї"_cp, "Ї"_cp}, {"1", "1"}, {"Ж"_cp, "Ж"_cp}, {"№"_cp, "№"_cp},
  };
  // Only the first byte is compared, since each _cp letter is a single byte.
  for (const auto& c : cases) EXPECT_EQ(UpperChar(c.lower[0]), c.upper[0]) << c.upper;
}

TEST(RussianCase, CompareIgnoresCaseAndOrdersByUpperBytes) {
  EXPECT_EQ(CompareTextNoCase("кролик"_cp, "КРОЛИК"_cp), 0);
  EXPECT_TRUE(SameTextNoCase("Клетка 5"_cp, "кЛЕТКА 5"_cp));
  EXPECT_FALSE(SameTextNoCase("Клетка"_cp, "Клетки"_cp));
  EXPECT_LT(CompareTextNoCase("а"_cp, "Б"_cp), 0);
  // Cyrillic bytes in CP1251 lie above 127, so Cyrillic sorting after Latin shows that bytes are
  // compared as unsigned.
  EXPECT_LT(CompareTextNoCase("Z", "а"_cp), 0);  // Cyrillic sorts after Latin
  EXPECT_LT(CompareTextNoCase("аб"_cp, "абв"_cp), 0);
  EXPECT_EQ(UpperText("рабит qxb"_cp), std::string("РАБИТ QXB"_cp));
}

}  // namespace
}  // namespace qx
