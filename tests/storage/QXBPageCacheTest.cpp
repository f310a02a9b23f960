// The page cache gives up the chunks a forward walk has passed: their bytes are read again when
// an operation comes back to them, and the cards read and written there stay right.

#include <gtest/gtest.h>

#include <string>

#include "platform/Cp1251.h"
#include "storage/QXBPageCache.h"
#include "storage/QXBase.h"
#include "support/DatabaseFixture.h"

namespace qx {
namespace {

constexpr std::int32_t kBlock = 32;
constexpr std::int64_t kChunk = kBlock * TQXBPageCache::kBlocksPerChunk;

void Load(TQXBPageCache& cache, std::int64_t chunk, char fill) {
  std::fill_n(cache.Buffer(chunk), kChunk, fill);
  cache.Loaded(chunk, kChunk);
}

TEST(QXBPageCacheTest, ReleasedChunksAreNotServedAndLoadAgain) {
  TQXBPageCache cache;
  cache.Reset(kBlock);
  for (int chunk = 0; chunk < 4; ++chunk) Load(cache, chunk, static_cast<char>('a' + chunk));
  cache.ReleaseBefore(2);
  std::string_view bytes;
  EXPECT_FALSE(cache.Chunk(0, bytes));
  EXPECT_FALSE(cache.Chunk(1, bytes));
  ASSERT_TRUE(cache.Chunk(2, bytes));
  EXPECT_EQ(bytes, std::string(kChunk, 'c'));
  ASSERT_TRUE(cache.Chunk(3, bytes));
  EXPECT_EQ(bytes, std::string(kChunk, 'd'));

  // A write into a released chunk goes to the file only; the chunk is read again whole.
  cache.Update(10, "xyz");
  EXPECT_FALSE(cache.Chunk(0, bytes));
  Load(cache, 0, 'e');
  Load(cache, 1, 'f');
  ASSERT_TRUE(cache.Chunk(0, bytes));
  EXPECT_EQ(bytes, std::string(kChunk, 'e'));
  ASSERT_TRUE(cache.Chunk(1, bytes));
  EXPECT_EQ(bytes, std::string(kChunk, 'f'));
  ASSERT_TRUE(cache.Chunk(2, bytes));
  EXPECT_EQ(bytes, std::string(kChunk, 'c'));
}

class QXBaseWalkTest : public DatabaseTest {};

// One open period walks forward over a file of several chunks, goes back to its first card,
// changes it and adds a card: the chunks it gave up are read again, with this period's writes.
TEST_F(QXBaseWalkTest, CardsBehindAForwardWalkAreReadAndWrittenRight) {
  constexpr int kCards = 1100;  // one block each: more than four chunks of 256 blocks
  ASSERT_TRUE(Create());
  std::vector<Card> cards;
  {
    TQXBase filler;
    ASSERT_TRUE(Open(filler));
    for (int code = 1; code <= kCards; ++code) {
      cards.push_back({{"К"_cp, std::to_string(code)}});
      ASSERT_TRUE(AddTo(filler, cards.back()));
    }
    ASSERT_TRUE(filler.BaseClose());
  }

  TQXBase base;
  ASSERT_TRUE(Open(base));
  ASSERT_TRUE(base.GoFirstRecord());
  const std::int32_t first = base.Position();
  base.PushPosition();
  int walked = 1;
  while (base.GoNextRecord()) ++walked;
  EXPECT_EQ(walked, kCards);
  // The first card grows into a new block at the end; its old chunk was given up.
  cards.front() = {{"К"_cp, "1"}, {"ФМ"_cp, std::string(200, 'f')}};
  EXPECT_TRUE(StoreAt(base, first, cards.front()));
  base.PopPosition();
  ASSERT_TRUE(base.LoadCard());
  EXPECT_EQ(CardOf(base), cards.front());
  cards.push_back({{"К"_cp, "new"}});
  EXPECT_TRUE(AddTo(base, cards.back()));
  ASSERT_TRUE(base.BaseClose());

  EXPECT_EQ(ReadCards(), cards);
  EXPECT_EQ(Raw().Problems(RawBase::kFull), "");
}

}  // namespace
}  // namespace qx
