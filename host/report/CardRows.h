#pragma once
// Reading a row group of a card through its column map: row n holds the n-th occurrence of each
// of the group's codes.

#include <span>
#include <string>

#include "storage/QXBFields.h"

namespace rabbit {

// The 0-separated code list a column map takes.
std::string ColumnList(std::span<const char* const> codes);

// Calls `visit` once per row of the group whose codes `columns` (a ColumnList) names; inside it
// GetMapColumn reads the row's values.
template <typename Visit>
void ForEachRow(qx::TQXBFields& card, const std::string& columns, Visit visit) {
  card.SetMapColumns(columns);
  if (!card.BindMapColumns()) return;
  do {
    visit();
  } while (card.NextMapValues());
}

}  // namespace rabbit
