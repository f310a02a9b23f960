// The job item's hooks: their default actions, the events that replace them, and the window
// step that adding and editing share. The jobs themselves are in TQXBJobItJobs.cpp.
#include "ui/TQXBJobIt.h"

#include "storage/QXBCnt.h"
#include "storage/QXBUseIt.h"
#include "ui/QtText.h"
#include "ui/TQXForm.h"

namespace qx {

TQXBJobIt::TQXBJobIt() = default;
TQXBJobIt::~TQXBJobIt() = default;

// Jobs need a use item whose database file name is not empty.
bool TQXBJobIt::HasDatabase() const {
  return UseItem != nullptr && !UseItem->DbFileName().empty();
}

// --- Default actions ---

void TQXBJobIt::SetCaption(int /*kind*/, TQXForm* window, const std::string& text) {
  // A null window is skipped without error.
  if (window != nullptr) window->setWindowTitle(ToQString(text));
}

int TQXBJobIt::ShowCard(int /*kind*/, TQXForm* window, bool /*adding*/) {
  // Answers exec()'s modal result, or 0 (not accepted) when there is no window.
  return window != nullptr ? window->exec() : 0;
}

int TQXBJobIt::AcceptWithoutWindow(int /*kind*/, TQXForm* /*window*/, bool /*adding*/) {
  // 0 means a copy made without a window is not accepted unless a module overrides this.
  return 0;
}

void TQXBJobIt::PrepareCard(int kind, TQXBase& card, bool /*copy*/, TQXForm* /*window*/) {
  // Resets the new card through the use item. Nothing happens without one.
  if (UseItem != nullptr) UseItem->ClearCard(kind, card);
}

void TQXBJobIt::CardToWindow(int kind, TQXBase& card, bool /*copy*/, TQXForm* window) {
  if (window == nullptr || UseItem == nullptr) return;
  window->ResultKind = kind;
  // The window gets a kind and code pair identifying the card: the card's value in the use item's
  // key field for this kind.
  window->ResultCode = card.GetField(UseItem->KeyFieldCode(kind));
}

void TQXBJobIt::WindowToCard(int, TQXBase&, bool, TQXForm*) {}

void TQXBJobIt::CreateCounters(int /*kind*/, Counters& counters) {
  // Each call replaces whatever the slot held with a fresh, empty updater.
  counters = std::make_unique<TQXBCnt>();
}

void TQXBJobIt::FreeCounters(int /*kind*/, Counters& counters) {
  counters.reset();
}

void TQXBJobIt::BeforeDelete(int, TQXBase&, TQXBCnt*) {}
void TQXBJobIt::AfterDelete(int, TQXBase&, TQXBCnt*) {}
void TQXBJobIt::BeforeWindow(int, TQXForm*, TQXBCnt*, TQXBCnt*, bool, bool) {}
void TQXBJobIt::AfterWindow(int, TQXForm*, int, TQXBCnt*, bool, bool) {}

// --- Events replace the default actions ---

void TQXBJobIt::CallSetCaption(int kind, TQXForm* window, const std::string& text) {
  // An assigned event replaces the virtual operation outright, so the default does not run unless
  // the event calls it itself. The Call methods below all follow this same rule.
  OnSetCaption ? OnSetCaption(kind, window, text) : SetCaption(kind, window, text);
}

int TQXBJobIt::CallShowCard(int kind, TQXForm* window, bool adding) {
  return OnShowCard ? OnShowCard(kind, window, adding) : ShowCard(kind, window, adding);
}

int TQXBJobIt::CallAcceptWithoutWindow(int kind, TQXForm* window, bool adding) {
  return OnAcceptWithoutWindow ? OnAcceptWithoutWindow(kind, window, adding)
                               : AcceptWithoutWindow(kind, window, adding);
}

void TQXBJobIt::CallPrepareCard(int kind, TQXBase& card, bool copy, TQXForm* window) {
  OnPrepareCard ? OnPrepareCard(kind, card, copy, window) : PrepareCard(kind, card, copy, window);
}

void TQXBJobIt::CallCardToWindow(int kind, TQXBase& card, bool copy, TQXForm* window) {
  OnCardToWindow ? OnCardToWindow(kind, card, copy, window)
                 : CardToWindow(kind, card, copy, window);
}

void TQXBJobIt::CallWindowToCard(int kind, TQXBase& card, bool copy, TQXForm* window) {
  OnWindowToCard ? OnWindowToCard(kind, card, copy, window)
                 : WindowToCard(kind, card, copy, window);
}

void TQXBJobIt::CallCreateCounters(int kind, Counters& counters) {
  OnCreateCounters ? OnCreateCounters(kind, counters) : CreateCounters(kind, counters);
}

void TQXBJobIt::CallFreeCounters(int kind, Counters& counters) {
  OnFreeCounters ? OnFreeCounters(kind, counters) : FreeCounters(kind, counters);
}

void TQXBJobIt::CallBeforeDelete(int kind, TQXBase& card, TQXBCnt* counters) {
  OnBeforeDelete ? OnBeforeDelete(kind, card, counters) : BeforeDelete(kind, card, counters);
}

void TQXBJobIt::CallAfterDelete(int kind, TQXBase& card, TQXBCnt* counters) {
  OnAfterDelete ? OnAfterDelete(kind, card, counters) : AfterDelete(kind, card, counters);
}

void TQXBJobIt::CallBeforeWindow(int kind, TQXForm* window, TQXBCnt* countersAfter,
                                 TQXBCnt* countersBefore, bool copy, bool adding) {
  OnBeforeWindow ? OnBeforeWindow(kind, window, countersAfter, countersBefore, copy, adding)
                 : BeforeWindow(kind, window, countersAfter, countersBefore, copy, adding);
}

void TQXBJobIt::CallAfterWindow(int kind, TQXForm* window, int modalResult, TQXBCnt* countersAfter,
                                bool copy, bool adding) {
  OnAfterWindow ? OnAfterWindow(kind, window, modalResult, countersAfter, copy, adding)
                : AfterWindow(kind, window, modalResult, countersAfter, copy, adding);
}

// --- The window step ---

int TQXBJobIt::RunWindow(int kind, TQXForm* window, bool copy, bool adding, bool showWindow) {
  // Two updaters: before is run ahead of the window, after is run once it has closed. BeforeWindow
  // gets both, so it can fill the after updater too.
  Counters after;
  Counters before;
  CallCreateCounters(kind, after);
  CallCreateCounters(kind, before);
  CallBeforeWindow(kind, window, after.get(), before.get(), copy, adding);
  // A hook may leave an updater empty, so each one is run only if it exists.
  if (before) before->ExecuteWithDialogs(kCountersErrorText, kMissingCardsText);
  // Editing without a window, or copying, goes through AcceptWithoutWindow in place of showing the
  // card.
  const int result = showWindow ? CallShowCard(kind, window, adding)
                                : CallAcceptWithoutWindow(kind, window, adding);
  // AfterWindow sees the result and can still fill the after updater before it runs.
  CallAfterWindow(kind, window, result, after.get(), copy, adding);
  if (after) after->ExecuteWithDialogs(kCountersErrorText, kMissingCardsText);
  // The two updaters are freed in the reverse order of their creation. The window's result is
  // returned whatever the updaters did.
  CallFreeCounters(kind, before);
  CallFreeCounters(kind, after);
  return result;
}

}  // namespace qx
