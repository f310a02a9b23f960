/*
 * Loads a database file's bytes into memory and answers every structural question from that copy.
 * Load reads a plain file, or only checks that it opens and is a regular one. LoadTaken reads it
 * through the platform file system under its lock and applies a leftover journal in memory. Either
 * must fill bytes_ before the accessors are used. The header accessors give 0 or an empty value
 * until the file reaches its full header. Follow is the bounded walk that the checker uses, and
 * DescribeBlocks and DescribeStop turn its results into message text.
 */
#include "qxbcheck/RawDatabase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "platform/Cp1251.h"
#include "platform/FileSystem.h"
#include "platform/SystemError.h"
#include "storage/QXBJournal.h"
#include "storage/RecordStream.h"

namespace qx::qxbcheck {
namespace {

// A whole small file read through the file system in use; empty when it cannot be read.
std::string FileBytesOf(FileSystem& files, const std::string& path) {
  const FileSystem::Handle handle = files.OpenReadWrite(path);
  if (handle == FileSystem::kNoHandle) return {};
  const std::int64_t size = files.Size(handle);
  // A negative size gives an empty buffer, and a short read empties it too, so an unreadable
  // journal reaches ParseJournal as an empty string.
  std::string bytes(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)), '\0');
  if (size < 0 || files.Read(handle, bytes.data(), size) != size) bytes.clear();
  files.Close(handle);
  return bytes;
}

}  // namespace

const char* NotRegularFile() {
  return "not a regular file (a folder, a device or a pipe); nothing was done";
}

PathKind KindOf(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file counts as kRegular.
  if (::stat(path.c_str(), &info) != 0) return PathKind::kMissing;
  return S_ISREG(info.st_mode) ? PathKind::kRegular : PathKind::kOther;
}

const char* LinkName(LinkKind link) {
  switch (link) {
    case LinkKind::PrevBlock:
      return "PrevBlock";
    case LinkKind::PrevRecord:
      return "PrevRecord";
    case LinkKind::NextRecord:
      return "NextRecord";
    case LinkKind::NextBlock:
      // NextBlock falls through to the return after the switch, so every path returns a name, even
      // for a value outside the enum.
      break;
  }
  return "NextBlock";
}

