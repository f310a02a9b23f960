#pragma once
// A database file read as plain bytes, apart from the engine's own walking, so that the
// maintenance tool and the tests see the file as it is, also where the engine would stop or give
// up. Nothing here writes.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/DateStamp.h"
#include "storage/QXBFormat.h"

namespace qx::qxbcheck {

// What stands at a path (UTF-8): nothing, a regular file, or something else (a folder, a
// device, a pipe), which is never read or written.
enum class PathKind { kMissing, kRegular, kOther };
PathKind KindOf(const std::string& path);
// The refusal of anything that is not a regular file.
const char* NotRegularFile();

// The four links of a block header, by their offset in it.
enum class LinkKind { PrevBlock = 0, PrevRecord = 4, NextRecord = 8, NextBlock = 12 };
const char* LinkName(LinkKind link);

// The blocks reached by following one link from a block, and why the walk stopped.
struct Walk {
  enum Stop {
    kEnd,      // a link of 0
    kOutside,  // a link to no whole block of the file
    kLoop      // a link back to a block of this walk
  };
  std::vector<std::int32_t> blocks;
  Stop stop = kEnd;
  std::int32_t from = 0;  // the block whose link stopped the walk
  std::int32_t to = 0;    // that link's value
};

class RawDatabase {
 public:
  RawDatabase() = default;
  explicit RawDatabase(std::string bytes) : bytes_(std::move(bytes)) {}

  // Reads the file (UTF-8 path), or only its first limit bytes; false, with a message, when it
  // cannot be read or is not a regular file.
  bool Load(const std::string& path, std::string& error, std::size_t limit = std::string::npos);

  // Reads the file (Windows-1251 path) as the next program that takes it would find it: under
  // its lock (false, with a message, while another program holds it), with a change that a
  // program left unfinished undone in memory, as that program will undo it (notes tells, in
  // UTF-8). A file this user may not write is read without the lock.
  bool LoadTaken(const std::string& path, std::string& error, std::vector<std::string>& notes);

  const std::string& Bytes() const { return bytes_; }
  std::int64_t FileSize() const { return static_cast<std::int64_t>(bytes_.size()); }
  // The first 32 bytes begin with the database signature.
  bool HasSignature() const;
  bool HasHeader() const;
  std::string Signature() const;
  // The block size as written in the header, and as a reader takes it (clamped to 32..256).
  std::int32_t StoredBlockSize() const;
  std::int32_t RecordSize() const;
  TD_Class Stamp() const;
  std::uint8_t Hold() const;

  // The block area after the header, and the number of whole blocks in it.
  std::int64_t AreaSize() const;
  std::int32_t BlockCount() const;
  // A position of a whole block of the file.
  bool IsBlock(std::int32_t position) const;
  std::int32_t LinkOf(std::int32_t position, LinkKind link) const;
  // The block at a whole block's position: its four links and its data bytes.
  TQXBRec Block(std::int32_t position) const;

  // From a block along one link, the start block first when includeFirst. Each block is
  // visited once, so a damaged file never makes a walk run on.
  Walk Follow(std::int32_t first, LinkKind link, bool includeFirst) const;
  // The card's entries (code, value; Windows-1251) read from the data of its chain's blocks.
  std::vector<std::pair<std::string, std::string>> Fields(
      const std::vector<std::int32_t>& chain) const;

 private:
  std::string bytes_;
};

// A position list for messages: "128, 384..640" (runs of consecutive blocks joined).
std::string DescribeBlocks(const std::vector<std::int32_t>& blocks, std::int32_t recordSize);
// Why a walk stopped, for messages ("NextBlock of block 256 is 9999: outside the file"); empty
// for a walk that ended at a link of 0. what names the walk ("the record list").
std::string DescribeStop(const Walk& walk, LinkKind link, const std::string& what);

}  // namespace qx::qxbcheck
