// A database file under failing I/O and with corrupt contents. Every I/O call of a card
// operation is made to fail in turn with the user giving up: the file must stay sound, and every
// card must read back as it was or as it was to become. Corrupt files must never hang or crash a
// reader, and a file that is not a database is never written.

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>

#include "platform/Cp1251.h"
#include "storage/QXBase.h"
#include "support/DatabaseFixture.h"
#include "support/FaultyFileSystem.h"

namespace qx {
namespace {

const std::string kCaption = "QXBase - Сообщение"_cp;
const std::vector<std::string> kRetryButtons = {"Повтор"_cp, "Отмена"_cp};

const Card kOne = {{"К"_cp, "1"}};
const Card kOther = {{"К"_cp, "2"}, {"ФМ"_cp, "Петров"_cp}};
// Cards of two and three blocks, each value different, so that a mix of old and new slices
// shows as neither.
const Card kTwoBlocks = CardWithStream(200, 'd');
Card ThreeBlocks(char fill) {
  Card card = {{"К"_cp, std::string(1, fill)}};
  for (char n = '1'; n <= '8'; ++n) {
    card.emplace_back("Н"_cp + std::string(1, n), std::string(25, fill));
  }
  return card;
}

const char* StepName(IoStep step) {
  switch (step) {
    case IoStep::Read:
      return "read";
    case IoStep::Write:
      return "write";
    case IoStep::Seek:
      return "seek";
    case IoStep::Sync:
      return "sync";
    default:
      return "other";
  }
}

// One card operation to break, on a file built by `setup`.
struct Scenario {
  std::string name;
  std::function<void()> setup;
  std::function<bool(TQXBase&)> operation;
  // The operation rewrites the data of several blocks of one card. Giving up between two of
  // those writes leaves the card with some new and some old slices: the write order keeps the
  // lists sound but cannot make a multi-block rewrite all-or-nothing. For these, a card that is
  // neither old nor new is reported (not failed), and the other cards must be unchanged.
  bool multiBlockRewrite = false;
};

class QXBaseFaultTest : public DatabaseTest {
 protected:
  std::vector<Scenario> Scenarios() {
    const auto add = [](const Card& card) { return [card](TQXBase& b) { return AddTo(b, card); }; };
    const auto store = [](std::int32_t at, const Card& card) {
      return [at, card](TQXBase& b) { return StoreAt(b, at, card); };
    };
    // 128: one block; 256, 384, 512: three blocks; 640: one block.
    const auto threeCards = [this] {
      Add(kOne);
      Add(ThreeBlocks('a'));
      Add(kOther);
    };
    return {
        {"add, appending a block",
         [this] {
           Add(kOne);
           Add(kTwoBlocks);
         },
         add(kOther)},
        {"add three blocks: two from the free chain, one appended",
         [this] {
           Add(kOne);
           Store(Add(ThreeBlocks('a')), kOther);  // free chain: 384, 512
         },
         add(ThreeBlocks('n'))},
        {"add into a file without cards, taking its last free block", [this] { Delete(Add(kOne)); },
         add(kOther)},
        {"change a one-block card in place", threeCards, store(640, kOne)},
        {"grow from one block to three: one free block, one appended",
         [this] {
           Add(kOne);
           Store(Add(kTwoBlocks), kOther);  // free chain: 384
           Add(kOther);
         },
         store(128, ThreeBlocks('n'))},
        {"shrink from three blocks to one", threeCards, store(256, kOne)},
        // Block 0 is both the record before the card and the head of the free chain.
        {"shrink the first card from three blocks to one", [this] { Add(ThreeBlocks('a')); },
         store(128, kOne)},
        {"rewrite three blocks in place", threeCards, store(256, ThreeBlocks('n')), true},
        {"delete a middle card", threeCards, store(256, {})},
        {"delete the last card", threeCards, store(640, {})},
        {"delete the first card while the free chain is empty",
         [this] {
           Add(kTwoBlocks);
           Add(kOne);
         },
         store(128, {})},
    };
  }

