// The card cache: the order of its entries by hits, its cursor, and the look-up of cards through
// it, kept valid by the file's stamp while another program changes the file.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Cp1251.h"
#include "services/QXLog.h"
#include "storage/QXBCache.h"
#include "storage/QXBUse.h"
#include "support/DatabaseFixture.h"
#include "support/FaultyFileSystem.h"

namespace qx {
namespace {

const std::string kCode = "К"_cp;
const std::string kName = "НМР"_cp;

// Adds a card whose only entry is its code, as a look-up would after loading it.
void AddCode(TQXBCache& cache, const std::string& code, int count) {
  TQXBase card;
  FillCard(card, {{kCode, code}});
  cache.CacheAdd(count, card, true);
}

// Puts the cursor on the entry of the card with that code.
bool Seek(TQXBCache& cache, const std::string& code) {
  for (TQXBFields* card = cache.CacheFirst(); card != nullptr; card = cache.CacheNext()) {
    if (card->GetField(kCode) == code) return true;
  }
  return false;
}

// The entries in order as "code+count", e.g. "A2 B1".
std::string Order(TQXBCache& cache) {
  std::string order;
  for (TQXBFields* card = cache.CacheFirst(); card != nullptr; card = cache.CacheNext()) {
    order +=
        (order.empty() ? "" : " ") + card->GetField(kCode) + std::to_string(cache.CacheCount());
  }
  return order;
}

// --- The list alone ---

struct OrderStep {
  enum Op { kAdd, kHit, kChange, kDelete } op;
  std::string code;
  int number;  // kAdd: the hit count; kChange: the change
  std::string expected;
};

TEST(QXBCacheTest, EntriesStayOrderedByHitsWithTheNewestSingleHitFirst) {
  const std::vector<OrderStep> steps = {
      {OrderStep::kAdd, "A", 1, "A1"},
      {OrderStep::kAdd, "B", 1, "B1 A1"},
      {OrderStep::kHit, "A", 0, "A2 B1"},
      {OrderStep::kAdd, "C", 1, "A2 C1 B1"},
      // C is the first single hit: when it grows, the next single hit takes its place.
      {OrderStep::kHit, "C", 0, "A2 C2 B1"},
      {OrderStep::kAdd, "D", 1, "A2 C2 D1 B1"},
      // A grown entry goes behind the entries of its new count.
      {OrderStep::kHit, "B", 0, "A2 C2 B2 D1"},
      {OrderStep::kHit, "D", 0, "A2 C2 B2 D2"},
      // No single hit is left: a new one goes to the end.
      {OrderStep::kAdd, "E", 1, "A2 C2 B2 D2 E1"},
      {OrderStep::kHit, "E", 0, "A2 C2 B2 D2 E2"},
      {OrderStep::kHit, "E", 0, "E3 A2 C2 B2 D2"},
      // A shrunk entry goes before the entries of its new count and can become the first
      // single hit.
      {OrderStep::kChange, "C", -1, "E3 A2 B2 D2 C1"},
      {OrderStep::kAdd, "F", 1, "E3 A2 B2 D2 F1 C1"},
      {OrderStep::kAdd, "G", 2, "E3 G2 A2 B2 D2 F1 C1"},
      // Deleting the first single hit leaves the next one first.
      {OrderStep::kDelete, "F", 0, "E3 G2 A2 B2 D2 C1"},
      {OrderStep::kAdd, "H", 1, "E3 G2 A2 B2 D2 H1 C1"},
      {OrderStep::kChange, "E", -2, "G2 A2 B2 D2 E1 H1 C1"},
      {OrderStep::kAdd, "I", 1, "G2 A2 B2 D2 I1 E1 H1 C1"},
      {OrderStep::kAdd, "J", 0, "G2 A2 B2 D2 I1 E1 H1 C1 J0"},
  };
  TQXBCache cache;
  for (const OrderStep& step : steps) {
    switch (step.op) {
      case OrderStep::kAdd:
        AddCode(cache, step.code, step.number);
        break;
      case OrderStep::kHit:
        ASSERT_TRUE(Seek(cache, step.code));
        cache.CacheMoveUp();
        break;
      case OrderStep::kChange:
        ASSERT_TRUE(Seek(cache, step.code));
        cache.CacheCountChange(step.number);
        break;
      case OrderStep::kDelete:
        ASSERT_TRUE(Seek(cache, step.code));
        cache.CacheDelete();
        break;
    }
    EXPECT_EQ(Order(cache), step.expected) << "after step " << step.op << " " << step.code;
  }
}

std::string CodeOf(TQXBFields* card) {
  return card == nullptr ? "head" : card->GetField(kCode);
}

TEST(QXBCacheTest, CursorStartsFromEitherEndAndStopsAtTheHead) {
  TQXBCache empty;
  EXPECT_EQ(CodeOf(empty.CacheFirst()), "head");
  EXPECT_EQ(CodeOf(empty.CacheNext()), "head");
  EXPECT_EQ(CodeOf(empty.CachePrev()), "head");

  TQXBCache cache;
  AddCode(cache, "X", 1);
  AddCode(cache, "Y", 1);  // Y X
  // Without a cursor, Next starts before the first entry.
  EXPECT_EQ(CodeOf(cache.CacheNext()), "Y");
  EXPECT_EQ(CodeOf(cache.CacheNext()), "X");
  EXPECT_EQ(CodeOf(cache.CacheNext()), "head");
  EXPECT_EQ(cache.CacheCount(), 0);
  EXPECT_EQ(CodeOf(cache.CacheNext()), "Y");

  cache.CacheClear();
  AddCode(cache, "X", 1);
  AddCode(cache, "Y", 1);
  // Without a cursor, Prev starts at the first entry; from the head it reaches the last.
  EXPECT_EQ(CodeOf(cache.CachePrev()), "head");
  EXPECT_EQ(CodeOf(cache.CachePrev()), "X");

  // Deleting moves the cursor to the entry that followed; after the last one that is the head.
  ASSERT_TRUE(Seek(cache, "Y"));
  cache.CacheDelete();
  EXPECT_EQ(cache.CacheCount(), 1);
  EXPECT_EQ(CodeOf(cache.CacheNext()), "head");
  ASSERT_TRUE(Seek(cache, "X"));
  cache.CacheDelete();
  EXPECT_EQ(cache.CacheCount(), 0);
  EXPECT_TRUE(cache.IsEmpty());
  // On the head, the operations on the cursor entry do nothing.
  TQXBase card;
  FillCard(card, {{kCode, "Z"}});
  cache.CacheUpdate(card, true);
  cache.CacheMoveUp();
  cache.CacheDelete();
  EXPECT_TRUE(cache.IsEmpty());
  EXPECT_EQ(CardOf(card), (Card{{kCode, "Z"}}));
}

// --- Cards of a database file ---

class QXBCacheFileTest : public DatabaseTest {
 protected:
  QXBCacheFileTest() {
    EXPECT_TRUE(Create());
    Add({{kCode, "Код"_cp}});  // the field dictionary
    for (int code = 1; code <= 4; ++code) {
      positions.push_back(
          Add({{kCode, std::to_string(code)}, {kName, "n" + std::to_string(code)}}));
    }
    use.SetFileName(path);
  }

