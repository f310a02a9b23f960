#pragma once
// Judges the structure of a database file from its raw bytes: every link leads to a whole block
// of the file, no walk loops, no block is reached twice, every back link matches the link that
// leads to its block, and every block is reached by the record list and the cards' chains or by
// the free chain. The engine tolerates much of this when it reads (it stops a walk at a bad
// link); the checker reports it.

#include <cstdint>
#include <string>
#include <vector>

#include "qxbcheck/RawDatabase.h"

namespace qx::qxbcheck {

enum class CheckLevel {
  kWalks,  // the record list, the cards' chains and the free chain only: inside the file, on
           // block boundaries, no block reached twice
  kFull    // also the header, every back link, the zero links, and blocks reached by nothing
};

struct Finding {
  enum Kind {
    kDamage,   // the structure is wrong: a program may lose cards through it
    kOrphans,  // blocks reached by nothing (an interrupted write leaves them): space lost only
    kNote      // allowed by the format but worth telling (a block size read clamped)
  };
  Kind kind = kDamage;
  std::string text;
};

struct CheckReport {
  std::vector<Finding> findings;
  int records = 0;
  int freeBlocks = 0;
  std::vector<std::int32_t> orphans;  // positions of the blocks reached by nothing

  bool Damaged() const;
  // The findings of damage, and of orphans when asked for, one per line (each ended by "\n").
  std::string Text(bool withOrphans) const;
  // The notes, one per line.
  std::string Notes() const;
};

// The file must have its header (a shorter file is reported as damage).
CheckReport CheckDatabase(const RawDatabase& db, CheckLevel level);

}  // namespace qx::qxbcheck
