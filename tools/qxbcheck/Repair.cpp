#include "qxbcheck/Repair.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <tuple>

#include "platform/Cp1251.h"
#include "platform/FileSystem.h"
#include "platform/SystemError.h"
#include "qxbcheck/Checker.h"
#include "qxbcheck/RawDatabase.h"
#include "services/DateStamp.h"
#include "storage/QXBase.h"
#include "storage/RecordStream.h"

namespace qx::qxbcheck {
namespace {

constexpr std::int32_t kNobody = -1;

struct Card {
  std::int32_t first = 0;
  std::vector<std::int32_t> blocks;  // the chain as kept
  std::vector<std::pair<std::string, std::string>> fields;
  bool cut = false;  // its stream ran out: written again from the fields read whole
};

// The file's bytes with the block size in the header replaced and the last block made whole.
std::string WithBlockSize(const std::string& bytes, std::int32_t blockSize) {
  std::string out = bytes;
  StoreInt32LE(blockSize, out.data() + kBlockSizeOffset);
  const std::size_t area = out.size() - kHeaderSize;
  const std::size_t whole = (area + blockSize - 1) / blockSize * blockSize;
  out.resize(kHeaderSize + whole, '\0');
  return out;
}

// What the record list and the cards' chains still hold, read with one block size.
class Salvage {
 public:
  explicit Salvage(const RawDatabase& db)
      : db_(db), owner_(static_cast<std::size_t>(db.BlockCount()), kNobody) {
    owner_[0] = 0;
    FollowRecordList();
    for (const std::int32_t record : records_) FollowChain(record);
  }

  const std::vector<Card>& Cards() const { return cards_; }
  const std::vector<std::pair<std::int32_t, std::string>>& Lost() const { return lost_; }
  // Cards read to their end, then fewer blocks left to nothing: the better block size.
  std::tuple<int, int> Score() const {
    const auto whole = std::count_if(cards_.begin(), cards_.end(), [](const Card& c) { return !c.cut; });
    const auto unowned = std::count(owner_.begin(), owner_.end(), kNobody);
    return {static_cast<int>(whole), -static_cast<int>(unowned)};
  }
  bool Owned(std::int32_t block) const { return owner_[Index(block)] != kNobody; }

 private:
  std::size_t Index(std::int32_t block) const {
    return static_cast<std::size_t>(block / db_.RecordSize());
  }
  std::int32_t Link(std::int32_t block, LinkKind link) const { return db_.LinkOf(block, link); }

  bool Free(std::int32_t block) const { return db_.IsBlock(block) && !Owned(block); }

  // A record's first block: unowned, and a chain's start or linked back to the record before.
  bool LooksLikeRecord(std::int32_t block, std::int32_t previous) const {
    return block != 0 && Free(block) &&
           (Link(block, LinkKind::PrevBlock) == 0 ||
            Link(block, LinkKind::PrevRecord) == previous);
  }

  // Past a broken link: the one block that names the last record as the one before it.
  std::int32_t Continuation(std::int32_t previous) const {
    std::int32_t found = 0;
    for (std::int32_t block = db_.RecordSize(); db_.IsBlock(block); block += db_.RecordSize()) {
      if (Free(block) && Link(block, LinkKind::PrevBlock) == 0 &&
          Link(block, LinkKind::PrevRecord) == previous) {
        if (found != 0) return 0;  // not one: nothing to go by
        found = block;
      }
    }
    return found;
  }

  void FollowRecordList() {
    std::int32_t previous = 0;
    for (std::int32_t next = Link(0, LinkKind::NextRecord); next != 0;) {
      if (!LooksLikeRecord(next, previous)) {
        const std::int32_t broken = next;
        next = Continuation(previous);
        if (next == 0) {
          // A list that loops back to a card it has passed ends there; any other link is lost.
          if (!db_.IsBlock(broken) || !Owned(broken)) {
            lost_.emplace_back(broken, "the record list leads here, to no card; it ends before");
          }
          break;
        }
      }
      owner_[Index(next)] = next;
      records_.push_back(next);
      previous = next;
      next = Link(next, LinkKind::NextRecord);
    }
  }

  // The next block of a chain, unless it is no block, taken, another record, or linked back
  // to another block that leads to it.
  bool Follows(std::int32_t from, std::int32_t block) const {
    if (!Free(block)) return false;
    const std::int32_t back = Link(block, LinkKind::PrevBlock);
    return back == from || !db_.IsBlock(back) || Link(back, LinkKind::NextBlock) != block;
  }

