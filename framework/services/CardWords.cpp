/*
 * Of tries the form as a singular index, then, less kPluralForm, as a plural index: form 258 gives
 * plural[2], and form 6 or -1 gives empty text.
 */
#include "services/CardWords.h"

namespace qx {

std::string TCardWords::Of(int form) const {
  const auto in = [](int index, const std::array<const char*, 6>& words) {
    return index >= 0 && index < static_cast<int>(words.size());
  };
  if (in(form, singular)) return singular[static_cast<std::size_t>(form)];
  if (in(form - kPluralForm, plural)) return plural[static_cast<std::size_t>(form - kPluralForm)];
  return {};
}

}  // namespace qx
