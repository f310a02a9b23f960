/*
 * Checks TQXBFields, an ordered list of code and value entries with one entry cursor, a set of
 * column cursors and pooled entry nodes. Cards are built with AddField and read back in order
 * through a copy, so the cursor under test stays put, and compared as code and value pairs.
 * Streams from BuildStream are cut into zero-padded blocks, the way a chain holds them, and fed to
 * ParseChain or ParseChainFiltered, whose results must match the cards written. Further tests
 * cover edits and the cursor they leave, grouping, moving and copying between cards, the column
 * map and the counters.
 */
#include "storage/QXBFields.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Cp1251.h"
#include "storage/QXBFormat.h"
#include "storage/RecordStream.h"

namespace qx {
namespace {

using Entry = std::pair<std::string, std::string>;
using Entries = std::vector<Entry>;

const std::string kK = kFieldCode;
const std::string kEdit = kFieldEdit;
const std::string kBusy = kFieldBusy;
const std::string kDT = "ДТ"_cp;
const std::string kFM = "ФМ"_cp;
const std::string kPRV = "ПРВ"_cp;
const std::string kNMR = "НМР"_cp;
// Data bytes per block, the record size less the block header; the one-block test below shows it
// is 112, since a 16-byte stream pads out with 96 zeros.
constexpr std::size_t kSlice = kDefaultRecordSize - kBlockHeaderSize;

// Entries go in the given order, and the cursor ends on the last one added.
TQXBFields Card(const Entries& entries) {
  TQXBFields card;
  for (const auto& [code, value] : entries) card.AddField(code, value);
  return card;
}

// The entries in order, read from a copy so that the card's own cursor stays where it is.
Entries Dump(const TQXBFields& card) {
  TQXBFields copy(card);
  Entries out;
  // FirstField fails on an empty card, which gives an empty list.
  if (copy.FirstField()) {
    do out.emplace_back(copy.CurrentCode(), copy.CurrentValue());
    while (copy.NextField());
  }
  return out;
}

Entry Cursor(const TQXBFields& card) {
  return {card.CurrentCode(), card.CurrentValue()};
}

// The blocks' data of a stream as a chain holds it on disk.
std::vector<std::string> Blocks(const std::string& stream, std::size_t slice = kSlice) {
  // Each part is padded with zeros to the full slice, as on disk, so parsing has to stop at the
  // stream's own end and not at a block's end.
  auto blocks = CutStream(stream, slice);
  for (auto& block : blocks) block.resize(slice, '\0');
  return blocks;
}

std::vector<std::string_view> Views(const std::vector<std::string>& blocks) {
  // The views point into blocks, which must outlive them.
  return {blocks.begin(), blocks.end()};
}

TEST(QXBFields, CursorWalksTheListAndStopsAtItsEnds) {
  // On an empty card every move fails and the cursor reads as two empty strings.
  TQXBFields empty;
  EXPECT_FALSE(empty.FirstField());
  EXPECT_FALSE(empty.LastField());
  EXPECT_FALSE(empty.NextField());
  EXPECT_FALSE(empty.PrevField());
  EXPECT_EQ(Cursor(empty), Entry());

  TQXBFields card = Card({{"A", "1"}, {"B", "2"}, {"C", "3"}});
  EXPECT_EQ(Cursor(card), Entry("C", "3"));  // AddField leaves the cursor on the new entry
  ASSERT_TRUE(card.FirstField());
  EXPECT_FALSE(card.PrevField());
  EXPECT_EQ(Cursor(card), Entry("A", "1"));
  EXPECT_TRUE(card.NextField());
  EXPECT_TRUE(card.NextField());
  // A move past either end fails and leaves the cursor where it was.
  EXPECT_FALSE(card.NextField());
  EXPECT_EQ(Cursor(card), Entry("C", "3"));
  EXPECT_TRUE(card.PrevField());
  EXPECT_EQ(Cursor(card), Entry("B", "2"));
  EXPECT_TRUE(card.LastField());
  EXPECT_EQ(Cursor(card), Entry("C", "3"));
}

TEST(QXBFields, FindMovesOnlyWhenFound) {
  TQXBFields card = Card({{kDT, "1"}, {kFM, "2"}, {kDT, "3"}});
  ASSERT_TRUE(card.Find(kDT));
  EXPECT_EQ(card.CurrentValue(), "1");
  ASSERT_TRUE(card.FindNext(kDT));
  EXPECT_EQ(card.CurrentValue(), "3");
  // FindNext searches after the cursor, and a failing Find or FindNext keeps the cursor on "3".
  EXPECT_FALSE(card.FindNext(kDT));
  EXPECT_FALSE(card.Find(kPRV));
  EXPECT_EQ(card.CurrentValue(), "3");

  // GetField moves the cursor to a found entry; when the code is absent it returns the default,
  // empty if none is given, and leaves the cursor alone.
  EXPECT_EQ(card.GetField(kFM, "x"), "2");
  EXPECT_EQ(Cursor(card), Entry(kFM, "2"));
  EXPECT_EQ(card.GetField(kPRV, "x"), "x");
  EXPECT_EQ(card.GetField(kPRV), "");
  EXPECT_EQ(Cursor(card), Entry(kFM, "2"));

  TQXBFields empty;
  EXPECT_FALSE(empty.FindNext(kDT));
}

TEST(QXBFields, SetFieldReplacesRemovesOrAppends) {
  struct Case {
    const char* what;
    Entries before;
    std::string value;
    Entries after;
  };
  // SetField acts on the first entry of the code only: an empty value removes it, another value
  // replaces it, a missing code is appended, and an empty value for a missing code adds nothing.
  const Case cases[] = {
      {"empty value, no entry", {{kFM, "1"}}, "", {{kFM, "1"}}},
      {"empty value removes the first only",
       {{kK, "1"}, {kFM, "2"}, {kK, "3"}},
       "",
       {{kFM, "2"}, {kK, "3"}}},
      {"value replaces the first only", {{kK, "1"}, {kK, "3"}}, "7", {{kK, "7"}, {kK, "3"}}},
      {"value is appended", {{kFM, "1"}}, "7", {{kFM, "1"}, {kK, "7"}}},
  };
  for (const auto& c : cases) {
    TQXBFields card = Card(c.before);
    card.SetField(kK, c.value);
    EXPECT_EQ(Dump(card), c.after) << c.what;
  }

  // The cursor ends on the entry SetField appended or changed.
  TQXBFields card = Card({{kFM, "1"}, {kPRV, "2"}});
  card.SetField(kK, "5");
  EXPECT_EQ(Cursor(card), Entry(kK, "5"));
  card.SetField(kFM, "9");
  EXPECT_EQ(Cursor(card), Entry(kFM, "9"));
}

TEST(QXBFields, EmptyValueIsStoredAsBlankButSetCurrentValueKeepsIt) {
  TQXBFields card;
  // AddField stores an empty value as one blank, while SetCurrentValue keeps it empty.
  card.AddField(kNMR, "");
  EXPECT_EQ(Cursor(card), Entry(kNMR, " "));
  card.SetCurrentValue("");
  EXPECT_EQ(card.CurrentValue(), "");
}

TEST(QXBFields, DeleteCurrentMovesTheCursorToTheFollowingEntry) {
  TQXBFields card = Card({{"A", "1"}, {"B", "2"}, {"C", "3"}});
  card.Find("B");
  card.DeleteCurrent();
  EXPECT_EQ(Cursor(card), Entry("C", "3"));
  card.DeleteCurrent();  // the last: the cursor goes back
  EXPECT_EQ(Cursor(card), Entry("A", "1"));
  card.DeleteCurrent();  // the only one
  EXPECT_TRUE(card.IsEmpty());
  EXPECT_FALSE(card.FirstField());
  EXPECT_EQ(Cursor(card), Entry());
  card.DeleteCurrent();  // nothing to delete
  EXPECT_TRUE(card.IsEmpty());

  // Removed entries are reused; the list stays whole.
  card.AddField("D", "4");
  card.AddField("E", "5");
  card.FirstField();
  card.DeleteCurrent();
  EXPECT_EQ(Cursor(card), Entry("E", "5"));
  card.AddField("F", "6");
  EXPECT_EQ(Dump(card), (Entries{{"E", "5"}, {"F", "6"}}));
  EXPECT_TRUE(card.LastField());
  EXPECT_TRUE(card.PrevField());
  EXPECT_EQ(Cursor(card), Entry("E", "5"));
}

TEST(QXBFields, TrimOccurrencesKeepsTheFirstN) {
  const Entries card = {{kDT, "1"}, {kFM, "2"}, {kDT, "3"}, {kDT, "4"}};
  struct Case {
    int n;
    Entries after;
  };
  // Each case trims a fresh card: n keeps that many kDT entries from the front and drops the rest,
  // so 0 drops all and 5 changes nothing; other codes stay, and the cursor ends on the first
  // entry.
  const Case cases[] = {
      {1, {{kDT, "1"}, {kFM, "2"}}},
      {2, {{kDT, "1"}, {kFM, "2"}, {kDT, "3"}}},
      {5, card},
      {0, {{kFM, "2"}}},
  };
  for (const auto& c : cases) {
    TQXBFields fields = Card(card);
    fields.TrimOccurrences(kDT, c.n);
    EXPECT_EQ(Dump(fields), c.after) << c.n;
    EXPECT_EQ(Cursor(fields), c.after.front()) << c.n;
  }
  TQXBFields fields = Card({{kDT, "1"}, {kDT, "3"}});
  // KeepFirst behaves here as TrimOccurrences with 1.
  fields.KeepFirst(kDT);
  EXPECT_EQ(Dump(fields), (Entries{{kDT, "1"}}));
  fields.TrimOccurrences(kDT, 0);
  EXPECT_TRUE(fields.IsEmpty());
}

TEST(QXBFields, GroupCodesPutsLaterOccurrencesBehindTheFirst) {
  struct Case {
    Entries before;
    Entries after;
  };
  // Each code's later entries move behind its first occurrence, keeping their order, and codes
  // keep the order of their first occurrences: A1 B2 A3 B4 C5 B6 becomes A1 A3 B2 B4 B6 C5.
  const Case cases[] = {
      {{{kDT, "1"}, {kFM, "2"}, {kDT, "3"}, {kPRV, "4"}, {kDT, "5"}},
       {{kDT, "1"}, {kDT, "3"}, {kDT, "5"}, {kFM, "2"}, {kPRV, "4"}}},
      {{{"A", "1"}, {"B", "2"}, {"A", "3"}, {"B", "4"}, {"C", "5"}, {"B", "6"}},
       {{"A", "1"}, {"A", "3"}, {"B", "2"}, {"B", "4"}, {"B", "6"}, {"C", "5"}}},
      {{{"A", "1"}, {"A", "2"}, {"B", "3"}, {"A", "4"}},
       {{"A", "1"}, {"A", "2"}, {"A", "4"}, {"B", "3"}}},
      {{{"A", "1"}, {"B", "2"}}, {{"A", "1"}, {"B", "2"}}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    TQXBFields card = Card(c.before);
    card.GroupCodes();
    EXPECT_EQ(Dump(card), c.after);
    if (!c.after.empty()) {
      EXPECT_EQ(Cursor(card), c.after.front());
    }
  }
  // The links stay whole in both directions.
  TQXBFields card = Card(cases[0].before);
  card.GroupCodes();
  ASSERT_TRUE(card.LastField());
  EXPECT_EQ(card.CurrentValue(), "4");
  // Four steps back from the last of five entries reach the first, so every back link was
  // rewritten by the regrouping.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(card.PrevField());
  EXPECT_EQ(card.CurrentValue(), "1");
  EXPECT_FALSE(card.PrevField());
}

TEST(QXBFields, StreamOfTheExampleCard) {
  TQXBFields card = Card({{kK, "17"}, {kNMR, "3"}, {kNMR, "4"}});
  const std::string expected{'\xCA', 0, '1', '7', 0,   0, '\xCD', '\xCC',
                             '\xD0', 0, '3', 0,   '4', 0, 0,      0};
  EXPECT_EQ(card.BuildStream(), expected);

  TQXBFields back;
  back.AddField("X", "old");  // replaced
  const auto blocks = Blocks(expected);
  // The 16-byte stream fits one block and is padded with 96 zeros to kSlice.
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0], expected + std::string(96, '\0'));
  back.ParseChain(Views(blocks));
  EXPECT_EQ(Dump(back), Dump(card));
  // ParseChain replaces the old entries and leaves the cursor on the first entry read.
  EXPECT_EQ(Cursor(back), Entry(kK, "17"));

