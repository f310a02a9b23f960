/*
 * Keeps a linear-probing hash set of positions into a caller's key vector, comparing keys through
 * Bare. Add grows the table to keep it at most half full, so every probe reaches an empty slot and
 * SlotOf ends. Grow reinserts positions 0..count_-1, so keys must be recorded in their vector
 * order. Clear keeps the table's size.
 */
#include "ui/TQXKeySet.h"

#include <algorithm>
#include <functional>

namespace qx {

std::string_view TQXKeySet::Bare(std::string_view key) const {
  if (ignorePadding_) key.remove_prefix(std::min(key.find_first_not_of(' '), key.size()));
  return key;
}

std::size_t TQXKeySet::SlotOf(const Keys& keys, std::string_view bare) const {
  const std::size_t mask = slots_.size() - 1;
  // The mask works because the size is 16 doubled, always a power of two.
  std::size_t slot = std::hash<std::string_view>()(bare) & mask;
  while (slots_[slot] >= 0 && Bare(keys[static_cast<std::size_t>(slots_[slot])]) != bare) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

int TQXKeySet::Find(const Keys& keys, std::string_view bare) const {
  return slots_.empty() ? -1 : slots_[SlotOf(keys, bare)];
}

void TQXKeySet::Add(const Keys& keys, int position) {
  // Example: with 16 slots, the ninth key (2 * 9 = 18 > 16) grows the table to 32 before being
  // placed.
  if (2 * (count_ + 1) > static_cast<int>(slots_.size())) Grow(keys);
  slots_[SlotOf(keys, Bare(keys[static_cast<std::size_t>(position)]))] = position;
  ++count_;
}

void TQXKeySet::Grow(const Keys& keys) {
  // The recorded keys are the first count_ of the list.
  slots_.assign(std::max<std::size_t>(16, 2 * slots_.size()), -1);
  for (int position = 0; position < count_; ++position) {
    slots_[SlotOf(keys, Bare(keys[static_cast<std::size_t>(position)]))] = position;
  }
}

void TQXKeySet::Clear() {
  std::fill(slots_.begin(), slots_.end(), -1);
  count_ = 0;
}

void TQXKeySet::Rebuild(const Keys& keys) {
  Clear();
  for (int position = 0; position < static_cast<int>(keys.size()); ++position) Add(keys, position);
}

}  // namespace qx