  // Checks the file after a broken operation: it opens, its lists are sound, and each card
  // reads back old or new. Answers a description of a mixed card, or "".
  std::string CheckAfter(const Scenario& scenario, const std::vector<Card>& before,
                         const std::vector<Card>& after) {
    const std::string problems = Raw().Problems(RawBase::kForward);
    EXPECT_EQ(problems, "");
    const std::vector<Card> cards = ReadCards();
    if (cards == before || cards == after) return "";
    if (scenario.multiBlockRewrite && cards.size() == before.size()) {
      std::size_t changed = 0;
      for (std::size_t i = 0; i < cards.size(); ++i) changed += cards[i] != before[i];
      EXPECT_LE(changed, 1u) << Describe(cards);
      return Describe(cards);
    }
    ADD_FAILURE() << "the cards are neither as before nor as after\n  before " << Describe(before)
                  << "\n  after  " << Describe(after) << "\n  got    " << Describe(cards);
    return "";
  }
};

TEST_F(QXBaseFaultTest, GivingUpAtAnyIoCallLeavesTheFileSound) {
  std::vector<std::string> mixed;
  for (const Scenario& scenario : Scenarios()) {
    SCOPED_TRACE(scenario.name);
    ASSERT_TRUE(Create());
    scenario.setup();
    const std::vector<Card> before = ReadCards();
    const std::string start = Bytes();

    // The operation without faults: its calls per step, and the cards it leaves.
    std::map<IoStep, int> calls;
    {
      FaultyFileSystem fs;
      TQXBase base;
      ASSERT_TRUE(Open(base));
      fs.Reset();
      ASSERT_TRUE(scenario.operation(base));
      for (const IoStep step : {IoStep::Read, IoStep::Seek, IoStep::Write, IoStep::Sync}) {
        calls[step] = fs.Calls(step);
      }
      ASSERT_TRUE(base.BaseClose());
    }
    ASSERT_GT(calls[IoStep::Write], 0);
    const std::vector<Card> after = ReadCards();
    ASSERT_NE(after, before);
    EXPECT_EQ(Raw().Problems(RawBase::kFull), "");

    for (const auto& [step, count] : calls) {
      for (int k = 1; k <= count; ++k) {
        SCOPED_TRACE(std::string(StepName(step)) + " #" + std::to_string(k));
        WriteFileBytes(path, start);
        {
          ScriptedMessages giveUp;
          ScopedMessageHandler useIt(giveUp);
          giveUp.AnswerAll(MessageKind::RetryAbort, kAnswerAbort);
          FaultyFileSystem fs;
          TQXBase base;
          ASSERT_TRUE(Open(base));
          fs.Reset();
          fs.FailAt(step, k, FaultMode::FromThenOn);
          EXPECT_FALSE(scenario.operation(base));
          ASSERT_FALSE(giveUp.requests().empty());
          for (const MessageRequest& request : giveUp.requests()) {
            EXPECT_EQ(request.caption, kCaption);
            EXPECT_EQ(request.buttons, kRetryButtons);
            EXPECT_NE(request.text.find(path), std::string::npos) << DescribeRequest(request);
          }
          fs.Reset();  // the disk works again: the user closes the file
          EXPECT_TRUE(base.BaseClose());
        }
        const std::string mix = CheckAfter(scenario, before, after);
        if (!mix.empty()) {
          mixed.push_back(scenario.name + ", " + StepName(step) + " #" + std::to_string(k) + ": " +
                          mix);
        }
      }
    }
  }
  for (const std::string& line : mixed) std::cout << "[ mixed    ] " << line << "\n";
}

TEST_F(QXBaseFaultTest, RetryingAFailedIoCallCompletesTheOperation) {
  for (const Scenario& scenario : Scenarios()) {
    SCOPED_TRACE(scenario.name);
    ASSERT_TRUE(Create());
    scenario.setup();
    const std::string start = Bytes();
    std::map<IoStep, int> calls;
    {
      FaultyFileSystem fs;
      TQXBase base;
      ASSERT_TRUE(Open(base));
      fs.Reset();
      ASSERT_TRUE(scenario.operation(base));
      for (const IoStep step : {IoStep::Read, IoStep::Seek, IoStep::Write, IoStep::Sync}) {
        calls[step] = fs.Calls(step);
      }
      ASSERT_TRUE(base.BaseClose());
    }
    const std::string done = Bytes();
    const std::vector<Card> after = ReadCards();

    for (const auto& [step, count] : calls) {
      for (int k = 1; k <= count; ++k) {
        SCOPED_TRACE(std::string(StepName(step)) + " #" + std::to_string(k));
        WriteFileBytes(path, start);
        {
          ScriptedMessages retry;
          ScopedMessageHandler useIt(retry);
          retry.Expect(kAnswerRetry).Kind(MessageKind::RetryAbort).Caption(kCaption);
          FaultyFileSystem fs;
          TQXBase base;
          ASSERT_TRUE(Open(base));
          fs.Reset();
          fs.FailAt(step, k, FaultMode::Once);
          EXPECT_TRUE(scenario.operation(base));
          EXPECT_TRUE(base.BaseClose());
        }
        EXPECT_EQ(ReadCards(), after);
        EXPECT_EQ(Raw().Problems(RawBase::kFull), "");
        EXPECT_EQ(Bytes(), done);
      }
    }
  }
}

// --- Files that are not databases ---

std::string RandomBytes(std::size_t size) {
  std::mt19937 random(12345);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

std::string TextFile() {
  std::string text;
  while (text.size() < 300) text += "Клетка 12; кролик Белка\r\n"_cp;
  return text;
}

TEST_F(QXBaseFaultTest, FileThatIsNotADatabaseIsRefusedAndNeverWritten) {
  struct Content {
    const char* name;
    std::string bytes;
  };
  const Content contents[] = {
      {"random bytes", RandomBytes(500)},
      {"a text file", TextFile()},
      {"another signature", std::string("QXBase  20000101") + std::string(160, ' ')},
      {"the signature cut short", std::string("QXBase  1999022") + std::string(161, '\0')},
  };
  struct Operation {
    const char* name;
    std::function<bool(TQXBase&)> run;
    bool notice;  // the one-button notice is shown
  };
  const Operation operations[] = {
      {"BaseOpen", [](TQXBase& b) { return b.BaseOpen(); }, true},
      {"BaseStampRead", [](TQXBase& b) { return b.BaseStampRead(); }, true},
      {"BaseHoldCheck", [](TQXBase& b) { return b.BaseHoldCheck(); }, true},
      {"BaseHoldFree", [](TQXBase& b) { return b.BaseHoldFree(); }, true},
      {"BaseCheckHeader", [](TQXBase& b) { return b.BaseCheckHeader(); }, false},
  };
  for (const Content& content : contents) {
    for (const Operation& operation : operations) {
      SCOPED_TRACE(std::string(content.name) + ", " + operation.name);
      WriteFileBytes(path, content.bytes);
      if (operation.notice) {
        messages.Expect(kAnswerCancel)
            .Kind(MessageKind::Cancel)
            .Caption(kCaption)
            .Text("\rФайл: "_cp + path + "\rне является Базой Данных формата QXBase!\r"_cp)
            .Buttons({"Отмена"_cp});
      }
      const std::size_t asked = messages.requests().size();
      TQXBase base;
      base.SetFileName(path);
      EXPECT_FALSE(operation.run(base));
      EXPECT_EQ(messages.requests().size() - asked, operation.notice ? 1u : 0u);
      EXPECT_FALSE(base.IsOpen());
      EXPECT_EQ(base.Opened(), 0);
      EXPECT_EQ(Bytes(), content.bytes);
    }
  }
}

// A file cut inside its 48-byte header cannot be a usable database, whether or not the
// signature survived: it is refused once, never retried (a retry cannot make it whole) and
// never written.
TEST_F(QXBaseFaultTest, FileShorterThanTheHeader) {
  ASSERT_TRUE(Create());
  const std::string database = Bytes();
  for (const std::size_t size : {0, 10, 20, 40, 47}) {
    SCOPED_TRACE(size);
    const std::string bytes = database.substr(0, size);
    WriteFileBytes(path, bytes);
    messages.Expect(kAnswerCancel)
        .Kind(MessageKind::Cancel)
        .TextContains("не является Базой Данных формата QXBase!"_cp);
    TQXBase base;
    base.SetFileName(path);
    EXPECT_FALSE(base.BaseOpen());
    EXPECT_FALSE(base.IsOpen());
    EXPECT_EQ(Bytes(), bytes);
  }
}

// --- Corrupt block links ---

// How a card of the intact file must read back from a corrupt one.
enum class Reads { kWhole, kPrefix };
struct Expected {
  std::size_t card;  // index among the intact file's cards
  Reads reads;
};

struct Corruption {
  const char* name;
  std::function<void(std::string&)> corrupt;
  // The cards the forward walk must give, in order; none when any content is acceptable (only
  // termination is judged).
  std::optional<std::vector<Expected>> cards;
};

bool IsPrefix(const Card& part, const Card& whole) {
  return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

// Cards A at 128, B at 256, 384, 512 (several groups), C at 640, D at 768, 896.
TEST_F(QXBaseFaultTest, CorruptLinksNeverHangOrCrashAReader) {
  ASSERT_TRUE(Create());
  const std::vector<Card> cards = {{{"К"_cp, "A"}}, ThreeBlocks('b'), {{"К"_cp, "C"}}, kTwoBlocks};
  for (const Card& card : cards) ASSERT_NE(Add(card), 0);
  ASSERT_EQ(Raw().Records(), (std::vector<std::int32_t>{128, 256, 640, 768}));
  const std::string intact = Bytes();
  const auto link = [](std::int32_t at, Link which, std::int32_t value) {
    return [=](std::string& bytes) { SetLink(bytes, at, which, value); };
  };
  const auto cut = [](std::size_t size) { return [=](std::string& bytes) { bytes.resize(size); }; };
  using E = std::vector<Expected>;
  const E all = {{0, Reads::kWhole}, {1, Reads::kWhole}, {2, Reads::kWhole}, {3, Reads::kWhole}};
  const E bCut = {{0, Reads::kWhole}, {1, Reads::kPrefix}, {2, Reads::kWhole}, {3, Reads::kWhole}};
  const Corruption corruptions[] = {
      {"intact", [](std::string&) {}, all},
      {"cut inside the second block of B", cut(48 + 384 + 50),
       E{{0, Reads::kWhole}, {1, Reads::kPrefix}}},
      {"cut after the first block of B", cut(48 + 384), E{{0, Reads::kWhole}, {1, Reads::kPrefix}}},
      {"cut to the header", cut(48), E{}},
      {"cut inside block 0", cut(48 + 10), E{}},
      {"record list loops back to A", link(640, Link::NextRecord, 128),
       E{{0, Reads::kWhole}, {1, Reads::kWhole}, {2, Reads::kWhole}}},
      {"record list loops on A", link(128, Link::NextRecord, 128), E{{0, Reads::kWhole}}},
      {"record list runs outside the file", link(128, Link::NextRecord, 128 * 100000),
       E{{0, Reads::kWhole}}},
      {"record list runs before the file", link(128, Link::NextRecord, -128),
       E{{0, Reads::kWhole}}},
      {"record list off a block boundary", link(128, Link::NextRecord, 130), E{{0, Reads::kWhole}}},
      {"block 0 off a block boundary", link(0, Link::NextRecord, 64), E{}},
      {"block 0 outside the file", link(0, Link::NextRecord, 0x7FFFFF80), E{}},
      {"chain loops back to its start", link(384, Link::NextBlock, 256), bCut},
      {"chain loops on a block", link(384, Link::NextBlock, 384), bCut},
      {"chain runs outside the file", link(256, Link::NextBlock, 128 * 100000), bCut},
      {"chain off a block boundary", link(256, Link::NextBlock, 300), bCut},
      {"chain runs into another card", link(256, Link::NextBlock, 640), std::nullopt},
      {"back links loop", link(128, Link::PrevRecord, 768), all},
      {"first block's PrevBlock loops",
       [](std::string& bytes) {
         SetLink(bytes, 256, Link::PrevBlock, 512);  // 256 -> 512 -> 384 -> 256
       },
       std::nullopt},
      {"PrevBlock leaves the file", link(256, Link::PrevBlock, 128 * 100000), std::nullopt},
  };
  messages.AnswerAll(MessageKind::RetryAbort, kAnswerAbort);
  for (const Corruption& corruption : corruptions) {
    SCOPED_TRACE(corruption.name);
    std::string bytes = intact;
    corruption.corrupt(bytes);
    WriteFileBytes(path, bytes);
    TQXBase base;
    ASSERT_TRUE(Open(base));

    constexpr int kBound = 1000;
    const CardWalk walk = WalkCards(base, kBound);
    EXPECT_TRUE(walk.ended) << "the forward walk does not end";
    if (corruption.cards) {
      EXPECT_EQ(walk.cards.size(), corruption.cards->size()) << Describe(walk.cards);
      for (std::size_t i = 0; i < std::min(walk.cards.size(), corruption.cards->size()); ++i) {
        const Expected& expected = (*corruption.cards)[i];
        const Card& original = cards[expected.card];
        if (expected.reads == Reads::kWhole) {
          EXPECT_EQ(walk.cards[i], original) << i;
        } else {
          EXPECT_TRUE(IsPrefix(walk.cards[i], original)) << i << " " << Describe(walk.cards[i]);
        }
      }
    }

    // Backwards from the last record, and a search that finds nothing.
    int steps = 0;
    if (base.GoLastRecord()) {
      while (steps < kBound && base.GoPrevRecord()) ++steps;
    }
    EXPECT_LT(steps, kBound) << "the backward walk does not end";
    if (base.GoSystemBlock()) {
      EXPECT_FALSE(base.FindRecordByField("К"_cp, "нет такой"_cp));
    }
    base.Error().ClearErrors();
    EXPECT_TRUE(base.BaseClose());
    // Reading wrote nothing but the hold byte, and that is free again.
    EXPECT_EQ(Bytes(), bytes);
  }
  // Any question asked along the way was a plain block-access question.
  for (const MessageRequest& request : messages.requests()) {
    EXPECT_EQ(request.kind, MessageKind::RetryAbort) << DescribeRequest(request);
  }
}

// A free chain that loops is cut where it loops back; adding a card still works.
TEST_F(QXBaseFaultTest, AddingWithALoopingFreeChain) {
  ASSERT_TRUE(Create());
  ASSERT_EQ(Add(kOne), 128);
  ASSERT_TRUE(Delete(Add(kTwoBlocks)));  // free chain: 256, 384
  std::string bytes = Bytes();
  SetLink(bytes, 384, Link::NextBlock, 256);
  WriteFileBytes(path, bytes);
  const std::int32_t at = Add(kOther);
  EXPECT_EQ(at, 384);
  EXPECT_EQ(ReadCards(), (std::vector<Card>{kOne, kOther}));
  EXPECT_EQ(Raw().Problems(RawBase::kForward), "");
}

}  // namespace
}  // namespace qx
