// The database file: its header, opening and holding it, the block size, the stamp, moving
// through records and blocks, and the searches in the stored stream.

#include "storage/QXBase.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/Cp1251.h"
#include "support/DatabaseFixture.h"

namespace qx {
namespace {

const std::string kCaption = "QXBase - Сообщение"_cp;
const std::vector<std::string> kRetryButtons = {"Повтор"_cp, "Отмена"_cp};
// 2007-11-12 14:05:09.250, the fixture's clock at the start.
const std::string kStartStamp("\x7D\x7B\x63\x85\x24\xFA", 6);

class QXBaseTest : public DatabaseTest {};

TEST_F(QXBaseTest, NewFileIsHeaderAndEmptyBlockZero) {
  ASSERT_TRUE(Create());
  const std::string expected = std::string(kSignatureField) + std::string("\x80\0\0\0\0\0\0\0", 8) +
                               kStartStamp + std::string(2, '\0') +
                               std::string(kDefaultRecordSize, '\0');
  EXPECT_EQ(Bytes(), expected);
  EXPECT_EQ(Bytes().size(), 176u);
  EXPECT_EQ(HeaderBytes(128, StampBytes(kStart), 0), expected.substr(0, 48));  // helper check
  EXPECT_TRUE(messages.requests().empty());
}

TEST_F(QXBaseTest, OpenTakesTheHeaderAndHoldsTheFileUntilClose) {
  ASSERT_TRUE(Create());
  const std::string before = Bytes();
  TQXBase base;
  ASSERT_TRUE(Open(base));
  EXPECT_EQ(base.Opened(), 255);
  EXPECT_EQ(base.DataSize(), 128);
  EXPECT_EQ(base.RecordSize(), 128);
  EXPECT_EQ(base.SliceSize(), 112);
  EXPECT_EQ(base.Signature(), kSignatureField);
  EXPECT_EQ(base.Stamp().ToBytes(), kStartStamp);
  EXPECT_EQ(Raw().Hold(), 255);
  ASSERT_TRUE(base.BaseClose());
  EXPECT_EQ(base.Opened(), 0);
  EXPECT_FALSE(base.IsOpen());
  EXPECT_EQ(Bytes(), before);  // hold byte back to 0, stamp as it was: no change was made
}

// A hold byte other than 0 is another program at work: the open waits, with a timer taken from
// the byte (255 stands for a program that holds the file: 2 seconds).
struct HeldCase {
  std::uint8_t hold;
  int seconds;
};
void PrintTo(const HeldCase& c, std::ostream* out) {
  *out << "hold byte " << int{c.hold};
}

class QXBaseHeldTest : public QXBaseTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(QXBaseHeldTest, OpenAsksWithTheIntervalOfTheHoldByteAndGivesUpOnCancel) {
  const HeldCase held = GetParam();
  WriteFileBytes(path, HeaderBytes(128, kStartStamp, held.hold) + std::string(128, '\0'));
  const std::string before = Bytes();
  const std::string n = std::to_string(held.seconds);
  messages.Expect(kAnswerAbort)
      .Kind(MessageKind::RetryAbortTimed)
      .Caption(kCaption)
      .Text("\rБаза Данных\r"_cp + path + "\rуже открыта и используется для работы!\r"_cp +
            "\rЧерез "_cp + n + " сек. будет осуществлена"_cp +
            "\rновая попытка открытия Базы Данных.\r"_cp)
      .Buttons(kRetryButtons)
      .Interval(held.seconds * 1000)
      .AutomaticResult(kAnswerRetry);
  TQXBase base;
  EXPECT_FALSE(Open(base));
  EXPECT_EQ(base.Opened(), 0);
  EXPECT_FALSE(base.IsOpen());
  EXPECT_EQ(Bytes(), before);
}

TEST_P(QXBaseHeldTest, OpenRetriesUntilTheHoldByteIsFree) {
  const HeldCase held = GetParam();
  WriteFileBytes(path, HeaderBytes(128, kStartStamp, held.hold) + std::string(128, '\0'));
  // The timer fires twice; the holder lets go meanwhile (after the second question).
  messages.Expect(ScriptedMessages::kAutomatic).Interval(held.seconds * 1000);
  messages.Expect(ScriptedMessages::kAutomatic).Interval(held.seconds * 1000);
  struct FreeOnSecondAsk : MessageHandler {
    ScriptedMessages& script;
    std::string path;
    FreeOnSecondAsk(ScriptedMessages& s, std::string p) : script(s), path(std::move(p)) {}
    int Ask(const MessageRequest& request) override {
      const int answer = script.Ask(request);
      if (script.requests().size() == 2) {
        std::string bytes = FileBytes(path);
        bytes[kHoldByteOffset] = 0;
        WriteFileBytes(path, bytes);
      }
      return answer;
    }
    void ShowInfo(const std::string&, const std::string&,
                  const std::vector<std::string>&) override {}
  } freeing(messages, path);
  ScopedMessageHandler useIt(freeing);
  TQXBase base;
  EXPECT_TRUE(Open(base));
  EXPECT_EQ(Raw().Hold(), 255);
  EXPECT_TRUE(base.BaseClose());
  EXPECT_EQ(Raw().Hold(), 0);
}

INSTANTIATE_TEST_SUITE_P(HoldBytes, QXBaseHeldTest,
                         ::testing::Values(HeldCase{5, 5}, HeldCase{255, 2}, HeldCase{1, 1},
                                           HeldCase{254, 254}),
                         [](const auto& info) { return "Hold" + std::to_string(info.param.hold); });

TEST_F(QXBaseTest, HoldCheckAndHoldFree) {
  struct Case {
    std::uint8_t hold;
    bool held;
  };
  for (const Case c : {Case{0, false}, Case{3, true}, Case{255, true}}) {
    SCOPED_TRACE(static_cast<int>(c.hold));
    const std::string file = HeaderBytes(128, kStartStamp, c.hold) + std::string(128, '\0');
    WriteFileBytes(path, file);
    TQXBase base;
    base.SetFileName(path);
    EXPECT_EQ(base.BaseHoldCheck(), c.held);
    EXPECT_FALSE(base.IsOpen());
    EXPECT_EQ(Bytes(), file);

    // Freeing writes 0 to the hold byte and the stamp back as it was; a free file is untouched.
    EXPECT_TRUE(base.BaseHoldFree());
    EXPECT_FALSE(base.IsOpen());
    EXPECT_EQ(base.Opened(), 0);
    std::string freed = file;
    freed[kHoldByteOffset] = 0;
    EXPECT_EQ(Bytes(), freed);
    EXPECT_FALSE(base.BaseHoldCheck());
  }
  EXPECT_TRUE(messages.requests().empty());
}

TEST_F(QXBaseTest, StampReadAndCheckHeaderLeaveTheFileClosedAndUnchanged) {
  ASSERT_TRUE(Create());
  const std::string before = Bytes();
  TQXBase base;
  base.SetFileName(path);
  EXPECT_TRUE(base.BaseCheckHeader());
  EXPECT_TRUE(base.BaseStampRead());
  EXPECT_EQ(base.Stamp().ToBytes(), kStartStamp);
  EXPECT_FALSE(base.IsOpen());
  EXPECT_EQ(Bytes(), before);
}

// A file's block size is clamped to 32..256 when it is read; cards are then cut to it.
struct SizeCase {
  std::int32_t inHeader;
  std::int32_t used;
};
void PrintTo(const SizeCase& c, std::ostream* out) {
  *out << "block size " << c.inHeader;
}

class QXBaseRecordSizeTest : public QXBaseTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(QXBaseRecordSizeTest, BlockSizeReadIsClamped) {
  const SizeCase size = GetParam();
  WriteFileBytes(path, HeaderBytes(size.inHeader, kStartStamp, 0) + std::string(size.used, '\0'));
  // A card three blocks long at the clamped size.
  const Card card = CardWithStream(2 * (size.used - 16) + 1, 'q');
  {
    TQXBase base;
    ASSERT_TRUE(Open(base));
    EXPECT_EQ(base.RecordSize(), size.used);
    EXPECT_EQ(base.SliceSize(), size.used - 16);
    EXPECT_EQ(base.DataSize(), size.used);
    ASSERT_TRUE(AddTo(base, card));
    EXPECT_EQ(base.Position(), size.used);
    EXPECT_EQ(base.DataSize(), 4 * size.used);
    ASSERT_TRUE(base.BaseClose());
  }
  EXPECT_EQ(Bytes().size(), 48u + 4 * size.used);
  const RawBase raw = Raw();
  ASSERT_EQ(raw.RecordSize(), size.used);
  EXPECT_EQ(raw.Chain(size.used),
            (std::vector<std::int32_t>{size.used, 2 * size.used, 3 * size.used}));
  EXPECT_EQ(raw.Problems(RawBase::kFull), "");
  EXPECT_EQ(ReadCards(), std::vector<Card>{card});
}

INSTANTIATE_TEST_SUITE_P(Sizes, QXBaseRecordSizeTest,
                         ::testing::Values(SizeCase{16, 32}, SizeCase{1000, 256}, SizeCase{0, 32},
                                           SizeCase{32, 32}, SizeCase{256, 256},
                                           SizeCase{128, 128}),
                         [](const auto& info) {
                           return "Header" + std::to_string(info.param.inHeader);
                         });

TEST_F(QXBaseTest, CreateWritesTheBlockSizeSet) {
  ASSERT_TRUE(Create(64));
  EXPECT_EQ(Bytes().size(), 48u + 64);
  EXPECT_EQ(Raw().RecordSize(), 64);
  EXPECT_EQ(Add({{"К"_cp, "1"}}), 64);
}

// Creating a database over a file that another program holds waits for it in the question of
// an open, and leaves the holder's file alone; once it is free, the new file replaces it.
TEST_F(QXBaseTest, CreateWaitsForAHolderInTheOpenQuestion) {
  ASSERT_TRUE(Create());
  ASSERT_NE(Add({{"К"_cp, "1"}}), 0);
  const std::string held = Bytes();
  TQXBase holder;
  ASSERT_TRUE(Open(holder));
  const std::string openQuestion = "\rОшибка открытия Базы Данных!\r"_cp + path +
                                   "\r\rЧерез 2 сек. будет осуществлена"_cp +
                                   "\rновая попытка открытия Базы Данных.\r"_cp;
  messages.Expect(kAnswerRetry).Kind(MessageKind::RetryAbortTimed).Text(openQuestion);
  messages.Expect(kAnswerAbort).Kind(MessageKind::RetryAbortTimed).Text(openQuestion);
  TQXBase creator;
  creator.SetFileName(path);
  EXPECT_FALSE(creator.BaseCreate());
  ASSERT_TRUE(holder.BaseClose());
  EXPECT_EQ(Bytes(), held);

  EXPECT_TRUE(creator.BaseCreate());
  EXPECT_EQ(Bytes().size(), 176u);
}

// --- The stamp ---

TEST_F(QXBaseTest, StampIsTheTimeOfTheLastChange) {
  ASSERT_TRUE(Create());
  const LocalDateTime later{2008, 1, 2, 3, 4, 5, 6};
  SetClock(later);
  ASSERT_NE(Add({{"К"_cp, "1"}}), 0);
  EXPECT_EQ(Raw().Stamp(), std::string("\x7D\x81\x10\xC4\x14\x06", 6));
  EXPECT_EQ(Raw().Stamp(), StampBytes(later));

  // Opening, reading and closing without a change leaves the stamp as it was.
  SetClock({2009, 5, 6, 7, 8, 9, 10});
  ASSERT_EQ(ReadCards().size(), 1u);
  EXPECT_EQ(Raw().Stamp(), StampBytes(later));
}

// Every change must give a later stamp than the one read at open, or another program would miss
// it; when the clock is not later, the stamp read plus one millisecond is written.
TEST_F(QXBaseTest, ChangeGivesALaterStampEvenWhenTheClockIsNotLater) {
  struct Case {
    const char* name;
    LocalDateTime clock;
    std::string expected;
  };
  const Case cases[] = {
      {"clock later", {2007, 11, 12, 14, 5, 9, 251}, StampBytes({2007, 11, 12, 14, 5, 9, 251})},
      {"clock equal", kStart, std::string("\x7D\x7B\x63\x85\x24\xFB", 6)},
      {"clock earlier", {2001, 1, 1, 0, 0, 0, 0}, StampBytes({2007, 11, 12, 14, 5, 9, 251})},
      {"clock earlier by 1 ms",
       {2007, 11, 12, 14, 5, 9, 249},
       StampBytes({2007, 11, 12, 14, 5, 9, 251})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetClock(kStart);
    ASSERT_TRUE(Create());
    SetClock(c.clock);
    const std::int32_t card = Add({{"К"_cp, "1"}});
    ASSERT_NE(card, 0);
    EXPECT_EQ(Raw().Stamp(), c.expected);
    // A store and a delete change the stamp in the same way.
    const std::string afterAdd = Raw().Stamp();
    ASSERT_TRUE(Store(card, {{"К"_cp, "2"}}));
    EXPECT_GT(Raw().Stamp(), afterAdd);  // big-endian words compare as bytes
    const std::string afterStore = Raw().Stamp();
    ASSERT_TRUE(Delete(card));
    EXPECT_GT(Raw().Stamp(), afterStore);
  }
}

// --- Navigation ---

class QXBaseNavigationTest : public QXBaseTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Create());
    first = Add({{"К"_cp, "1"}});
    second = Add(CardWithStream(300, 'b'));  // three blocks
    third = Add({{"К"_cp, "3"}});
    ASSERT_EQ(first, 128);
    ASSERT_EQ(second, 256);
    ASSERT_EQ(third, 640);
    ASSERT_TRUE(Open(base));
  }
  void TearDown() override { EXPECT_TRUE(base.BaseClose()); }

