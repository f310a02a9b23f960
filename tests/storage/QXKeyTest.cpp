// The free-code allocator: which code it hands out after a set of codes is marked, how its trie of
// ranges merges and collapses, and that it never hands out a marked code.

#include "storage/QXKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace qx {
namespace {

using Range = TQXKey::Range;
using Codes = std::vector<std::string>;

// The codes of the database file: digits, lengths 1 to 32.
TQXKey DigitKey() {
  return TQXKey(1, '9', '0', 32);
}

// Every code of one length from first to last, as numbers written with that many digits.
Codes Numbered(int length, int first, int last) {
  Codes codes;
  for (int n = first; n <= last; ++n) {
    std::string code = std::to_string(n);
    codes.push_back(std::string(length - code.size(), '0') + code);
  }
  return codes;
}

Codes Join(std::initializer_list<Codes> parts) {
  Codes all;
  for (const Codes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The trie as text: the ranges of a level separated by ",", a range as "lo" or "lo-hi", a child
// level in braces; lengths as numbers, characters as themselves. "1,2{5{0-2}}": length 1 fully
// used, and of length 2 the codes "50" to "52".
std::string Describe(const Range* level, bool root) {
  std::string text;
  for (const Range* range = level; range != nullptr; range = range->NextRange.get()) {
    const auto value = [root](int v) {
      return root ? std::to_string(v) : std::string(1, static_cast<char>(v));
    };
    if (!text.empty()) text += ",";
    text += value(range->Low);
    if (range->High != range->Low) text += "-" + value(range->High);
    if (range->Child) text += "{" + Describe(range->Child.get(), false) + "}";
  }
  return text;
}
std::string Describe(const TQXKey& key) {
  return Describe(key.Root(), true);
}

// The trie of one marked code: its length, then one partly used range per character.
std::string OneCodeTrie(const std::string& code) {
  std::string trie = std::to_string(code.size());
  for (const char ch : code) trie += std::string("{") + ch;
  return trie + std::string(code.size(), '}');
}

// What the trie says about one code, read from its ranges alone.
bool IsMarked(const TQXKey& key, const std::string& code) {
  const Range* level = key.Root();
  int value = static_cast<int>(code.size());
  for (std::size_t depth = 0;; ++depth) {
    const Range* range = level;
    while (range != nullptr && !(range->Low <= value && value <= range->High)) {
      range = range->NextRange.get();
    }
    if (range == nullptr) return false;
    if (!range->Child) return true;
    if (depth == code.size()) return false;
    level = range->Child.get();
    value = static_cast<unsigned char>(code[depth]);
  }
}

// The rules the trie keeps, one finding per line: ranges inside the level's values, ascending and
// apart; full neighbours that touch are one range; a partly used range is one value; no level
// but the root is one full range over all characters; the last level of a code has no children.
void CheckLevel(const TQXKey& key, const Range* level, int levelsBelow, const std::string& path,
                std::string& problems) {
  const bool root = levelsBelow < 0;
  const int lowest = root ? key.MinLength() : static_cast<unsigned char>(key.LowChar());
  const int highest = root ? key.MaxLength() : static_cast<unsigned char>(key.HighChar());
  const Range* previous = nullptr;
  for (const Range* range = level; range != nullptr; range = range->NextRange.get()) {
    const std::string where = path + "[" + std::to_string(range->Low) + "]";
    if (range->Low > range->High || range->Low < lowest || range->High > highest) {
      problems += where + " outside the level\n";
    }
    if (previous != nullptr && previous->High >= range->Low) problems += where + " overlaps\n";
    if (previous != nullptr && !previous->Child && !range->Child &&
        previous->High + 1 == range->Low) {
      problems += where + " touches a full range before it\n";
    }
    if (range->Child) {
      if (range->Low != range->High) problems += where + " partly used range of several values\n";
      const int below = root ? range->Low - 1 : levelsBelow - 1;
      if (!root && levelsBelow == 0) problems += where + " child on the last level\n";
      CheckLevel(key, range->Child.get(), below, where, problems);
    }
    previous = range;
  }
  if (!root && level != nullptr && level->NextRange == nullptr && !level->Child &&
      level->Low == lowest && level->High == highest) {
    problems += path + " whole level not collapsed\n";
  }
}
std::string Problems(const TQXKey& key) {
  std::string problems;
  CheckLevel(key, key.Root(), -1, "", problems);
  return problems;
}

struct MarkCase {
  const char* name;
  Codes marked;
  std::string freeCode;
  std::string trie;
};
void PrintTo(const MarkCase& c, std::ostream* out) {
  *out << c.name;
}

class QXKeyMarkTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(QXKeyMarkTest, FreeCodeAndTrieAfterMarking) {
  const MarkCase& c = GetParam();
  TQXKey key = DigitKey();
  for (const std::string& code : c.marked) ASSERT_TRUE(key.MarkUsed(code)) << code;
  EXPECT_EQ(key.FreeCode(), c.freeCode);
  EXPECT_EQ(Describe(key), c.trie);
  EXPECT_EQ(Problems(key), "");
}

INSTANTIATE_TEST_SUITE_P(
    Digits, QXKeyMarkTest,
    ::testing::Values(
        MarkCase{"Nothing", {}, "0", ""},
        MarkCase{"LowestFreeBelowARange", {"1", "2", "4"}, "0", "1{1-2,4}"},
        MarkCase{"GapAfterARange", {"0", "1", "2", "4"}, "3", "1{0-2,4}"},
        MarkCase{"FullLengthGoesOnToTheNext", Numbered(1, 0, 9), "00", "1"},
        MarkCase{"TwoFullLengths", Join({Numbered(1, 0, 9), Numbered(2, 0, 99)}), "000", "1-2"},
        MarkCase{"PartlyUsedBranchFilledFirst", {"50"}, "51", "2{5{0}}"},
        MarkCase{"PartlyUsedBranchAfterFullLength", Join({Numbered(1, 0, 9), {"50"}}), "51",
                 "1,2{5{0}}"},
        MarkCase{"ShorterLengthReachedFirst", {"5", "50"}, "0", "1{5},2{5{0}}"},
        MarkCase{"BranchEnteredEvenWithLengthsFreeBelow",
                 {std::string(32, '9')},
                 std::string(31, '9') + "0",
                 OneCodeTrie(std::string(32, '9'))},
        MarkCase{"LowestFreeInABranch", {"59"}, "50", "2{5{9}}"},
        MarkCase{"FreeValueInsideABranchBetweenFullOnes",
                 Join({Numbered(2, 0, 49), Numbered(2, 51, 99)}), "50", "2{0-4,5{1-9},6-9}"},
        MarkCase{"ThreeLevels", {"123"}, "120", "3{1{2{3}}}"},
        MarkCase{"SameDigitsOfOtherLengthsAreOtherCodes", {"0", "00"}, "1", "1{0},2{0{0}}"},
        MarkCase{"GapFilledJoinsBothNeighbours", {"3", "5", "4"}, "0", "1{3-5}"},
        MarkCase{"ExtendsTheRangeBefore", {"3", "4"}, "0", "1{3-4}"},
        MarkCase{"ExtendsTheRangeAfter", {"4", "3"}, "0", "1{3-4}"},
        MarkCase{"ApartRangesStayApart", {"3", "5"}, "0", "1{3,5}"},
        MarkCase{"MarkingTwiceChangesNothing", {"5", "5", "50", "50"}, "0", "1{5},2{5{0}}"},
        MarkCase{"MarkingInsideAFullRangeChangesNothing", Join({Numbered(1, 0, 9), {"5"}}), "00",
                 "1"},
        MarkCase{"FullBranchCollapses", Numbered(2, 50, 59), "00", "2{5}"},
        MarkCase{"CollapsedBranchJoinsTheFullOneAfter",
                 Join({Numbered(2, 50, 59), Numbered(2, 40, 49)}), "00", "2{4-5}"},
        MarkCase{"CollapsedBranchJoinsBothNeighbours",
                 Join({Numbered(2, 40, 49), Numbered(2, 60, 69), Numbered(2, 50, 59)}), "00",
                 "2{4-6}"},
        MarkCase{"CollapseReachesTheRoot", Numbered(3, 0, 999), "0", "3"},
        MarkCase{"CollapsedLengthJoinsTheFullLengthAfter",
                 Join({Numbered(2, 0, 99), Numbered(1, 0, 9)}), "000", "1-2"},
        MarkCase{"LongestLengthPartlyUsed",
                 {std::string(32, '0')},
                 std::string(31, '0') + "1",
                 OneCodeTrie(std::string(32, '0'))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QXKeyTest, RefusedCodesChangeNothing) {
  const Codes refused = {"A1", "7 ", std::string(33, '1'), "", std::string(300, '1'), "1/", ":"};
  TQXKey key = DigitKey();
  ASSERT_TRUE(key.MarkUsed("0"));
  ASSERT_TRUE(key.MarkUsed("2"));
  const std::string before = Describe(key);
  for (const std::string& code : refused) {
    EXPECT_FALSE(key.MarkUsed(code)) << code;
    EXPECT_EQ(Describe(key), before) << code;
    EXPECT_EQ(key.FreeCode(), "1") << code;
  }
  EXPECT_TRUE(key.MarkUsed(std::string(32, '1')));  // the longest code is taken
}

TEST(QXKeyTest, CreateOrdersItsBoundsAndStartsCodesAtOneCharacter) {
  const TQXKey swapped(5, '0', '9', 2);
  EXPECT_EQ(swapped.MinLength(), 2);
  EXPECT_EQ(swapped.MaxLength(), 5);
  EXPECT_EQ(swapped.LowChar(), '0');
  EXPECT_EQ(swapped.HighChar(), '9');
  EXPECT_EQ(swapped.FreeCode(), "00");

  TQXKey fromZero(0, 'b', 'a', 3);
  EXPECT_EQ(fromZero.MinLength(), 1);
  EXPECT_FALSE(fromZero.MarkUsed(""));
  EXPECT_FALSE(fromZero.MarkUsed("c"));
  EXPECT_TRUE(fromZero.MarkUsed("a"));
  EXPECT_EQ(fromZero.FreeCode(), "b");

  TQXKey lengths(5, '9', '0', 2);
  EXPECT_FALSE(lengths.MarkUsed("7"));
  EXPECT_FALSE(lengths.MarkUsed("123456"));
  EXPECT_EQ(Describe(lengths), "");
}

TEST(QXKeyTest, EveryCodeUsedGivesNoCode) {
  TQXKey key(1, '1', '0', 2);
  for (const std::string code : {"0", "1", "00", "01", "10", "11"}) {
    EXPECT_NE(key.FreeCode(), "") << "before " << code;
    ASSERT_TRUE(key.MarkUsed(code));
  }
  EXPECT_EQ(key.FreeCode(), "");
  EXPECT_EQ(Describe(key), "1-2");
}

// With a single character each length has one code: marking it uses the whole length.
TEST(QXKeyTest, OneCharacterCodesFillTheirLengthAtOnce) {
  TQXKey key(1, '0', '0', 3);
  ASSERT_TRUE(key.MarkUsed("00"));
  EXPECT_EQ(Describe(key), "2");
  EXPECT_EQ(key.FreeCode(), "0");
  ASSERT_TRUE(key.MarkUsed("0"));
  EXPECT_EQ(key.FreeCode(), "000");
  ASSERT_TRUE(key.MarkUsed("000"));
  EXPECT_EQ(Describe(key), "1-3");
  EXPECT_EQ(key.FreeCode(), "");
}

// New cards take codes one after the other: each is new, they come in ascending order length by
// length, and the trie stays at most two ranges per level however many are taken.
TEST(QXKeyTest, CodesHandedOutOneAfterAnother) {
  const Codes expected =
      Join({Numbered(1, 0, 9), Numbered(2, 0, 99), Numbered(3, 0, 999), {"0000"}});
  TQXKey key = DigitKey();
  for (const std::string& code : expected) {
    ASSERT_EQ(key.FreeCode(), code);
    ASSERT_TRUE(key.MarkUsed(code));
    int ranges = 0;
    int levels = 0;
    for (const Range* level = key.Root(); level != nullptr;) {
      ++levels;
      const Range* partly = nullptr;
      for (const Range* range = level; range != nullptr; range = range->NextRange.get()) {
        ++ranges;
        if (range->Child) partly = range;
      }
      level = partly != nullptr ? partly->Child.get() : nullptr;
    }
    ASSERT_LE(ranges, 2 * levels) << code << ": " << Describe(key);
  }
  EXPECT_EQ(Describe(key), "1-3,4{0{0{0{0}}}}");
}

// Random sets of codes over a small code space, checked after every mark against the set itself.
TEST(QXKeyTest, NeverHandsOutAMarkedCode) {
  Codes space;
  for (int length = 1; length <= 3; ++length) {
    for (int n = 0, count = length == 1 ? 3 : length == 2 ? 9 : 27; n < count; ++n) {
      std::string code;
      for (int i = 0, rest = n; i < length; ++i, rest /= 3) code.insert(0, 1, '0' + rest % 3);
      space.push_back(code);
    }
  }
  std::mt19937 random(20071112);
  for (int round = 0; round < 300; ++round) {
    Codes order = space;
    std::shuffle(order.begin(), order.end(), random);
    order.resize(std::uniform_int_distribution<std::size_t>(1, space.size())(random));
    TQXKey key(1, '2', '0', 3);
    std::set<std::string> used;
    for (const std::string& code : order) {
      ASSERT_TRUE(key.MarkUsed(code));
      used.insert(code);
      const std::string problems = Problems(key);
      ASSERT_EQ(problems, "") << "after " << code << ": " << Describe(key);
      for (const std::string& any : space) {
        ASSERT_EQ(IsMarked(key, any), used.count(any) == 1)
            << any << " after " << code << ": " << Describe(key);
      }
      const std::string free = key.FreeCode();
      if (used.size() == space.size()) {
        ASSERT_EQ(free, "");
      } else {
        ASSERT_NE(std::find(space.begin(), space.end(), free), space.end()) << free;
        ASSERT_EQ(used.count(free), 0u) << free << " handed out again: " << Describe(key);
      }
    }
  }
}

}  // namespace
}  // namespace qx
