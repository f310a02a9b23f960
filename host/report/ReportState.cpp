/*
 * Keeps the report window's state. Open takes a list line apart and shows the hint. StartReport
 * and PutLine then rewrite the lines from index 0, overwriting in place rather than clearing, and
 * EndReport cuts off the stale tail. UpdateListBox fills the rule lists from the first matching
 * report definition card.
 */
#include "report/ReportState.h"

#include "CardFileReader.h"
#include "report/CardRows.h"
#include "platform/Cp1251.h"
#include "schema/CardFiles.h"
#include "schema/ReportCard.h"
#include "services/Strings.h"

namespace rabbit {
namespace {

using namespace qx::literals;
namespace report = qx::schema::report;

// A code that starts with this mark names a built-in algorithm, and the rest of the code is its
// number.
constexpr char kBuiltInMark = '!';

// The items of a list joined by ",", as written, empty items included. An empty text has no
// items: one empty item would read as a count of 0 days and remind of every rabbit.
std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> items;
  if (text.empty()) return items;
  std::size_t start = 0;
  // The last item is pushed after the loop, so "30,,60" gives "30", "" and "60", and a trailing
  // comma gives an empty last item.
  for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos;
       start = comma + 1) {
    items.push_back(text.substr(start, comma - start));
  }
  items.push_back(text.substr(start));
  return items;
}

}  // namespace

std::string ReportListLine(const std::string& name, const std::string& code) {
  return name + " - № "_cp + code;
}

void TReportState::Open(const std::string& line, const std::string& date) {
  ReportCode = qx::AfterLast(line, " ");
  ReportDate = date;
  ReportLabel = qx::Before(qx::After(line, " "), "-");
  caption_ = "ОТЧЕТ \""_cp + line + "\"";
  ShowHint();
}

void TReportState::PutLine(const std::string& text) {
  if (LineCount < lines_.size()) {
    lines_[LineCount] = text;
  } else {
    lines_.push_back(text);
  }
  ++LineCount;
}

void TReportState::ShowHint() {
  lines_.clear();
  LineCount = 0;
  PutLine("Для формирования отчета нажмите \"ОТЧЕТ\""_cp);
  LineCount = 0;  // the report's first line replaces the hint
}

void TReportState::StartReport() {
  // Only the count is reset, not the list, so the previous run's lines stay until they are
  // overwritten or EndReport cuts them.
  LineCount = 0;
  PutLine("Отчет сформирован на "_cp + ReportDate);
  BirthOffsets.clear();
  VaccinationOffsets.clear();
  EventRules.clear();
  ExclusionCodes.clear();
  ReportAlgorithm.clear();
}

void TReportState::EndReport() {
  lines_.resize(LineCount);
}

void TReportState::UpdateListBox(const std::string& pathData) {
  bool found = false;
  ForEachCard(pathData + qx::schema::kReportFile.FileName(), [this, &found](qx::TQXBase& card) {
    // The code is compared untrimmed. The found flag makes only the first card with the code
    // count, and later duplicates are skipped.
    if (found || card.GetField(report::kFieldCode) != ReportCode) return;
    found = true;
    // Any value other than kNo marks a built-in definition. It returns before the rule lists are
    // filled, and it yields an algorithm only when its code starts with the mark.
    if (card.GetField(report::kFieldAlgorithm, report::kNo) != report::kNo) {
      if (!ReportCode.empty() && ReportCode.front() == kBuiltInMark) {
        ReportAlgorithm = ReportCode.substr(1);
      }
      return;
    }
    BirthOffsets = SplitAtCommas(card.GetField(report::kFieldBirthDays));
    VaccinationOffsets = SplitAtCommas(card.GetField(report::kFieldVaccinationDays));
    ForEachRow(card, ColumnList(report::kEventRow), [this, &card] {
      // The rule is stored as code, separator and days, so SpisokRabit can split it back with
      // BeforeChar and AfterChar.
      EventRules.push_back(qx::Trim(card.GetMapColumn(report::kFieldEventCode)) + kRuleSeparator +
                           qx::Trim(card.GetMapColumn(report::kFieldEventDays)));
    });
    ForEachRow(card, ColumnList(report::kExclusionRow), [this, &card] {
      ExclusionCodes.push_back(qx::Trim(card.GetMapColumn(report::kFieldExclusionCode)));
    });
  });
}

}  // namespace rabbit