  TQXBase base;
  std::int32_t first = 0, second = 0, third = 0;
};

TEST_F(QXBaseNavigationTest, GoRecordCountsFromBlockZero) {
  const std::vector<std::int32_t> positions = {0, first, second, third};
  for (int n = 0; n <= 3; ++n) {
    EXPECT_TRUE(base.GoRecord(n)) << n;
    EXPECT_EQ(base.Position(), positions[n]) << n;
  }
  EXPECT_FALSE(base.GoRecord(4));
  EXPECT_FALSE(base.GoRecord(10));
  EXPECT_TRUE(base.Error().Ok());
}

TEST_F(QXBaseNavigationTest, RecordMovesStopAtTheEndsWithoutMoving) {
  ASSERT_TRUE(base.GoLastRecord());
  EXPECT_EQ(base.Position(), third);
  EXPECT_FALSE(base.GoNextRecord());
  EXPECT_EQ(base.Position(), third);
  ASSERT_TRUE(base.GoPrevRecord());
  EXPECT_EQ(base.Position(), second);
  ASSERT_TRUE(base.GoPrevRecord());
  EXPECT_EQ(base.Position(), first);
  EXPECT_FALSE(base.GoPrevRecord());  // the first record's PrevRecord is 0
  EXPECT_EQ(base.Position(), first);
  ASSERT_TRUE(base.GoFirstRecord());
  EXPECT_EQ(base.Position(), first);
  ASSERT_TRUE(base.GoSystemBlock());
  EXPECT_EQ(base.Position(), 0);
  EXPECT_TRUE(base.Error().Ok());
}

