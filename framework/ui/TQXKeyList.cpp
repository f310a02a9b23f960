/*
 * Turns cell values into collation keys and keeps the distinct ones. AddValue normalizes a value,
 * fixes the column's width and decimals on the first key, and widens every stored key when a later
 * one needs more room. Insert then drops duplicates through present_. Reads call Settle first,
 * which sorts keys added since the last read into order_. RankOf also keeps a case-free map from
 * key to rank, which is rebuilt after changes because Insert and Widen clear ranksValid_.
 */
#include "ui/TQXKeyList.h"

#include <algorithm>
#include <array>

#include "services/Numbers.h"
#include "services/RussianCase.h"
#include "services/Strings.h"

namespace qx {
namespace {

// The upper-case table of RussianCase.h, looked up without a call per character.
const std::array<unsigned char, 256>& UpperTable() {
  // The table is built once, on first use, from UpperChar for every byte.
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> upper{};
    for (int byte = 0; byte < 256; ++byte) {
      upper[byte] = static_cast<unsigned char>(UpperChar(static_cast<char>(byte)));
    }
    return upper;
  }();
  return table;
}

unsigned char Up(char c) {
  return UpperTable()[static_cast<unsigned char>(c)];
}

int CompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Bytes are compared as unsigned upper-case values, so the order is byte order, not locale
    // order.
    const int difference = Up(a[i]) - Up(b[i]);
    if (difference != 0) return difference;
  }
  // When one key is a prefix of the other, the shorter comes first.
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool IsPadded(int keyType) {
  return keyType == 1 || keyType == 3 || keyType == 4 || keyType == 5;
}

// Keys already at or over `width` come back unchanged; padding never truncates.
std::string PadTo(std::string key, int width) {
  const int missing = width - static_cast<int>(key.size());
  if (missing > 0) key.insert(0, static_cast<std::size_t>(missing), ' ');
  return key;
}

// The key before padding; type 4 written with `decimals` decimals.
std::string BareKey(int keyType, std::string_view value, int decimals) {
  switch (keyType) {
    case 2:  // dd.mm.yyyy: characters 7-10, 3-6 and 1-2
      return Left(DropFirst(value, 6), 4) + Left(DropFirst(value, 2), 4) + Left(value, 2);
    case 3:
      return IntText(ParseIntLenient(value));
    case 4:
      return FormatDecimal(decimals, ParseDecimal(value));
    case 5:
      return FormatMoney(ParseMoney(value));
    default:
      return std::string(value);
  }
}

// A type-4 key (without padding) written with more decimals.
std::string WithDecimals(std::string key, int from, int to) {
  // Example: "12" going from 0 to 2 decimals becomes "12.00", and "1.5" going from 1 to 3 becomes
  // "1.500".
  if (to <= from) return key;
  if (from == 0) key += '.';
  key.append(static_cast<std::size_t>(to - from), '0');
  return key;
}

}  // namespace

int CompareKeys(std::string_view a, std::string_view b) {
  const int noCase = CompareNoCase(a, b);
  // Ties without case are broken byte by byte, so "ABC" sorts before "abc" and both sort before
  // "abd".
  return noCase != 0 ? noCase : a.compare(b);
}

std::size_t TQXKeyList::NoCaseHash::operator()(std::string_view key) const {
  std::size_t hash = 14695981039346656037u;  // FNV-1a
  // FNV-1a over upper-cased bytes, so keys differing only in case hash alike, as NoCaseEqual
  // requires.
  for (const char c : key) hash = (hash ^ Up(c)) * 1099511628211u;
  return hash;
}

bool TQXKeyList::NoCaseEqual::operator()(std::string_view a, std::string_view b) const {
  return CompareNoCase(a, b) == 0;
}

std::string TQXKeyList::Normalize(int keyType, std::string_view value) const {
  // Uses the current width and decimals; a value needing more than the column's keys have comes
  // back wider than they are.
  std::string key = BareKey(keyType, value, decimals_);
  return IsPadded(keyType) ? PadTo(std::move(key), width_) : key;
}

