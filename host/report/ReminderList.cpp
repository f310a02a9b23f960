// The reminder list: for every rabbit, the dates on which something is due after its birth, its
// last vaccination or a recorded event, less the reminders an excluding event has cancelled.

#include <span>
#include <utility>
#include <vector>

#include "report/CardRows.h"
#include "report/ReportAlgorithms.h"
#include "report/ReportCards.h"
#include "schema/RabbitCard.h"
#include "services/Numbers.h"
#include "services/Strings.h"

namespace rabbit {
namespace {

namespace rabbits = qx::schema::rabbit;

struct TEventRule {
  std::string code;
  int days;
};

struct TReminder {
  std::string baseCompact;  // the base date as YYYYMMDD, empty when it is not a valid date
  std::string text;
  bool cancelled = false;
};

std::vector<int> DayCounts(const std::vector<std::string>& items) {
  std::vector<int> days;
  for (const std::string& item : items) days.push_back(qx::ParseIntLenient(item));
  return days;
}

class TReminders {
 public:
  explicit TReminders(const std::string& label) : label_(label) {}

  void Clear() { reminders_.clear(); }
  // "\"" + base + "\" " + label + "->" + the planned date.
  void Add(const std::string& base, int days) {
    reminders_.push_back({CompactDate(base),
                          "\"" + base + "\" " + label_ + "->" + ShiftedDate(base, days), false});
  }
  // Cancels the reminders so far whose base date is earlier than the excluding event's date (as
  // compact texts, so a reminder without a valid base date counts as earlier); an event without
  // a valid date cancels nothing.
  void CancelBefore(const std::string& eventDate) {
    const std::string compact = CompactDate(eventDate);
    if (compact.empty()) return;
    for (TReminder& reminder : reminders_) {
      if (reminder.baseCompact < compact) reminder.cancelled = true;
    }
  }
  bool AnyLeft() const {
    for (const TReminder& reminder : reminders_) {
      if (!reminder.cancelled) return true;
    }
    return false;
  }
  void Put(TReportState& state) const {
    for (const TReminder& reminder : reminders_) {
      if (!reminder.cancelled) state.PutLine(reminder.text);
    }
  }

 private:
  const std::string& label_;
  std::vector<TReminder> reminders_;
};

// The latest valid vaccination date of the card as stored, empty when there is none; the first
// of equal dates wins (the text is the same).
std::string LatestVaccination(qx::TQXBase& card, const std::string& columns) {
  std::string latest;
  std::string latestCompact;
  ForEachRow(card, columns, [&] {
    const std::string date = qx::Trim(card.GetMapColumn(rabbits::kFieldVaccinationDate));
    const std::string compact = CompactDate(date);
    if (!compact.empty() && compact > latestCompact) {
      latest = date;
      latestCompact = compact;
    }
  });
  return latest;
}

}  // namespace

void SpisokRabit(TReportState& state, const std::string& pathData) {
  const std::vector<int> birthDays = DayCounts(state.BirthOffsets);
  const std::vector<int> vaccinationDays = DayCounts(state.VaccinationOffsets);
  std::vector<TEventRule> rules;
  for (const std::string& rule : state.EventRules) {
    rules.push_back({qx::BeforeChar(rule, kRuleSeparator),
                     qx::ParseIntLenient(qx::AfterChar(rule, kRuleSeparator))});
  }
  const std::vector<std::string>& exclusions = state.ExclusionCodes;
  const auto isExclusion = [&exclusions](const std::string& code) {
    for (const std::string& exclusion : exclusions) {
      if (exclusion == code) return true;
    }
    return false;
  };
  // The events are read by the columns up to the partner's code.
  const std::string eventColumns =
      ColumnList(std::span<const char* const>(rabbits::kEventRow).first(5));
  const std::string vaccinationColumns = ColumnList(rabbits::kVaccinationRow);

  TCageMap cages;
  cages.Read(pathData);
  TReminders reminders(state.ReportLabel);
  ForEachRabbit(pathData, [&](qx::TQXBase& card) {
    reminders.Clear();
    const std::string birth = RabbitField(card, rabbits::kFieldBirthDate);
    for (const int days : birthDays) reminders.Add(birth, days);
    if (!vaccinationDays.empty()) {
      const std::string vaccination = LatestVaccination(card, vaccinationColumns);
      for (const int days : vaccinationDays) reminders.Add(vaccination, days);
    }
    ForEachRow(card, eventColumns, [&] {
      const std::string code = qx::Trim(card.GetMapColumn(rabbits::kFieldEventCode));
      const std::string date = qx::Trim(card.GetMapColumn(rabbits::kFieldEventDate));
      for (const TEventRule& rule : rules) {
        if (rule.code == code) reminders.Add(date, rule.days);
      }
      if (isExclusion(code)) reminders.CancelBefore(date);
    });
    if (!reminders.AnyLeft()) return;
    state.PutLine(kBlockSeparator);
    state.PutLine(CageLine(cages.Name(RabbitField(card, rabbits::kFieldCage))));
    state.PutLine(NicknameLine(RabbitField(card, rabbits::kFieldNickname) + "(" +
                               SexLetter(RabbitField(card, rabbits::kFieldSex)) + ")"));
    reminders.Put(state);
  });
}

}  // namespace rabbit