TEST_F(QXBaseNavigationTest, BlockMovesFollowTheChain) {
  ASSERT_TRUE(base.GoRecord(2));
  EXPECT_FALSE(base.GoPrevBlock());
  EXPECT_EQ(base.Position(), second);
  ASSERT_TRUE(base.GoNextBlock());
  EXPECT_EQ(base.Position(), 384);
  ASSERT_TRUE(base.GoNextBlock());
  EXPECT_EQ(base.Position(), 512);
  EXPECT_FALSE(base.GoNextBlock());
  EXPECT_EQ(base.Position(), 512);
  ASSERT_TRUE(base.GoChainStart());
  EXPECT_EQ(base.Position(), second);
  ASSERT_TRUE(base.GoChainStart());  // already there
  EXPECT_EQ(base.Position(), second);
}

TEST_F(QXBaseNavigationTest, LoadCardNeedsACardAndKeepsThePosition) {
  ASSERT_TRUE(base.GoRecord(0));
  EXPECT_FALSE(base.LoadCard());
  EXPECT_FALSE(base.BeginEdit());
  EXPECT_EQ(base.Position(), 0);
  EXPECT_TRUE(base.Error().Ok());

  // From a middle block the whole card is loaded, and the position stays on that block.
  ASSERT_TRUE(base.MoveToBlock(384));
  ASSERT_TRUE(base.LoadCard());
  EXPECT_EQ(CardOf(base), CardWithStream(300, 'b'));
  EXPECT_EQ(base.Position(), 384);
  EXPECT_EQ(base.Chain().size(), 3u);
}

