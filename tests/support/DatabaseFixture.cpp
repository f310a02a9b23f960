#include "support/DatabaseFixture.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "platform/Cp1251.h"
#include "qxbcheck/Checker.h"

namespace qx {

Card CardOf(TQXBFields& fields) {
  Card card;
  if (fields.IsEmpty()) return card;
  fields.FirstField();
  do {
    card.emplace_back(fields.CurrentCode(), fields.CurrentValue());
  } while (fields.NextField());
  return card;
}

void FillCard(TQXBFields& fields, const Card& card) {
  fields.ClearFields();
  for (const auto& [code, value] : card) fields.AddField(code, value);
}

Card CardWithStream(std::size_t streamBytes, char fill) {
  // "К" 0 value 0 0 0: five bytes besides the value.
  return {{"К"_cp, std::string(streamBytes - 5, fill)}};
}

namespace {

// A value for messages; long values (the generated fillers) as runs: "a*20+n*5".
std::string ShownValue(const std::string& value) {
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
  StoreInt32LE(value, bytes.data() + kHeaderSize + position + static_cast<int>(link));
}

// --- Card operations ---

bool StoreAt(TQXBase& base, std::int32_t position, const Card& card) {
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
  for (int steps = 0; more && steps < bound; ++steps) {
    walk.positions.push_back(base.Position());
    const bool loaded = base.LoadCard();
    walk.loaded.push_back(loaded);
    walk.cards.push_back(loaded ? CardOf(base) : Card{});
    more = base.GoNextRecord();
  }
  walk.ended = !more;
  return walk;
}

// --- RecordingFileSystem ---

std::int64_t& RecordingFileSystem::OffsetOf(Handle handle) {
  for (auto& [open, offset] : offsets_) {
    if (open == handle) return offset;
  }
  return offsets_.emplace_back(handle, 0).second;
}

FileSystem::Handle RecordingFileSystem::Create(const std::string& path) {
  const Handle handle = real_.Create(path);
  if (handle != kNoHandle) OffsetOf(handle) = 0;
  return handle;
}

FileSystem::Handle RecordingFileSystem::OpenReadWrite(const std::string& path) {
  const Handle handle = real_.OpenReadWrite(path);
  if (handle != kNoHandle) OffsetOf(handle) = 0;
  return handle;
}

void RecordingFileSystem::Close(Handle handle) {
  std::erase_if(offsets_, [handle](const auto& open) { return open.first == handle; });
  real_.Close(handle);
}

int64_t RecordingFileSystem::Read(Handle handle, void* buffer, int64_t count) {
  const int64_t done = real_.Read(handle, buffer, count);
  if (done > 0) OffsetOf(handle) += done;
  return done;
}

int64_t RecordingFileSystem::Write(Handle handle, const void* buffer, int64_t count) {
  const int64_t done = real_.Write(handle, buffer, count);
  if (done > 0) {
    events_.push_back({false, OffsetOf(handle), done});
    OffsetOf(handle) += done;
  }
  return done;
}

int64_t RecordingFileSystem::Seek(Handle handle, int64_t offset) {
  const int64_t at = real_.Seek(handle, offset);
  if (at >= 0) OffsetOf(handle) = at;
  return at;
}

bool RecordingFileSystem::Sync(Handle handle) {
  const bool done = real_.Sync(handle);
  if (done) events_.push_back({true, 0, 0});
  return done;
}

// --- Write order ---

namespace {

// One write to one block: which block, and which header bytes (from..to) or the data.
struct BlockWrite {
  std::size_t event;
  std::int32_t block;
  bool header;
  int from = 0;
  int to = 0;
};

std::vector<BlockWrite> BlockWrites(const std::vector<RecordingFileSystem::Event>& events,
                                    std::int32_t recordSize) {
  std::vector<BlockWrite> writes;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const auto& event = events[i];
    if (event.sync) continue;
    const std::int64_t end = event.offset + event.size;
    for (std::int64_t at = std::max<std::int64_t>(event.offset, kHeaderSize); at < end;) {
      const auto block = static_cast<std::int32_t>((at - kHeaderSize) / recordSize * recordSize);
      const std::int64_t dataStart = kHeaderSize + block + kBlockHeaderSize;
      if (at < dataStart) {
        const std::int64_t blockStart = kHeaderSize + block;
        writes.push_back({i, block, true, static_cast<int>(at - blockStart),
                          static_cast<int>(std::min(end, dataStart) - blockStart)});
      }
      if (end > dataStart) writes.push_back({i, block, false});
      at = kHeaderSize + block + recordSize;
    }
  }
  return writes;
}

}  // namespace

std::string WriteOrderProblems(const std::vector<RecordingFileSystem::Event>& events,
                               const std::vector<WriteGroup>& groups, std::int32_t recordSize) {
  std::ostringstream out;
  const auto groupOf = [&](std::int32_t block) {
    for (std::size_t g = 0; g < groups.size(); ++g) {
      if (std::ranges::count(groups[g].blocks, block)) return static_cast<int>(g);
    }
    return -1;
  };
  constexpr std::size_t kNever = static_cast<std::size_t>(-1);
  std::vector<std::size_t> firstWrite(groups.size(), kNever);
  std::vector<std::size_t> lastWrite(groups.size(), kNever);
  std::map<std::int32_t, std::vector<bool>> headerBytes;  // header bytes written so far
  std::map<std::int32_t, bool> written;
  for (const BlockWrite& write : BlockWrites(events, recordSize)) {
    written[write.block] = true;
    if (write.header) {
      auto& done = headerBytes[write.block];
      done.resize(kBlockHeaderSize, false);
      if (std::any_of(done.begin() + write.from, done.begin() + write.to,
                      [](bool b) { return b; })) {
        out << "the header of block " << write.block << " is written more than once\n";
      }
      std::fill(done.begin() + write.from, done.begin() + write.to, true);
    }
    const int g = groupOf(write.block);
    if (g < 0) {
      out << "block " << write.block << " is written, but no write to it was expected\n";
      continue;
    }
    if (firstWrite[g] == kNever) firstWrite[g] = write.event;
    lastWrite[g] = write.event;
  }
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (const std::int32_t block : groups[g].blocks) {
      if (!written.contains(block)) out << "block " << block << " is never written\n";
    }
    if (g == 0 || firstWrite[g] == kNever || lastWrite[g - 1] == kNever) continue;
    if (firstWrite[g] < lastWrite[g - 1]) {
      out << "write group " << g << " starts before group " << g - 1 << " is done\n";
    } else if (groups[g].barrier &&
               std::none_of(events.begin() + static_cast<std::ptrdiff_t>(lastWrite[g - 1]),
                            events.begin() + static_cast<std::ptrdiff_t>(firstWrite[g]),
                            [](const auto& event) { return event.sync; })) {
      out << "no write barrier between write groups " << g - 1 << " and " << g << "\n";
    }
  }
  return out.str();
}