  void FollowChain(std::int32_t record) {
    Card card;
    card.first = record;
    card.blocks.push_back(record);
    for (std::int32_t at = record, next = Link(at, LinkKind::NextBlock); next != 0;
         next = Link(at, LinkKind::NextBlock)) {
      if (!Follows(at, next)) break;
      owner_[Index(next)] = record;
      card.blocks.push_back(next);
      at = next;
    }
    const std::size_t slice = static_cast<std::size_t>(db_.RecordSize() - kBlockHeaderSize);
    std::vector<std::string_view> slices;
    for (const std::int32_t block : card.blocks) {
      slices.push_back(std::string_view(db_.Bytes()).substr(
          kHeaderSize + static_cast<std::size_t>(block) + kBlockHeaderSize, slice));
    }
    // The card ends in the first block that completes its stream; blocks after it are free.
    std::size_t used = 1;
    while (used <= slices.size() &&
           !StreamEndsInLastSlice(std::span(slices).first(used))) {
      ++used;
    }
    card.cut = used > slices.size();
    if (!card.cut) {
      for (std::size_t i = used; i < card.blocks.size(); ++i) owner_[Index(card.blocks[i])] = kNobody;
      card.blocks.resize(used);
      slices.resize(used);
    }
    RecordStreamReader reader(slices);
    std::string_view code;
    std::string_view value;
    while (reader.NextEntry(code, value)) card.fields.emplace_back(code, value);
    if (card.fields.empty()) {
      for (const std::int32_t block : card.blocks) owner_[Index(block)] = kNobody;
      lost_.emplace_back(record, "no field of the card could be read");
      return;
    }
    cards_.push_back(std::move(card));
  }

  const RawDatabase& db_;
  std::vector<std::int32_t> owner_;  // per block: the card's first block, or kNobody
  std::vector<std::int32_t> records_;
  std::vector<Card> cards_;
  std::vector<std::pair<std::int32_t, std::string>> lost_;
};

// Sets a header word of a block, counting the words that change.
class Headers {
 public:
  Headers(std::string& bytes, const std::string& original, int& fixed)
      : bytes_(bytes), original_(original), fixed_(fixed) {}
  void Set(std::int32_t block, const TQXBRec& rec) {
    char header[kBlockHeaderSize];
    EncodeBlockHeader(rec, header);
    const std::size_t at = kHeaderSize + static_cast<std::size_t>(block);
    for (std::size_t i = 0; i < kBlockHeaderSize; i += 4) {
      const bool changed = at + i + 4 > original_.size() ||
                           original_.compare(at + i, 4, header + i, 4) != 0;
      fixed_ += changed;
    }
    bytes_.replace(at, kBlockHeaderSize, header, kBlockHeaderSize);
  }

