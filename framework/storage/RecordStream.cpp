#include "storage/RecordStream.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qx {

namespace {

constexpr char kEnd = '\0';

// Eight bytes of the text from offset at, little-endian; bytes past its end read as 0xFF so
// that they are never taken for 0 bytes.
std::uint64_t WordAt(std::string_view text, std::size_t at) {
  std::uint64_t word = ~std::uint64_t{0};
  if (at + 8 <= text.size()) {
    std::memcpy(&word, text.data() + at, 8);
  } else if (at < text.size()) {
    std::memcpy(&word, text.data() + at, text.size() - at);
  }
  return word;
}

// The high bit of every byte of the word that is 0 (exact, unlike the quick test in NextEnd).
std::uint64_t ZeroBytes(std::uint64_t word) {
  constexpr std::uint64_t kLows = 0x7F7F7F7F7F7F7F7FULL;
  return ~(((word & kLows) + kLows) | word | kLows);
}

// The position of the first run of three 0 bytes at or after from, or npos. Eight bytes are
// looked at at a time: a run starts at byte j when bytes j to j + 2 are all 0, the last ones
// possibly in the next word.
std::size_t FindZeroTriple(std::string_view text, std::size_t from) {
  static_assert(std::endian::native == std::endian::little);
  std::uint64_t zeros = ZeroBytes(WordAt(text, from));
  for (std::size_t at = from; at < text.size(); at += 8) {
    const std::uint64_t next = ZeroBytes(WordAt(text, at + 8));
    const std::uint64_t runs =
        zeros & ((zeros >> 8) | (next << 56)) & ((zeros >> 16) | (next << 48));
    if (runs != 0) return at + static_cast<std::size_t>(std::countr_zero(runs)) / 8;
    zeros = next;
  }
  return std::string_view::npos;
}

// The last value's 0, the group's closing 0 and the card's terminator: three 0 bytes occur
// nowhere else in a stream. Everything after them is padding; keeping two of them closes the
// last group, and the end of the data then ends the card.
std::string_view CutAtCardEnd(std::string_view blockData) {
  const std::size_t end = FindZeroTriple(blockData, 0);
  return end == std::string_view::npos ? blockData : blockData.substr(0, end + 2);
}

// The position of the next 0 byte at or after from, or npos. Codes and values are a few bytes
// long, so eight bytes are tested at a time in a register rather than through a library call.
std::size_t NextEnd(std::string_view stream, std::size_t from) {
  static_assert(std::endian::native == std::endian::little);
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  const char* data = stream.data();
  std::size_t i = from;
  for (; i + 8 <= stream.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, data + i, 8);
    const std::uint64_t zeros = (word - kOnes) & ~word & kHighs;  // little-endian machine
    if (zeros != 0) return i + static_cast<std::size_t>(std::countr_zero(zeros)) / 8;
  }
  for (; i < stream.size(); ++i) {
    if (data[i] == kEnd) return i;
  }
  return std::string_view::npos;
}

}  // namespace

void RecordStreamWriter::Add(std::string_view code, std::string_view value) {
  const bool sameGroup =
      groupOpen_ && std::string_view(stream_).substr(groupCodeAt_, groupCodeSize_) == code;
  if (!sameGroup) {
    if (groupOpen_) stream_.push_back(kEnd);
    groupCodeAt_ = stream_.size();
    groupCodeSize_ = code.size();
    groupOpen_ = true;
    stream_.append(code);
    stream_.push_back(kEnd);
  }
  // An empty value could not be told from the group's end.
  stream_.append(value.empty() ? std::string_view(" ") : value);
  stream_.push_back(kEnd);
}

std::string RecordStreamWriter::Finish() {
  if (groupOpen_) {
    stream_.push_back(kEnd);
    stream_.push_back(kEnd);
  }
  groupOpen_ = false;
  std::string stream;
  stream.swap(stream_);
  return stream;
}

std::vector<std::string> CutStream(std::string_view stream, std::size_t sliceSize) {
  std::vector<std::string> slices;
  slices.reserve((stream.size() + sliceSize - 1) / sliceSize);
  for (std::size_t at = 0; at < stream.size(); at += sliceSize) {
    slices.emplace_back(stream.substr(at, sliceSize));
  }
  return slices;
}

RecordStreamReader::RecordStreamReader(std::span<const std::string_view> slices) {
  for (const std::string_view slice : slices) AddSlice(slice);
}

void RecordStreamReader::Reset() {
  stream_ = {};
  slices_.clear();
  settled_ = false;
  pos_ = 0;
  ended_ = false;
  ranOut_ = false;
  inGroup_ = false;
}

void RecordStreamReader::AddSlice(std::string_view blockData) {
  slices_.push_back(blockData);
  settled_ = false;
}

void RecordStreamReader::Settle(bool mapped) {
  settled_ = true;
  // A slice is cut at the card's end only once another slice follows it: the reader itself
  // stops at the first run of three 0 bytes, so cutting the last slice would change nothing,
  // and a card of one block is read in place without looking at its padding at all.
  if (slices_.size() <= 1) {
    stream_ = slices_.empty() ? std::string_view() : slices_.front();
  } else if (Adjoining()) {
    stream_ =
        std::string_view(slices_.front().data(),
                         static_cast<std::size_t>(slices_.back().data() + slices_.back().size() -
                                                  slices_.front().data()));
    if (mapped) {
      MapZeros();
      if (!InnerSliceEndsCard()) return;
    } else if (std::none_of(slices_.begin(), slices_.end() - 1, [](std::string_view slice) {
                 return CutAtCardEnd(slice).size() < slice.size();
               })) {
      return;
    }
    JoinSlices();
  } else {
    JoinSlices();
  }
  if (mapped) MapZeros();
}

