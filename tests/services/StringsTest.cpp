/*
 * Tests the string helpers: 1-based positions where 0 means not found, counts held within the
 * text's bounds, CP1251 capitalization, splitting around separators and wrapping at break
 * characters, with empty and out-of-range inputs throughout.
 */
#include "services/Strings.h"

#include <gtest/gtest.h>

#include "platform/Cp1251.h"

namespace qx {
namespace {

TEST(Strings, ChoicesAndExtremes) {
  EXPECT_EQ(IfInt(true, 1, 2), 1);
  EXPECT_EQ(IfInt(false, 1, 2), 2);
  EXPECT_EQ(IfStr(true, "a", "b"), "a");
  EXPECT_EQ(IfStr(false, "a", "b"), "b");
  EXPECT_EQ(MaxInt2(-3, 2), 2);
  EXPECT_EQ(MinInt2(-3, 2), -3);
}

TEST(Strings, TrimRemovesBlanksOnly) {
  EXPECT_EQ(Trim("  Клетка 5 "_cp), std::string("Клетка 5"_cp));
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim(""), "");
  // Only spaces are trimmed; a tab or a carriage return at either end stays.
  EXPECT_EQ(Trim("\t x\r"), "\t x\r");
}

// Functions of (text, count): the count runs below zero, inside and past the text.
TEST(Strings, CutsByCount) {
  using Cut = std::string (*)(std::string_view, int);
  struct Case {
    const char* name;
    Cut cut;
    int n;
    const char* expected;
  };
  // A count past the length acts as the whole text. A negative count gives an empty result for
  // Left and drops nothing for DropFirst.
  const Case cases[] = {
      {"Left", Left, 2, "ab"},
      {"Left", Left, 9, "abcde"},
      {"Left", Left, -1, ""},
      {"Right", Right, 2, "de"},
      {"Right", Right, 9, "abcde"},
      {"Right", Right, 0, ""},
      {"DropFirst", DropFirst, 2, "cde"},
      {"DropFirst", DropFirst, 9, ""},
      {"DropFirst", DropFirst, -2, "abcde"},
      {"DropLast", DropLast, 2, "abc"},
      {"DropLast", DropLast, 5, ""},
      {"DropLast", DropLast, 9, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.cut("abcde", c.n), c.expected) << c.name << " " << c.n;
  // A negative count gives an empty string.
  EXPECT_EQ(RepeatChar('-', 3), "---");
  EXPECT_EQ(RepeatChar('-', -3), "");
}

TEST(Strings, PaddingFillsOrCutsToLength) {
  // PadLeft keeps the last characters of a longer text (12345 becomes 345), while PadRight keeps
  // the first ones.
  EXPECT_EQ(PadLeft("12345", '0', 3), "345");
  EXPECT_EQ(PadLeft("7", '0', 3), "007");
  EXPECT_EQ(PadLeft("", '0', 2), "00");
  EXPECT_EQ(PadRight("ab", ' ', 4), "ab  ");
  EXPECT_EQ(PadRight("abcdef", ' ', 4), "abcd");
  EXPECT_EQ(PadRight("abc", ' ', 3), "abc");
}

TEST(Strings, PositionsCountFromOne) {
  EXPECT_EQ(FindText("a-b-c", "-"), 2);
  EXPECT_EQ(FindText("a-b-c", "x"), 0);
  // An empty needle is found at position 1 by FindText and at length plus one by FindLast (4 for
  // "abc").
  EXPECT_EQ(FindText("abc", ""), 1);
  EXPECT_EQ(FindText("", "a"), 0);
  EXPECT_EQ(FindChar("a-b-c", 'c'), 5);
  EXPECT_EQ(FindChar("a-b-c", 'x'), 0);
  EXPECT_EQ(FindLast("a-b-c", "-"), 4);
  EXPECT_EQ(FindLast("a-b-c", "x"), 0);
  EXPECT_EQ(FindLast("abc", ""), 4);
}

// What each function gives around a separator that occurs once, twice, or not at all.
TEST(Strings, PartsAroundSeparators) {
  struct Case {
    const char* name;
    std::string actual;
    const char* expected;
  };
  // When the separator is absent, the Before functions return the whole text and the After
  // functions return "", except AfterLast, which returns the whole text. AfterLastOfFirst uses the
  // text's first character as the separator and returns what follows its last occurrence.
  const Case cases[] = {
      {"Before", Before("Кролик - № 12"_cp, " - "), "Кролик"_cp},
      {"Before absent", Before("abc", "x"), "abc"},
      {"After", After("a::b::c", "::"), "b::c"},
      {"After absent", After("abc", "x"), ""},
      {"BeforeChar", BeforeChar("a.b.c", '.'), "a"},
      {"BeforeChar absent", BeforeChar("abc", '.'), "abc"},
      {"AfterChar", AfterChar("a.b.c", '.'), "b.c"},
      {"AfterChar absent", AfterChar("abc", '.'), ""},
      {"BeforeLastChar", BeforeLastChar("a.b.c", '.'), "a.b"},
      {"BeforeLastChar absent", BeforeLastChar("abc", '.'), "abc"},
      {"AfterLastChar", AfterLastChar("a.b.c", '.'), "c"},
      {"AfterLastChar absent", AfterLastChar("abc", '.'), ""},
      {"AfterLastOfFirst", AfterLastOfFirst("\\dir\\sub\\file"), "file"},
      {"AfterLastOfFirst once", AfterLastOfFirst("/abc"), "abc"},
      {"AfterLastOfFirst empty", AfterLastOfFirst(""), ""},
      {"AfterLast", AfterLast("Отчет - № !6"_cp, " "), "!6"},
      {"AfterLast absent", AfterLast("abc", " "), "abc"},
      {"RemoveChars", RemoveChars("1 2.3-4", " .-"), "1234"},
      {"RemoveChars empty set", RemoveChars("abc", ""), "abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(Strings, SplitFirstWalksThroughAList) {
  // SplitFirstChar moves the part before the first separator into head and keeps the rest in rest.
  // With no separator it returns false, moves all of rest into head and empties rest.
  std::string rest = "!1\\10,!2\\20";
  std::string head;
  EXPECT_TRUE(SplitFirstChar(head, rest, ','));
  EXPECT_EQ(head, "!1\\10");
  EXPECT_EQ(rest, "!2\\20");
  EXPECT_FALSE(SplitFirstChar(head, rest, ','));
  EXPECT_EQ(head, "!2\\20");
  EXPECT_EQ(rest, "");

  rest = "key := value := more";
  EXPECT_TRUE(SplitFirst(head, rest, " := "));
  EXPECT_EQ(head, "key");
  EXPECT_EQ(rest, "value := more");
  // The separator does not occur here, so the whole rest moves into head.
  EXPECT_FALSE(SplitFirst(head, rest, "; "));
  EXPECT_EQ(head, "value := more");
  EXPECT_EQ(rest, "");
}

TEST(Strings, CharactersByPosition) {
  // Positions count from 1; 0 or any position past the end gives the default.
  EXPECT_EQ(CharAt("abc", 1, '?'), 'a');
  EXPECT_EQ(CharAt("abc", 3, '?'), 'c');
  EXPECT_EQ(CharAt("abc", 0, '?'), '?');
  EXPECT_EQ(CharAt("abc", 4, '?'), '?');
  EXPECT_EQ(CharFromEnd("abc", 1, '?'), 'c');
  EXPECT_EQ(CharFromEnd("abc", 3, '?'), 'a');
  EXPECT_EQ(CharFromEnd("abc", 4, '?'), '?');
  EXPECT_EQ(CharFromEnd("", 1, '?'), '?');
}

TEST(Strings, CapitalizeAndBackslash) {
  EXPECT_EQ(Capitalize("карточки"_cp), std::string("Карточки"_cp));
  // ё capitalizes to Ё even though it lies outside the main а–я range.
  EXPECT_EQ(Capitalize("ёж"_cp), std::string("Ёж"_cp));
  EXPECT_EQ(Capitalize(""), "");
  EXPECT_EQ(WithBackslash("C:\\Data"), "C:\\Data\\");
  EXPECT_EQ(WithBackslash("C:\\Data\\"), "C:\\Data\\");
  // An empty path becomes a single backslash.
  EXPECT_EQ(WithBackslash(""), "\\");
}

TEST(Strings, WrapTextBreaksAfterTheLastBreakCharacter) {
  const std::string path = "C:\\Rabbit\\Data\\Reports_2012\\Nov_final\\otchet_5.rtf";
  // The width-40 cases depend on this exact length.
  ASSERT_EQ(path.size(), 50u);
  // In the first 40 characters the backslash after "Nov_final" is the last break character.
  EXPECT_EQ(WrapText(path, 40, "\\_", "\r"),
            "C:\\Rabbit\\Data\\Reports_2012\\Nov_final\\\rotchet_5.rtf");
  // Here the last break character within the width is an underscore.
  EXPECT_EQ(WrapText("C:\\Rabbit\\Data\\Reports_2012\\November_final\\otch.rt", 40, "\\_", "\r"),
            "C:\\Rabbit\\Data\\Reports_2012\\November_\rfinal\\otch.rt");
  // Without break characters the pieces are cut at the width.
  EXPECT_EQ(WrapText("abcdefghij", 4, "", "|"), "abcd|efgh|ij");
  // A piece with no break character in it is cut at the width too.
  EXPECT_EQ(WrapText("abcdefg\\hi", 4, "\\", "|"), "abcd|efg\\|hi");
  // A text no longer than the width is left whole, and a width of 0 wraps nothing.
  EXPECT_EQ(WrapText("abcd", 4, "\\", "|"), "abcd");
  EXPECT_EQ(WrapText("", 4, "\\", "|"), "");
  EXPECT_EQ(WrapText("abc", 0, "\\", "|"), "abc");
}

}  // namespace
}  // namespace qx
