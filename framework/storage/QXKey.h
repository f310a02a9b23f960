#pragma once
// The free-code allocator: marks the codes a database already uses and answers one that no
// card uses yet. Codes are strings over a closed range of characters with a length in a closed
// range (here digits, lengths 1 to 32), compared as strings: "0", "00" and "000" are three codes.
//
// The used codes are kept in a trie of value ranges. The root level holds code lengths; below a
// length L, level k holds the k-th character of the codes of length L that share the characters
// above it. A range without a child is full: every code with the values chosen above and any
// value of the range at this level is used, whatever follows. A range with a child is one value
// that is partly used; the child level says which continuations are. So a run of consecutive
// codes costs one range, and a fully used part of the code space collapses into its parent.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qx {

class TQXKey {
 public:
  struct Range {
    Range() = default;
    Range(const Range&) = delete;
    Range& operator=(const Range&) = delete;
    // Frees the ranges after this one in a loop, so that a long level never recurses deeply.
    ~Range();

    std::uint8_t Low = 0;
    std::uint8_t High = 0;
    std::unique_ptr<Range> NextRange;  // the next range of the same level, in ascending order
    std::unique_ptr<Range> Child;      // none: full; otherwise Low == High, partly used
  };

  // The argument order is the allocator's own. Each pair is stored in order (the smaller length
  // as the minimum, the smaller character as the lowest); a minimum length of 0 becomes 1.
  TQXKey(std::uint8_t minLength, char highChar, char lowChar, std::uint8_t maxLength);

  std::uint8_t MinLength() const { return minLength_; }
  std::uint8_t MaxLength() const { return maxLength_; }
  char LowChar() const { return static_cast<char>(lowChar_); }
  char HighChar() const { return static_cast<char>(highChar_); }
  // The length level; none while nothing is marked.
  const Range* Root() const { return root_.get(); }

  // Enters a code as used. False, without change, for a code whose length or one of whose
  // characters lies outside the allocator's ranges.
  bool MarkUsed(std::string_view code);
  // A code not marked used: within the first partly used branch if there is one, otherwise the
  // lowest free value of the level. Empty when every length is used.
  std::string FreeCode() const;

 private:
  // Enters value a into a level, with rest the characters of the code that follow it. True when
  // the level (not the root) is now one full range over all characters: the caller removes it
  // and its own range becomes full.
  bool Insert(std::unique_ptr<Range>& level, int a, std::string_view rest, bool root);
  bool IsWholeLevel(const Range& range, bool root) const;

  std::uint8_t minLength_;
  std::uint8_t maxLength_;
  std::uint8_t lowChar_;
  std::uint8_t highChar_;
  std::unique_ptr<Range> root_;
};

}  // namespace qx
