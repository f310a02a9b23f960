/*
 * Marks visited blocks in a bit vector and logs them in order, so Clear and Rewind unset only the
 * logged bits rather than the whole vector.
 */
#include "storage/QXBRecordWalk.h"

#include <algorithm>

namespace qx {

void TQXBRecordWalk::Clear() {
  for (const std::size_t block : log_) visited_[block] = false;
  log_.clear();
}

bool TQXBRecordWalk::Visit(std::size_t block) {
  // Grown by doubling: a walk along a long list enters a new block at every step.
  if (block >= visited_.size()) visited_.resize(std::max(block + 1, 2 * visited_.size()), false);
  if (visited_[block]) return false;
  visited_[block] = true;
  log_.push_back(block);
  return true;
}

void TQXBRecordWalk::Start(std::size_t block) {
  Clear();
  direction_ = 0;
  Visit(block);
}

bool TQXBRecordWalk::Enter(std::size_t from, std::size_t block, int direction) {
  // An empty log also restarts the walk, so from is marked before block is entered, and a step
  // back to from is refused.
  if (direction != direction_ || log_.empty()) {
    Clear();
    Visit(from);
    direction_ = direction;
  }
  return Visit(block);
}

void TQXBRecordWalk::Rewind(std::size_t mark, int direction) {
  while (log_.size() > mark) {
    visited_[log_.back()] = false;
    log_.pop_back();
  }
  direction_ = direction;
}

}  // namespace qx
