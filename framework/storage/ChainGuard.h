#pragma once
// Remembers the blocks one walk has visited, so that a chain or list that loops in a corrupt
// file ends instead of running forever. Short walks are checked one by one; long ones get a set.

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace qx {

class ChainGuard {
 public:
  // True the first time a position is seen in this walk.
  bool Visit(std::int32_t position) {
    if (seen_.size() < kLinearLimit) {
      for (const std::int32_t p : seen_) {
        if (p == position) return false;
      }
      seen_.push_back(position);
      if (seen_.size() == kLinearLimit) set_.insert(seen_.begin(), seen_.end());
      return true;
    }
    return set_.insert(position).second;
  }

 private:
  static constexpr std::size_t kLinearLimit = 16;
  std::vector<std::int32_t> seen_;
  std::unordered_set<std::int32_t> set_;
};

}  // namespace qx
