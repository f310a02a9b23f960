/*
 * Adds the standard reminder definitions a card file lacks, judged by name and by signature. The
 * existing cards after the system records are read once into a set of trimmed names and a set of
 * signatures. Then each missing reminder gets a new code and a card filled as the definition
 * window stores it. Any storage failure stops further adds, and the result becomes -1.
 */
#include "reportry/StandardReminders.h"

#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "reportry/Fields.h"
#include "services/Strings.h"
#include "storage/QXBase.h"

namespace reportry {
namespace {

// What tells a reminder definition apart: its event rows' codes and day counts, and its
// excluding events' codes, each row's cells joined by a 0 byte.
using TSignature = std::pair<std::vector<std::string>, std::vector<std::string>>;

// Each map row gives one string of the wanted codes' trimmed cells, each ended by a 0 byte. For
// example, code "5" with days "14" gives "5\0" then "14\0". Splitting with the 0 byte keeps
// "1"+"45" apart from "14"+"5".
std::vector<std::string> Rows(qx::TQXBase& card, const char* const* columns, std::size_t count,
                              std::initializer_list<const char*> wanted) {
  std::string map;
  for (std::size_t i = 0; i < count; ++i) map.append(columns[i]).push_back('\0');
  card.SetMapColumns(map);
  std::vector<std::string> rows;
  for (bool row = card.BindMapColumns(); row; row = card.NextMapValues()) {
    std::string cells;
    for (const char* code : wanted) cells.append(qx::Trim(card.GetMapColumn(code))).push_back('\0');
    rows.push_back(std::move(cells));
  }
  return rows;
}

TSignature SignatureOf(qx::TQXBase& card) {
  return {Rows(card, kEventRow.data(), kEventRow.size(), {kFieldEventCode, kFieldEventDays}),
          Rows(card, kExclusionRow.data(), kExclusionRow.size(), {kFieldExclusionCode})};
}

// Holds exactly one event row and one exclusion row, so it equals a card's signature only when
// those are the card's only rows.
TSignature SignatureOf(const TStandardReminder& reminder) {
  return {{std::string(reminder.event) + '\0' + reminder.days + '\0'},
          {std::string(reminder.cancelledBy) + '\0'}};
}

// The name of a reserved event as the events catalog has it.
std::string EventName(const char* code) {
  // A code missing from the catalog gives an empty name.
  for (const auto& event : qx::schema::catalog::kReservedEvents) {
    if (std::string(event.code) == code) return event.name;
  }
  return {};
}

// The card as the definition window stores it.
void FillDefinition(qx::TQXBase& card, const TStandardReminder& reminder) {
  card.SetField(kFieldReportName, reminder.name);
  card.SetField(kFieldAlgorithm, kNo);
  card.SetField(kFieldProtected, kNo);
  // The repeated group codes go in with AddField, and GroupCodes orders them before AddCard.
  card.AddField(kFieldEventCode, reminder.event);
  card.AddField(report::kFieldEventName, EventName(reminder.event));
  card.AddField(kFieldEventDays, reminder.days);
  card.AddField(kFieldExclusionCode, reminder.cancelledBy);
  card.AddField(kFieldExclusionName, EventName(reminder.cancelledBy));
}

}  // namespace

int AddStandardReminders(qx::TQXBUseIt& use) {
  constexpr int kKind = 0;
  if (!use.EnsureDatabase()) return -1;
  qx::TQXBase base;
  base.SetFileName(use.DbFileName());
  base.ShareLastRecord(use.LastRecord());
  if (!base.BaseOpen()) return -1;

  std::set<std::string> names;
  std::set<TSignature> signatures;
  if (base.GoRecord(use.SystemCount())) {
    while (base.GoNextRecord()) {
      // A card that fails to load adds neither a name nor a signature, so it blocks nothing.
      if (!base.LoadCard()) continue;
      names.insert(qx::Trim(base.GetField(kFieldReportName)));
      signatures.insert(SignatureOf(base));
    }
  }
  int added = 0;
  // A read error leaves the loop at once, before any card is added.
  bool failed = base.Error().Failed();
  for (const TStandardReminder& reminder : kStandardReminders) {
    if (failed) break;
    if (names.count(reminder.name) != 0 || signatures.count(SignatureOf(reminder)) != 0) continue;
    const std::string code = use.NewCode(kKind, base);
    if (code.empty() || !base.GoRecord(use.SystemCount())) {
      failed = true;
      break;
    }
    base.ClearFields();
    base.SetField(use.KeyFieldCode(kKind), code);
    FillDefinition(base, reminder);
    base.GroupCodes();
    if (!base.AddCard()) {
      failed = true;
      break;
    }
    ++added;
  }
  const bool closed = base.BaseClose();
  // Cards already added stay in the file, yet any failure returns -1: one add followed by a failed
  // AddCard gives -1, not 1.
  return failed || !closed ? -1 : added;
}

}  // namespace reportry
