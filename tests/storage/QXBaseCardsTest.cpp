// Card operations on a database file: where cards go, how they grow, shrink and are deleted,
// how the free chain is used, and the order in which the blocks reach the disk.

#include <gtest/gtest.h>

#include <functional>

#include "platform/Cp1251.h"
#include "storage/QXBase.h"
#include "storage/QXBJournal.h"
#include "support/DatabaseFixture.h"
#include "support/RecordingFileSystem.h"

namespace qx {
namespace {

using Positions = std::vector<std::int32_t>;

class QXBaseCardsTest : public DatabaseTest {
 protected:
  void SetUp() override { ASSERT_TRUE(Create()); }

  // The links of a block as the file holds them.
  TQXBRec BlockAt(std::int32_t position) { return Raw().Block(position); }
  void ExpectSound() { EXPECT_EQ(Raw().Problems(RawBase::kFull), ""); }
};

TEST_F(QXBaseCardsTest, FirstCardGoesRightAfterBlockZero) {
  TQXBase base;
  ASSERT_TRUE(Open(base));
  ASSERT_TRUE(AddTo(base, {{"К"_cp, "17"}, {"НМР"_cp, "3"}, {"НМР"_cp, "4"}}));
  EXPECT_EQ(base.Position(), 128);
  EXPECT_EQ(base.DataSize(), 256);
  ASSERT_TRUE(base.BaseClose());

  EXPECT_EQ(Bytes().size(), 304u);
  const TQXBRec zero = BlockAt(0);
  EXPECT_EQ(zero.NextRecord, 128);
  EXPECT_EQ(zero.NextBlock, 0);
  const TQXBRec card = BlockAt(128);
  EXPECT_EQ(card.PrevBlock, 0);
  EXPECT_EQ(card.PrevRecord, 0);
  EXPECT_EQ(card.NextRecord, 0);
  EXPECT_EQ(card.NextBlock, 0);
  const std::string stream("\xCA\0\x31\x37\0\0\xCD\xCC\xD0\0\x33\0\x34\0\0\0", 16);
  EXPECT_EQ(card.Data, stream + std::string(96, '\0'));
  ExpectSound();
}

TEST_F(QXBaseCardsTest, CardsAreListedInTheOrderAdded) {
  const std::vector<Card> cards = {
      {{"К"_cp, "1"}},
      CardWithStream(200, 'b'),
      {{"К"_cp, "3"}, {"ФМ"_cp, "Иванов"_cp}},
  };
  Positions positions;
  for (const Card& card : cards) positions.push_back(Add(card));
  EXPECT_EQ(positions, (Positions{128, 256, 512}));
  EXPECT_EQ(Raw().Records(), positions);
  EXPECT_EQ(BlockAt(512).PrevRecord, 256);
  EXPECT_EQ(BlockAt(256).PrevRecord, 128);
  EXPECT_EQ(ReadCards(), cards);
  ExpectSound();
}

TEST_F(QXBaseCardsTest, CardsReadBackAsStored) {
  const std::vector<Card> cards = {
      {{"К"_cp, "1"}, {"НМР"_cp, "3"}, {"НМР"_cp, "4"}},                   // one group of two
      {{"К"_cp, "2"}, {"Н"_cp, "a"}, {"Ф"_cp, "b"}, {"Н"_cp, "c"}},        // a code twice apart
      {{"К"_cp, "3"}, {"ПУСТО"_cp, " "}},                                  // a blank value
      {{"К"_cp, "Ёёя\x01"_cp}},                                            // any byte but 0
      {{"К"_cp, std::string(150, 'x')}, {"Я"_cp, std::string(200, 'y')}},  // four blocks
  };
  for (const Card& card : cards) ASSERT_NE(Add(card), 0);
  EXPECT_EQ(ReadCards(), cards);
  ExpectSound();
}

// A stream is cut into slices of 112 bytes: exactly 112 fills one block without padding, one
// byte more needs a second block that holds that byte (the terminator) and zeros.
TEST_F(QXBaseCardsTest, StreamIsCutIntoSlicesOfTheBlockData) {
  struct Case {
    std::size_t stream;
    std::size_t blocks;
  };
  for (const Case c :
       {Case{6, 1}, Case{111, 1}, Case{112, 1}, Case{113, 2}, Case{224, 2}, Case{225, 3}}) {
    SCOPED_TRACE(c.stream);
    ASSERT_TRUE(Create());
    const Card card = CardWithStream(c.stream, 'v');
    const std::int32_t first = Add(card);
    ASSERT_EQ(first, 128);
    const RawBase raw = Raw();
    const Positions chain = raw.Chain(first);
    ASSERT_EQ(chain.size(), c.blocks);
    std::string data;
    for (const std::int32_t block : chain) data += raw.Block(block).Data;
    const std::string stream = card[0].first + '\0' + card[0].second + std::string(3, '\0');
    ASSERT_EQ(stream.size(), c.stream);
    EXPECT_EQ(data, stream + std::string(c.blocks * 112 - c.stream, '\0'));
    EXPECT_EQ(Bytes().size(), 176 + 128 * c.blocks);
    EXPECT_EQ(ReadCards(), std::vector<Card>{card});
  }
}

// Released blocks go to the end of the free chain in chain order; a card that grows takes the
// last free block first, and a new block at the end of the file once the free chain is empty.
TEST_F(QXBaseCardsTest, FreeChainIsUsedFromItsEnd) {
  const Card y = {{"К"_cp, "Y"}};
  const Card x = CardWithStream(300, 'x');  // three blocks
  const Card w = {{"К"_cp, "W"}};
  ASSERT_EQ(Add(y), 128);
  ASSERT_EQ(Add(x), 256);  // 256, 384, 512
  ASSERT_EQ(Add(w), 640);
  ASSERT_TRUE(Delete(640));
  EXPECT_EQ(Raw().FreeChain(), (Positions{640}));
  const std::size_t size = Bytes().size();

  // Shrinking from three blocks to one puts the second and then the third at the end.
  const Card xSmall = {{"К"_cp, "X"}};
  ASSERT_TRUE(Store(256, xSmall));
  EXPECT_EQ(Raw().Chain(256), (Positions{256}));
  EXPECT_EQ(Raw().FreeChain(), (Positions{640, 384, 512}));
  ExpectSound();

  // Growing from one block to two takes the last free block.
  const Card yTwo = CardWithStream(150, 'y');
  ASSERT_TRUE(Store(128, yTwo));
  EXPECT_EQ(Raw().Chain(128), (Positions{128, 512}));
  EXPECT_EQ(Raw().FreeChain(), (Positions{640, 384}));
  EXPECT_EQ(Bytes().size(), size);
  ExpectSound();

  // Growing to five blocks empties the free chain and appends one block to the file.
  const Card yFive = CardWithStream(500, 'Y');
  ASSERT_TRUE(Store(128, yFive));
  EXPECT_EQ(Raw().Chain(128), (Positions{128, 512, 384, 640, 768}));
  EXPECT_TRUE(Raw().FreeChain().empty());
  EXPECT_EQ(Bytes().size(), size + 128);
  ExpectSound();
  EXPECT_EQ(ReadCards(), (std::vector<Card>{yFive, xSmall}));
}

TEST_F(QXBaseCardsTest, StoreInPlaceKeepsTheBlocksAndThePosition) {
  ASSERT_EQ(Add({{"К"_cp, "1"}}), 128);
  ASSERT_EQ(Add(CardWithStream(200, 'a')), 256);  // 256, 384
  ASSERT_EQ(Add({{"К"_cp, "3"}}), 512);
  const std::string before = Bytes();
  TQXBase base;
  ASSERT_TRUE(Open(base));
  ASSERT_TRUE(base.MoveToBlock(256));
  ASSERT_TRUE(base.BeginEdit());
  FillCard(base, CardWithStream(210, 'b'));
  ASSERT_TRUE(base.StoreCard());
  EXPECT_EQ(base.Position(), 256);
  EXPECT_FALSE(base.TookFree());
  ASSERT_TRUE(base.BaseClose());
  EXPECT_EQ(Bytes().size(), before.size());
  EXPECT_EQ(Raw().Chain(256), (Positions{256, 384}));
  EXPECT_EQ(Raw().Records(), (Positions{128, 256, 512}));
  EXPECT_EQ(ReadCards(),
            (std::vector<Card>{{{"К"_cp, "1"}}, CardWithStream(210, 'b'), {{"К"_cp, "3"}}}));
  ExpectSound();
}

TEST_F(QXBaseCardsTest, EmptyFieldListDeletesTheOnlyCard) {
  ASSERT_EQ(Add(CardWithStream(200, 'a')), 128);  // 128, 256
  const std::size_t size = Bytes().size();
  ASSERT_TRUE(Store(128, {}));
  EXPECT_EQ(BlockAt(0).NextRecord, 0);
  EXPECT_EQ(Raw().FreeChain(), (Positions{128, 256}));
  EXPECT_EQ(Bytes().size(), size);
  EXPECT_TRUE(ReadCards().empty());
  ExpectSound();
}

// Whatever the order, deleting every card leaves no record, every block in the free chain and
// the file as long as it was; the cards left read back after each step.
TEST_F(QXBaseCardsTest, DeletingEveryCardInAnyOrder) {
  const std::vector<Card> cards = {
      {{"К"_cp, "1"}}, CardWithStream(300, 'b'), CardWithStream(150, 'c')};
  const std::vector<std::vector<std::size_t>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2},
                                                        {1, 2, 0}, {0, 2, 1}, {2, 0, 1}};
  for (const auto& order : orders) {
    SCOPED_TRACE(::testing::PrintToString(order));
    ASSERT_TRUE(Create());
    Positions positions;
    for (const Card& card : cards) positions.push_back(Add(card));
    ASSERT_EQ(positions, (Positions{128, 256, 640}));
    const std::size_t size = Bytes().size();
    std::vector<bool> left(cards.size(), true);
    for (const std::size_t index : order) {
      ASSERT_TRUE(Delete(positions[index]));
      left[index] = false;
      std::vector<Card> expected;
      for (std::size_t i = 0; i < cards.size(); ++i) {
        if (left[i]) expected.push_back(cards[i]);
      }
      EXPECT_EQ(ReadCards(), expected);
      ExpectSound();
    }
    EXPECT_EQ(BlockAt(0).NextRecord, 0);
    EXPECT_EQ(Raw().FreeChain().size(), 6u);
    EXPECT_EQ(Bytes().size(), size);
  }
}

