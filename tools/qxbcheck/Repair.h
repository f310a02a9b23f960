#pragma once
// Rebuilding a sound database file from a damaged one. Every card whose chain can be followed
// from the record list is kept (a chain cut short keeps the fields that could be read whole);
// the record list is linked again in the order it had, with every back link set; every block
// that no kept card reaches (the old free chain, blocks an interrupted write left, blocks of
// cards that could not be read) forms the new free chain in file order. When the block size
// in the header does not fit the file's chains, the size that does is taken.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qx::qxbcheck {

struct RepairReport {
  int cardsKept = 0;
  // Cards found on the record list but given up: their position and why.
  std::vector<std::pair<std::int32_t, std::string>> cardsLost;
  // Cards kept with only the fields that could be read whole.
  std::vector<std::int32_t> cardsCut;
  int blocksReclaimed = 0;  // reached by nothing before, now in the free chain
  int linksFixed = 0;       // header words written with another value than they had
  std::int32_t blockSize = 0;
  bool blockSizeChanged = false;

  // What was done, one line per point (UTF-8).
  std::string Text() const;
};

// The bytes of the rebuilt file (a file with its signature and whole header). The stamp is
// set to stamp (6 bytes) and the hold byte to free.
std::string RepairBytes(const std::string& bytes, const std::string& stamp,
                        RepairReport& report);

// The whole operation on a file (path in Windows-1251): takes it as any program does (a
// change left unfinished is undone first, a hold left by a crash released), keeps a copy of
// it beside it (backup gets its name), and puts the rebuilt file in its place under its lock.
// A sound file is left as it is (backup stays empty). False, with a message (UTF-8), when the
// file cannot be taken, is not a database, or cannot be written.
bool RepairFile(const std::string& path, RepairReport& report, std::string& backup,
                std::string& error);

}  // namespace qx::qxbcheck