TEST_F(QXBaseNavigationTest, SavedPositions) {
  ASSERT_TRUE(base.GoRecord(1));
  base.PushPosition();
  ASSERT_TRUE(base.GoRecord(2));
  base.PushPosition();
  ASSERT_TRUE(base.GoRecord(3));
  base.PeekPosition();
  EXPECT_EQ(base.Position(), second);
  ASSERT_TRUE(base.GoNextRecord());  // Current came back with the position
  EXPECT_EQ(base.Position(), third);
  base.PopPosition();
  EXPECT_EQ(base.Position(), second);
  base.DropPosition();  // the first push is gone without moving
  EXPECT_EQ(base.Position(), second);
  base.PopPosition();  // empty stack: nothing
  EXPECT_EQ(base.Position(), second);
  base.PushPosition();
  base.ClearPositions();
  ASSERT_TRUE(base.GoRecord(3));
  base.PopPosition();
  EXPECT_EQ(base.Position(), third);
}

// --- Searches in the stored stream ---

class QXBaseSearchTest : public QXBaseTest {
 protected:
  const std::string name = "ИМЯ"_cp;
  const std::string x = "Х"_cp;
  const std::string belka = "Белка"_cp;
  const std::string strelka = "Стрелка"_cp;

  void SetUp() override {
    ASSERT_TRUE(Create());
    // The first record is a system record: the field dictionary.
    system = Add({{"К"_cp, "Код"_cp}, {name, "Кличка"_cp}});
    const std::vector<Card> cards = {
        {{"К"_cp, "1"}, {name, belka}},                   // match
        {{"К"_cp, "2"}, {name, "белка"_cp}},              // case differs
        {{"К"_cp, "3"}, {name, belka + " "}},             // one byte more
        {{"К"_cp, "4"}, {name, belka}, {name, strelka}},  // two values in one group
        {{"К"_cp, "5"}, {x, "ч"_cp}, {name, strelka}, {"Ж"_cp, "ж"_cp}, {name, belka}},
        {{"К"_cp, "6"}, {name, "Белк"_cp}},  // a prefix
        // The code ИМЯ straddles the first slice boundary (stream bytes 110 to 112).
        {{"К"_cp, std::string(106, 'z')}, {name, belka}},  // match
        {{"К"_cp, "8"}, {name, belka}},                    // match
    };
    for (const Card& card : cards) positions.push_back(Add(card));
    ASSERT_TRUE(Open(base));
  }
  void TearDown() override { EXPECT_TRUE(base.BaseClose()); }

