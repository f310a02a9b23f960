// The visible item's row actions: choose, add, edit, delete and unlock the card of the selected
// row through the module's job item, then show the file as it is now.
#include "ui/TQXBVisIt.h"
#include "ui/TQXBVisItJobIt.h"
#include "ui/TQXForm.h"

namespace qx {

bool TQXBVisIt::CanPick(int) {
  return true;
}
bool TQXBVisIt::CanAdd(int) {
  return true;
}
bool TQXBVisIt::CanEdit(int) {
  return true;
}
bool TQXBVisIt::CanDelete(int) {
  return true;
}
bool TQXBVisIt::CanUnlock(int) {
  return true;
}

void TQXBVisIt::MakeCardWindow(int /*kind*/, TQXForm*& window) {
  // Not a child of the list's own form: the row action disables that form while the card
  // window is open, and a disabled parent would disable its child too.
  window = new TQXForm(OwnerForm != nullptr ? OwnerForm->parentWidget() : nullptr);
}

void TQXBVisIt::FreeCardWindow(int /*kind*/, TQXForm*& window) {
  delete window;
  window = nullptr;
}

bool TQXBVisIt::RunRowAction(bool refreshAfter, const std::function<bool()>& action) {
  CloseSearch();
  Suspend();
  LockForm();
  const bool done = action();
  UnlockForm();
  Resume();
  if (refreshAfter) Tick();
  return done;
}

bool TQXBVisIt::RunJobWithWindow(int kind, std::string& code,
                                 const std::function<bool(TQXForm* window)>& job) {
  TQXForm* window = nullptr;
  MakeCardWindow(kind, window);
  const bool done = job(window);
  Reload(false, false, false, false);
  SelectCard(kind, code);
  FreeCardWindow(kind, window);
  return done;
}

bool TQXBVisIt::PickRow(int& kind, std::string& code) {
  return RunRowAction(false, [&] {
    const int row = SelectedCard(kind, code);
    if (row < 0 || !CanPick(kind)) return false;
    RaiseCardEvent(OnPickCard, &TQXBVisIt::CardPicked, row);
    return true;
  });
}

bool TQXBVisIt::AddRow(int& kind, std::string& code, bool copy, int& errors) {
  code.clear();
  errors = -1;
  return RunRowAction(true, [&] {
    if (JobItem == nullptr || !CanAdd(kind)) return false;
    return RunJobWithWindow(kind, code, [&](TQXForm* window) {
      return JobItem->AddJob(kind, code, copy, window, errors);
    });
  });
}

bool TQXBVisIt::AddNewRow(int& kind, std::string& code, int& errors) {
  return AddRow(kind, code, false, errors);
}

bool TQXBVisIt::AddCopyRow(int& kind, std::string& code, int& errors) {
  return AddRow(kind, code, true, errors);
}

bool TQXBVisIt::EditRow(int& kind, std::string& code, int& errors) {
  errors = -1;
  return RunRowAction(true, [&] {
    if (JobItem == nullptr || SelectedCard(kind, code) < 0 || !CanEdit(kind)) return false;
    return RunJobWithWindow(kind, code, [&](TQXForm* window) {
      return JobItem->EditJob(kind, code, false, window, errors);
    });
  });
}

bool TQXBVisIt::DeleteRow(int& kind, std::string& code, int& errors) {
  errors = -1;
  return RunRowAction(true, [&] {
    if (JobItem == nullptr || SelectedCard(kind, code) < 0 || !CanDelete(kind)) return false;
    const int index = SelectedIndex();
    const bool deleted = JobItem->DeleteJob(kind, code, errors);
    Reload(false, false, false, false);
    SelectIndexClamped(index);
    return deleted;
  });
}

bool TQXBVisIt::UnlockRow(int& kind, std::string& code, int& errors) {
  errors = -1;
  return RunRowAction(true, [&] {
    if (JobItem == nullptr || SelectedCard(kind, code) < 0 || !CanUnlock(kind)) return false;
    const bool unlocked = JobItem->UnlockJob(kind, code, errors);
    Reload(false, false, false, false);
    SelectCard(kind, code);
    return unlocked;
  });
}

}  // namespace qx