bool RawDatabase::Load(const std::string& path, std::string& error, std::size_t limit) {
  // Cleared first: after a read error the buffer holds only what was read before it, and the call
  // returns false.
  bytes_.clear();
  // Opened without waiting, so that a pipe given by mistake is refused instead of blocking.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = path + ": cannot be opened for reading (" + std::strerror(errno) + ")";
    return false;
  }
  struct stat info {};
  bool loaded = ::fstat(fd, &info) == 0;
  if (!loaded) {
    error = path + ": cannot be read (" + std::strerror(errno) + ")";
  } else if (!S_ISREG(info.st_mode)) {
    error = path + ": " + NotRegularFile();
    loaded = false;
  }
  // A limit of 0 skips this loop, so the file is only opened and its kind checked; LoadTaken
  // relies on this.
  char buffer[1 << 16];
  while (loaded && bytes_.size() < limit) {
    const std::size_t want = std::min(sizeof buffer, limit - bytes_.size());
    const ssize_t got = ::read(fd, buffer, want);
    // An interrupted read is retried rather than reported.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = path + ": cannot be read (" + std::strerror(errno) + ")";
      loaded = false;
    } else if (got == 0) {
      break;
    } else {
      bytes_.append(buffer, static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  return loaded;
}

bool RawDatabase::LoadTaken(const std::string& path, std::string& error,
                            std::vector<std::string>& notes) {
  const std::string shown = Cp1251ToUtf8(path);
  // Load with limit 0 refuses what is not a regular file before the file system tries to open and
  // lock it; bytes_ stays empty.
  if (!Load(shown, error, 0)) return false;  // refuses folders, devices and pipes
  FileSystem& files = CurrentFileSystem();
  const FileSystem::Handle handle = files.OpenReadWrite(path);
  if (handle == FileSystem::kNoHandle) {
    const int reason = files.LastError();
    // EWOULDBLOCK from the open is read as the lock being held by another program.
    if (reason == EWOULDBLOCK) {
      error = shown + ": another program is writing the file right now; check it again later";
      return false;
    }
    if (reason != EACCES && reason != EPERM && reason != EROFS) {
      error = shown + ": cannot be opened (" + Cp1251ToUtf8(SystemErrorText(reason)) + ")";
      return false;
    }
    // On a permission refusal the file is read whole without the lock, and no journal is applied
    // on this path.
    notes.push_back("the file may not be written by this user (" +
                    Cp1251ToUtf8(SystemErrorText(reason)) + "): read without its lock");
    return Load(shown, error);
  }
  const std::int64_t size = files.Size(handle);
  bytes_.assign(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)), '\0');
  // Seeks to 0 before reading, so the read does not depend on where the open left the file
  // position.
  const bool read = size >= 0 && files.Seek(handle, 0) == 0 &&
                    files.Read(handle, bytes_.data(), size) == size;
  if (!read) error = shown + ": cannot be read (" + Cp1251ToUtf8(SystemErrorText(files.LastError())) + ")";
  // The journal is only touched by the program that holds the file: read it while this does.
  const std::string journal = JournalFileName(path);
  if (read && files.Exists(journal)) {
    const JournalContents contents = ParseJournal(FileBytesOf(files, journal));
    if (contents.valid && !contents.entries.empty()) {
      for (const JournalEntry& entry : contents.entries) {
        // An entry may reach past the current end. For example, a 1000-byte buffer and an entry of
        // 20 bytes at 990 give an end of 1010, so the buffer grows with zeros to 1010 before the
        // entry is copied in.
        const auto end = static_cast<std::size_t>(entry.offset) + entry.bytes.size();
        if (bytes_.size() < end) bytes_.resize(end, '\0');
        bytes_.replace(static_cast<std::size_t>(entry.offset), entry.bytes.size(), entry.bytes);
      }
      // The journal's recorded size only shortens the bytes; a buffer shorter than it is not
      // grown.
      if (FileSize() > contents.fileSize) bytes_.resize(static_cast<std::size_t>(contents.fileSize));
      notes.push_back(
          "a program stopped in the middle of a change: the next program that opens the file "
          "(or qxb release) undoes it; the file is checked as it will be then");
    }
  }
  // Closed only after the journal has been read, so the journal is read while this handle is open.
  files.Close(handle);
  return read;
}

bool RawDatabase::HasSignature() const {
  return IsDatabaseSignature(std::string_view(bytes_).substr(0, kSignatureSize));
}

bool RawDatabase::HasHeader() const {
  return FileSize() >= kHeaderSize;
}

std::string RawDatabase::Signature() const {
  return bytes_.substr(0, kSignatureSize);
}

std::int32_t RawDatabase::StoredBlockSize() const {
  // Without a header this is 0, and RecordSize then clamps it into 32..256, so BlockCount never
  // divides by 0.
  return HasHeader() ? LoadInt32LE(bytes_.data() + kBlockSizeOffset) : 0;
}

std::int32_t RawDatabase::RecordSize() const {
  return ClampRecordSize(StoredBlockSize());
}

TD_Class RawDatabase::Stamp() const {
  TD_Class stamp;
  if (HasHeader()) stamp.FromBytes(std::string_view(bytes_).substr(kStampOffset, kStampSize));
  return stamp;
}

std::uint8_t RawDatabase::Hold() const {
  return HasHeader() ? static_cast<std::uint8_t>(bytes_[kHoldByteOffset]) : 0;
}

std::int64_t RawDatabase::AreaSize() const {
  return HasHeader() ? FileSize() - kHeaderSize : 0;
}

std::int32_t RawDatabase::BlockCount() const {
  // The division drops a partial last block. For example, an area of 1000 bytes with 256-byte
  // blocks gives 3 blocks.
  return static_cast<std::int32_t>(AreaSize() / RecordSize());
}

bool RawDatabase::IsBlock(std::int32_t position) const {
  // Positions count from the start of the area, not the file. With 256-byte blocks and a 1000-byte
  // area, 512 is a block (512 + 256 ≤ 1000) and 768 is not (1024 > 1000).
  return position >= 0 && position % RecordSize() == 0 &&
         std::int64_t{position} + RecordSize() <= AreaSize();
}

