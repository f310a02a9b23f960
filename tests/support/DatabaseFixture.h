#pragma once
// Database files for the storage tests: create one in a temporary folder, add and change cards
// given as lists of (code, value), read every card back by walking the record list, and judge
// the file's structure from its raw bytes, without the code under test.
//
//   class MyTest : public DatabaseTest {};
//   TEST_F(MyTest, X) {
//     ASSERT_TRUE(Create());
//     const int32_t first = Add({{"К"_cp, "1"}});
//     EXPECT_EQ(Raw().Problems(RawBase::kFull), "");
//   }

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "qxbcheck/RawDatabase.h"
#include "storage/QXBFields.h"
#include "storage/QXBFormat.h"
#include "storage/QXBase.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "support/WrappingFileSystem.h"

namespace qx {

// A card as a list of (code, value) in order; the empty list is no card.
using Entry = std::pair<std::string, std::string>;
using Card = std::vector<Entry>;

// The entries of a card in memory, in order (the cursor moves).
Card CardOf(TQXBFields& fields);
// Replaces the entries of a card in memory by the card's.
void FillCard(TQXBFields& fields, const Card& card);
// A card of the one code "К" whose record stream is exactly streamBytes long (at least 6):
// code, 0, a value of streamBytes - 5 fill bytes, 0, 0, terminator 0.
Card CardWithStream(std::size_t streamBytes, char fill);
// A card for messages: "{К=1, НМР=3}" in UTF-8.
std::string Describe(const Card& card);
std::string Describe(const std::vector<Card>& cards);

// The 6 stamp bytes of a time, packed here on their own (not by the code under test).
std::string StampBytes(const LocalDateTime& time);
// The whole 48-byte header of a database file.
std::string HeaderBytes(std::int32_t recordSize, const std::string& stamp, std::uint8_t hold);

// The offsets of the four links in a block header.
using Link = qxbcheck::LinkKind;

// A database file as bytes, read and judged by the shared raw reader and checker, without the
// engine under test. Walks stop at 0, at a link to no whole block of the file, and at a block
// already visited.
class RawBase {
 public:
  enum Level {
    kForward,  // the record list, the cards' chains and the free chain stay inside the file, on
               // block boundaries, and reach no block twice (blocks reached by nothing are
               // allowed: an interrupted write may lose them)
    kFull      // also the header, every back link, zero links where there must be none, and
               // every block reached by exactly one of them
  };

  explicit RawBase(std::string bytes) : db_(std::move(bytes)) {}
  static RawBase FromFile(const std::string& path) { return RawBase(FileBytes(path)); }

  const std::string& Bytes() const { return db_.Bytes(); }
  std::int32_t RecordSize() const { return db_.RecordSize(); }
  std::int32_t AreaSize() const { return static_cast<std::int32_t>(db_.AreaSize()); }
  std::uint8_t Hold() const { return db_.Hold(); }
  // The 6 stamp bytes as stored.
  std::string Stamp() const { return db_.Stamp().ToBytes(); }
  // The block at a position: its header and its data bytes.
  TQXBRec Block(std::int32_t position) const { return db_.Block(position); }

  // First blocks of the records, in list order.
  std::vector<std::int32_t> Records() const;
  // The blocks of a chain from its first block, following NextBlock.
  std::vector<std::int32_t> Chain(std::int32_t first) const;
  // The free chain: block 0's NextBlock onward, block 0 itself left out.
  std::vector<std::int32_t> FreeChain() const;

  // What is wrong with the structure, one finding per line; empty when it is sound.
  std::string Problems(Level level) const;

 private:
  qxbcheck::RawDatabase db_;
};

// Sets one link of a block in a file's bytes (to build corrupt files).
void SetLink(std::string& bytes, std::int32_t position, Link link, std::int32_t value);

// --- Card operations on a base that is open; each as a use item would run it ---

// Positions on the card's first block, BeginEdit, replaces the entries, StoreCard. An empty card
// deletes it.
bool StoreAt(TQXBase& base, std::int32_t position, const Card& card);
// Fills the entries and runs AddCard.
bool AddTo(TQXBase& base, const Card& card);

// Every card in record order, loaded with LoadCard. The walk is bounded, so a looping file
// shows as ended == false instead of hanging the test.
struct CardWalk {
  std::vector<std::int32_t> positions;
  std::vector<Card> cards;
  std::vector<bool> loaded;  // LoadCard's answer per record
  bool ended = false;        // GoNextRecord answered false before the bound
};
CardWalk WalkCards(TQXBase& base, int bound = 10000);

// What a helper may do to a test's file, each in an open period of its own.
struct CardWriter {
  std::function<std::int32_t(const Card&)> add;  // answers the new card's position, 0 on failure
  std::function<bool(std::int32_t, const Card&)> store;  // an empty card deletes
};

// A database in a temporary folder, a fixed clock, and the scripted message handler. Write
// barriers do not wait for the disk (a test's folder needs no durability; the crash tests
// simulate it); a test file system installed on top makes its own choice.
class DatabaseTest : public ::testing::Test {
 protected:
  // The clock starts at 2007-11-12 14:05:09.250, whose stamp bytes are 7D 7B 63 85 24 FA.
  static constexpr LocalDateTime kStart{2007, 11, 12, 14, 5, 9, 250};

  DatabaseTest();
  ~DatabaseTest() override;

  void SetClock(const LocalDateTime& time) { now_ = time; }

  // BaseCreate of the test's file with the given block size.
  bool Create(std::int32_t recordSize = kDefaultRecordSize);
  // SetFileName and BaseOpen.
  bool Open(TQXBase& base);
  // Each opens the file, does one card operation and closes it again. Add answers the new
  // card's position, 0 on failure.
  std::int32_t Add(const Card& card);
  bool Store(std::int32_t position, const Card& card);
  bool Delete(std::int32_t position) { return Store(position, {}); }
  // Add and Store for helpers that build files.
  CardWriter Writer();
  // Every card, in record order (a failed open gives none and fails the test).
  std::vector<Card> ReadCards();

  RawBase Raw() const { return RawBase::FromFile(path); }
  std::string Bytes() const { return FileBytes(path); }

  TempDir dir;
  const std::string path = dir.File("Test.QXB");
  ScriptedMessages messages;
  ScopedMessageHandler install{messages};

 private:
  struct QuickFileSystem : WrappingFileSystem {
    QuickFileSystem() { SkipRealBarriers(); }
  } quick_;
  LocalDateTime now_ = kStart;
};

}  // namespace qx
