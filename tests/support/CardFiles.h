#pragma once
// Card files as the tests lay them out and read them back, written with the storage engine the
// way the modules write them: the field dictionary (system record 1) first, then the cards.

#include <cstddef>
#include <string>
#include <vector>

#include "support/DatabaseFixture.h"

namespace qx {

// Creates (or replaces) the card file: the engine's dictionary record, then the cards in order.
void WriteCardFile(const std::string& path, const std::vector<Card>& cards);
// Appends the cards to an existing card file.
void AddCardsTo(const std::string& path, const std::vector<Card>& cards);
// Deletes the card at `index` (0 = the first after the dictionary record).
void DeleteCardAt(const std::string& path, std::size_t index);
// Every card of the file in record order, the dictionary record first; none when the file
// cannot be opened.
std::vector<Card> AllCardsOf(const std::string& path);
// The cards after the dictionary record.
std::vector<Card> CardsOf(const std::string& path);

}  // namespace qx
