#pragma once
// Repeating row groups of a card as rows of texts: row n holds the n-th value of each code of
// the group, in the group's column order.

#include <span>
#include <string>
#include <vector>

#include "storage/QXBFields.h"

namespace cagery {

using TRow = std::vector<std::string>;

// One row per row of the group, each cell trimmed; a code that has run out gives an empty cell.
std::vector<TRow> ReadRows(qx::TQXBFields& card, std::span<const char* const> codes);

// Removes every occurrence of the group's codes, then appends, row by row, one occurrence of
// each code with the trimmed cell (an empty cell is stored as the placeholder " "), so that
// the occurrences stay aligned.
void WriteRows(qx::TQXBFields& card, std::span<const char* const> codes,
               const std::vector<TRow>& rows);

}  // namespace cagery
