#pragma once
// Card files of the host's tests, written with the storage engine the way the modules write
// them: the field dictionary record first, then the cards.

#include <string>
#include <vector>

#include "support/DatabaseFixture.h"

namespace rabbit {

// Creates (or replaces) the card file with a dictionary record followed by the cards.
void WriteCardFile(const std::string& path, const std::vector<qx::Card>& cards);
// Deletes the card at `index` (0 = the first after the dictionary record).
void DeleteCardAt(const std::string& path, std::size_t index);
// Appends one card.
void AddCardTo(const std::string& path, const qx::Card& card);

}  // namespace rabbit
