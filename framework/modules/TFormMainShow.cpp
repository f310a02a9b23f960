// The list window shown: the checks before it opens, its activation and the commands.
#include <QEvent>
#include <cstdio>

#include "modules/HeadVar.h"
#include "modules/TFormMain.h"
#include "modules/TQXMainView.h"
#include "services/QXDir.h"
#include "storage/QXBUseIt.h"
#include "storage/QXBase.h"

namespace qx {
namespace {

void ShowPart(QWidget* part, bool shown) {
  part->setVisible(shown);
  part->setEnabled(shown);
}

// The year as a folder name: four digits, zero-padded.
std::string YearFolder(int year) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", year);
  return text;
}

}  // namespace

TQXBUseIt* TFormMain::UseItem() const {
  return View != nullptr ? View->Worker->UseItem : nullptr;
}

bool TFormMain::ExecuteList(bool choiceMode) {
  View->ChoiceMode = choiceMode;
  return ShowList(true, true, layout_ != TQXListLayout::Catalogs);
}

bool TFormMain::ShowList(bool toolBar, bool resultPanel, bool editPanel) {
  ShowPart(ToolBar1, toolBar);
  ShowPart(PanelResult, resultPanel);
  ShowPart(PanelEdit, editPanel);
  if (layout_ == TQXListLayout::Full) {
    // A copy: the clone's data folder stays what the caller set.
    std::string folder = Clone->PathData;
    if (!EnsureFolder(folder, YearFolder(Clone->Year), true, false)) return false;
  }
  if (OnEngage && !OnEngage()) return false;
  bool chosen = false;
  TQXBUseIt* use = UseItem();
  if (use != nullptr && use->PrepareDatabaseFully()) chosen = exec() == Accepted;
  if (OnRelease) OnRelease();
  return chosen;
}

bool TFormMain::event(QEvent* event) {
  // A window locked by a running command is activated again when its card window or question
  // closes; that command reloads the list itself.
  if (event->type() == QEvent::WindowActivate && isEnabled() && !activating_) FormActivate();
  return TQXFormMain::event(event);
}

void TFormMain::FormActivate() {
  activating_ = true;
  // Disabled, the window also takes the focus from the list.
  setEnabled(false);
  View->BeginUpdate();
  // The first reload checks the file as the window opens; later ones only read it.
  const bool check = firstActivation_;
  firstActivation_ = false;
  View->Reload(false, check, check, check);
  View->SelectCard(0, ResultCode);
  View->EndUpdate();
  setEnabled(true);
  View->ListBox->setFocus();
  View->RaiseSelectionChange();
  View->Resume();
  activating_ = false;
}

void TFormMain::done(int result) {
  FormClose();
  TQXFormMain::done(result);
}

void TFormMain::FormClose() {
  View->Suspend();
}

void TFormMain::PanelMainResize() {
  if (View != nullptr) View->LayoutColumns();
}

void TFormMain::MenuFileOKClick() {
  View->DoChoose();
}

void TFormMain::MenuFileCancelClick() {
  reject();
}

void TFormMain::MenuEditAddClick() {
  View->DoAdd();
}

void TFormMain::MenuEditEditClick() {
  View->DoEdit();
}

void TFormMain::MenuEditDelClick() {
  View->DoDelete();
}

void TFormMain::MenuEditUnlockClick() {
  View->DoUnlock();
}

void TFormMain::MenuEditCopyClick() {
  TQXBase source;
  View->Worker->CopySource = &source;
  int kind = -1;
  std::string code;
  TQXBUseIt* use = UseItem();
  if (View->SelectedCard(kind, code) >= 0 && use != nullptr && use->FindCard(kind, code, source)) {
    kind = 0;
    int errors = 0;
    if (View->AddCopyRow(kind, code, errors)) {
      ResultKind = 0;
      ResultCode = code;
      View->DoEdit();
    }
  }
  View->Worker->CopySource = nullptr;
}

}  // namespace qx
