#include "storage/QXKey.h"

#include <algorithm>
#include <utility>

namespace qx {
namespace {

using Range = TQXKey::Range;

int Byte(char ch) {
  return static_cast<unsigned char>(ch);
}

bool IsFull(const Range* range) {
  return range != nullptr && !range->Child;
}

// Joins the range after this one into it.
void Absorb(Range& range) {
  range.High = range.NextRange->High;
  range.NextRange = std::move(range.NextRange->NextRange);
}

// Joins the range after this one into it when both are full and they touch.
void MergeNext(Range& range) {
  const Range* next = range.NextRange.get();
  if (IsFull(&range) && IsFull(next) && range.High + 1 == next->Low) Absorb(range);
}

std::unique_ptr<Range> NewRange(int value, std::unique_ptr<Range> child,
                                std::unique_ptr<Range> next) {
  auto range = std::make_unique<Range>();
  range->Low = range->High = static_cast<std::uint8_t>(value);
  range->Child = std::move(child);
  range->NextRange = std::move(next);
  return range;
}

// The levels below a new partly used value: one range per remaining character, the last full.
std::unique_ptr<Range> ChainOf(std::string_view rest) {
  std::unique_ptr<Range> chain;
  for (auto it = rest.rbegin(); it != rest.rend(); ++it) {
    chain = NewRange(Byte(*it), std::move(chain), nullptr);
  }
  return chain;
}

}  // namespace

TQXKey::Range::~Range() {
  std::unique_ptr<Range> next = std::move(NextRange);
  while (next) next = std::move(next->NextRange);
}

TQXKey::TQXKey(std::uint8_t minLength, char highChar, char lowChar, std::uint8_t maxLength)
    : minLength_(std::max<std::uint8_t>(std::min(minLength, maxLength), 1)),
      maxLength_(std::max(minLength, maxLength)),
      lowChar_(static_cast<std::uint8_t>(std::min(Byte(lowChar), Byte(highChar)))),
      highChar_(static_cast<std::uint8_t>(std::max(Byte(lowChar), Byte(highChar)))) {}

bool TQXKey::MarkUsed(std::string_view code) {
  if (code.size() < minLength_ || code.size() > maxLength_) return false;
  for (const char ch : code) {
    if (Byte(ch) < lowChar_ || Byte(ch) > highChar_) return false;
  }
  Insert(root_, static_cast<int>(code.size()), code, true);
  return true;
}

bool TQXKey::IsWholeLevel(const Range& range, bool root) const {
  return !root && range.Low == lowChar_ && range.High == highChar_;
}

bool TQXKey::Insert(std::unique_ptr<Range>& level, int a, std::string_view rest, bool root) {
  // Stop at the range that holds a, or at the first one above it; previous is the one before.
  Range* previous = nullptr;
  std::unique_ptr<Range>* at = &level;
  while (*at && (*at)->High < a) {
    previous = at->get();
    at = &(*at)->NextRange;
  }
  Range* range = *at && (*at)->Low <= a ? at->get() : nullptr;

  if (range != nullptr) {
    if (range->Child && !rest.empty() &&
        Insert(range->Child, Byte(rest.front()), rest.substr(1), false)) {
      range->Child.reset();
    }
    if (range->Child) return false;
    // The range is full (perhaps only now): join it with full neighbours it touches.
    MergeNext(*range);
    if (IsFull(previous) && previous->High + 1 == range->Low) {
      Absorb(*previous);
      range = previous;
    }
    return IsWholeLevel(*range, root);
  }

  Range* next = at->get();
  // With one character only, the rest of the code is the one continuation there is: the value
  // is full at once (a chain of one-range levels would be whole levels never collapsed).
  if (rest.empty() || lowChar_ == highChar_) {
    const bool extendNext = IsFull(next) && next->Low == a + 1;
    const bool extendPrevious = IsFull(previous) && previous->High + 1 == a;
    if (extendNext) next->Low = static_cast<std::uint8_t>(a);
    if (extendPrevious) previous->High = static_cast<std::uint8_t>(a);
    if (extendNext && extendPrevious) Absorb(*previous);
    if (!extendNext && !extendPrevious) {
      *at = NewRange(a, nullptr, std::move(*at));
      return false;
    }
    return IsWholeLevel(extendPrevious ? *previous : *next, root);
  }

  *at = NewRange(a, ChainOf(rest), std::move(*at));
  return false;
}

std::string TQXKey::FreeCode() const {
  bool root = true;
  int length = 0;
  std::string prefix;
  int candidate = minLength_;
  for (const Range* range = root_.get(); range != nullptr;) {
    if (range->Child) {
      // A partly used value is entered as soon as the walk reaches it.
      if (root) {
        length = range->Low;
      } else {
        prefix += static_cast<char>(range->Low);
      }
      root = false;
      candidate = lowChar_;
      range = range->Child.get();
      continue;
    }
    if (candidate < range->Low) break;
    if (range->High == (root ? maxLength_ : highChar_)) return {};
    candidate = range->High + 1;
    range = range->NextRange.get();
  }
  if (root) return std::string(static_cast<std::size_t>(candidate), static_cast<char>(lowChar_));
  std::string code = prefix + static_cast<char>(candidate);
  code.resize(std::max(code.size(), static_cast<std::size_t>(length)), static_cast<char>(lowChar_));
  return code;
}

}  // namespace qx
