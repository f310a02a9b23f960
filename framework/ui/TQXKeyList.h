#pragma once
// The distinct sort keys of one column of a column list. A cell value becomes its key by the
// column's key type:
//   0  the value as it is;               1  the value padded on the left with blanks;
//   2  dd.mm.yyyy rearranged as yyyy.mm.dd;
//   3  the value read as an integer;      4  read as a decimal number;   5  read as money;
// types 1, 3, 4 and 5 padded with blanks to the common width of the column's keys (and, for
// type 4, written with their common number of decimals), so that text order is numeric order
// for values that are not negative. A key wider than the common shape widens every stored key.
//
// Keys are kept in collation order: ignoring case first, then byte by byte, so keys that differ
// only in case stand together and the first of them gives their rank. Keys added since the last
// read are merged in by the next read, so filling a column costs one sort, not one per key.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/TQXKeySet.h"

namespace qx {

class TQXKeyList {
 public:
  // The key of `value` in the column's present shape; the list does not change.
  std::string Normalize(int keyType, std::string_view value) const;
  // Adds the key of `value` unless it is stored already, widening the shape when it needs to.
  void AddValue(int keyType, std::string_view value);
  void Clear();

  int Count() const;
  const std::string& At(int position) const;
  // The position of the first key equal to `key` ignoring case; where it would stand if none is.
  int RankOf(std::string_view key) const;

 private:
  struct NoCaseHash {
    std::size_t operator()(std::string_view key) const;
  };
  struct NoCaseEqual {
    bool operator()(std::string_view a, std::string_view b) const;
  };

  // Adds `key` unless a key equal to it without padding is present.
  void Insert(std::string key);
  // Rewrites every key to `width` characters (type 4: and `decimals` decimals).
  void Widen(int keyType, int width, int decimals);
  // Puts the keys added since the last read in their places.
  void Settle() const;

  std::vector<std::string> keys_;  // distinct, in the order they came
  TQXKeySet present_;
  mutable std::vector<int> order_;  // positions in keys_, in collation order
  mutable std::unordered_map<std::string_view, int, NoCaseHash, NoCaseEqual> ranks_;
  mutable bool ranksValid_ = false;
  int width_ = 0;     // common width of padded keys
  int decimals_ = 0;  // common number of decimals of type-4 keys
};

// Collation of keys: negative, 0 or positive.
int CompareKeys(std::string_view a, std::string_view b);

}  // namespace qx
