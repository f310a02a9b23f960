#include "storage/RecordStream.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/Cp1251.h"
#include "storage/QXBFormat.h"

namespace qx {
namespace {

constexpr std::size_t kSlice = kDefaultRecordSize - kBlockHeaderSize;  // 112

// A group as read, with owned texts so that it outlives the reader.
struct Group {
  std::string code;
  std::string values;
  int count;
  bool operator==(const Group&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Group& g) {
  return out << '{' << Cp1251ToUtf8(g.code) << ": " << g.count << " values}";
}

std::string Build(const std::vector<std::pair<std::string, std::string>>& entries) {
  RecordStreamWriter writer;
  for (const auto& [code, value] : entries) writer.Add(code, value);
  return writer.Finish();
}

// The parts with one 0 byte between each two: Z({"A", "1", ""}) is the bytes A 0 1 0.
std::string Z(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (auto part = parts.begin(); part != parts.end(); ++part) {
    if (part != parts.begin()) out.push_back('\0');
    out.append(*part);
  }
  return out;
}

// The groups of the record read from block data as the chain holds it, the blocks' data in
// blocks of their own.
std::vector<Group> GroupsOf(std::span<const std::string_view> views) {
  RecordStreamReader reader(views);
  std::vector<Group> groups;
  RecordGroup group;
  while (reader.NextGroup(group)) {
    groups.push_back({std::string(group.code), std::string(group.values), group.Count()});
  }
  return groups;
}

// The entries of the record as code 0 value pairs, one after the other.
std::string EntriesOf(std::span<const std::string_view> views) {
  RecordStreamReader reader(views);
  std::string entries;
  std::string_view code;
  std::string_view value;
  while (reader.NextEntry(code, value)) entries.append(Z({code, value, ""}));
  return entries;
}

// Every group of the record. The blocks' data is read as separate pieces of memory and also
// laid one after the other in one buffer (as a batch of copied cards holds it, which the reader
// reads in place): both reads agree, by groups and by entries.
std::vector<Group> ReadAll(const std::vector<std::string>& blocks) {
  const std::vector<std::string_view> apart(blocks.begin(), blocks.end());
  std::string buffer;
  for (const std::string& block : blocks) buffer += block;
  std::vector<std::string_view> adjoining;
  for (std::size_t at = 0; const std::string& block : blocks) {
    adjoining.push_back(std::string_view(buffer).substr(at, block.size()));
    at += block.size();
  }
  const std::vector<Group> groups = GroupsOf(apart);
  EXPECT_EQ(GroupsOf(adjoining), groups);
  EXPECT_EQ(EntriesOf(adjoining), EntriesOf(apart));
  return groups;
}

// The blocks' data on disk: every slice padded with 0 bytes to the data size.
std::vector<std::string> Padded(std::vector<std::string> slices, std::size_t size) {
  for (auto& slice : slices) slice.resize(size, '\0');
  return slices;
}

TEST(RecordStream, CardIsWrittenAsGroupsOfConsecutiveCodes) {
  const std::string stream = Build({{"К"_cp, "17"}, {"НМР"_cp, "3"}, {"НМР"_cp, "4"}});
  const std::string expected{'\xCA', 0, '1', '7', 0,   0, '\xCD', '\xCC',
                             '\xD0', 0, '3', 0,   '4', 0, 0,      0};
  EXPECT_EQ(stream, expected);

  const auto slices = CutStream(stream, kSlice);
  ASSERT_EQ(slices.size(), 1u);
  const auto blocks = Padded(slices, kSlice);
  EXPECT_EQ(blocks[0], expected + std::string(96, '\0'));
  EXPECT_EQ(ReadAll(blocks), (std::vector<Group>{{"К"_cp, "17", 1}, {"НМР"_cp, Z({"3", "4"}), 2}}));
}

TEST(RecordStream, WriterRules) {
  // A repeated code separated by another code starts a new group, and order is kept.
  EXPECT_EQ(Build({{"A", "1"}, {"B", "2"}, {"A", "3"}}),
            Z({"A", "1", "", "B", "2", "", "A", "3", "", "", ""}));
  // An empty value cannot be stored: it becomes a blank.
  EXPECT_EQ(Build({{"A", ""}}), Z({"A", " ", "", "", ""}));
  // A card without entries has no stream and no blocks.
  EXPECT_EQ(Build({}), "");
  EXPECT_TRUE(CutStream("", kSlice).empty());

  RecordStreamWriter writer;  // Finish starts the writer again
  writer.Add("A", "1");
  EXPECT_EQ(writer.Finish(), Z({"A", "1", "", "", ""}));
  writer.Add("A", "2");
  EXPECT_EQ(writer.Finish(), Z({"A", "2", "", "", ""}));
}

TEST(RecordStream, StreamOfExactlyOneSliceFillsOneBlock) {
  // "К" 0, value, 0, 0, terminator: the value length plus 5.
  const std::string full = Build({{"К"_cp, std::string(kSlice - 5, '7')}});
  ASSERT_EQ(full.size(), kSlice);
  EXPECT_EQ(CutStream(full, kSlice), std::vector<std::string>{full});

  const std::string over = Build({{"К"_cp, std::string(kSlice - 4, '7')}});
  const auto slices = CutStream(over, kSlice);
  ASSERT_EQ(slices.size(), 2u);
  EXPECT_EQ(slices[1], std::string(1, '\0'));  // only the terminator
  EXPECT_EQ(Padded(slices, kSlice)[1], std::string(kSlice, '\0'));
  EXPECT_EQ(ReadAll(Padded(slices, kSlice)),
            (std::vector<Group>{{"К"_cp, std::string(kSlice - 4, '7'), 1}}));
}

// Slice boundaries at every offset of a card (inside codes, values, and the runs of 0 bytes
// that close a group and the card), with the blocks padded as on disk or not.
TEST(RecordStream, RoundTripsAcrossEverySliceBoundary) {
  for (const std::size_t slice : {std::size_t{16}, kSlice}) {
    for (std::size_t n = 1; n <= 3 * slice + 3; ++n) {
      const std::string longValue(n, 'a');
      const std::string stream = Build(
          {{"К"_cp, "17"}, {"НМР"_cp, longValue}, {"НМР"_cp, "b"}, {"ФМ"_cp, "c"}, {"К"_cp, "9"}});
      const std::vector<Group> expected = {{"К"_cp, "17", 1},
                                           {"НМР"_cp, Z({longValue, "b"}), 2},
                                           {"ФМ"_cp, "c", 1},
                                           {"К"_cp, "9", 1}};
      const auto slices = CutStream(stream, slice);
      SCOPED_TRACE("slice " + std::to_string(slice) + ", stream " + std::to_string(stream.size()));

      ASSERT_EQ(slices.size(), (stream.size() + slice - 1) / slice);
      std::string joined;
      for (std::size_t i = 0; i < slices.size(); ++i) {
        if (i + 1 < slices.size()) {
          EXPECT_EQ(slices[i].size(), slice);
        }
        joined += slices[i];
      }
      EXPECT_GE(slices.back().size(), 1u);
      EXPECT_EQ(joined, stream);

      EXPECT_EQ(ReadAll(slices), expected);
      EXPECT_EQ(ReadAll(Padded(slices, slice)), expected);
    }
  }
}

TEST(RecordStream, ReaderEndsTheCardEarly) {
  struct Case {
    const char* what;
    std::string data;
    std::vector<Group> groups;
  };
  const Case cases[] = {
      {"empty code at the start", std::string(kSlice, '\0'), {}},
      {"no data", "", {}},
      {"half-read value", Z({"A", "17", "", "B", "3", "4"}), {{"A", "17", 1}, {"B", "3", 1}}},
      {"half-read code", Z({"A", "17", "", "BC"}), {{"A", "17", 1}}},
      {"code without a complete value", Z({"A", "17", "", "B", "3"}), {{"A", "17", 1}}},
      {"ends after a value", Z({"A", "1", "2", ""}), {{"A", Z({"1", "2"}), 2}}},
      {"ends after the group", Z({"A", "1", "", ""}), {{"A", "1", 1}}},
      {"group without values", Z({"A", "", "B", "1", "", ""}), {{"A", "", 0}, {"B", "1", 1}}},
      {"ends after a code without values", Z({"A", "", "B", ""}), {{"A", "", 0}}},
      {"stale bytes after the end", Z({"A", "1", "", "", "B", "2", "", "", ""}), {{"A", "1", 1}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll({c.data}), c.groups) << c.what;
}

// The groups of a stream cut short at every length agree with its entries read one by one
// (the two reads find the 0 bytes in different ways), around the 64-byte steps in which the
// group read looks at a stream.
TEST(RecordStream, GroupsAgreeWithEntriesWhereverTheStreamStops) {
  const std::string stream = Build({{"A", std::string(61, 'a')},
                                    {"BB", "1"},
                                    {"BB", std::string(64, 'b')},
                                    {"C", "2"},
                                    {"DDD", std::string(127, 'd')},
                                    {"E", "3"}});
  for (std::size_t length = 0; length <= stream.size(); ++length) {
    const std::string_view cut = std::string_view(stream).substr(0, length);
    std::vector<Group> entries;
    RecordStreamReader entryReader(std::span(&cut, 1));
    std::string_view code;
    std::string_view value;
    while (entryReader.NextEntry(code, value)) {
      if (entries.empty() || entries.back().code != code) {
        entries.push_back({std::string(code), std::string(value), 1});
      } else {
        entries.back().values.append(1, '\0').append(value);
        ++entries.back().count;
      }
    }
    EXPECT_EQ(ReadAll({std::string(cut)}), entries) << "stream cut at " << length;
  }
}

// A block before the last that holds the card's end (a damaged chain) is cut there; the blocks
// after it are still read. Three 0 bytes across a block boundary end the card.
TEST(RecordStream, BlocksBeforeTheLastAreCutAtTheCardsEnd) {
  struct Case {
    const char* what;
    std::vector<std::string> blocks;
    std::vector<Group> groups;
  };
  const Case cases[] = {
      {"end inside the first block",
       {Z({"A", "1", "", "", "", "x"}), Z({"B", "2", "", "", ""})},
       {{"A", "1", 1}, {"B", "2", 1}}},
      {"end at the first block's last bytes",
       {Z({"A", "1", "", "", ""}), Z({"B", "2", "", "", ""})},
       {{"A", "1", 1}, {"B", "2", 1}}},
      {"end across the boundary",
       {Z({"A", "1", "", ""}), Z({"", "B", "2", "", "", ""})},
       {{"A", "1", 1}}},
      {"group end at the boundary",
       {Z({"A", "1", "", ""}), Z({"B", "2", "", "", ""})},
       {{"A", "1", 1}, {"B", "2", 1}}},
      {"end in the middle block of three",
       {Z({"A", "1"}), Z({"", "", "", "pad"}), Z({"B", "2", "", "", ""})},
       {{"A", "1", 1}, {"B", "2", 1}}},
      {"end past the 64 bytes of a word",
       {Z({"A", std::string(70, 'a'), "", "", ""}) + std::string(20, 'p'),
        Z({"B", "2", "", "", ""})},
       {{"A", std::string(70, 'a'), 1}, {"B", "2", 1}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.blocks), c.groups) << c.what;
}

TEST(RecordStream, ReaderGivesOneGroupAtATime) {
  const std::string stream = Build({{"A", "1"}, {"B", "2"}, {"B", "3"}});
  const std::vector<std::string_view> views{stream};
  RecordStreamReader reader(views);
  RecordGroup group;
  ASSERT_TRUE(reader.NextGroup(group));
  EXPECT_EQ(group.code, "A");
  ASSERT_TRUE(reader.NextGroup(group));
  EXPECT_EQ(group.code, "B");
  EXPECT_EQ(group.values, Z({"2", "3"}));
  EXPECT_EQ(group.Count(), 2);
  EXPECT_FALSE(reader.NextGroup(group));
  EXPECT_FALSE(reader.NextGroup(group));  // stays at the end
}

TEST(RecordStream, CodeLists) {
  struct Case {
    std::string list;
    std::vector<std::string_view> codes;
  };
  const Case cases[] = {
      {Z({"AB", "C", ""}), {"AB", "C"}},
      {Z({"AB", "C"}), {"AB", "C"}},    // the last 0 byte may be missing
      {Z({"", "AB", "", ""}), {"AB"}},  // empty codes are skipped
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCodeList(c.list), c.codes);
  EXPECT_EQ(MakeCodeList({"И"_cp, "З"_cp}), Z({"И"_cp, "З"_cp, ""}));
}

}  // namespace
}  // namespace qx