bool RecordStreamReader::Adjoining() const {
  for (std::size_t i = 1; i < slices_.size(); ++i) {
    if (slices_[i].data() != slices_[i - 1].data() + slices_[i - 1].size()) return false;
  }
  return true;
}

bool RecordStreamReader::InnerSliceEndsCard() const {
  // Three 0 bytes in a row start where two pairs of 0 bytes start one after the other; a run
  // that ends the card inside a slice before the last lies wholly in it.
  const std::size_t words = pairWords_.size();
  std::size_t sliceStart = 0;
  for (std::size_t i = 0; i + 1 < slices_.size(); ++i) {
    const std::size_t sliceEnd = sliceStart + slices_[i].size();
    for (std::size_t word = sliceStart / 64; sliceEnd >= 3 && word <= (sliceEnd - 3) / 64; ++word) {
      const std::uint64_t next = word + 1 < words ? pairWords_[word + 1] : 0;
      std::uint64_t runs = pairWords_[word] & ((pairWords_[word] >> 1) | (next << 63));
      if (word == sliceStart / 64) runs &= ~std::uint64_t{0} << (sliceStart % 64);
      if (word == (sliceEnd - 3) / 64) runs &= ~std::uint64_t{0} >> (63 - (sliceEnd - 3) % 64);
      if (runs != 0) return true;
    }
    sliceStart = sliceEnd;
  }
  return false;
}

void RecordStreamReader::JoinSlices() {
  joined_.clear();  // keeps its capacity for the next card
  for (std::size_t i = 0; i + 1 < slices_.size(); ++i) joined_.append(CutAtCardEnd(slices_[i]));
  joined_.append(slices_.back());
  stream_ = joined_;
}

void RecordStreamReader::MapZeros() {
  const std::size_t size = stream_.size();
  const std::size_t words = (size + 63) / 64;
  zeroWords_.assign(words, 0);
  const char* data = stream_.data();
  std::size_t at = 0;
#if defined(__SSE2__)
  // Sixteen bytes compared at once (every x86-64 processor has SSE2).
  const __m128i zero = _mm_setzero_si128();
  const auto zerosAt = [&](std::size_t from) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
    return static_cast<std::uint64_t>(
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero))));
  };
  for (; at + 16 <= size; at += 16) zeroWords_[at / 64] |= zerosAt(at) << (at % 64);
  if (at < size && size >= 16) {
    // The last sixteen bytes, overlapping those already mapped (whose bits come out the
    // same), and perhaps across two words.
    const std::size_t last = size - 16;
    const std::uint64_t bits = zerosAt(last);
    zeroWords_[last / 64] |= bits << (last % 64);
    if (last % 64 > 48) zeroWords_[last / 64 + 1] |= bits >> (64 - last % 64);
    at = size;
  }
#endif
  for (; at < size; ++at) {
    zeroWords_[at / 64] |= static_cast<std::uint64_t>(data[at] == kEnd) << (at % 64);
  }
  // A pair may end in the next word's first byte; past the end there is no 0 byte.
  pairWords_.resize(words);
  for (std::size_t word = 0; word < words; ++word) {
    const std::uint64_t next = word + 1 < words ? zeroWords_[word + 1] : 0;
    pairWords_[word] = zeroWords_[word] & ((zeroWords_[word] >> 1) | (next << 63));
  }
}

bool RecordStreamReader::NextEntry(std::string_view& code, std::string_view& value) {
  if (!settled_) Settle(false);
  while (!ended_) {
    if (!inGroup_) {
      const std::size_t codeEnd = NextEnd(stream_, pos_);
      if (codeEnd == std::string_view::npos || codeEnd == pos_) {  // as in NextGroup
        ranOut_ = codeEnd == std::string_view::npos;
        break;
      }
      code_ = std::string_view(stream_.data() + pos_, codeEnd - pos_);  // in range: no check
      pos_ = codeEnd + 1;
      inGroup_ = true;
    }
    const std::size_t end = NextEnd(stream_, pos_);
    if (end == std::string_view::npos) {  // a half-read value is dropped
      ranOut_ = true;
      break;
    }
    const std::size_t at = pos_;
    pos_ = end + 1;
    if (end == at) {
      inGroup_ = false;  // the empty value that ends the group
      continue;
    }
    code = code_;
    value = std::string_view(stream_.data() + at, end - at);
    return true;
  }
  ended_ = true;
  return false;
}

bool StreamEndsInLastSlice(std::span<const std::string_view> slices) {
  if (slices.empty()) return false;
  for (std::size_t i = 0; i + 1 < slices.size(); ++i) {
    if (CutAtCardEnd(slices[i]).size() < slices[i].size()) return false;
  }
  RecordStreamReader reader(slices);
  std::string_view code;
  std::string_view value;
  while (reader.NextEntry(code, value)) {
  }
  return !reader.RanOut();
}

std::vector<std::string_view> SplitCodeList(std::string_view codes) {
  std::vector<std::string_view> list;
  while (!codes.empty()) {
    const std::size_t end = codes.find(kEnd);
    const std::string_view code = codes.substr(0, end);
    if (!code.empty()) list.push_back(code);
    codes.remove_prefix(end == std::string_view::npos ? codes.size() : end + 1);
  }
  return list;
}

std::string MakeCodeList(std::initializer_list<std::string_view> codes) {
  std::string list;
  for (const std::string_view code : codes) {
    list.append(code);
    list.push_back(kEnd);
  }
  return list;
}

}  // namespace qx
