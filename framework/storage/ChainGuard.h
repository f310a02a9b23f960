#pragma once
// Remembers the blocks one walk has visited, so that a chain or list that loops in a corrupt
// file ends instead of running forever. Short walks (every sound card) are checked one by one
// in place, without allocating; long ones get a set.

#include <array>
#include <cstdint>
#include <unordered_set>

namespace qx {

class ChainGuard {
 public:
  // True the first time a position is seen in this walk.
  bool Visit(std::int32_t position) {
    if (count_ < kInline) {
      for (std::size_t i = 0; i < count_; ++i) {
        if (inline_[i] == position) return false;
      }
      inline_[count_++] = position;
      if (count_ == kInline) set_.insert(inline_.begin(), inline_.end());
      return true;
    }
    return set_.insert(position).second;
  }

 private:
  static constexpr std::size_t kInline = 16;
  std::array<std::int32_t, kInline> inline_{};
  std::size_t count_ = 0;
  std::unordered_set<std::int32_t> set_;
};

}  // namespace qx
