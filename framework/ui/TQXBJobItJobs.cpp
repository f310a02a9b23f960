// The four card jobs. Each works on a fresh database object of the use item's file and holds
// the file only for short open periods; the card window and every question come between them.
#include "platform/Cp1251.h"
#include "services/Numbers.h"
#include "storage/QXBCnt.h"
#include "storage/QXBUseIt.h"
#include "storage/QXIndUs.h"
#include "ui/TQXBJobIt.h"
#include "ui/TQXBJobMessages.h"

namespace qx {
namespace {

constexpr int kAccepted = 1;  // the window closed with OK
constexpr int kGenitive = 1;  // card word form

// The counters as lists of codes for LoadCardFields.
const std::string kAllCounters =
    std::string(kFieldClaim) + '\0' + kFieldEdit + '\0' + kFieldBusy + '\0';
const std::string kEditAndBusy = std::string(kFieldEdit) + '\0' + kFieldBusy + '\0';

struct CounterState {
  bool claimed = false;
  bool edited = false;
  bool busy = false;

  static CounterState Of(TQXBFields& card) {
    return {card.CounterIsSet(kFieldClaim), card.CounterIsSet(kFieldEdit),
            card.CounterIsSet(kFieldBusy)};
  }
  bool Free() const { return !claimed && !edited && !busy; }
};

// A job's database object and the use index beside it. Every open is followed by Close on
// every way out; errors collects the bits the file steps left (-1 until the first open).
class JobFile {
 public:
  JobFile(TQXBUseIt& use, int kind, int& errors)
      : use_(use), keyCode_(use.KeyFieldCode(kind)), errors_(errors) {
    card.SetFileName(use.DbFileName());
    card.ShareLastRecord(use.LastRecord());
  }

  bool Open() {
    if (errors_ < 0) errors_ = 0;
    if (!card.BaseOpen()) return false;
    if (use_.UseIndex()) {
      index.SetFileFor(card.FileName());
      index.ExpectedStamp() = card.Stamp();
    }
    return true;
  }

  bool Find(const std::string& code) { return use_.FindForChange(card, index, code, keyCode_); }

  // True when no file error was pending before the close nor left by it. The error is judged
  // before closing: the close's own steps may clear a read error the user gave up on.
  bool Close() {
    const bool clean = card.Error().Ok();
    errors_ |= static_cast<int>(card.Error().Bits());
    const bool closed = card.BaseClose();
    errors_ |= static_cast<int>(card.Error().Bits());
    return clean && closed;
  }

  // A change that moved no card: a current index takes the new stamp.
  void IndexFollowsChange() {
    if (use_.UseIndex()) index.IndxStampUpdate(card.Stamp());
  }

  // The card just added (the base stands on its first block) joins a current index.
  void IndexAdded(const std::string& code) {
    if (!use_.UseIndex() || !index.EnsureExists() || !index.IndxOpen()) return;
    if (index.IsCurrent() && index.IndxLoad()) {
      index.SetColumn(index.AddEntry(keyCode_, code), 0, card.Position());
      index.IndexStamp() = card.Stamp();
      index.IndxSave();
    }
    index.IndxClose();
  }

  // After a card left the file: the whole index again.
  void IndexRebuilt() {
    if (use_.UseIndex() && card.GoRecord(use_.SystemCount())) index.IndxBuild(card);
  }

  TQXBase card;
  TQXIndUs index;

