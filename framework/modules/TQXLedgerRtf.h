#pragma once
// The printed expenses-and-income list: an RTF document in the Windows-1251 code page with a
// title, a bordered table of eight columns, its header and numbering rows, and the list
// entries under the section rows "Начисления" and "Удержания".
// All texts are Windows-1251.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class TQXLedgerRtf {
 public:
  // The cell texts of one list entry, columns 1 to 9 of the list (empty for a column the list
  // does not have).
  using Entry = std::array<std::string, 9>;

  // The whole document for the working year and the entries in display order.
  static std::string Document(int year, const std::vector<Entry>& entries);
  // "\", "{" and "}" preceded by a backslash; every other byte as it is.
  static std::string Escape(std::string_view text);
};

}  // namespace qx