  TQXBase base;
  std::int32_t system = 0;
  std::vector<std::int32_t> positions;
};

TEST_F(QXBaseSearchTest, FindRecordByFieldMatchesOneExactValueInTheFirstGroup) {
  ASSERT_TRUE(base.GoRecord(1));  // on the last system record: every card is searched
  std::vector<std::int32_t> found;
  while (base.FindRecordByField(name, belka)) found.push_back(base.Position());
  EXPECT_EQ(found, (std::vector<std::int32_t>{positions[0], positions[6], positions[7]}));
  EXPECT_TRUE(base.Error().Ok());

  // The search starts after the current record: from block 0 the system record is a candidate,
  // from the system record it is not.
  ASSERT_TRUE(base.GoSystemBlock());
  ASSERT_TRUE(base.FindRecordByField(name, "Кличка"_cp));
  EXPECT_EQ(base.Position(), system);
  EXPECT_FALSE(base.FindRecordByField(name, "Кличка"_cp));
  ASSERT_TRUE(base.GoRecord(1));
  EXPECT_FALSE(base.FindRecordByField("НЕТ"_cp, belka));
}

TEST_F(QXBaseSearchTest, FindFieldInRecordJoinsTheValuesOfTheFirstGroup) {
  struct Case {
    std::size_t card;
    std::string code;
    bool found;
    std::string values;
  };
  const Case cases[] = {
      {0, name, true, belka},
      {3, name, true, belka + std::string(1, '\0') + strelka},
      {4, name, true, strelka},  // the later group is not looked at
      {4, "Ж"_cp, true, "ж"_cp},
      {6, name, true, belka},
      {6, "К"_cp, true, std::string(106, 'z')},
      {1, x, false, ""},
      {1, "ИМ"_cp, false, ""},  // a code is matched whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    ASSERT_TRUE(base.MoveToBlock(positions[c.card]));
    std::string values;
    EXPECT_EQ(base.FindFieldInRecord(c.code, values), c.found);
    if (c.found) {
      EXPECT_EQ(values, c.values);
    }
    EXPECT_EQ(base.Position(), positions[c.card]);
  }
}

