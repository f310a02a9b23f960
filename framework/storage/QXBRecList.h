#pragma once
// The blocks one card operation holds in memory. An operation keeps exactly one node per block
// position: block 0 is both the head of the record list and of the free chain, and the first
// blocks of the neighbouring records are nodes of the lists being written, so every change an
// operation makes to a block lands in the same header and is written once.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "storage/QXBFormat.h"

namespace qx {

struct TQXBRecList {
  std::int32_t position = 0;
  TQXBRec rec;
  bool headerDirty = false;
  bool dataDirty = false;
  bool loadedFree = false;  // reached by the free chain when the operation loaded it
};

class TQXBRecNodes {
 public:
  // Forgets every node; their storage is kept for reuse.
  void Clear();
  // The node of a block position, or nullptr.
  TQXBRecList* Find(std::int32_t position) const;
  // A new node for a position that has none yet, all fields zero and clean.
  TQXBRecList* Add(std::int32_t position);

 private:
  // Few nodes are searched one by one; an index is built once an operation holds many
  // (a long free chain).
  static constexpr std::size_t kLinearLimit = 16;

  std::vector<std::unique_ptr<TQXBRecList>> nodes_;
  std::size_t used_ = 0;
  std::unordered_map<std::int32_t, TQXBRecList*> index_;
};

}  // namespace qx
