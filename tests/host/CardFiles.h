#pragma once
// The shared card-file helpers (support/CardFiles.h) under the host tests' namespace.

#include "support/CardFiles.h"

namespace rabbit {

using qx::AddCardsTo;
using qx::CardsOf;
using qx::DeleteCardAt;
using qx::WriteCardFile;

// Appends one card.
inline void AddCardTo(const std::string& path, const qx::Card& card) {
  qx::AddCardsTo(path, {card});
}

}  // namespace rabbit