 private:
  TQXBUseIt& use_;
  std::string keyCode_;
  int& errors_;
};

}  // namespace

bool TQXBJobIt::AddJob(int kind, std::string& code, bool copy, TQXForm* window, int& errors) {
  code.clear();
  errors = -1;
  if (!HasDatabase() || !UseItem->EnsureDatabase()) return false;
  TQXBUseIt& use = *UseItem;
  JobFile job(use, kind, errors);
  TQXBase& card = job.card;
  CallPrepareCard(kind, card, copy, window);
  CallCardToWindow(kind, card, copy, window);
  CallSetCaption(kind, window, "Добавление "_cp + use.CardWord(kind, kGenitive));
  if (RunWindow(kind, window, copy, true, !copy) != kAccepted) return false;

  if (!use.EnsureDatabase()) return false;
  const std::string keyCode = use.KeyFieldCode(kind);
  bool added = false;
  bool clean = false;
  for (;;) {
    // The code is taken and the card added in one open period, so no other program can add
    // a card with the same code in between.
    job.Open();
    code = use.NewCode(kind, card);
    if (!code.empty() && card.GoRecord(use.SystemCount())) {
      card.ClearFields();
      card.SetField(keyCode, code);
      CallWindowToCard(kind, card, copy, window);
      code = card.GetField(keyCode);  // the window may have changed it
      card.GroupCodes();
      added = card.AddCard();
      if (added) job.IndexAdded(code);
    }
    clean = job.Close();
    if (!code.empty() || !TQXBJobMessages(use, kind).AskRetryNoFreeCode()) break;
  }
  if (!added) code.clear();
  return added && clean && !code.empty();
}

bool TQXBJobIt::EditJob(int kind, std::string& code, bool withoutWindow, TQXForm* window,
                        int& errors) {
  errors = -1;
  if (!HasDatabase() || code.empty() || !UseItem->EnsureDatabase()) {
    return false;
  }
  TQXBUseIt& use = *UseItem;
  JobFile job(use, kind, errors);
  TQXBase& card = job.card;

  // The edit lock: "И" raised on disk for as long as the window is open.
  bool found = false;
  bool locked = false;
  bool lockTaken = false;
  if (job.Open()) {
    found = job.Find(code);
    if (found) {
      std::string edits;
      locked = card.FindFieldInRecord(kFieldEdit, edits) && ParseIntLenient(edits) != 0;
      if (!locked && card.BeginEdit()) {
        card.ChangeCounter(kFieldEdit, +1);
        lockTaken = card.StoreCard();
        if (lockTaken) {
          CallCardToWindow(kind, card, false, window);
          job.IndexFollowsChange();
        }
      }
    }
  }
  if (!job.Close() || !found) return false;
  if (locked) {
    TQXBJobMessages(use, kind).EditLocked();
    return false;
  }
  if (!lockTaken) return false;

  CallSetCaption(kind, window, "Исправление "_cp + use.CardWord(kind, kGenitive));
  const int result = RunWindow(kind, window, false, false, !withoutWindow);

  // The lock goes whatever the window answered; the card changes only on OK.
  bool stored = false;
  if (job.Open() && job.Find(code) && card.BeginEdit()) {
    card.ChangeCounter(kFieldEdit, -1);
    if (result == kAccepted) {
      CallWindowToCard(kind, card, false, window);
      code = card.GetField(use.KeyFieldCode(kind));
    }
    card.GroupCodes();
    stored = card.StoreCard();
    if (stored) job.IndexFollowsChange();
  }
  const bool clean = job.Close();
  return stored && clean && result == kAccepted;
}

bool TQXBJobIt::DeleteJob(int kind, std::string& code, int& errors) {
  errors = -1;
  if (!HasDatabase() || code.empty()) return false;
  Counters counters;
  CallCreateCounters(kind, counters);
  const bool deleted = RemoveCard(kind, code, counters.get(), errors);
  CallFreeCounters(kind, counters);
  UseItem->CacheCheck();
  return deleted;
}

bool TQXBJobIt::RemoveCard(int kind, const std::string& code, TQXBCnt* counters, int& errors) {
  TQXBUseIt& use = *UseItem;
  if (!use.EnsureDatabase()) return false;
  JobFile job(use, kind, errors);
  TQXBase& card = job.card;
  const TQXBJobMessages messages(use, kind);

  bool found = job.Open() && job.Find(code) && card.LoadCard();
  CounterState counted = found ? CounterState::Of(card) : CounterState{};
  if (!job.Close()) return false;

  bool deleted = false;
  if (found && counted.Free()) {
    if (!messages.AskDelete(use.CardTitle(kind, card))) return false;
    // A second look with the file held: the card may have been locked or deleted meanwhile.
    found = job.Open() && job.Find(code) && card.LoadCardFields(kAllCounters);
    if (found) counted = CounterState::Of(card);
    bool removing = false;
    if (found && counted.Free() && card.BeginEdit()) {
      removing = true;
      CallBeforeDelete(kind, card, counters);
      card.ClearFields();
      deleted = card.StoreCard();  // an empty card leaves the file
      if (deleted) job.IndexRebuilt();
    }
    const bool clean = job.Close();
    if (removing) CallAfterDelete(kind, card, counters);
    if (!clean) return false;
  }
  if (!found) {
    messages.AlreadyGone();
    return true;
  }
  if (!counted.Free()) {
    messages.CardInUse(counted.claimed, counted.edited, counted.busy);
    return false;
  }
  return deleted;
}

bool TQXBJobIt::UnlockJob(int kind, std::string& code, int& errors) {
  errors = -1;
  if (!HasDatabase() || code.empty() || !UseItem->EnsureDatabase()) {
    return false;
  }
  TQXBUseIt& use = *UseItem;
  JobFile job(use, kind, errors);
  TQXBase& card = job.card;

  const bool found = job.Open() && job.Find(code) && card.LoadCardFields(kEditAndBusy);
  const bool set = found && (card.CounterIsSet(kFieldEdit) || card.CounterIsSet(kFieldBusy));
  if (!job.Close() || !set) return false;
  const TQXBJobMessages messages(use, kind);
  messages.UnlockLocked();
  if (!messages.AskUnlock()) return false;

  // Each counter goes down by one only: a counter raised twice needs two unlocks.
  bool stored = false;
  if (job.Open() && job.Find(code) && card.LoadCardFields(kEditAndBusy)) {
    const bool edited = card.CounterIsSet(kFieldEdit);
    const bool busy = card.CounterIsSet(kFieldBusy);
    if ((edited || busy) && card.BeginEdit()) {
      if (edited) card.ChangeCounter(kFieldEdit, -1);
      if (busy) card.ChangeCounter(kFieldBusy, -1);
      stored = card.StoreCard();
      if (stored) job.IndexFollowsChange();
    }
  }
  const bool clean = job.Close();
  return stored && clean;
}

}  // namespace qx
