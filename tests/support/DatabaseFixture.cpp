/*
 * Helpers behind the storage tests. They convert between cards as (code, value) lists and the
 * engine's field cursor, describe cards for failure messages, and pack stamp and header bytes by
 * hand. They also view a file raw through the shared checker, run card operations the way a module
 * would, and run the DatabaseTest fixture. For its lifetime the fixture installs a clock that
 * answers now_, and it gives each Add or Store its own open and close of the test file.
 */
#include "support/DatabaseFixture.h"

#include <algorithm>
#include <sstream>

#include "platform/Cp1251.h"
#include "qxbcheck/Checker.h"

namespace qx {

Card CardOf(TQXBFields& fields) {
  Card card;
  if (fields.IsEmpty()) return card;
  // FirstField puts the cursor on the first entry, which the do-while reads before NextField moves
  // on; an empty card returns before the cursor is touched.
  fields.FirstField();
  do {
    card.emplace_back(fields.CurrentCode(), fields.CurrentValue());
  } while (fields.NextField());
  return card;
}

void FillCard(TQXBFields& fields, const Card& card) {
  // Clearing first keeps no entries of an earlier card; entries go in the card's order, repeated
  // codes included.
  fields.ClearFields();
  for (const auto& [code, value] : card) fields.AddField(code, value);
}

// For example, streamBytes 112 gives a value of 107 fill bytes.
Card CardWithStream(std::size_t streamBytes, char fill) {
  // "К" 0 value 0 0 0: five bytes besides the value.
  return {{"К"_cp, std::string(streamBytes - 5, fill)}};
}

namespace {

// A value for messages; long values (the generated fillers) as runs: "a*20+n*5".
std::string ShownValue(const std::string& value) {
  // Short values are shown as they are; a longer one such as 17 'x' bytes shows as x*17.
  if (value.size() <= 16) return Cp1251ToUtf8(value);
  std::string shown;
  for (std::size_t at = 0; at < value.size();) {
    std::size_t run = 1;
    while (at + run < value.size() && value[at + run] == value[at]) ++run;
    shown +=
        (shown.empty() ? "" : "+") + Cp1251ToUtf8(value.substr(at, 1)) + "*" + std::to_string(run);
    at += run;
  }
  return shown;
}

}  // namespace

std::string Describe(const Card& card) {
  std::string out = "{";
  for (std::size_t i = 0; i < card.size(); ++i) {
    out += (i ? ", " : "") + Cp1251ToUtf8(card[i].first) + "=" + ShownValue(card[i].second);
  }
  return out + "}";
}

std::string Describe(const std::vector<Card>& cards) {
  std::string out = "[";
  for (std::size_t i = 0; i < cards.size(); ++i) out += (i ? " " : "") + Describe(cards[i]);
  return out + "]";
}

std::string StampBytes(const LocalDateTime& time) {
  // Three 16-bit words, each written high byte first. For kStart: 2007<<4|11 = 0x7D7B,
  // 12<<11|14<<6|5 = 0x6385, 9<<10|250 = 0x24FA.
  const unsigned words[3] = {static_cast<unsigned>(time.year << 4 | time.month),
                             static_cast<unsigned>(time.day << 11 | time.hour << 6 | time.minute),
                             static_cast<unsigned>(time.second << 10 | time.millisecond)};
  std::string bytes;
  for (const unsigned word : words) {
    bytes += static_cast<char>(word >> 8 & 0xFF);
    bytes += static_cast<char>(word & 0xFF);
  }
  return bytes;
}

std::string HeaderBytes(std::int32_t recordSize, const std::string& stamp, std::uint8_t hold) {
  // Layout: signature, record size as 4 little-endian bytes, 4 zero bytes, the stamp, a zero byte,
  // then the hold byte.
  std::string header(kSignatureField);
  char size[4];
  StoreInt32LE(recordSize, size);
  header.append(size, 4);
  header.append(4, '\0');
  header += stamp;
  header += '\0';
  header += static_cast<char>(hold);
  return header;
}

// --- RawBase ---

std::vector<std::int32_t> RawBase::Records() const {
  // False leaves block 0 itself out, as in FreeChain; Chain passes true so that its first block is
  // listed.
  return db_.Follow(0, Link::NextRecord, false).blocks;
}

std::vector<std::int32_t> RawBase::Chain(std::int32_t first) const {
  return db_.Follow(first, Link::NextBlock, true).blocks;
}

std::vector<std::int32_t> RawBase::FreeChain() const {
  return db_.Follow(0, Link::NextBlock, false).blocks;
}

std::string RawBase::Problems(Level level) const {
  using qxbcheck::CheckLevel;
  return qxbcheck::CheckDatabase(db_, level == kFull ? CheckLevel::kFull : CheckLevel::kWalks)
      .Text(true);
}

void SetLink(std::string& bytes, std::int32_t position, Link link, std::int32_t value) {
  // Positions count from the end of the file header, and each link's enum value is its byte offset
  // inside the block header.
  StoreInt32LE(value, bytes.data() + kHeaderSize + position + static_cast<int>(link));
}

// --- Card operations ---

bool StoreAt(TQXBase& base, std::int32_t position, const Card& card) {
  // A failed move skips BeginEdit, and the entries are replaced only when both succeed.
  if (!base.MoveToBlock(position) || !base.BeginEdit()) return false;
  FillCard(base, card);
  return base.StoreCard();
}

bool AddTo(TQXBase& base, const Card& card) {
  FillCard(base, card);
  return base.AddCard();
}

CardWalk WalkCards(TQXBase& base, int bound) {
  CardWalk walk;
  bool more = base.GoFirstRecord();
  // The bound stops a looping record list. A failed load still pushes an empty card, so positions,
  // loaded and cards stay aligned index by index.
  for (int steps = 0; more && steps < bound; ++steps) {
    walk.positions.push_back(base.Position());
    const bool loaded = base.LoadCard();
    walk.loaded.push_back(loaded);
    walk.cards.push_back(loaded ? CardOf(base) : Card{});
    more = base.GoNextRecord();
  }
  // A file with no records ends at once; reaching the bound leaves ended false.
  walk.ended = !more;
  return walk;
}

// --- DatabaseTest ---

DatabaseTest::DatabaseTest() {
  // The engine reads now_ through this hook, so SetClock changes the time it sees from then on.
  SetClockForTests([this] { return now_; });
}

DatabaseTest::~DatabaseTest() {
  // The hook captured this, so it is cleared before the fixture goes away.
  SetClockForTests({});
}

bool DatabaseTest::Create(std::int32_t recordSize) {
  TQXBase base;
  base.SetFileName(path);
  base.SetRecordSize(recordSize);
  return base.BaseCreate();
}

bool DatabaseTest::Open(TQXBase& base) {
  base.SetFileName(path);
  return base.BaseOpen();
}

std::int32_t DatabaseTest::Add(const Card& card) {
  TQXBase base;
  if (!Open(base)) return 0;
  const bool added = AddTo(base, card);
  // The position is taken after AddCard and before the close; it counts only if both add and close
  // succeed.
  const std::int32_t position = base.Position();
  const bool closed = base.BaseClose();
  return added && closed ? position : 0;
}

bool DatabaseTest::Store(std::int32_t position, const Card& card) {
  TQXBase base;
  if (!Open(base)) return false;
  const bool stored = StoreAt(base, position, card);
  // The close runs first in the expression, so it happens even when the store failed.
  return base.BaseClose() && stored;
}

CardWriter DatabaseTest::Writer() {
  // Both functions capture this, so the writer must not outlive the fixture.
  return {[this](const Card& card) { return Add(card); },
          [this](std::int32_t at, const Card& card) { return Store(at, card); }};
}

std::vector<Card> DatabaseTest::ReadCards() {
  TQXBase base;
  if (!Open(base)) {
    ADD_FAILURE() << "the database does not open";
    return {};
  }
  const CardWalk walk = WalkCards(base);
  // A walk that hits the bound means the record list loops or is longer than the bound.
  EXPECT_TRUE(walk.ended) << "the record list does not end";
  EXPECT_TRUE(base.BaseClose());
  return walk.cards;
}

}  // namespace qx
