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
  // The first byte at or after from that is 0 (pair false) or begins two 0 bytes (pair true),
  // or npos; the stream's 0 bytes are mapped at the first search.
  std::size_t FindZero(std::size_t from, bool pair);
  void MapZeros();

  std::string_view stream_;
  // Where the stream's 0 bytes are, one bit per byte and 64 bytes a word: mapped once, so that
  // finding a group's ends costs a few bit operations instead of a byte search each.
  std::vector<std::uint64_t> zeroWords_;
  bool zerosMapped_ = false;
  std::string joined_;      // used only once a second slice arrives
  std::string_view last_;   // the slice added last, not yet cut
  std::size_t lastAt_ = 0;  // where it starts in joined_
  std::size_t slices_ = 0;
  std::size_t pos_ = 0;
  bool ended_ = false;
  bool ranOut_ = false;
  bool inGroup_ = false;   // NextEntry is inside a group
  std::string_view code_;  // the code of that group
};

// Inline: a filtered read asks for every group of every card.
inline std::size_t RecordStreamReader::FindZero(std::size_t from, bool pair) {
  if (!zerosMapped_) MapZeros();
  const std::size_t words = zeroWords_.size();
  for (std::size_t word = from / 64; word < words; ++word) {
    std::uint64_t bits = zeroWords_[word];
    if (pair) {  // a pair may end in the next word's first byte
      const std::uint64_t next = word + 1 < words ? zeroWords_[word + 1] : 0;
      bits &= (bits >> 1) | (next << 63);
    }
    if (word == from / 64) bits &= ~std::uint64_t{0} << (from % 64);
    if (bits != 0) return word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
  }
  return std::string_view::npos;
}

inline bool RecordStreamReader::NextGroup(RecordGroup& group) {
  if (ended_) return false;
  const std::size_t codeEnd = FindZero(pos_, false);
  if (codeEnd == std::string_view::npos || codeEnd == pos_) {
    ended_ = true;  // a half-read code, or the empty code that ends the card
    ranOut_ = codeEnd == std::string_view::npos;
    return false;
  }
  group.code = stream_.substr(pos_, codeEnd - pos_);
  const std::size_t valuesAt = codeEnd + 1;
  // Values are never empty, so the group ends at its first two 0 bytes in a row: the last
  // value's (or the code's, in a group without values) and the empty value's.
  std::size_t valuesEnd = FindZero(codeEnd, true);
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
