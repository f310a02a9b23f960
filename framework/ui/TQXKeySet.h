#pragma once
// Which keys a column already has: an open-addressing table of positions into the column's
// own list of keys (given to every call), so a key costs no allocation of its own and a
// look-up one or two probes. Keys of padded types are compared without their padding (leading
// blanks), which a wider shape changes.

#include <string>
#include <string_view>
#include <vector>

namespace qx {

class TQXKeySet {
 public:
  using Keys = std::vector<std::string>;

  // Set while empty: whether keys are compared without their leading blanks.
  void IgnorePadding(bool ignore) { ignorePadding_ = ignore; }
  // `key` as compared: without its leading blanks where padding is ignored.
  std::string_view Bare(std::string_view key) const;

  // Whether a key equal to `bare` is recorded.
  bool Contains(const Keys& keys, std::string_view bare) const { return Find(keys, bare) >= 0; }
  // The position of the recorded key equal to `bare`, or -1.
  int Find(const Keys& keys, std::string_view bare) const;
  // Records keys[position], the last of the keys.
  void Add(const Keys& keys, int position);
  void Clear();
  // Records every key anew, after the keys changed beyond their padding.
  void Rebuild(const Keys& keys);

 private:
  std::size_t SlotOf(const Keys& keys, std::string_view bare) const;
  void Grow(const Keys& keys);

  std::vector<int> slots_;  // -1 empty; a power of two long
  int count_ = 0;
  bool ignorePadding_ = false;
};

}  // namespace qx