 private:
  std::string& bytes_;
  const std::string& original_;
  int& fixed_;
};

// The blocks the old free chain reaches (blocks of kept cards end it).
std::vector<bool> OldFreeChain(const RawDatabase& db, const Salvage& salvage) {
  std::vector<bool> reached(static_cast<std::size_t>(db.BlockCount()), false);
  for (const std::int32_t block : db.Follow(0, LinkKind::NextBlock, false).blocks) {
    if (salvage.Owned(block)) break;
    reached[static_cast<std::size_t>(block / db.RecordSize())] = true;
  }
  return reached;
}

}  // namespace

std::string RepairReport::Text() const {
  std::ostringstream out;
  if (blockSizeChanged) {
    out << "block size: " << blockSize << " fits the file's chains; written into the header\n";
  }
  out << "cards kept: " << cardsKept << "\n";
  for (const std::int32_t at : cardsCut) {
    out << "card at " << at << " kept with the fields that could be read whole\n";
  }
  for (const auto& [at, why] : cardsLost) out << "lost at " << at << ": " << why << "\n";
  out << "blocks reclaimed into the free chain: " << blocksReclaimed << "\n"
      << "links set: " << linksFixed << "\n";
  return out.str();
}

std::string RepairBytes(const std::string& bytes, const std::string& stamp, RepairReport& report) {
  report = RepairReport{};
  const std::int32_t stored = ClampRecordSize(LoadInt32LE(bytes.data() + kBlockSizeOffset));
  // The block size the chains fit best; the header's wins a tie.
  std::int32_t best = stored;
  std::tuple<int, int> bestScore{-1, 0};
  std::vector<std::int32_t> sizes = {stored};
  for (std::int32_t size = kMinRecordSize; size <= kMaxRecordSize; size += 16) {
    if (size != stored) sizes.push_back(size);
  }
  for (const std::int32_t size : sizes) {
    const RawDatabase candidate(WithBlockSize(bytes, size));
    const auto score = Salvage(candidate).Score();
    if (score > bestScore) {
      bestScore = score;
      best = size;
    }
  }
  std::string out = WithBlockSize(bytes, best);
  const RawDatabase db(out);
  const Salvage salvage(db);
  report.blockSize = best;
  report.blockSizeChanged = best != LoadInt32LE(bytes.data() + kBlockSizeOffset);
  report.cardsLost = salvage.Lost();
  const std::vector<bool> oldFree = OldFreeChain(db, salvage);
  const std::int32_t slice = best - kBlockHeaderSize;

  // Blocks no kept card reaches, in file order, for the cut cards first and then free.
  std::vector<std::int32_t> unused;
  for (std::int32_t block = best; db.IsBlock(block); block += best) {
    if (!salvage.Owned(block)) unused.push_back(block);
  }
  std::vector<Card> cards = salvage.Cards();
  std::size_t nextUnused = 0;
  for (Card& card : cards) {
    if (!card.cut) continue;
    report.cardsCut.push_back(card.first);
    RecordStreamWriter writer;
    for (const auto& [code, value] : card.fields) writer.Add(code, value);
    const std::vector<std::string> slices =
        CutStream(writer.Finish(), static_cast<std::size_t>(slice));
    while (card.blocks.size() < slices.size()) {
      std::int32_t block = 0;
      if (nextUnused < unused.size()) {
        block = unused[nextUnused++];
      } else {
        block = static_cast<std::int32_t>(out.size() - kHeaderSize);
        out.resize(out.size() + static_cast<std::size_t>(best), '\0');
      }
      card.blocks.push_back(block);
    }
    for (std::size_t i = slices.size(); i < card.blocks.size(); ++i) unused.push_back(card.blocks[i]);
    card.blocks.resize(slices.size());
    for (std::size_t i = 0; i < slices.size(); ++i) {
      std::string data = slices[i];
      data.resize(static_cast<std::size_t>(slice), '\0');
      out.replace(kHeaderSize + static_cast<std::size_t>(card.blocks[i]) + kBlockHeaderSize,
                  data.size(), data);
    }
  }
  std::vector<std::int32_t> freeBlocks(unused.begin() + static_cast<std::ptrdiff_t>(nextUnused),
                                       unused.end());
  std::sort(freeBlocks.begin(), freeBlocks.end());

  Headers headers(out, bytes, report.linksFixed);
  TQXBRec zero;
  zero.NextRecord = cards.empty() ? 0 : cards.front().first;
  zero.NextBlock = freeBlocks.empty() ? 0 : freeBlocks.front();
  headers.Set(0, zero);
  for (std::size_t c = 0; c < cards.size(); ++c) {
    const std::vector<std::int32_t>& blocks = cards[c].blocks;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      TQXBRec rec;
      rec.PrevBlock = i == 0 ? 0 : blocks[i - 1];
      rec.NextBlock = i + 1 < blocks.size() ? blocks[i + 1] : 0;
      if (i == 0) {
        rec.PrevRecord = c == 0 ? 0 : cards[c - 1].first;
        rec.NextRecord = c + 1 < cards.size() ? cards[c + 1].first : 0;
      }
      headers.Set(blocks[i], rec);
    }
  }
  for (std::size_t i = 0; i < freeBlocks.size(); ++i) {
    TQXBRec rec;
    rec.PrevBlock = i == 0 ? 0 : freeBlocks[i - 1];
    rec.NextBlock = i + 1 < freeBlocks.size() ? freeBlocks[i + 1] : 0;
    headers.Set(freeBlocks[i], rec);
    const std::size_t index = static_cast<std::size_t>(freeBlocks[i] / best);
    report.blocksReclaimed += index >= oldFree.size() || !oldFree[index];
  }
  report.cardsKept = static_cast<int>(cards.size());
  out.replace(kStampOffset, kStampSize, stamp);
  out[kHoldByteOffset - 1] = '\0';
  out[kHoldByteOffset] = static_cast<char>(kHoldFree);
  return out;
}