TEST_F(QXBaseSearchTest, FindFirstOfCodesTakesTheFirstListedGroupOfTheCard) {
  struct Case {
    std::size_t card;
    std::string codes;
    bool found;
    std::string code;
    std::string values;
  };
  const std::string nul(1, '\0');
  const Case cases[] = {
      {4, name + nul + x + nul, true, x, "ч"_cp},
      {4, name + nul + "Ж"_cp, true, name, strelka},  // no final 0 byte
      {3, "Ж"_cp + nul + name + nul, true, name, belka + nul + strelka},
      {0, x + nul + "Ж"_cp + nul, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    ASSERT_TRUE(base.MoveToBlock(positions[c.card]));
    std::string code;
    std::string values;
    EXPECT_EQ(base.FindFirstOfCodes(c.codes, code, values), c.found);
    if (c.found) {
      EXPECT_EQ(code, c.code);
      EXPECT_EQ(values, c.values);
    }
    EXPECT_EQ(base.Position(), positions[c.card]);
  }
}

TEST_F(QXBaseSearchTest, LoadCardFieldsKeepsTheFirstGroupOfEachListedCode) {
  const std::string nul(1, '\0');
  ASSERT_TRUE(base.MoveToBlock(positions[4]));
  ASSERT_TRUE(base.LoadCardFields(name + nul + "К"_cp + nul));
  EXPECT_EQ(CardOf(base), (Card{{"К"_cp, "5"}, {name, strelka}}));
  EXPECT_EQ(base.Position(), positions[4]);

  ASSERT_TRUE(base.MoveToBlock(positions[3]));
  ASSERT_TRUE(base.LoadCardFields(name));
  EXPECT_EQ(CardOf(base), (Card{{name, belka}, {name, strelka}}));

  ASSERT_TRUE(base.MoveToBlock(positions[6]));
  ASSERT_TRUE(base.LoadCardFields(name + nul));
  EXPECT_EQ(CardOf(base), (Card{{name, belka}}));

  ASSERT_TRUE(base.MoveToBlock(positions[0]));
  ASSERT_TRUE(base.LoadCardFields(x + nul));
  EXPECT_TRUE(CardOf(base).empty());
}

}  // namespace
}  // namespace qx
