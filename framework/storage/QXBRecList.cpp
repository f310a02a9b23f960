/*
 * Hands out one node per block position for one operation. Clear only resets the count, so the
 * nodes and their data buffers are reused by the next operation. Up to kLinearLimit nodes are
 * found by a scan; beyond that, through a position map.
 */
#include "storage/QXBRecList.h"

#include <cassert>

namespace qx {

void TQXBRecNodes::Clear() {
  used_ = 0;
  index_.clear();
}

TQXBRecList* TQXBRecNodes::Find(std::int32_t position) const {
  if (used_ > kLinearLimit) {
    const auto found = index_.find(position);
    return found == index_.end() ? nullptr : found->second;
  }
  for (std::size_t i = 0; i < used_; ++i) {
    if (nodes_[i]->position == position) return nodes_[i].get();
  }
  return nullptr;
}

TQXBRecList* TQXBRecNodes::Add(std::int32_t position) {
  // One node per position: a second one would take changes the first never writes.
  assert(Find(position) == nullptr);
  if (used_ == nodes_.size()) nodes_.push_back(std::make_unique<TQXBRecList>());
  TQXBRecList* node = nodes_[used_++].get();
  node->position = position;
  node->rec.PrevBlock = node->rec.PrevRecord = node->rec.NextRecord = node->rec.NextBlock = 0;
  node->rec.Data.clear();  // keeps its capacity
  node->headerDirty = node->dataDirty = node->loadedFree = false;
  // The seventeenth Add indexes every node at once, this one included. Each later Add indexes only
  // its own node.
  if (used_ == kLinearLimit + 1) {
    for (std::size_t i = 0; i < used_; ++i) index_[nodes_[i]->position] = nodes_[i].get();
  } else if (used_ > kLinearLimit) {
    index_[position] = node;
  }
  return node;
}

}  // namespace qx
