#pragma once
// Lists saved for a spreadsheet: CSV as the Russian-locale spreadsheet programs open it
// directly - UTF-8 with a byte-order mark, fields separated by ";", lines ended by CR LF, and a
// field quoted (its quotes doubled) when it holds ";", a quote or a line break.

#include <string>
#include <vector>

namespace qx {

using CsvRow = std::vector<std::string>;

// The document of the rows, whose cells are Windows-1251 text.
std::string CsvDocument(const std::vector<CsvRow>& rows);
// Writes the document into a file (a Windows-1251 path), replacing what it held; false when
// it could not be written.
bool WriteCsvFile(const std::string& path, const std::vector<CsvRow>& rows);

}  // namespace qx