std::string DescribeWrites(const std::vector<RecordingFileSystem::Event>& events,
                           std::int32_t recordSize) {
  std::ostringstream out;
  const std::vector<BlockWrite> writes = BlockWrites(events, recordSize);
  for (std::size_t i = 0; i < events.size(); ++i) {
    const auto& event = events[i];
    if (event.sync) {
      out << "| ";
      continue;
    }
    if (event.offset == kHoldByteOffset) out << "hold ";
    if (event.offset == kStampOffset) out << "stamp ";
    for (const BlockWrite& write : writes) {
      if (write.event == i) out << write.block << (write.header ? "h " : "d ");
    }
  }
  return out.str();
}

// --- DatabaseTest ---

DatabaseTest::DatabaseTest() {
  SetClockForTests([this] { return now_; });
}

DatabaseTest::~DatabaseTest() {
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
  const std::int32_t position = base.Position();
  const bool closed = base.BaseClose();
  return added && closed ? position : 0;
}

bool DatabaseTest::Store(std::int32_t position, const Card& card) {
  TQXBase base;
  if (!Open(base)) return false;
  const bool stored = StoreAt(base, position, card);
  return base.BaseClose() && stored;
}

std::vector<Card> DatabaseTest::ReadCards() {
  TQXBase base;
  if (!Open(base)) {
    ADD_FAILURE() << "the database does not open";
    return {};
  }
  const CardWalk walk = WalkCards(base);
  EXPECT_TRUE(walk.ended) << "the record list does not end";
  EXPECT_TRUE(base.BaseClose());
  return walk.cards;
}

}  // namespace qx
