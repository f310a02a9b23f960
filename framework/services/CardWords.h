#pragma once
// The words by which the system's messages and captions name the cards of one card file: one
// word per grammatical case, singular for the forms 0..5 and plural for kPluralForm + 0..5.

#include <array>
#include <string>

namespace qx {

inline constexpr int kPluralForm = 256;

struct TCardWords {
  std::array<const char*, 6> singular;
  std::array<const char*, 6> plural;

  // The word of a form; empty for a form outside both ranges.
  std::string Of(int form) const;
};

}  // namespace qx
