// Adds that know where the record list ends: a database object (or the use manager that lends
// it its memory) links a new card after the last record it saw while the file keeps the stamp
// it left; after another program's change, a damaged end or a failed write the list is walked
// again, and the new card always lands at the true end.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "platform/Cp1251.h"
#include "storage/QXBase.h"
#include "storage/QXBPageCache.h"
#include "support/DatabaseFixture.h"
#include "support/ForkedProcess.h"

namespace qx {
namespace {

using Positions = std::vector<std::int32_t>;

// More one-block cards than three page-cache chunks hold: a walk to the end reads the whole
// block area, an add that knows the end reads only the chunks at the list's two ends.
constexpr int kCards = 1100;
constexpr std::int64_t kChunkBytes = kDefaultRecordSize * TQXBPageCache::kBlocksPerChunk;

Card Numbered(int code) { return {{"К"_cp, std::to_string(code)}}; }

// Counts the bytes read from one file through the file-system seam.
class ReadCounter : public WrappingFileSystem {
 public:
  explicit ReadCounter(std::string path) : path_(std::move(path)) { SkipRealBarriers(); }

  Handle OpenReadWrite(const std::string& path) override {
    const Handle handle = real_.OpenReadWrite(path);
    if (path == path_) watched_.insert(handle);
    return handle;
  }
  void Close(Handle handle) override {
    watched_.erase(handle);
    real_.Close(handle);
  }
  int64_t Read(Handle handle, void* buffer, int64_t count) override {
    const int64_t read = real_.Read(handle, buffer, count);
    if (watched_.count(handle) != 0 && read > 0) bytes += read;
    return read;
  }

  std::int64_t bytes = 0;

 private:
  std::string path_;
  std::set<Handle> watched_;
};

class QXBaseLastRecordTest : public DatabaseTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Create());
    TQXBase filler;
    ASSERT_TRUE(Open(filler));
    for (int code = 1; code <= kCards; ++code) ASSERT_TRUE(AddTo(filler, Numbered(code)));
    ASSERT_TRUE(filler.BaseClose());
  }

  // One open period of this test's program (one database object, kept from period to period)
  // that adds a card: the new card's position (0 when refused) and the bytes it read from the
  // database file.
  struct Added {
    std::int32_t position = 0;
    std::int64_t bytesRead = 0;
  };
  Added AddAsThisProgram(TQXBase& program, const Card& card) {
    ReadCounter counter(path);
    Added added;
    if (Open(program) && AddTo(program, card)) added.position = program.Position();
    if (!program.BaseClose()) added.position = 0;
    added.bytesRead = counter.bytes;
    return added;
  }

  // Runs a step in another program, which ends before this returns.
  static void InAnotherProgram(const std::function<bool()>& step) {
    ForkedProcess other([&](ForkedProcess::Channel&) { return step() ? 0 : 1; });
    EXPECT_EQ(other.Wait(), 0);
  }

  std::vector<std::string> LastCodes(std::size_t count) {
    std::vector<std::string> codes;
    const std::vector<Card> cards = ReadCards();
    for (std::size_t i = cards.size() > count ? cards.size() - count : 0; i < cards.size(); ++i) {
      codes.push_back(cards[i].empty() ? std::string() : cards[i].front().second);
    }
    return codes;
  }

  void ExpectSound() { EXPECT_EQ(Raw().Problems(RawBase::kFull), ""); }
};