  // A card without entries gives an empty stream.
  EXPECT_EQ(TQXBFields().BuildStream(), "");
}

TEST(QXBFields, StoredCardsReadBackInOrder) {
  const Entries cases[] = {
      {{kK, "1"}, {kDT, "a"}, {kFM, "b"}, {kDT, "c"}},  // same code in two groups
      {{kK, "1"}, {kNMR, " "}, {kNMR, " "}},
      {{kK, std::string(300, '9')}, {kDT, "x"}},  // several blocks
  };
  for (const auto& entries : cases) {
    // Slices of 16 bytes split entries across blocks; kSlice keeps the short cards in one block,
    // while the 300-byte value needs several either way.
    for (const std::size_t slice : {std::size_t{16}, kSlice}) {
      TQXBFields card = Card(entries);
      const auto blocks = Blocks(card.BuildStream(), slice);
      TQXBFields back;
      back.ParseChain(Views(blocks));
      EXPECT_EQ(Dump(back), entries);
    }
  }
}

TEST(QXBFields, ParseChainOfAnEmptyOrShortStream) {
  TQXBFields card = Card({{"X", "old"}});
  const std::vector<std::string> emptyCard = {std::string(kSlice, '\0')};
  // An all-zero block reads as a card without entries, and the old entry is gone.
  card.ParseChain(Views(emptyCard));
  EXPECT_TRUE(card.IsEmpty());

  // A chain too short for its card: the stream stops inside the value "3".
  std::string stream = Card({{"A", "1"}, {"B", "2"}, {"B", "3"}}).BuildStream();
  stream.resize(stream.size() - 3);
  const std::vector<std::string> shortChain = {stream};
  card.ParseChain(Views(shortChain));
  // Entries read completely before the stream ran out are kept; the cut one is dropped.
  EXPECT_EQ(Dump(card), (Entries{{"A", "1"}, {"B", "2"}}));

  // A chain of no blocks empties the card.
  card.ParseChain({});
  EXPECT_TRUE(card.IsEmpty());
}

TEST(QXBFields, ParseChainFilteredTakesEachListedCodeFromItsFirstGroup) {
  // Groups: К, И, ДТ(a, b), З, ДТ(c).
  const TQXBFields stored =
      Card({{kK, "17"}, {kEdit, "1"}, {kDT, "a"}, {kDT, "b"}, {kBusy, "2"}, {kDT, "c"}});
  // Slices of 16 bytes spread the groups over several blocks.
  const auto blocks = Blocks(stored.BuildStream(), 16);
  struct Case {
    std::string codes;
    Entries kept;
  };
  // Only listed codes are kept, each from its first group, so kDT "c" in the later group is
  // skipped; order follows the card, not the list, listing a code twice adds nothing, and an
  // absent code or empty list leaves the card empty, the old entry included.
  const Case cases[] = {
      {MakeCodeList({kDT, kBusy}), {{kDT, "a"}, {kDT, "b"}, {kBusy, "2"}}},
      {MakeCodeList({kBusy, kEdit}), {{kEdit, "1"}, {kBusy, "2"}}},
      {kEdit, {{kEdit, "1"}}},  // without the final 0 byte
      {MakeCodeList({kDT, kDT}), {{kDT, "a"}, {kDT, "b"}}},
      {MakeCodeList({kPRV}), {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    TQXBFields card = Card({{"X", "old"}});
    card.ParseChainFiltered(c.codes, Views(blocks));
    EXPECT_EQ(Dump(card), c.kept);
    if (!c.kept.empty()) {
      EXPECT_EQ(Cursor(card), c.kept.front());
    }
  }
}

TEST(QXBFields, TakeFieldsMovesEntriesWithoutCopying) {
  TQXBFields other = Card({{"A", std::string(100, 'a')}, {"B", "2"}, {"C", "3"}});
  other.FirstField();
  // The address of A's value data shows whether the entry itself is moved rather than copied.
  const char* storage = other.CurrentValue().data();
  other.NextField();

  TQXBFields card = Card({{"X", "old"}});
  card.TakeFields(other);
  EXPECT_EQ(Dump(card), (Entries{{"A", std::string(100, 'a')}, {"B", "2"}, {"C", "3"}}));
  // The taken card's cursor comes along, and the source is left empty with an empty cursor.
  EXPECT_EQ(Cursor(card), Entry("B", "2"));
  EXPECT_TRUE(other.IsEmpty());
  EXPECT_EQ(Cursor(other), Entry());
  card.FirstField();
  EXPECT_EQ(card.CurrentValue().data(), storage);  // the very same entry

  other.AddField("D", "4");  // the emptied card works on
  EXPECT_EQ(Dump(other), (Entries{{"D", "4"}}));
  // Taking from itself leaves the card as it was.
  card.TakeFields(card);
  EXPECT_EQ(Dump(card).size(), 3u);
}

TEST(QXBFields, CopyFieldsPutsTheCursorOnTheCopyOfTheOthersCursor) {
  TQXBFields other = Card({{"A", "1"}, {"B", "2"}, {"C", "3"}});
  struct Case {
    int steps;  // NextField calls after FirstField
    Entry cursor;
  };
  const Case cases[] = {{0, {"A", "1"}}, {1, {"B", "2"}}, {2, {"C", "3"}}};
  for (const auto& c : cases) {
    // The cursor of other is placed before each copy, and the copy's cursor must land on the
    // matching entry.
    other.FirstField();
    for (int i = 0; i < c.steps; ++i) other.NextField();
    TQXBFields card = Card({{"X", "old"}, {"Y", "old"}});
    card.CopyFields(other);
    EXPECT_EQ(Dump(card), Dump(other));
    EXPECT_EQ(Cursor(card), c.cursor);
    EXPECT_EQ(Cursor(other), c.cursor);
  }
  TQXBFields card = Card({{"X", "old"}});
  // Copying an empty card empties this one.
  card.CopyFields(TQXBFields());
  EXPECT_TRUE(card.IsEmpty());

  // Copies are exact, empty values included, and independent of the original.
  other.FirstField();
  // SetCurrentValue puts a true empty value on A, which the copy keeps instead of turning it into
  // a blank.
  other.SetCurrentValue("");
  card.CopyFields(other);
  EXPECT_EQ(card.GetField("A", "x"), "");
  card.SetField("B", "changed");
  EXPECT_EQ(other.GetField("B"), "2");
}

TEST(QXBFields, RowsAreReadThroughTheColumnMap) {
  TQXBFields card = Card({{kDT, "a"}, {kDT, "b"}, {kPRV, "x"}});
  card.FirstField();
  // Each listed code becomes a column; BindMapColumns ties every column to its code's first entry
  // and fails when none binds, as with kFM below.
  card.SetMapColumns(MakeCodeList({kDT, kPRV}));
  std::vector<Entry> rows;
  if (card.BindMapColumns()) {
    // NextMapValues moves each column to its code's next entry, so the second row has kDT "b" and
    // no kPRV, which reads as the default.
    do rows.emplace_back(card.GetMapColumn(kDT, "-"), card.GetMapColumn(kPRV, "-"));
    while (card.NextMapValues());
  }
  EXPECT_EQ(rows, (std::vector<Entry>{{"a", "x"}, {"b", "-"}}));
  EXPECT_EQ(Cursor(card), Entry(kDT, "a"));  // the entry cursor never moved
  // A code with no column reads as the default.
  EXPECT_EQ(card.GetMapColumn(kFM, "-"), "-");

  card.SetMapColumns(MakeCodeList({kFM}));
  EXPECT_FALSE(card.BindMapColumns());
}

TEST(QXBFields, ColumnCursorAndList) {
  TQXBFields card = Card({{"A", "1"}, {"B", "2"}});
  // With no columns set, both column cursor moves fail.
  EXPECT_FALSE(card.FirstMapColumn());
  EXPECT_FALSE(card.LastMapColumn());
  card.SetMapColumns(MakeCodeList({"A", "", "B"}));  // empty codes give no column
  EXPECT_EQ(card.MapColumnValue("none"), "none");    // no column cursor yet
  card.BindMapColumns();
  ASSERT_TRUE(card.FirstMapColumn());
  EXPECT_EQ(card.MapColumnValue(), "1");
  ASSERT_TRUE(card.LastMapColumn());
  EXPECT_EQ(card.MapColumnValue(), "2");
  EXPECT_FALSE(card.FindMapColumn("C"));
  EXPECT_EQ(card.MapColumnValue(), "2");  // the column cursor stayed
  // AddMapColumn adds a column without binding it.
  card.AddMapColumn("C");
  EXPECT_EQ(card.MapColumnValue("none"), "none");  // new and unbound
  ASSERT_TRUE(card.FindMapColumn("A"));
  EXPECT_EQ(card.MapColumnValue(), "1");
  // ClearMapColumns removes every column, so the column cursor has nothing to stand on.
  card.ClearMapColumns();
  EXPECT_FALSE(card.FirstMapColumn());
  EXPECT_EQ(card.MapColumnValue("none"), "none");
}

TEST(QXBFields, RowsAreWrittenThroughTheColumnMap) {
  TQXBFields card = Card({{kK, "1"}, {kDT, "a"}, {kPRV, "x"}});
  card.SetMapColumns(MakeCodeList({kDT, kPRV}));
  card.BindMapColumns();
  card.SetMapColumn(kDT, "a2");  // bound: changes the entry
  card.SetMapColumn(kPRV, "");   // an empty value is stored as a blank
  card.SetMapColumn(kFM, "no");  // no such column: nothing
  // Neither code has a second entry, so NextMapValues fails and leaves both columns unbound.
  EXPECT_FALSE(card.NextMapValues());
  card.SetMapColumn(kDT, "b");  // unbound: a new entry, and the column is bound to it
  EXPECT_EQ(Cursor(card), Entry(kDT, "b"));
  EXPECT_EQ(card.GetMapColumn(kDT), "b");
  card.SetMapColumn(kDT, "b2");
  card.SetMapColumn(kPRV, "y");
  // The writes after the columns came unbound add a new row behind the old one, with kPRV's empty
  // value stored as a blank.
  EXPECT_EQ(Dump(card), (Entries{{kK, "1"}, {kDT, "a2"}, {kPRV, " "}, {kDT, "b2"}, {kPRV, "y"}}));
}

// A column must never keep an entry that left the card: the entry's node is pooled and reused,
// and writing through the column would change some other field or be lost.
TEST(QXBFields, ColumnsOfRemovedEntriesAreUnbound) {
  TQXBFields card = Card({{kDT, "a"}, {kPRV, "x"}});
  card.SetMapColumns(MakeCodeList({kDT, kPRV}));
  card.BindMapColumns();
  card.Find(kDT);
  card.DeleteCurrent();
  card.AddField(kFM, "reuses the node");
  // Deleting the bound kDT entry unbound its column, so the reused node is not reached through it
  // and the default comes back.
  EXPECT_EQ(card.GetMapColumn(kDT, "-"), "-");
  card.SetMapColumn(kDT, "new");
  EXPECT_EQ(Dump(card), (Entries{{kPRV, "x"}, {kFM, "reuses the node"}, {kDT, "new"}}));
  EXPECT_EQ(card.GetMapColumn(kPRV), "x");

  TQXBFields other = Card({{kPRV, "other"}});
  // TakeFields replaces the entries and unbinds every column until BindMapColumns runs again;
  // ClearFields unbinds them too.
  card.TakeFields(other);
  EXPECT_EQ(card.GetMapColumn(kPRV, "-"), "-");
  card.BindMapColumns();
  EXPECT_EQ(card.GetMapColumn(kPRV, "-"), "other");
  card.ClearFields();
  EXPECT_EQ(card.GetMapColumn(kPRV, "-"), "-");
}

// ChangeCounter adds the change to the first entry's number, drops later entries of the code, and
// removes the counter unless the sum is above zero; "2x" reads as 2, " 5" counts as 0, and -2 plus
// 1 gives -1, which is removed.
TEST(QXBFields, CountersAreStoredOnlyWhileAboveZero) {
  struct Case {
    const char* what;
    Entries before;
    int change;
    Entries after;
  };
  const Case cases[] = {
      {"raise a missing counter", {{kK, "1"}}, 1, {{kK, "1"}, {kEdit, "1"}}},
      {"lower to zero removes it", {{kK, "1"}, {kEdit, "1"}}, -1, {{kK, "1"}}},
      {"lower a missing counter", {{kK, "1"}}, -1, {{kK, "1"}}},
      {"zero change of a missing counter", {{kK, "1"}}, 0, {{kK, "1"}}},
      {"raise", {{kEdit, "3"}, {kK, "1"}}, 2, {{kEdit, "5"}, {kK, "1"}}},
      {"only the first entry is kept",
       {{kEdit, "2"}, {kK, "1"}, {kEdit, "7"}},
       1,
       {{kEdit, "3"}, {kK, "1"}}},
      {"a stored 0 stays 0 and goes", {{kEdit, "0"}}, -1, {}},
      {"lenient parse", {{kEdit, "2x"}}, 1, {{kEdit, "3"}}},
      {"not a number counts as 0", {{kEdit, " 5"}}, 1, {{kEdit, "1"}}},
      {"negative stays not above 0", {{kEdit, "-2"}}, 1, {}},
  };
  for (const auto& c : cases) {
    TQXBFields card = Card(c.before);
    card.ChangeCounter(kEdit, c.change);
    EXPECT_EQ(Dump(card), c.after) << c.what;
  }
}

// CounterIsSet reads the code's value as a number and answers whether it is not zero, so "x" and
// "0" are unset while "-1" and "+3" are set; other codes are ignored.
TEST(QXBFields, CounterIsSetWhenItReadsAsNonZero) {
  struct Case {
    Entries card;
    bool set;
  };
  const Case cases[] = {
      {{}, false},
      {{{kBusy, "1"}}, true},
      {{{kBusy, "0"}}, false},
      {{{kBusy, "x"}}, false},
      {{{kBusy, "-1"}}, true},
      {{{kBusy, "+3"}}, true},
      {{{kEdit, "1"}}, false},
  };
  for (const auto& c : cases) {
    TQXBFields card = Card(c.card);
    EXPECT_EQ(card.CounterIsSet(kBusy), c.set);
  }
}

}  // namespace
}  // namespace qx