void TQXKeyList::AddValue(int keyType, std::string_view value) {
  const bool first = keys_.empty();
  // The padding rule of present_ is fixed by the first key only.
  if (first) present_.IgnorePadding(IsPadded(keyType));
  if (keyType == 0) {
    // Type 0 is checked before the copy so that repeated values allocate nothing.
    if (!present_.Contains(keys_, value)) Insert(std::string(value));  // no copy of a known key
    return;
  }
  if (!IsPadded(keyType)) {
    Insert(BareKey(keyType, value, 0));
    return;
  }
  // A type-4 key gets at least the column's decimals and at least its own; the first value sets
  // the common count.
  const int decimals = keyType == 4 ? std::max(first ? 0 : decimals_, DecimalsOf(Trim(value))) : 0;
  std::string key = BareKey(keyType, value, decimals);
  if (first) {
    width_ = static_cast<int>(key.size());
    decimals_ = decimals;
  } else {
    // Stored keys grow by the decimals they gain (and the point, when they had none).
    const int grown = decimals > decimals_ ? decimals - decimals_ + (decimals_ == 0 ? 1 : 0) : 0;
    const int width = std::max(width_ + grown, static_cast<int>(key.size()));
    if (width != width_ || decimals != decimals_) Widen(keyType, width, decimals);
  }
  // Padded to width_, which Widen has already raised when needed.
  Insert(PadTo(std::move(key), width_));
}

void TQXKeyList::Insert(std::string key) {
  // Duplicates are found on the bare form, so with padding ignored "  5" and "5" count as one key.
  if (present_.Contains(keys_, present_.Bare(key))) return;
  keys_.push_back(std::move(key));
  present_.Add(keys_, static_cast<int>(keys_.size()) - 1);
  ranksValid_ = false;
}

void TQXKeyList::Widen(int keyType, int width, int decimals) {
  const bool moreDecimals = keyType == 4 && decimals > decimals_;
  for (std::string& key : keys_) {
    key = moreDecimals ? PadTo(WithDecimals(Trim(key), decimals_, decimals), width)
                       : PadTo(std::move(key), width);
  }
  // Added decimals change the bare forms, so present_ is rebuilt; padding alone leaves them as
  // they were.
  if (moreDecimals) present_.Rebuild(keys_);
  // Blanks in front of every key keep their order; new decimals keep it for numbers that are
  // not negative. Anything else is sorted again.
  const auto before = [this](int a, int b) { return CompareKeys(keys_[a], keys_[b]) < 0; };
  if (!std::is_sorted(order_.begin(), order_.end(), before)) {
    std::sort(order_.begin(), order_.end(), before);
  }
  ranksValid_ = false;
  width_ = width;
  decimals_ = decimals;
}

void TQXKeyList::Clear() {
  keys_.clear();
  order_.clear();
  present_.Clear();
  ranks_.clear();
  ranksValid_ = false;
  width_ = 0;
  decimals_ = 0;
}

void TQXKeyList::Settle() const {
  const std::size_t settled = order_.size();
  if (settled == keys_.size()) return;
  // Example: 5 settled positions and 8 keys append positions 5 to 7, sort them, then merge them
  // into the first 5.
  for (std::size_t position = settled; position < keys_.size(); ++position) {
    order_.push_back(static_cast<int>(position));
  }
  const auto before = [this](int a, int b) { return CompareKeys(keys_[a], keys_[b]) < 0; };
  const auto middle = order_.begin() + static_cast<std::ptrdiff_t>(settled);
  std::sort(middle, order_.end(), before);
  std::inplace_merge(order_.begin(), middle, order_.end(), before);
}

int TQXKeyList::Count() const {
  return static_cast<int>(keys_.size());
}

const std::string& TQXKeyList::At(int position) const {
  // `position` counts in collation order, not in the order the keys came.
  Settle();
  return keys_[static_cast<std::size_t>(order_[static_cast<std::size_t>(position)])];
}

int TQXKeyList::RankOf(std::string_view key) const {
  Settle();
  if (!ranksValid_) {
    ranks_.clear();
    ranks_.reserve(order_.size());
    for (std::size_t rank = 0; rank < order_.size(); ++rank) {
      // The first of keys equal but for case stays.
      ranks_.emplace(keys_[static_cast<std::size_t>(order_[rank])], static_cast<int>(rank));
    }
    ranksValid_ = true;
  }
  if (const auto found = ranks_.find(key); found != ranks_.end()) return found->second;
  // For an unknown key, this returns its insertion point without case. With "APPLE", "Banana" and
  // "cherry", RankOf("b") is 1.
  const auto where = std::lower_bound(order_.begin(), order_.end(), key,
                                      [this](int stored, std::string_view wanted) {
                                        return CompareNoCase(keys_[stored], wanted) < 0;
                                      });
  return static_cast<int>(where - order_.begin());
}

}  // namespace qx
