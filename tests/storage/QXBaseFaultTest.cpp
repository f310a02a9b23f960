// A database file under failing I/O and with corrupt contents. Every I/O call of a card
// operation is made to fail in turn with the user giving up: the file must stay sound, and every
// card must read back as it was or as it was to become (a change that stopped half-way is put
// back from the journal when the file is closed). Corrupt files must never hang or crash a
// reader, and a file that is not a database is never written.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <random>

#include "CardScenarios.h"
#include "platform/Cp1251.h"
#include "storage/QXBCardPipeline.h"
#include "storage/QXBJournal.h"
#include "storage/QXBase.h"
#include "support/DatabaseFixture.h"
#include "support/FaultyFileSystem.h"

namespace qx {
namespace {

const std::string kCaption = "QXBase - Сообщение"_cp;
const std::vector<std::string> kRetryButtons = {"Повтор"_cp, "Отмена"_cp};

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

class QXBaseFaultTest : public DatabaseTest {
 protected:
  std::vector<CardScenario> Scenarios() { return CardScenarios(); }
  // Checks the file after a broken operation: it opens, it is sound, no journal is left, and
  // the cards are all as they were or all as they were to become.
  void CheckAfter(const std::vector<Card>& before, const std::vector<Card>& after) {
    EXPECT_EQ(Raw().Problems(RawBase::kFull), "");
    EXPECT_FALSE(RealFileSystem().Exists(JournalFileName(path)));
    const std::vector<Card> cards = ReadCards();
    if (cards == before || cards == after) return;
    ADD_FAILURE() << "the cards are neither as before nor as after\n  before " << Describe(before)
                  << "\n  after  " << Describe(after) << "\n  got    " << Describe(cards);
  }
};

TEST_F(QXBaseFaultTest, GivingUpAtAnyIoCallLeavesTheFileSound) {
  for (const CardScenario& scenario : Scenarios()) {
    SCOPED_TRACE(scenario.name);
    ASSERT_TRUE(Create());
    scenario.setup(Writer());
    const std::vector<Card> before = ReadCards();
    const std::string start = Bytes();

    // The operation without faults: its calls per step, and the cards it leaves.
    std::map<IoStep, int> calls;
    {
      FaultyFileSystem fs;
      fs.SkipRealBarriers();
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
          fs.SkipRealBarriers();
          TQXBase base;
          ASSERT_TRUE(Open(base));
          fs.Reset();
          fs.FailAt(step, k, FaultMode::FromThenOn);
          EXPECT_FALSE(scenario.operation(base));
          ASSERT_FALSE(giveUp.requests().empty());
          for (const MessageRequest& request : giveUp.requests()) {
            EXPECT_EQ(request.caption, kCaption);
            EXPECT_EQ(request.buttons, kRetryButtons);
            // The database, or the journal beside it, is named.
            EXPECT_NE(request.text.find(path.substr(0, path.size() - 1)), std::string::npos)
                << DescribeRequest(request);
          }
          fs.Reset();  // the disk works again: the user closes the file
          EXPECT_TRUE(base.BaseClose());
        }
        CheckAfter(before, after);
      }
    }
  }
}

TEST_F(QXBaseFaultTest, RetryingAFailedIoCallCompletesTheOperation) {
  for (const CardScenario& scenario : Scenarios()) {
    SCOPED_TRACE(scenario.name);
    ASSERT_TRUE(Create());
    scenario.setup(Writer());
    const std::string start = Bytes();
    std::map<IoStep, int> calls;
    {
      FaultyFileSystem fs;
      fs.SkipRealBarriers();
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
          fs.SkipRealBarriers();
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
  const std::vector<Card> cards = {
      {{"К"_cp, "A"}}, ThreeBlocks('b'), {{"К"_cp, "C"}}, CardWithStream(200, 'd')};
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

    // A list's fill (blocks copied here, parsed on a second thread) gives the cards the forward
    // walk loaded, whatever the damage.
    if (walk.ended) {
      std::vector<Card> loaded;
      for (std::size_t i = 0; i < walk.cards.size(); ++i) {
        if (walk.loaded[i]) loaded.push_back(walk.cards[i]);
      }
      TQXBase filling;
      ASSERT_TRUE(Open(filling));
      std::vector<Card> filled;
      if (filling.GoSystemBlock()) {
        TQXBCardPipeline::Walk(filling, {}, {}, [&](TQXBase& card, std::vector<std::string>&) {
          filled.push_back(CardOf(card));
        });
      }
      EXPECT_EQ(filled, loaded) << Describe(filled);
      filling.Error().ClearErrors();
      EXPECT_TRUE(filling.BaseClose());
    }
  }
  // Any question asked along the way was a plain block-access question.
  for (const MessageRequest& request : messages.requests()) {
    EXPECT_EQ(request.kind, MessageKind::RetryAbort) << DescribeRequest(request);
  }
}

}  // namespace
}  // namespace qx