  // The name of the card with that code, as a look-up answers it; "-" when not found.
  std::string Name(const std::string& code) {
    std::string name = "-";
    use.CacheFindByField(kCode, code, [&](TQXBFields& card) { name = card.GetField(kName); });
    return name;
  }

  // The cache's entries in order as "code:count@position".
  std::string Entries() {
    std::string entries;
    TQXBUseCache& cache = use.Cache();
    for (TQXBFields* card = cache.CacheFirst(); card != nullptr; card = cache.CacheNext()) {
      entries += (entries.empty() ? "" : " ") + card->GetField(kCode) + ":" +
                 std::to_string(cache.CacheCount()) + "@" + std::to_string(cache.CachePosition());
    }
    return entries;
  }

  std::string At(int index, int count = 1) {
    return std::to_string(index + 1) + ":" + std::to_string(count) + "@" +
           std::to_string(positions[index]);
  }

  // A later time for the next change, as another program's clock would give.
  void Later() {
    LocalDateTime later = kStart;
    later.second += ++ticks_;
    SetClock(later);
  }

  std::vector<std::int32_t> positions;
  TQXBUse use;

 private:
  int ticks_ = 0;
};

TEST_F(QXBCacheFileTest, AddTakesOrCopiesTheCardWithItsPosition) {
  TQXBase base;
  ASSERT_TRUE(Open(base));
  ASSERT_TRUE(base.MoveToBlock(positions[1]));
  ASSERT_TRUE(base.LoadCard());
  TQXBCache cache;
  TQXBFields& copy = cache.CacheAdd(1, base, false);
  EXPECT_EQ(CardOf(copy), CardOf(base));
  TQXBFields& taken = cache.CacheAdd(1, base, true);
  EXPECT_TRUE(base.IsEmpty());
  EXPECT_EQ(CardOf(taken), (Card{{kCode, "2"}, {kName, "n2"}}));
  EXPECT_EQ(cache.HeaderSize(), 48);
  EXPECT_EQ(cache.RecordSize(), 128);
  for (TQXBFields* card = cache.CacheFirst(); card != nullptr; card = cache.CacheNext()) {
    EXPECT_EQ(cache.CachePosition(), positions[1]);
  }
  EXPECT_TRUE(base.BaseClose());
}

TEST_F(QXBCacheFileTest, ThreeLookUpsOfOneCardGiveItThreeHits) {
  EXPECT_EQ(Name("2"), "n2");
  EXPECT_EQ(Entries(), At(1, 1));
  EXPECT_EQ(Name("2"), "n2");
  EXPECT_EQ(Entries(), At(1, 2));
  EXPECT_EQ(Name("3"), "n3");
  EXPECT_EQ(Name("2"), "n2");
  EXPECT_EQ(Entries(), At(1, 3) + " " + At(2, 1));
  EXPECT_EQ(Name("9"), "-");
  EXPECT_EQ(Entries(), At(1, 3) + " " + At(2, 1));
}

TEST_F(QXBCacheFileTest, CachedLookUpReadsOnlyTheHeaderAndWalksNoRecord) {
  FaultyFileSystem fs;
  {
    TQXBase header;
    header.SetFileName(path);
    ASSERT_TRUE(header.BaseStampRead());
  }
  const int headerReads = fs.Calls(IoStep::Read);
  fs.Reset();
  EXPECT_EQ(Name("4"), "n4");
  EXPECT_GT(fs.Calls(IoStep::Read), headerReads);  // the miss walks the records
  EXPECT_GT(fs.Calls(IoStep::Write), 0);           // and holds the file for its walk

  fs.Reset();
  EXPECT_EQ(Name("4"), "n4");
  EXPECT_EQ(fs.Calls(IoStep::Open), 1);
  EXPECT_EQ(fs.Calls(IoStep::Read), headerReads);
  EXPECT_EQ(fs.Calls(IoStep::Write), 0);
}

TEST_F(QXBCacheFileTest, CardChangedByAnotherProgramIsReloaded) {
  EXPECT_EQ(Name("1"), "n1");
  Later();
  ASSERT_TRUE(Store(positions[0], {{kCode, "1"}, {kName, "changed"}}));
  EXPECT_EQ(Name("1"), "changed");
  EXPECT_EQ(Entries(), At(0, 2));
}

TEST_F(QXBCacheFileTest, CardDeletedByAnotherProgramLeavesTheCache) {
  EXPECT_EQ(Name("2"), "n2");
  EXPECT_EQ(Name("3"), "n3");
  Later();
  ASSERT_TRUE(Delete(positions[1]));
  EXPECT_EQ(Name("2"), "-");
  EXPECT_EQ(Entries(), At(2, 1));
}

TEST_F(QXBCacheFileTest, EntryWhoseBlockWasReusedHoldsTheCardThatOwnsItNow) {
  EXPECT_EQ(Name("2"), "n2");
  Later();
  ASSERT_TRUE(Delete(positions[1]));
  const std::int32_t reused = Add({{kCode, "9"}, {kName, "n9"}});
  ASSERT_EQ(reused, positions[1]);
  EXPECT_EQ(Name("2"), "-");
  EXPECT_EQ(Entries(), "9:1@" + std::to_string(reused));
  EXPECT_EQ(Name("9"), "n9");  // a hit
  EXPECT_EQ(Entries(), "9:2@" + std::to_string(reused));
}

TEST_F(QXBCacheFileTest, EntryWhoseBlockJoinedAnotherCardsChainTakesThatCardsFirstBlock) {
  EXPECT_EQ(Name("2"), "n2");
  Later();
  ASSERT_TRUE(Delete(positions[1]));
  // Card 1 grows into a second block: the block card 2 had.
  ASSERT_TRUE(Store(positions[0], {{kCode, "1"}, {kName, std::string(200, 'x')}}));
  ASSERT_EQ(Raw().Chain(positions[0]), (std::vector<std::int32_t>{positions[0], positions[1]}));
  EXPECT_EQ(Name("3"), "n3");
  EXPECT_EQ(Entries(), At(2, 1) + " " + At(0, 1));
}

TEST_F(QXBCacheFileTest, NewBlockSizeDropsTheWholeCache) {
  EXPECT_EQ(Name("1"), "n1");
  EXPECT_EQ(Name("2"), "n2");
  Later();
  ASSERT_TRUE(Create(64));
  Add({{kCode, "Код"_cp}});
  Add({{kCode, "1"}, {kName, "small"}});
  EXPECT_EQ(Name("1"), "small");
  EXPECT_EQ(use.Cache().RecordSize(), 64);
  EXPECT_EQ(Entries(), "1:1@128");  // block 0 and the dictionary take 64 bytes each
}

TEST_F(QXBCacheFileTest, EntriesBeyondTheEndOfAShorterFileAreDropped) {
  EXPECT_EQ(Name("1"), "n1");
  EXPECT_EQ(Name("4"), "n4");
  Later();
  ASSERT_TRUE(Create());
  Add({{kCode, "Код"_cp}});
  Add({{kCode, "1"}, {kName, "again"}});
  ASSERT_LT(Raw().AreaSize(), positions[3] + 128);
  EXPECT_EQ(Name("1"), "again");
  EXPECT_EQ(Entries(), At(0, 2));
}

TEST_F(QXBCacheFileTest, FailedValidationNeverServesAStaleCard) {
  EXPECT_EQ(Name("1"), "n1");
  Later();
  ASSERT_TRUE(Store(positions[0], {{kCode, "1"}, {kName, "changed"}}));
  FaultyFileSystem fs;
  {
    TQXBase base;
    base.SetFileName(path);
    ASSERT_TRUE(base.BaseStampRead());
    ASSERT_TRUE(base.BaseOpen());
    ASSERT_TRUE(base.BaseClose());
  }
  // The stamp read and the open of the validation, then its first block read fails.
  const int firstBlockRead = fs.Calls(IoStep::Read) + 1;
  fs.Reset();
  fs.FailAt(IoStep::Read, firstBlockRead);
  messages.Expect(kAnswerAbort)
      .Kind(MessageKind::RetryAbort)
      .TextContains("\rОшибка чтения заголовка записи!\r"_cp);
  EXPECT_EQ(Name("1"), "changed");
  EXPECT_EQ(Entries(), At(0, 1));
}

// Answers every question by running a step first (another program at work), then "Повтор".
class ActingAnswer : public MessageHandler {
 public:
  explicit ActingAnswer(std::function<void()> act) : act_(std::move(act)) {}
  int Ask(const MessageRequest& request) override {
    requests.push_back(request);
    act_();
    return kAnswerRetry;
  }
  void ShowInfo(const std::string&, const std::string&, const std::vector<std::string>&) override {}

