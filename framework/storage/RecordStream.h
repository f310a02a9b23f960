#pragma once
// The record stream: the bytes of one card as they are spread over the data of its blocks.
//
//   for each group of consecutive entries with the same code:
//     code 0  value 0  value 0 ...  0
//   0                                   (an empty code ends the card)
//
// Codes and values never contain a 0 byte; an empty value is stored as one blank. The stream is
// cut into slices of the blocks' data size; the last block is padded with 0 bytes.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// Builds the stream of a card from its entries, given in order.
class RecordStreamWriter {
 public:
  void Add(std::string_view code, std::string_view value);
  // The stream with its terminator; the writer starts again empty. A card without entries has an
  // empty stream: it takes no blocks at all.
  std::string Finish();

 private:
  std::string stream_;
  std::size_t groupCodeAt_ = 0;  // where the open group's code starts in stream_
  std::size_t groupCodeSize_ = 0;
  bool groupOpen_ = false;
};

// Cuts a stream into consecutive slices of sliceSize bytes; the last slice holds the remaining
// 1 to sliceSize bytes. An empty stream gives no slices.
std::vector<std::string> CutStream(std::string_view stream, std::size_t sliceSize);

// One group as read: its code and its complete values.
struct RecordGroup {
  std::string_view code;
  std::string_view values;  // the values joined by single 0 bytes; empty when there are none

  // The number of values: counted only when asked, since a search skips most groups unread.
  int Count() const {
    return values.empty() ? 0
                          : 1 + static_cast<int>(std::count(values.begin(), values.end(), '\0'));
  }
};

// Reads a record's groups one at a time from the data of its blocks, so that a search stops at
// the group it wants without parsing the rest of the card. The groups' views point into the
// slices (or into the reader's own joined copy) and stay valid while both live.
class RecordStreamReader {
 public:
  RecordStreamReader() = default;
  explicit RecordStreamReader(std::span<const std::string_view> slices);

  // Starts again for another record; the reader's buffer is kept for reuse.
  void Reset();

  // Appends the data of the chain's next block. Every block is added before the first group is
  // read. Each slice is cut at its first run of three 0 bytes (the end of the card) with two of
  // them kept, so that the padding of the last block is never taken for groups.
  void AddSlice(std::string_view blockData);

  // The next group; false at the end of the card. A stream that ends before its terminator ends
  // the card after the last complete value; a half-read code or value is dropped.
  bool NextGroup(RecordGroup& group);
  // Whether reading stopped because the data ran out before the card's end (so a group read
  // last may be incomplete), rather than at the card's end.
  bool RanOut() const { return ranOut_; }
  // The next entry (code, value) in one pass, for reading whole cards; the same rules for the
  // card's end. Do not mix with NextGroup on one record.
  bool NextEntry(std::string_view& code, std::string_view& value);

 private:
  // The stream to read: the single slice itself, the slices in place when they lie one after
  // the other in memory (as a batch of copied blocks does) and none ends the card early, or
  // else the reader's own joined copy; then its 0 bytes are mapped. Done at the first read.
  // Mapped for group reads only: whole-card reads look at every byte once anyway.
  void Settle(bool mapped);
  // Whether every slice begins where the one before it ends.
  bool Adjoining() const;
  // With the stream mapped in place: whether a slice before the last holds three 0 bytes in a
  // row (the card's end), so that the slices must be cut and joined instead.
  bool InnerSliceEndsCard() const;
  // The slices, each but the last cut at the card's end, copied one after the other.
  void JoinSlices();
  void MapZeros();
  // The first mapped bit at or after from, or npos.
  static std::size_t NextBit(const std::vector<std::uint64_t>& words, std::size_t from);

  std::string_view stream_;
  std::vector<std::string_view> slices_;  // as added, until the stream is settled
  bool settled_ = false;
  // Where the stream's 0 bytes are, and the first bytes of its pairs of 0 bytes, one bit per
  // byte and 64 bytes a word: mapped once, so that finding a group's ends costs a few bit
  // operations instead of a byte search each.
  std::vector<std::uint64_t> zeroWords_;
  std::vector<std::uint64_t> pairWords_;
  std::string joined_;  // used only when the slices cannot be read in place
  std::size_t pos_ = 0;
  bool ended_ = false;
  bool ranOut_ = false;
  bool inGroup_ = false;   // NextEntry is inside a group
  std::string_view code_;  // the code of that group
};

inline std::size_t RecordStreamReader::NextBit(const std::vector<std::uint64_t>& words,
                                               std::size_t from) {
  std::size_t word = from / 64;
  if (word >= words.size()) return std::string_view::npos;
  std::uint64_t bits = words[word] & (~std::uint64_t{0} << (from % 64));
  while (bits == 0) {
    if (++word == words.size()) return std::string_view::npos;
    bits = words[word];
  }
  return word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
}

inline bool RecordStreamReader::NextGroup(RecordGroup& group) {
  if (ended_) return false;
  if (!settled_) Settle(true);
  const std::size_t codeEnd = NextBit(zeroWords_, pos_);
  if (codeEnd == std::string_view::npos || codeEnd == pos_) {
    ended_ = true;  // a half-read code, or the empty code that ends the card
    ranOut_ = codeEnd == std::string_view::npos;
    return false;
  }
  group.code = std::string_view(stream_.data() + pos_, codeEnd - pos_);
  const std::size_t valuesAt = codeEnd + 1;
  // Values are never empty, so the group ends at its first two 0 bytes in a row: the last
  // value's (or the code's, in a group without values) and the empty value's. The code holds no
  // 0 byte, so they are looked for from where the group starts: the next group's start then
  // does not wait for the code's end.
  std::size_t valuesEnd = NextBit(pairWords_, pos_);
  if (valuesEnd != std::string_view::npos) {
    pos_ = valuesEnd + 2;
    valuesEnd = std::max(valuesEnd, valuesAt);
  } else {
    // The stream stops inside the group: its complete values end at its last 0 byte, and a
    // half-read value is dropped.
    // (The code's own 0 byte is found when the group has no complete value.)
    ended_ = ranOut_ = true;
    valuesEnd = std::max(stream_.rfind('\0'), valuesAt);
  }
  group.values = stream_.substr(valuesAt, valuesEnd - valuesAt);
  return !group.values.empty() || !ended_;
}

// Whether the card's end lies in the last of its blocks' data, as the writer leaves every
// chain: no block before it holds the end, and the last one does. A chain read with a block size
// that is not the file's, or one that runs on into other blocks, fails this.
bool StreamEndsInLastSlice(std::span<const std::string_view> slices);

// A code list: codes each followed by a 0 byte (a missing last 0 byte is allowed). The non-empty
// codes in order, as views into the list.
std::vector<std::string_view> SplitCodeList(std::string_view codes);
std::string MakeCodeList(std::initializer_list<std::string_view> codes);

}  // namespace qx