// Block 0 heads both the record list and the free chain. Deleting the first card while the
// free chain is empty changes both of its links at once; both must land.
TEST_F(QXBaseCardsTest, DeletingTheFirstCardWhileTheFreeChainIsEmpty) {
  for (const std::size_t stream : {20u, 200u}) {
    SCOPED_TRACE(stream);
    ASSERT_TRUE(Create());
    const std::int32_t first = Add(CardWithStream(stream, 'a'));
    const Card second = {{"К"_cp, "2"}};
    const Positions firstBlocks = Raw().Chain(first);
    const std::int32_t secondAt = Add(second);
    ASSERT_TRUE(Delete(first));
    EXPECT_EQ(BlockAt(0).NextRecord, secondAt);
    EXPECT_EQ(BlockAt(secondAt).PrevRecord, 0);
    EXPECT_EQ(Raw().FreeChain(), firstBlocks);
    EXPECT_EQ(ReadCards(), std::vector<Card>{second});
    ExpectSound();
  }
}

// The other case where block 0 takes two changes: a card added to a file without cards whose
// blocks come from the end of the free chain.
TEST_F(QXBaseCardsTest, AddingToAFileWithoutCardsFromItsFreeChain) {
  struct Case {
    std::size_t deleted;  // stream of the card deleted first
    std::size_t added;
    Positions chain;  // of the new card
    Positions free;   // left over
  };
  const Case cases[] = {
      {20, 20, {128}, {}},         // takes the only free block
      {200, 200, {256, 128}, {}},  // takes both, the last first
      {200, 20, {256}, {128}},     // takes the last one
      {20, 200, {128, 256}, {}},   // takes the free block, then appends one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.deleted) + " " + std::to_string(c.added));
    ASSERT_TRUE(Create());
    ASSERT_TRUE(Delete(Add(CardWithStream(c.deleted, 'a'))));
    const Card card = CardWithStream(c.added, 'b');
    const std::int32_t at = Add(card);
    EXPECT_EQ(at, c.chain[0]);
    EXPECT_EQ(BlockAt(0).NextRecord, c.chain[0]);
    EXPECT_EQ(Raw().Chain(at), c.chain);
    EXPECT_EQ(Raw().FreeChain(), c.free);
    EXPECT_EQ(ReadCards(), std::vector<Card>{card});
    ExpectSound();
  }
}