  std::vector<MessageRequest> requests;

 private:
  std::function<void()> act_;
};

TEST_F(QXBCacheFileTest, ChangeBetweenTheStampCheckAndTheSearchIsSeenByTheNextLookUp) {
  EXPECT_EQ(Name("1"), "n1");
  // The file is marked held, so the search of the next miss waits; meanwhile another program
  // takes its turn and changes the cached card.
  std::string bytes = Bytes();
  bytes[kHoldByteOffset] = static_cast<char>(kHoldHeld);
  WriteFileBytes(path, bytes);
  ActingAnswer other([&] {
    std::string freed = Bytes();
    freed[kHoldByteOffset] = static_cast<char>(kHoldFree);
    WriteFileBytes(path, freed);
    Later();
    EXPECT_TRUE(Store(positions[0], {{kCode, "1"}, {kName, "changed"}}));
  });
  {
    ScopedMessageHandler install(other);
    EXPECT_EQ(Name("3"), "n3");
  }
  ASSERT_EQ(other.requests.size(), 1u);
  EXPECT_EQ(Name("1"), "changed");
}

TEST_F(QXBCacheFileTest, CachedCardWithoutTheFieldDoesNotMatchAnEmptyValue) {
  EXPECT_EQ(Name("1"), "n1");
  bool found = false;
  EXPECT_FALSE(use.CacheFindByField("ПОЛ"_cp, "", [&](TQXBFields&) { found = true; }));
  EXPECT_FALSE(found);
}

TEST_F(QXBCacheFileTest, UseWithoutFileNameFindsNothing) {
  TQXBUse none;
  EXPECT_FALSE(none.CacheFindByField(kCode, "1", [](TQXBFields&) { ADD_FAILURE(); }));
  EXPECT_FALSE(none.StampChanged());
  EXPECT_TRUE(none.Cache().IsEmpty());
}

// --- The trace ---

class QXBCacheLogTest : public DatabaseTest {
 protected:
  QXBCacheLogTest() {
    LogSetup(dir.Path(), "Herdary: ", 0, 20);
    LogOn();
  }
  ~QXBCacheLogTest() override {
    while (LogEnableCount() > 0) LogOff();
  }