std::int32_t RawDatabase::LinkOf(std::int32_t position, LinkKind link) const {
  // Reads with no bounds check, so position must be one for which IsBlock holds.
  return LoadInt32LE(bytes_.data() + kHeaderSize + position + static_cast<int>(link));
}

TQXBRec RawDatabase::Block(std::int32_t position) const {
  TQXBRec rec;
  // A position that is not a whole block gives a default TQXBRec.
  if (!IsBlock(position)) return rec;
  const std::size_t at = kHeaderSize + static_cast<std::size_t>(position);
  DecodeBlockHeader(bytes_.data() + at, rec);
  rec.Data = bytes_.substr(at + kBlockHeaderSize, RecordSize() - kBlockHeaderSize);
  return rec;
}

Walk RawDatabase::Follow(std::int32_t first, LinkKind link, bool includeFirst) const {
  Walk walk;
  std::vector<bool> seen(static_cast<std::size_t>(BlockCount()), false);
  const auto visit = [&](std::int32_t block) {
    seen[block / RecordSize()] = true;
    walk.blocks.push_back(block);
  };
  // A start that is not a block gives an empty walk whose stop stays kEnd.
  if (!IsBlock(first)) return walk;
  if (includeFirst) {
    visit(first);
  } else {
    // Even when it is left out of blocks, the start is marked seen, so a link back to it stops the
    // walk as kLoop.
    seen[first / RecordSize()] = true;
  }
  for (std::int32_t at = first;;) {
    const std::int32_t next = LinkOf(at, link);
    // A link of 0 always ends a walk, so block 0 is never reached as a next block.
    if (next == 0) break;
    // from and to are set before the checks, so a kOutside or kLoop stop names the link that
    // caused it.
    walk.from = at;
    walk.to = next;
    if (!IsBlock(next)) {
      walk.stop = Walk::kOutside;
      break;
    }
    // Each block is visited at most once, so a walk takes at most BlockCount steps.
    if (seen[next / RecordSize()]) {
      walk.stop = Walk::kLoop;
      break;
    }
    visit(next);
    at = next;
  }
  return walk;
}

std::vector<std::pair<std::string, std::string>> RawDatabase::Fields(
    const std::vector<std::int32_t>& chain) const {
  RecordStreamReader reader;
  for (const std::int32_t block : chain) {
    // Each slice is a block's data after its header, so chain must hold only block positions.
    reader.AddSlice(std::string_view(bytes_).substr(kHeaderSize + block + kBlockHeaderSize,
                                                    RecordSize() - kBlockHeaderSize));
  }
  std::vector<std::pair<std::string, std::string>> fields;
  std::string_view code;
  std::string_view value;
  while (reader.NextEntry(code, value)) fields.emplace_back(code, value);
  return fields;
}

std::string DescribeBlocks(const std::vector<std::int32_t>& blocks, std::int32_t recordSize) {
  std::ostringstream out;
  for (std::size_t i = 0; i < blocks.size();) {
    std::size_t end = i;
    while (end + 1 < blocks.size() && blocks[end + 1] == blocks[end] + recordSize) ++end;
    out << (i ? ", " : "") << blocks[i];
    if (end > i) out << ".." << blocks[end];
    i = end + 1;
  }
  return out.str();
}

std::string DescribeStop(const Walk& walk, LinkKind link, const std::string& what) {
  std::ostringstream out;
  switch (walk.stop) {
    case Walk::kEnd:
      // An empty text means the walk ended normally; the checker's Stopped then records nothing.
      return {};
    case Walk::kOutside:
      out << LinkName(link) << " of block " << walk.from << " is " << walk.to
          << ": no block of the file, " << what << " stops there";
      break;
    case Walk::kLoop:
      out << LinkName(link) << " of block " << walk.from << " is " << walk.to << ": " << what
          << " loops back to a block it has passed";
      break;
  }
  return out.str();
}

}  // namespace qx::qxbcheck
