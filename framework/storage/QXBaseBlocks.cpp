#include <algorithm>

#include "storage/ChainGuard.h"
#include "storage/QXBase.h"
#include "storage/QXBaseMessages.h"

// Block access, navigation, saved positions and the searches in the stored stream.
// Reads go through the page cache: one system call per chunk of blocks, not per block.

namespace qx {
namespace {

using qxbase::kReadDataFailed;
using qxbase::PlainPrompt;

constexpr const char* kReadHeaderFailed = "\rОшибка чтения заголовка записи!\r"_cp;
constexpr const char* kWriteHeaderFailed = "\rОшибка сохранения заголовка записи!\r"_cp;
constexpr const char* kWriteDataFailed = "\rОшибка сохранения данных записи!\r"_cp;

}  // namespace

std::string_view TQXBase::BlockBytes(std::int32_t position, const char* failure) {
  if (!IsOpen()) return {};
  const std::int64_t chunk = cache_.ChunkOf(position);
  std::string_view bytes;
  if (!cache_.Chunk(chunk, bytes)) {
    char* buffer = cache_.Buffer(chunk);
    std::int64_t size = 0;
    if (!RunWithDialog(
            *this,
            [&] {
              Seek(kHeaderSize + chunk * cache_.ChunkBytes());
              size = ReadInto(buffer, cache_.ChunkBytes());
              // Block 0 heads the record list and the free chain: a file that ends before its
              // header is cut short, not empty, and must not take cards as if it were.
              if (chunk == 0 && Error().Ok() && size < kBlockHeaderSize) {
                Error().AddErrors(TQXFileError::kRead);
              }
            },
            PlainPrompt(failure, FileName()))) {
      return {};
    }
    cache_.Loaded(chunk, size);
    cache_.Chunk(chunk, bytes);
  }
  const std::size_t at = static_cast<std::size_t>(position - chunk * cache_.ChunkBytes());
  if (at >= bytes.size()) return {};
  return bytes.substr(at, recordSize_);
}

bool TQXBase::IsBlock(std::int32_t position) const {
  return position >= 0 && position < dataSize_ && position % recordSize_ == 0;
}

bool TQXBase::ReadHeaderAt(std::int32_t position, TQXBRec& rec) {
  const std::string_view bytes = BlockBytes(position, kReadHeaderFailed);
  // A header cut off by the end of the file ends a walk like a link of 0.
  if (bytes.size() < static_cast<std::size_t>(kBlockHeaderSize)) return false;
  DecodeBlockHeader(bytes.data(), rec);
  return true;
}

bool TQXBase::WriteAt(std::int64_t areaOffset, std::string_view bytes, const char* failure) {
  // A write that fails may still have reached the file in part.
  wroteInOperation_ = true;
  if (!RunWithDialog(
          *this,
          [&] {
            Seek(kHeaderSize + areaOffset);
            WriteString(std::string(bytes));
          },
          PlainPrompt(failure, FileName()))) {
    return false;
  }
  cache_.Update(areaOffset, bytes);
  changed_ = true;
  return true;
}

bool TQXBase::WriteHeaderOf(std::int32_t position, const TQXBRec& rec) {
  char header[kBlockHeaderSize];
  EncodeBlockHeader(rec, header);
  return WriteAt(position, std::string_view(header, kBlockHeaderSize), kWriteHeaderFailed);
}

std::string TQXBase::PaddedSlice(const std::string& data) const {
  std::string padded = data.substr(0, SliceSize());
  padded.resize(SliceSize(), '\0');
  return padded;
}

bool TQXBase::WriteDataOf(std::int32_t position, const std::string& data) {
  return WriteAt(position + kBlockHeaderSize, PaddedSlice(data), kWriteDataFailed);
}

bool TQXBase::WriteBlockOf(std::int32_t position, const TQXBRec& rec) {
  std::string block(kBlockHeaderSize, '\0');
  EncodeBlockHeader(rec, block.data());
  block += PaddedSlice(rec.Data);
  return WriteAt(position, block, kWriteDataFailed);
}

// --- Block access ---

bool TQXBase::MoveToBlock(std::int32_t position) {
  // Blocks are read through the page cache, so moving needs no system call; a position that is
  // no block of this file is refused like a failed seek.
  if (!IsOpen()) return false;
  if (position != 0 && !IsBlock(position)) {
    Error().AddErrors(TQXFileError::kSeek);
    return false;
  }
  position_ = position;
  return true;
}

bool TQXBase::ReadHeader() { return IsOpen() && ReadHeaderAt(position_, current_); }

bool TQXBase::ReadData() {
  const std::string_view bytes = BlockBytes(position_, kReadDataFailed);
  if (bytes.size() < static_cast<std::size_t>(kBlockHeaderSize)) return false;
  current_.Data.assign(bytes.substr(kBlockHeaderSize));
  return true;
}

// A header written by the caller may link anywhere: where the record list ends is not known.
bool TQXBase::WriteHeader() {
  ForgetKnownLinks();
  return IsOpen() && WriteHeaderOf(position_, current_);
}

bool TQXBase::WriteData() { return IsOpen() && WriteDataOf(position_, current_.Data); }

bool TQXBase::ReadBlock() { return ReadHeader() && ReadData(); }

bool TQXBase::WriteBlock() { return WriteHeader() && WriteData(); }

// --- Navigation ---

bool TQXBase::Follow(std::int32_t link) {
  if (link == 0 || !IsBlock(link)) return false;
  position_ = link;
  return true;
}

bool TQXBase::FollowRecord(std::int32_t link, int direction) {
  if (link == 0 || !IsBlock(link)) return false;
  if (!walk_.Enter(position_ / recordSize_, link / recordSize_, direction)) return false;
  // Moving on to the next record, no view of the record left is in use any more: a forward
  // walk gives up the chunks behind both records.
  const std::int64_t from = cache_.ChunkOf(position_);
  const std::int64_t to = cache_.ChunkOf(link);
  if (direction > 0 && to != from) cache_.ReleaseBefore(std::min(from, to));
  position_ = link;
  return true;
}

bool TQXBase::GoSystemBlock() {
  if (!MoveToBlock(0)) return false;
  walk_.Start(0);
  return true;
}

bool TQXBase::GoNextBlock() { return ReadHeader() && Follow(current_.NextBlock); }

bool TQXBase::GoPrevBlock() { return ReadHeader() && Follow(current_.PrevBlock); }

bool TQXBase::GoChainStart() {
  if (!IsOpen()) return false;
  const std::int32_t first = ChainStartOf(position_);
  if (Error().Failed()) return false;
  position_ = first;
  ReadHeader();
  return Error().Ok();
}

bool TQXBase::GoNextRecord() { return ReadHeader() && FollowRecord(current_.NextRecord, 1); }

bool TQXBase::GoPrevRecord() { return ReadHeader() && FollowRecord(current_.PrevRecord, -1); }

bool TQXBase::GoFirstRecord() { return GoSystemBlock() && GoNextRecord(); }

bool TQXBase::GoLastRecord() {
  if (!GoFirstRecord()) return false;
  while (GoNextRecord()) {
  }
  return Error().Ok();
}

bool TQXBase::GoRecord(int n) {
  if (!GoSystemBlock()) return false;
  for (int i = 0; i < n; ++i) {
    if (!GoNextRecord()) return false;
  }
  return true;
}

// --- Saved positions ---

void TQXBase::PushPosition() {
  // Slots are reused so that saving a position does not allocate on every card.
  if (savedCount_ == saved_.size()) saved_.emplace_back();
  SavedPosition& saved = saved_[savedCount_++];
  saved.position = position_;
  saved.current = current_;
  saved.walkMark = walk_.Mark();
  saved.walkDirection = walk_.Direction();
}

void TQXBase::PopPosition() {
  if (savedCount_ == 0) return;
  PeekPosition();
  --savedCount_;
}

void TQXBase::PeekPosition() {
  if (savedCount_ == 0) return;
  const SavedPosition& saved = saved_[savedCount_ - 1];
  position_ = saved.position;
  current_ = saved.current;
  walk_.Rewind(saved.walkMark, saved.walkDirection);
}

void TQXBase::DropPosition() {
  if (savedCount_ > 0) --savedCount_;
}

void TQXBase::ClearPositions() { savedCount_ = 0; }

// --- Searches ---

bool TQXBase::ChainSlices(std::int32_t first, std::size_t maxBlocks,
                          std::vector<std::string_view>& slices, bool& more) {
  slices.clear();
  more = false;
  ChainGuard guard;
  for (std::int32_t p = first; guard.Visit(p);) {
    const std::string_view bytes = BlockBytes(p, kReadDataFailed);
    if (bytes.size() < static_cast<std::size_t>(kBlockHeaderSize)) break;
    slices.push_back(bytes.substr(kBlockHeaderSize));
    p = LoadInt32LE(bytes.data() + 12);  // NextBlock
    if (p == 0 || !IsBlock(p)) break;
    if (slices.size() == maxBlocks) {
      more = true;
      break;
    }
  }
  return Error().Ok();
}

bool TQXBase::FirstGroupOf(std::int32_t first, std::span<const std::string_view> wanted,
                           RecordGroup& group) {
  // The wanted group mostly lies whole in the record's first block (the card code leads every
  // card), so that block is read alone first; otherwise the whole chain is read.
  for (std::size_t maxBlocks = 1;; maxBlocks = static_cast<std::size_t>(-1)) {
    bool more = false;
    if (!ChainSlices(first, maxBlocks, slices_, more)) return false;
    searchReader_.Reset();
    for (const std::string_view slice : slices_) searchReader_.AddSlice(slice);
    while (searchReader_.NextGroup(group)) {
      if (more && searchReader_.RanOut()) break;  // the group may go on in the next block
      if (std::find(wanted.begin(), wanted.end(), group.code) != wanted.end()) return true;
    }
    if (!more) return false;
  }
}

bool TQXBase::FindGroup(std::string_view codes, RecordGroup& group) {
  return position_ != 0 && FirstGroupOf(position_, SplitCodeList(codes), group);
}

bool TQXBase::FindRecordByField(std::string_view code, std::string_view value) {
  const std::string_view wanted[] = {code};
  while (Error().Ok() && GoNextRecord()) {
    RecordGroup group;
    if (FirstGroupOf(position_, wanted, group) && group.values == value && group.Count() == 1) {
      return true;
    }
  }
  return false;
}

bool TQXBase::FindFieldInRecord(std::string_view code, std::string& values) {
  RecordGroup group;
  const std::string_view wanted[] = {code};
  if (position_ == 0 || !FirstGroupOf(position_, wanted, group)) return false;
  values.assign(group.values);
  return true;
}

bool TQXBase::FindFirstOfCodes(std::string_view codes, std::string& code, std::string& values) {
  RecordGroup group;
  if (!FindGroup(codes, group)) return false;
  code.assign(group.code);
  values.assign(group.values);
  return true;
}

}  // namespace qx
