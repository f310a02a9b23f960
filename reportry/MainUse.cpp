#include "reportry/MainUse.h"

#include <array>
#include <utility>

#include "reportry/Fields.h"

namespace reportry {
namespace {

// The field dictionary's entries in the order they are set; an empty name removes the entry.
constexpr std::pair<const char*, const char*> kDictionary[] = {
    {kFieldReportName, " "},         {kFieldBirthDays, ""},
    {kFieldVaccinationDays, ""},     {kFieldDaysOfYear, ""},
    {kFieldAlgorithm, ""},           {kFieldEventCode, "Дата события"_cp},
    {kFieldEventName, "Событие"_cp}, {kFieldEventDays, "Событие"_cp},
};

struct BuiltInReport {
  const char* code;
  const char* name;
};

constexpr std::array<BuiltInReport, 3> kBuiltInReports = {{
    {kReportAge, "Возраст кроликов"_cp},
    {kReportControlMating, "Контрольная случка"_cp},
    {kReportMatingPairs, "Пары для случки"_cp},
}};

}  // namespace

TMainUse::TMainUse() {
  SetInitCount(static_cast<int>(kBuiltInReports.size()));
}

std::string TMainUse::CardTitle(int /*kind*/, qx::TQXBFields& card) {
  return card.GetField(kFieldReportName);
}

void TMainUse::FillSystemRecord(qx::TQXBase& card, int n) {
  TQXBUseIt::FillSystemRecord(card, n);
  if (n != 1) return;
  for (const auto& [code, name] : kDictionary) card.SetField(code, name);
}

void TMainUse::FillInitRecord(qx::TQXBase& card, int n) {
  const BuiltInReport& report = kBuiltInReports[static_cast<std::size_t>(n - 1)];
  card.SetField(kFieldCode, report.code);
  card.SetField(kFieldReportName, report.name);
  card.SetField(kFieldAlgorithm, lexicary::kYes);
  card.SetField(kFieldProtected, lexicary::kYes);
}

}  // namespace reportry
