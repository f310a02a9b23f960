// Sort keys of a column: normalising by key type, common shapes and collation.
#include "ui/TQXKeyList.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Cp1251.h"

namespace qx {
namespace {

// Copies the keys in list order.
std::vector<std::string> Keys(const TQXKeyList& list) {
  std::vector<std::string> keys;
  for (int i = 0; i < list.Count(); ++i) keys.push_back(list.At(i));
  return keys;
}

// Keys are kept sorted and unique. When a wider value arrives, the earlier keys are reshaped to
// the new width, as the "widest last" case shows.
TEST(TQXKeyList, ValuesBecomeKeysOfOneShapePerColumn) {
  struct Case {
    const char* name;
    int keyType;
    std::vector<std::string> values;
    std::vector<std::string> keys;
  };
  // Dates turn day.month.year around into year.month.day. Integers read the leading digits, so
  // "7x" is 7 and "abc" is 0. Decimals widen every key to the most digits after the point. Money
  // keeps two and cuts "3.456" to "3.45".
  const Case cases[] = {
      {"text as it is", 0, {"b", "a", "b", " a"}, {" a", "a", "b"}},
      {"padded text, widest last", 1, {"7", "10", "100"}, {"  7", " 10", "100"}},
      {"padded text, widest first", 1, {"100", "7", "10"}, {"  7", " 10", "100"}},
      // A short value keeps what its parts reach: "1.1" gives "" + "1" + "1.".
      {"dates", 2, {"15.03.2019", "02.11.2018", "1.1"}, {"11.", "2018.11.02", "2019.03.15"}},
      {"integers", 3, {"12", "abc", "7x", "100"}, {"  0", "  7", " 12", "100"}},
      {"decimals widen", 4, {"2.5", "12.25", "3"}, {" 2.50", " 3.00", "12.25"}},
      {"decimals from none", 4, {"3", "0.125"}, {"0.125", "3.000"}},
      {"money", 5, {"10", "3.456", "x"}, {" 0.00", " 3.45", "10.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQXKeyList list;
    for (const std::string& value : c.values) list.AddValue(c.keyType, value);
    EXPECT_EQ(Keys(list), c.keys);
  }
}

// Normalize shapes a value to the width of the keys present, five characters from "12.25", so "7"
// becomes "    7". It adds nothing to the list.
TEST(TQXKeyList, NormalizeUsesThePresentShapeWithoutChangingTheList) {
  TQXKeyList list;
  list.AddValue(4, "12.25");
  EXPECT_EQ(list.Normalize(4, "3.5"), " 3.50");
  EXPECT_EQ(list.Normalize(1, "7"), "    7");
  EXPECT_EQ(list.Count(), 1);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  list.AddValue(1, "7");
  EXPECT_EQ(Keys(list), std::vector<std::string>{"7"}) << "a cleared list starts a new shape";
}

// Keys order first without regard to case; only keys that differ in case alone put the capital
// first. Adding "x" again in each round, or "bob" once more, still stores a single key.
TEST(TQXKeyList, CaseDecidesOnlyBetweenKeysThatDifferInCaseAlone) {
  TQXKeyList list;
  for (const char* value : {"бык"_cp, "Ёж"_cp, "Bob", "alice", "Бык"_cp, "bob", "Alice"}) {
    list.AddValue(0, "x");
    list.AddValue(0, value);
  }
  list.AddValue(0, "bob");  // present already
  EXPECT_EQ(Keys(list), (std::vector<std::string>{"Alice", "alice", "Bob", "bob", "x", "Ёж"_cp,
                                                  "Бык"_cp, "бык"_cp}));
  // RankOf ignores case and answers the first of the equal keys, so "ALICE" is 0 and "bob" is 2.
  // "c" is absent and would stand before "x", at 4.
  EXPECT_EQ(list.RankOf("ALICE"), 0);
  EXPECT_EQ(list.RankOf("bob"), 2);
  EXPECT_EQ(list.RankOf("бЫк"_cp), 6);
  EXPECT_EQ(list.RankOf("c"), 4) << "absent: where it would stand";
  EXPECT_LT(CompareKeys("a", "B"), 0);
  EXPECT_LT(CompareKeys("B", "b"), 0);
  EXPECT_EQ(CompareKeys("b", "b"), 0);
}

}  // namespace
}  // namespace qx
