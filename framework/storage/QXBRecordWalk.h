#pragma once
// The records one walk along the record list has visited, so that a list that loops in a
// corrupt file ends at the first block it reaches again. A walk starts at block 0 or when the
// direction changes; restoring a saved position rewinds the walk to where it was when the
// position was saved, so a walk that looks ahead and comes back goes on undisturbed.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qx {

class TQXBRecordWalk {
 public:
  // Starts a new walk from a block (by its index, position / block size).
  void Start(std::size_t block);
  // Moves on to a block in a direction (+1 or -1); false when the walk was there already.
  // A change of direction starts a new walk from the block the walk stands on.
  bool Enter(std::size_t from, std::size_t block, int direction);
  // How far the walk has come, to rewind to later.
  std::size_t Mark() const { return log_.size(); }
  int Direction() const { return direction_; }
  void Rewind(std::size_t mark, int direction);

 private:
  void Clear();
  bool Visit(std::size_t block);

  std::vector<bool> visited_;       // by block index
  std::vector<std::size_t> log_;    // the visited blocks in order
  int direction_ = 0;
};

}  // namespace qx
