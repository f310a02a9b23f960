#pragma once
// A report's lines as a CSV file of one column, one line a row, for a spreadsheet: the report
// window and the headless report runner both write it.

#include <string>
#include <vector>

namespace rabbit {

// The name the report window offers in the data folder.
inline constexpr const char* kReportCsv = "otch.csv";

// Writes the lines (Windows-1251) into the file (a Windows-1251 path), replacing what it held;
// false when it could not be written.
bool WriteReportCsv(const std::string& path, const std::vector<std::string>& lines);

}  // namespace rabbit