// Between two adds of this program, another program does something to the file (or nothing).
TEST_F(QXBaseLastRecordTest, SecondAddWalksOnlyAfterAnotherProgramsChange) {
  struct Case {
    const char* name;
    std::function<void(std::int32_t firstAdded)> between;
    bool walks;
    std::vector<std::string> lastCodes;  // the codes at the end of the list afterwards
  };
  const Case cases[] = {
      {"nothing", [](std::int32_t) {}, false,
       {std::to_string(kCards), "a1", "a2"}},
      {"another program reads every card",
       [this](std::int32_t) {
         InAnotherProgram([&] { return ReadCards().size() == kCards + 1; });
       },
       false, {std::to_string(kCards), "a1", "a2"}},
      {"another program adds a card",
       [this](std::int32_t) {
         InAnotherProgram([&] { return Add({{"К"_cp, "b"}}) != 0; });
       },
       true, {"a1", "b", "a2"}},
      {"another program deletes the card added last",
       [this](std::int32_t firstAdded) {
         InAnotherProgram([&] { return Delete(firstAdded); });
       },
       true, {std::to_string(kCards - 1), std::to_string(kCards), "a2"}},
      {"another program grows the card added last",
       [this](std::int32_t firstAdded) {
         InAnotherProgram([&] {
           return Store(firstAdded, {{"К"_cp, "a1"}, {"Я"_cp, std::string(300, 'y')}});
         });
       },
       true, {std::to_string(kCards), "a1", "a2"}},
  };
  const std::string pristine = Bytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(path, pristine);
    TQXBase program;
    const Added first = AddAsThisProgram(program, {{"К"_cp, "a1"}});
    ASSERT_NE(first.position, 0);
    EXPECT_GE(first.bytesRead, Raw().AreaSize() - kChunkBytes) << "the first add walks the list";
    c.between(first.position);
    const Added second = AddAsThisProgram(program, {{"К"_cp, "a2"}});
    ASSERT_NE(second.position, 0);
    if (c.walks) {
      EXPECT_GE(second.bytesRead, Raw().AreaSize() - kChunkBytes);
    } else {
      EXPECT_LE(second.bytesRead, 2 * kChunkBytes + kHeaderSize);
    }
    EXPECT_EQ(Raw().Records().back(), second.position);
    EXPECT_EQ(LastCodes(3), c.lastCodes);
    ExpectSound();
  }
}

TEST_F(QXBaseLastRecordTest, AddsOfOnePeriodFollowItsOwnDeletes) {
  TQXBase program;
  ASSERT_TRUE(Open(program));
  ASSERT_TRUE(AddTo(program, {{"К"_cp, "x"}}));
  ASSERT_TRUE(AddTo(program, {{"К"_cp, "y"}}));
  const std::int32_t y = program.Position();
  ASSERT_TRUE(StoreAt(program, y, {}));
  ASSERT_TRUE(AddTo(program, {{"К"_cp, "z"}}));
  ASSERT_TRUE(program.BaseClose());
  EXPECT_EQ(LastCodes(3), (std::vector<std::string>{std::to_string(kCards), "x", "z"}));
  ExpectSound();
}

// The file keeps the stamp this program left, yet the record it remembers as the last one is
// no longer the end of a sound list: the list is walked, and its damage refuses the add as it
// would for any program.
TEST_F(QXBaseLastRecordTest, RememberedEndThatNoLongerHoldsIsWalkedAgain) {
  const Link links[] = {Link::NextRecord, Link::PrevRecord};
  for (const Link link : links) {
    SCOPED_TRACE(qxbcheck::LinkName(link));
    ASSERT_TRUE(Create());
    ASSERT_NE(Add({{"К"_cp, "1"}}), 0);
    ASSERT_NE(Add({{"К"_cp, "2"}}), 0);
    TQXBase program;
    const Added first = AddAsThisProgram(program, {{"К"_cp, "3"}});
    ASSERT_NE(first.position, 0);
    // The last record links on into the list (a loop), or back to a record that is not the one
    // before it; the header and its stamp stay as they were.
    std::string bytes = Bytes();
    SetLink(bytes, first.position, link, 128);
    WriteFileBytes(path, bytes);
    messages.Expect(kAnswerCancel)
        .Kind(MessageKind::Cancel)
        .Text("\rБаза Данных\r"_cp + path + "\rповреждена! Изменение не записано.\r\rСообщите об этом "
              "обслуживающему персоналу.\r"_cp);
    EXPECT_EQ(AddAsThisProgram(program, {{"К"_cp, "4"}}).position, 0);
    EXPECT_EQ(messages.pending(), 0u);
    EXPECT_EQ(Bytes(), bytes) << "nothing written";
  }
}

}  // namespace
}  // namespace qx
