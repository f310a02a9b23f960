/*
 * Applies the queued counter changes in two passes over each database. IndexPass finds a change's
 * card through a current index file and edits it there. ScanPass then walks the records for
 * whatever is still queued. A change is held as three indices into interned lists of database
 * names, codes and values, so matching a change to a card compares ints. Each pass takes a
 * database's changes out of changes_ and appends back only those still owing an amount, plus
 * zeroed ones that a whole walk never met. ExecuteWithDialogs repeats runs and reports what stays.
 */
#include "storage/QXBCnt.h"

#include <algorithm>

#include "services/Numbers.h"
#include "services/QXLog.h"
#include "services/QXMsg.h"
#include "storage/QXBFormat.h"
#include "storage/QXBase.h"
#include "storage/QXIndx.h"

namespace qx {
namespace {

// Detail level of every trace line written here; Trace checks it before writing.
constexpr int kLogLevel = 20;

void Trace(const std::string& text) {
  if (LogActive(kLogLevel)) LogWrite(kLogLevel, "QXBCnt: " + text);
}

std::string StampText(const TD_Class& stamp) {
  return stamp.Format('.', " ", ':', '.');
}

// Interns text and answers its index, appending it first when absent. Example: with list
// {"a","b"}, text "c" is appended and answers 2, while "a" answers 0.
int IndexOf(std::vector<std::string>& list, const std::string& text) {
  const auto found = std::find(list.begin(), list.end(), text);
  if (found != list.end()) return static_cast<int>(found - list.begin());
  list.push_back(text);
  return static_cast<int>(list.size()) - 1;
}

// A change with both amounts 0 owes nothing: it was either applied or, after a whole walk, marks a
// card that was not found.
bool IsZero(const TQXBCnt::Change& change) {
  return change.claim == 0 && change.busy == 0;
}

std::string UsualTail(const TQXBCnt::Change& change) {
  return " Claim=" + IntText(change.claim) + " Busy=" + IntText(change.busy);
}

// Tail for a change that a whole walk did not meet; it shows the amounts that are being dropped to
// 0.
std::string ZeroedTail(const TQXBCnt::Change& change) {
  return " Claim(" + IntText(change.claim) + "):=0 Busy(" + IntText(change.busy) + "):=0";
}

// Tail for changes that stay queued as they are, because the database did not open or the walk
// stopped on a file error.
std::string UnopenedTail(const TQXBCnt::Change& change) {
  return " Claim(" + IntText(change.claim) + ") Busy(" + IntText(change.busy) + ")";
}

void TraceOpened(const TQXBase& base) {
  Trace("БД открыта"_cp);
  Trace("БД Stamp="_cp + StampText(base.Stamp()));
}

void CloseTraced(TQXBase& base) {
  base.BaseClose();
  Trace("БД Stamp:="_cp + StampText(base.Stamp()));
  Trace("БД закрыта"_cp);
}

}  // namespace

// Matching by the interned triple merges repeated changes of one card. Example: claims 1 and then
// -1 for the same card leave one change with claim 0, which is dropped later if busy is 0 too.
void TQXBCnt::AddChange(const std::string& databaseName, const std::string& code,
                        const std::string& value, int claim, int busy) {
  const Change key{IndexOf(databases_, databaseName), IndexOf(codes_, code),
                   IndexOf(values_, value)};
  for (Change& change : changes_) {
    if (change.database == key.database && change.code == key.code && change.value == key.value) {
      change.claim += claim;
      change.busy += busy;
      return;
    }
  }
  changes_.push_back({key.database, key.code, key.value, claim, busy});
}

// Order of first appearance. It must be worked out again for each pass, because taking and
// appending changes reorders changes_.
std::vector<int> TQXBCnt::DatabaseOrder() const {
  std::vector<int> order;
  for (const Change& change : changes_) {
    if (std::find(order.begin(), order.end(), change.database) == order.end()) {
      order.push_back(change.database);
    }
  }
  return order;
}

// std::erase_if keeps the relative order of both the taken and the remaining changes.
std::vector<TQXBCnt::Change> TQXBCnt::TakeChanges(int database) {
  std::vector<Change> taken;
  std::erase_if(changes_, [&](const Change& change) {
    if (change.database != database) return false;
    taken.push_back(change);
    return true;
  });
  return taken;
}

std::string TQXBCnt::Describe(const char* prefix, const Change& change) const {
  return prefix + Code(change) + ")=\"" + Value(change) + "\"";
}

// All index passes finish before any scan pass, so a walk only looks for changes that no index
// could place.
bool TQXBCnt::Execute() {
  Trace("Execute...");
  for (const int database : DatabaseOrder()) IndexPass(database);
  Trace("Execute Standard");
  for (const int database : DatabaseOrder()) ScanPass(database);
  Trace("Execute Done");
  return changes_.empty();
}

// ExpectedStamp is set from the open base before the index is opened. Only an index that is
// current and loads is used; otherwise this database's changes stay queued for ScanPass untouched.
void TQXBCnt::IndexPass(int database) {
  const std::string& name = databases_[database];
  Trace("БД="_cp + name);
  TQXIndx index;
  index.SetFileFor(name);
  Trace("ИФ="_cp + index.FileName());
  // With an empty name nothing is opened, and the changes wait for ScanPass, which only traces
  // them.
  if (name.empty()) return;
  TQXBase base;
  base.SetFileName(name);
  if (!base.BaseOpen()) return;
  TraceOpened(base);
  index.ExpectedStamp() = base.Stamp();
  if (index.Exists() && index.IndxOpen()) {
    Trace("ИФ открыт"_cp);
    Trace("ИФ Stamp="_cp + StampText(index.IndexStamp()));
    if (index.IsCurrent() && index.IndxLoad()) {
      Trace("ИФ загружен"_cp);
      // Every change of this database leaves the list; those not applied come back for the walk
      // over the records.
      for (Change& change : TakeChanges(database)) {
        Trace(Describe("ИФ p^=("_cp, change) + UsualTail(change));
        // A zero change needs no edit; Keep then drops it.
        if (!IsZero(change)) ApplyByIndex(base, index, change);
        Keep(change, "ИФ"_cp);
      }
    }
    index.IndxClose();
    Trace("ИФ Stamp:="_cp + StampText(index.IndexStamp()));
    Trace("ИФ закрыт"_cp);
  }
  CloseTraced(base);
}

// Column 0 of the found entry serves as the card's block position. On any mismatch the amounts
// stay, so Keep requeues the change for the walk.
void TQXBCnt::ApplyByIndex(TQXBase& base, TQXIndx& index, Change& change) {
  const int entry = index.FindEntry(Code(change), Value(change));
  if (entry < 0) return;
  const std::int32_t position = index.Column(entry, 0);
  Trace("ИФ Index="_cp + IntText(position));
  // The index may be out of step with the file: the card there must really have the value.
  const std::string codes = Code(change) + '\0';
  if (!base.MoveToBlock(position) || !base.LoadCardFields(codes) || !base.Find(Code(change)) ||
      base.CurrentValue() != Value(change)) {
    return;
  }
  Trace("ИФ View=OK, Code=Data"_cp);
  // The change moved no card, so the index stays current.
  if (ApplyOnCard(base, change, "ИФ"_cp)) index.IndexStamp() = base.Stamp();
}

// When the file cannot be opened, the changes are only traced and stay in changes_ unchanged, to
// be tried in a later run.
void TQXBCnt::ScanPass(int database) {
  const std::string& name = databases_[database];
  Trace("БД="_cp + name);
  TQXBase base;
  base.SetFileName(name);
  if (name.empty() || !base.BaseOpen()) {
    for (const Change& change : changes_) {
      if (change.database == database) {
        Trace(Describe("ИФ Остатки p^=("_cp, change) + UnopenedTail(change));
      }
    }
    return;
  }
  TraceOpened(base);
  // The stamp from before the walk's edits goes to the index as expected, and the stamp after them
  // as the new one.
  const TD_Class opened = base.Stamp();
  std::vector<Change> pending = TakeChanges(database);
  std::vector<bool> met(pending.size(), false);
  ApplyInWalk(base, pending, met);
  // Only a walk that reached the end proves that a card does not exist; after a file error the
  // changes stay as they are, to be tried again.
  KeepUnmet(pending, met, base.Error().Ok());
  TQXIndx index;
  index.SetFileFor(name);
  index.ExpectedStamp() = opened;
  index.IndxStampUpdate(base.Stamp());
  CloseTraced(base);
}

// The walk covers the records after record 1 and stops once every pending change has been met.
// Each distinct code is loaded with the two counters, and the first unmet change with that code
// and the card's value is applied.
void TQXBCnt::ApplyInWalk(TQXBase& base, std::vector<Change>& pending, std::vector<bool>& met) {
  std::size_t left = pending.size();
  // Each code is read together with the two counters the changes touch.
  std::vector<int> codes;
  for (const Change& change : pending) {
    if (std::find(codes.begin(), codes.end(), change.code) == codes.end()) {
      codes.push_back(change.code);
    }
  }
  // Built through std::string so the embedded 0 bytes survive: each code and both counter codes
  // end in 0.
  const std::string counters = kFieldClaim + std::string(1, '\0') + kFieldBusy + '\0';
  if (!base.GoRecord(1)) return;
  while (left > 0 && base.GoNextRecord()) {
    for (const int code : codes) {
      // Find leaves the base on the first entry with the code, and that entry's value is the one
      // compared.
      if (!base.LoadCardFields(codes_[code] + '\0' + counters) || !base.Find(codes_[code])) {
        continue;
      }
      const std::string value = base.CurrentValue();
      std::size_t i = 0;
      // Skipping met changes keeps a second card with the same value from taking a change again.
      while (i < pending.size() &&
             (met[i] || pending[i].code != code || Value(pending[i]) != value)) {
        ++i;
      }
      // A value with no pending change leaves this card untouched.
      if (i == pending.size()) continue;
      met[i] = true;
      --left;
      Change& change = pending[i];
      Trace(Describe("БД p^=("_cp, change) + UsualTail(change));
      if (!IsZero(change)) ApplyOnCard(base, change, "БД"_cp);
      Keep(change, "БД"_cp);
    }
  }
}

// walked is true when the walk ended without a file error; only then is an unmet change taken to
// mean its card does not exist.
void TQXBCnt::KeepUnmet(std::vector<Change>& pending, const std::vector<bool>& met, bool walked) {
  for (std::size_t i = 0; i < pending.size(); ++i) {
    if (met[i]) continue;
    Change& change = pending[i];
    if (walked) {
      Trace(Describe("ИФ Остатки p^=("_cp, change) + ZeroedTail(change));
      change.claim = change.busy = 0;
    } else {
      Trace(Describe("ИФ Остатки p^=("_cp, change) + UnopenedTail(change));
    }
    changes_.push_back(change);
  }
}

// If BeginEdit or StoreCard fails, the amounts stay, so the caller requeues the change; only a
// stored card zeroes them.
bool TQXBCnt::ApplyOnCard(TQXBase& base, Change& change, const char* pass) {
  if (!base.BeginEdit()) return false;
  Trace(pass + std::string(" Edit=OK"));
  base.ChangeCounter(kFieldClaim, change.claim);
  base.ChangeCounter(kFieldBusy, change.busy);
  if (!base.StoreCard()) return false;
  Trace(pass + std::string(" Update=OK"));
  change.claim = change.busy = 0;
  return true;
}

// The pass name only labels the trace line.
void TQXBCnt::Keep(const Change& change, const char* pass) {
  if (IsZero(change)) {
    Trace(pass + std::string(" Dispose(p)"));
  } else {
    Trace(pass + std::string(" vlist=p"));
    changes_.push_back(change);
  }
}

std::string TQXBCnt::ChangeText(const Change& change) const {
  return Code(change) + ":" + Value(change) + "\r" + DatabaseName(change);
}

// A nonzero change left after a run failed to apply. Each one is shown, and the user may repeat
// the whole run. The loop also ends when only zeroed changes remain. Those are missing cards,
// shown after the loop with missingText once.
bool TQXBCnt::ExecuteWithDialogs(const std::string& errorText, const std::string& missingText) {
  for (;;) {
    if (Execute()) return true;
    int failed = 0;
    for (const Change& change : changes_) {
      if (IsZero(change)) continue;
      MessageOk("Ошибка!"_cp, ChangeText(change), "");
      ++failed;
    }
    if (failed == 0 ||
        AskRetryAbort("Внимание!"_cp, errorText, "Повтор"_cp, "Отмена"_cp) != kAnswerRetry) {
      break;
    }
  }
  int missing = 0;
  for (const Change& change : changes_) {
    if (!IsZero(change)) continue;
    MessageOk("Нет карточки!"_cp, ChangeText(change), "");
    ++missing;
  }
  if (missing > 0) MessageCancel("Внимание!"_cp, missingText, "Отмена"_cp);
  return false;
}

}  // namespace qx