// An empty code would end the card's stream early and a 0 byte would split a code or a value:
// such a card is refused where it is written, and nothing reaches the file.
TEST_F(QXBaseCardsTest, CardTheStreamCannotHoldIsRefusedAndNothingWritten) {
  const std::int32_t at = Add({{"К"_cp, "1"}, {"ФМ"_cp, "Белка"_cp}});
  ASSERT_NE(at, 0);
  const std::vector<Card> refused = {
      {{"К"_cp, "2"}, {"", "x"}, {"ФМ"_cp, "Пушок"_cp}},
      {{"К"_cp, "2"}, {std::string("F\0M", 3), "x"}},
      {{"К"_cp, "2"}, {"ФМ"_cp, std::string("a\0b", 3)}},
  };
  for (const Card& card : refused) {
    SCOPED_TRACE(Describe(card));
    const std::string before = Bytes();
    TQXBase base;
    ASSERT_TRUE(Open(base));
    EXPECT_FALSE(AddTo(base, card));
    EXPECT_FALSE(StoreAt(base, at, card));
    ASSERT_TRUE(base.BaseClose());
    EXPECT_EQ(Bytes(), before);
  }
}

// --- Write order ---

// Each case builds a file, runs one card operation on it while the changes are recorded, and
// names the blocks written, group by group, in the order they are written: a card is never
// reachable before its blocks are written, and a block is never free while a card still reaches
// it, so the lists stay sound even where the journal is not read. Every block header is written
// once per operation. The journal holds the old bytes of every block overwritten and is on the
// disk (bytes and name) before the first change; it goes only after the close's write barrier.
TEST_F(QXBaseCardsTest, WriteOrder) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::function<bool(TQXBase&)> operation;
    std::vector<WriteGroup> groups;
    std::vector<std::int32_t> overwritten;  // blocks that existed before the operation
  };
  const Card one = {{"К"_cp, "1"}};
  const Card two = CardWithStream(200, 't');
  const Card three = CardWithStream(300, 'h');
  const auto add = [&](const Card& card) { return [&card](TQXBase& b) { return AddTo(b, card); }; };
  const auto store = [](std::int32_t at, const Card& card) {
    return [at, card](TQXBase& b) { return StoreAt(b, at, card); };
  };
  const Case cases[] = {
      {"add after a card", [&] { Add(one); }, add(one), {{{256}}, {{128}}}, {128}},
      {"add the first card", [] {}, add(one), {{{128}}, {{0}}}, {0}},
      {"add taking a free block",
       [&] {
         Add(one);
         Store(Add(two), one);  // free chain: 384
       },
       add(one),
       {{{0}}, {{384}}, {{256}}},
       {0, 256, 384}},
      {"add into a file without cards taking its last free block",
       [&] { Delete(Add(one)); },
       add(one),
       {{{128}}, {{0}}},
       {0, 128}},
      {"grow taking a free block",
       [&] {
         Add(one);
         Store(Add(two), one);  // free chain: 384
       },
       store(128, two),
       {{{0}}, {{128, 384}}},
       {0, 128, 384}},
      {"shrink a card",
       [&] {
         Add(one);
         Add(three);  // 256, 384, 512
       },
       store(256, one),
       {{{256}}, {{0, 384, 512}}},
       {0, 256, 384, 512}},
      // Block 0 is both the record before the card and the last node of the free chain: its
      // one header must still reach the disk after the card's chain is cut.
      {"shrink the first card",
       [&] { Add(three); },  // 128, 256, 384
       store(128, one),
       {{{128}}, {{0, 256, 384}}},
       {0, 128, 256, 384}},
      {"delete a middle card",
       [&] {
         for (int i = 0; i < 3; ++i) Add(one);
       },
       store(256, {}),
       {{{128}}, {{384}}, {{0, 256}}},
       {0, 128, 256, 384}},
      {"delete the first card while the free chain is empty",
       [&] {
         for (int i = 0; i < 2; ++i) Add(one);
       },
       store(128, {}),
       {{{0}}, {{256}}, {{128}}},
       {0, 128, 256}},
  };
  using Event = RecordingFileSystem::Event;
  const std::string journal = JournalFileName(path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Create());
    c.setup();
    const std::string before = Bytes();
    RecordingFileSystem recorder;
    recorder.SkipRealBarriers();
    {
      TQXBase base;
      ASSERT_TRUE(Open(base));
      const std::size_t opened = recorder.Events().size();
      EXPECT_TRUE(c.operation(base));
      const std::vector<Event> operation(
          recorder.Events().begin() + static_cast<std::ptrdiff_t>(opened), recorder.Events().end());
      EXPECT_EQ(WriteOrderProblems(operation, path, c.groups), "")
          << DescribeWrites(recorder.Events(), path);
      ASSERT_TRUE(base.BaseClose());
    }
    const std::vector<Event>& events = recorder.Events();
    const auto at = [&](auto predicate) {
      return std::find_if(events.begin(), events.end(), predicate) - events.begin();
    };
    const auto firstChange = at([&](const Event& e) {
      return e.kind == Event::kWrite && e.path == path && e.offset >= kHeaderSize;
    });
    const auto journalSynced = at([&](const Event& e) {
      return e.kind == Event::kSync && e.path == journal;
    });
    const auto nameSynced = at([&](const Event& e) { return e.kind == Event::kSyncFolder; });
    const auto removed = at([&](const Event& e) {
      return e.kind == Event::kRemove && e.path == journal;
    });
    const auto lastSync = std::find_if(events.rbegin(), events.rend(), [&](const Event& e) {
      return e.kind == Event::kSync && e.path == path;
    });
    ASSERT_LT(firstChange, static_cast<std::ptrdiff_t>(events.size()));
    EXPECT_LT(journalSynced, firstChange) << DescribeWrites(events, path);
    EXPECT_LT(nameSynced, firstChange) << DescribeWrites(events, path);
    ASSERT_NE(lastSync, events.rend());
    EXPECT_GT(removed, events.rend() - lastSync - 1) << DescribeWrites(events, path);
    EXPECT_LT(removed, static_cast<std::ptrdiff_t>(events.size()));
    EXPECT_FALSE(RealFileSystem().Exists(journal));

    // What the journal held: the old bytes of the blocks overwritten, and the old size.
    std::string journalBytes;
    for (const Event& e : events) {
      if (e.kind == Event::kWrite && e.path == journal) journalBytes += e.bytes;
    }
    const JournalContents contents = ParseJournal(journalBytes);
    EXPECT_TRUE(contents.valid);
    EXPECT_EQ(contents.fileSize, static_cast<std::int64_t>(before.size()));
    std::vector<std::int32_t> journaled;
    for (const JournalEntry& entry : contents.entries) {
      journaled.push_back(static_cast<std::int32_t>(entry.offset) - kHeaderSize);
      EXPECT_EQ(entry.bytes, before.substr(static_cast<std::size_t>(entry.offset), 128));
    }
    std::sort(journaled.begin(), journaled.end());
    EXPECT_EQ(journaled, c.overwritten);

    // The stamp reaches the disk before the close ends.
    const auto stamp = std::find_if(events.rbegin(), events.rend(), [&](const Event& e) {
      return e.kind == Event::kWrite && e.path == path && e.offset == kStampOffset;
    });
    ASSERT_NE(stamp, events.rend());
    EXPECT_LT(lastSync, stamp) << DescribeWrites(events, path);
    ExpectSound();
  }
}

}  // namespace
}  // namespace qx
