/*
 * Sets up the report definition records: how many built-in reports to create, each one's code,
 * name and marks, the dictionary of record 1 and a card's title.
 */
#include "reportry/MainUse.h"

#include "reportry/Fields.h"
#include "schema/Dictionaries.h"

namespace reportry {

TMainUse::TMainUse() {
  SetInitCount(static_cast<int>(qx::schema::report::kBuiltInReports.size()));
}

std::string TMainUse::CardTitle(int /*kind*/, qx::TQXBFields& card) {
  return card.GetField(kFieldReportName);
}

void TMainUse::FillSystemRecord(qx::TQXBase& card, int n) {
  TQXBUseIt::FillSystemRecord(card, n);
  // Only record 1 gets the report dictionary; every other record keeps only the framework's
  // entries.
  if (n != 1) return;
  qx::schema::ApplyDictionary(card, qx::schema::ReportDictionary());
}

void TMainUse::FillInitRecord(qx::TQXBase& card, int n) {
  // n counts from 1, so the first built-in report is element 0 of the table.
  const auto& report = qx::schema::report::kBuiltInReports[static_cast<std::size_t>(n - 1)];
  card.SetField(kFieldCode, report.code);
  card.SetField(kFieldReportName, report.name);
  card.SetField(kFieldAlgorithm, kYes);
  card.SetField(kFieldProtected, kYes);
}

}  // namespace reportry
