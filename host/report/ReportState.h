#pragma once
// What the report window holds while it is open: the selected report's code, date and label, the
// rules read from its definition, and the lines produced so far. Shared by the report window and
// the headless report runner, so both produce a report the same way. All texts are Windows-1251.

#include <string>
#include <vector>

namespace rabbit {

// Between the event code and the day count of an event rule.
inline constexpr char kRuleSeparator = '\\';

// The line of the main window's report list for a definition: "<name> - № <code>".
std::string ReportListLine(const std::string& name, const std::string& code);

class TReportState {
 public:
  // Takes the report of a report-list line: the code after its last blank, the label (the line
  // after its first blank, up to the first "-"), and the report date as DD.MM.YYYY.
  void Open(const std::string& line, const std::string& date);
  // "ОТЧЕТ " and the list line in double quotes: the window's caption, the document's title.
  const std::string& Caption() const { return caption_; }

  // Sets the line at LineCount (appending when the list is that short) and advances.
  void PutLine(const std::string& text);
  // Starts the lines over: the hint shown before a report is produced.
  void ShowHint();
  // The first line of a produced report; the rule lists and the algorithm emptied.
  void StartReport();
  // Drops the lines a previous run left past the ones this run produced.
  void EndReport();
  const std::vector<std::string>& Lines() const { return lines_; }

  // Reads the rules of the definition whose code is ReportCode from the report definitions in
  // the data folder (`pathData` ends with "/"). A built-in definition ("АЛГ" other than "F")
  // gives only the algorithm, the code without its leading "!"; an ordinary one the day counts,
  // event rules and excluding events. A missing file or definition leaves everything empty.
  void UpdateListBox(const std::string& pathData);

  std::string ReportCode;
  std::string ReportDate;  // DD.MM.YYYY
  std::string ReportLabel;
  std::string ReportAlgorithm;  // empty for the reminder list
  std::size_t LineCount = 0;
  std::vector<std::string> BirthOffsets;        // day counts after birth, as written
  std::vector<std::string> VaccinationOffsets;  // day counts after the last vaccination
  std::vector<std::string> EventRules;          // event code, "\", day count
  std::vector<std::string> ExclusionCodes;      // event codes that cancel reminders

 private:
  std::string caption_;
  std::vector<std::string> lines_;
};

}  // namespace rabbit
