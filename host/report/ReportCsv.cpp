/*
 * Each report line becomes a one-cell row for the shared CSV writer, and the writer's result is
 * returned.
 */
#include "report/ReportCsv.h"

#include "services/CsvText.h"

namespace rabbit {

bool WriteReportCsv(const std::string& path, const std::vector<std::string>& lines) {
  std::vector<qx::CsvRow> rows;
  rows.reserve(lines.size());
  for (const std::string& line : lines) rows.push_back({line});
  return qx::WriteCsvFile(path, rows);
}

}  // namespace rabbit
