#pragma once
// The rollback journal of a database file: "<base>.QXj" beside it. While an open period writes
// cards, the journal holds the bytes every block had before the period changed it, and the
// file's size before it grew; it reaches the disk before the first change. The period's last
// step (BaseClose, after its write barrier) removes it. A journal found by the next program
// that takes the file belongs to a period that never ended (a crash, a power loss): that program
// puts the old bytes back and cuts the file to its old size, so every card is as it was.
//
//   header, 32 bytes:  "QXBase journal 1" | int64 size of the file before | int32 block size |
//                      int32 0
//   batch, per card operation that needed new pre-images:
//                      int32 count | count x (int64 file offset, int32 length, the bytes) |
//                      uint64 checksum
//
// The checksum of a batch is FNV-1a over its bytes, seeded with the checksum before it (the
// header's for the first), so a batch cut short by a crash is told apart and left out: its
// operation had not changed the database yet. Integers are little-endian.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// The journal's file name for a database file name: the extension replaced by ".QXj".
std::string JournalFileName(const std::string& databaseFileName);

struct JournalEntry {
  std::int64_t offset = 0;  // in the database file
  std::string bytes;        // what stood there before the period changed it
};

class JournalWriter {
 public:
  // The header of a new journal; starts the checksum chain.
  std::string Header(std::int64_t fileSize, std::int32_t blockSize);
  // One batch of pre-images, with its checksum.
  std::string Batch(const std::vector<JournalEntry>& entries);

 private:
  std::uint64_t chain_ = 0;
};

struct JournalContents {
  bool valid = false;  // the header holds; otherwise there is nothing to put back
  std::int64_t fileSize = 0;
  std::vector<JournalEntry> entries;  // of every whole batch, in order
};

JournalContents ParseJournal(std::string_view bytes);

}  // namespace qx
