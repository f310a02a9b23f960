/*
 * Converts a card's repeating field groups to rows of texts and back. ReadRows binds one map
 * column per code and collects the values row by row. WriteRows empties every code of the group
 * and then appends the cells row by row.
 */
#include "cagery/RowGroups.h"

#include "services/Strings.h"

namespace cagery {

std::vector<TRow> ReadRows(qx::TQXBFields& card, std::span<const char* const> codes) {
  std::vector<TRow> rows;
  // Map columns are cleared before and after the read, so no columns from another caller stay
  // bound.
  card.ClearMapColumns();
  for (const char* code : codes) card.AddMapColumn(code);
  for (bool more = card.BindMapColumns(); more; more = card.NextMapValues()) {
    TRow row;
    for (const char* code : codes) row.push_back(qx::Trim(card.GetMapColumn(code)));
    rows.push_back(std::move(row));
  }
  card.ClearMapColumns();
  return rows;
}

void WriteRows(qx::TQXBFields& card, std::span<const char* const> codes,
               const std::vector<TRow>& rows) {
  for (const char* code : codes) card.TrimOccurrences(code, 0);
  for (const TRow& row : rows) {
    for (std::size_t column = 0; column < codes.size(); ++column) {
      // A short row is padded with empty cells, so each code gets one occurrence per row.
      card.AddField(codes[column], column < row.size() ? qx::Trim(row[column]) : std::string());
    }
  }
}

}  // namespace cagery