namespace {

// The whole content of an open file; false on a read failure.
bool ReadAll(FileSystem& files, FileSystem::Handle handle, std::string& bytes) {
  const std::int64_t size = files.Size(handle);
  if (size < 0 || files.Seek(handle, 0) != 0) return false;
  bytes.assign(static_cast<std::size_t>(size), '\0');
  return files.Read(handle, bytes.data(), size) == size;
}

// Writes bytes as a whole file and makes them reach the disk; the handle stays open.
bool WriteWhole(FileSystem& files, FileSystem::Handle handle, const std::string& bytes) {
  const auto size = static_cast<std::int64_t>(bytes.size());
  return files.Truncate(handle, 0) && files.Seek(handle, 0) == 0 &&
         files.Write(handle, bytes.data(), size) == size && files.Sync(handle);
}

std::string Reason(FileSystem& files) {
  return " (" + Cp1251ToUtf8(SystemErrorText(files.LastError())) + ")";
}

}  // namespace

bool RepairFile(const std::string& path, RepairReport& report, std::string& backup,
                std::string& error) {
  report = RepairReport{};
  backup.clear();
  const std::string shown = Cp1251ToUtf8(path);
  switch (KindOf(shown)) {
    case PathKind::kMissing:
      error = shown + ": no such file";
      return false;
    case PathKind::kOther:
      error = shown + ": " + NotRegularFile();
      return false;
    case PathKind::kRegular:
      break;
  }
  {
    // Taken as any program takes it: an unfinished change undone, a crash's hold released.
    TQXBase base;
    base.SetFileName(path);
    if (!base.BaseHoldFree()) {
      error = shown + ": the file could not be taken (another program has it open, or it is not "
                      "a database file)";
      return false;
    }
  }
  FileSystem& files = CurrentFileSystem();
  const FileSystem::Handle held = files.OpenReadWrite(path);
  if (held == FileSystem::kNoHandle) {
    error = shown + ": the file could not be taken" + Reason(files);
    return false;
  }
  std::string bytes;
  bool done = ReadAll(files, held, bytes);
  if (!done) error = shown + ": the file could not be read" + Reason(files);
  const RawDatabase db(bytes);
  if (done && (!db.HasSignature() || !db.HasHeader())) {
    error = shown + ": not a database file; nothing was done";
    done = false;
  }
  const CheckReport check = done ? CheckDatabase(db, CheckLevel::kFull) : CheckReport{};
  const bool sound = done && check.findings.empty();
  if (sound) report.cardsKept = check.records;
  if (done && !sound) {
    TD_Class stamp;
    stamp.SetNow();
    if (stamp.Compare(db.Stamp()) <= 0) {
      stamp = db.Stamp();
      stamp.AddMillisecond();
    }
    const std::string repaired = RepairBytes(bytes, stamp.ToBytes(), report);
    // A copy of the file as it was, beside it, before anything changes.
    for (int n = 1; backup.empty() || files.Exists(backup); ++n) {
      backup = path + (n == 1 ? ".bak" : ".bak" + std::to_string(n));
    }
    const FileSystem::Handle copy = files.Create(backup);
    done = copy != FileSystem::kNoHandle && WriteWhole(files, copy, bytes);
    if (copy != FileSystem::kNoHandle) files.Close(copy);
    if (!done) error = shown + ": no copy of the file could be kept" + Reason(files);
    // The rebuilt file whole under a temporary name, then moved over the old one, whose lock
    // is held: a crash leaves the old file or the new one.
    const std::string temp = FileNameWithExtension(path, ".QXn");
    const FileSystem::Handle made = done ? files.CreateLocked(temp) : FileSystem::kNoHandle;
    if (done) {
      done = made != FileSystem::kNoHandle && WriteWhole(files, made, repaired) &&
             files.Rename(temp, path) && files.SyncFolder(path);
      if (!done) error = shown + ": the rebuilt file could not be written" + Reason(files);
    }
    if (made != FileSystem::kNoHandle) files.Close(made);
    if (!done) files.Remove(temp);
    backup = Cp1251ToUtf8(backup);
  }
  files.Close(held);
  return done;
}

}  // namespace qx::qxbcheck