  // Today's messages that begin with the prefix.
  std::vector<std::string> Messages(const std::string& prefix) const {
    std::vector<std::string> found;
    std::istringstream lines(FileBytes(dir.File("20071112.txt")));
    for (std::string line; std::getline(lines, line);) {
      const std::size_t at = line.find(") " + prefix);
      if (at != std::string::npos) found.push_back(line.substr(at + 2, line.size() - at - 3));
    }
    return found;
  }
};

TEST_F(QXBCacheLogTest, EveryOperationWritesItsLine) {
  {
    TQXBCache cache;
    TQXBase card;
    FillCard(card, {{kCode, "17"}, {"Г"_cp, "3"}});
    cache.CacheAdd(1, card, false);
    cache.CacheFirst();
    cache.CacheMoveUp();
    cache.CacheNext();
    cache.CachePrev();
    FillCard(card, {{kCode, "17"}, {"ДК"_cp, "5"}});
    cache.CacheUpdate(card, true);
    cache.CacheDelete();
    cache.CacheClear();
  }
  const std::vector<std::string> expected = {
      "QXBCache.Create HeaderSize:=0; RecordSize:=0",
      "QXBCache.Add",
      "QXBCache._Insert HeaderSize:=48; RecordSize:=128",
      "QXBCache._Insert (1): К (17) Г (3) Н () ДК ()"_cp,
      "QXBCache.First",
      "QXBCache.MoveUp",
      "QXBCache.CounterChange (2<=1): К (17) Г (3) Н () ДК ()"_cp,
      "QXBCache.Next",
      "QXBCache.Prev",
      "QXBCache.Update HeaderSize:=48; RecordSize:=128",
      "QXBCache.Update (2): К (17) Г () Н () ДК (5)"_cp,
      "QXBCache.Delete (2): К (17) Г () Н () ДК (5)"_cp,
      "QXBCache.Clear",
  };
  EXPECT_EQ(Messages("QXBCache."), expected);
}

TEST_F(QXBCacheLogTest, ValidationNamesItsStartEndAndANewBlockSize) {
  ASSERT_TRUE(Create());
  Add({{kCode, "Код"_cp}});
  Add({{kCode, "1"}});
  TQXBUse use;
  use.SetFileName(path);
  ASSERT_TRUE(use.CacheFindByField(kCode, "1", [](TQXBFields&) {}));
  ASSERT_TRUE(use.FindCacheUpdate());
  ASSERT_TRUE(Create(64));
  ASSERT_TRUE(use.FindCacheUpdate());
  const std::vector<std::string> expected = {
      "QXBUse: FindCacheUpdate...",
      "QXBUse: FindCacheUpdate Done",
      "QXBUse: FindCacheUpdate...",
      "QXBUse: FindCacheUpdate: Зафиксировано изменение HeaderSize или RecordSize"_cp,
      "QXBUse: FindCacheUpdate Done",
  };
  EXPECT_EQ(Messages("QXBUse: "), expected);
}

}  // namespace
}  // namespace qx
