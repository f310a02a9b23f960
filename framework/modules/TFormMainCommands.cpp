// The list window's command update: on every card event of the view, which commands are
// offered for the row's card, under which captions, and which keys reach them. A shortcut is
// removed while the list is not focused or the quick-search bar is open, so that the keys act
// in the control that has the focus.
#include <initializer_list>

#include "modules/TFormMain.h"
#include "modules/TQXMainView.h"
#include "platform/Cp1251.h"
#include "schema/CatalogCard.h"
#include "storage/QXBUseIt.h"
#include "ui/QtText.h"

namespace qx {
namespace {

// Noun cases of the use item's card word.
constexpr int kDative = 2;
// The card word is asked for in the dative only for the unlock caption; every other caption uses
// the accusative.
constexpr int kAccusative = 3;

// Enables a menu item (when there is one) and the controls that share its command.
void Offer(QAction* item, std::initializer_list<QWidget*> controls, bool allowed) {
  // A null item is skipped, so a command that only has controls can pass nullptr; null controls
  // are skipped the same way.
  if (item != nullptr) item->setEnabled(allowed);
  for (QWidget* control : controls) {
    if (control != nullptr) control->setEnabled(allowed);
  }
}

// The command's text: the menu item's caption and hint, the controls' hint.
void Name(QAction* item, std::initializer_list<QWidget*> controls, const std::string& text) {
  const QString shown = ToQString(text);
  // Unlike in Offer, item must be non-null here, because it is dereferenced directly.
  item->setText(shown);
  item->setStatusTip(shown);
  for (QWidget* control : controls) {
    if (control == nullptr) continue;
    control->setStatusTip(shown);
    control->setToolTip(shown);
  }
}

void SetKey(QAction* item, bool on, Qt::Key key) {
  // An empty key sequence removes the shortcut, so the key goes to whichever control has the
  // focus.
  item->setShortcut(on ? QKeySequence(key) : QKeySequence());
}

}  // namespace

// Empty when there is no view or no use item, so a caption is then just the verb and its trailing
// space, e.g. "Добавить ".
std::string TFormMain::CardWord(int kind, int form) const {
  TQXBUseIt* use = UseItem();
  return use != nullptr ? use->CardWord(kind, form) : std::string();
}

void TFormMain::UpdateCommands(int kind, const std::string& code, bool listFocused) {
  // There is no default branch, so a layout not listed here leaves every command as it was.
  switch (layout_) {
    case TQXListLayout::Full:
      UpdateFull(kind, listFocused);
      break;
    case TQXListLayout::Ledger:
      UpdateLedger(kind, listFocused);
      break;
    case TQXListLayout::Catalogs:
      UpdateCatalogs(kind, code, listFocused);
      break;
  }
}

void TFormMain::UpdateFull(int kind, bool listFocused) {
  // isEnabled is false while FormActivate reloads the list, so every command is withheld during a
  // reload.
  const bool enabled = isEnabled();
  // Card shortcuts are bound only when the list has the focus and the quick-search bar is closed.
  const bool keys = listFocused && !View->IsSearchOpen();
  Offer(MenuFileCancel, {BitBtnCancel, ToolButtonCancel}, enabled);
  // Escape keeps its key even when another control has the focus; only an open search bar takes it
  // away.
  SetKey(MenuFileCancel, enabled && !View->IsSearchOpen(), Qt::Key_Escape);
  // Parameters are never offered in the Full layout.
  Offer(MenuServParam, {ToolButtonParam, BitBtnParam}, false);

  // New cards are always of kind 0, so adding does not depend on the selected row.
  const bool add = enabled && View->CanAdd(0);
  Offer(MenuEditAdd, {BitBtnAdd, ToolButtonAdd}, add);
  Name(MenuEditAdd, {BitBtnAdd, ToolButtonAdd}, "Добавить "_cp + CardWord(0, kAccusative));

  // A kind of -1 means there is no card at the current row.
  const bool selected = enabled && kind != -1;
  // A per-card command: offered, shown in the menu, named, and given its key.
  const auto command = [&](QAction* item, std::initializer_list<QWidget*> controls, bool allowed,
                           const std::string& text) {
    Offer(item, controls, allowed);
    // Only the Full layout hides a withheld command's menu item as well as disabling it.
    item->setVisible(allowed);
    Name(item, controls, text);
  };
  const bool edit = selected && View->CanEdit(kind);
  command(MenuEditEdit, {ToolButtonEdit, BitBtnEdit}, edit,
          "Исправить "_cp + CardWord(kind, kAccusative));
  SetKey(MenuEditEdit, edit && keys, Qt::Key_Space);
  const bool del = selected && View->CanDelete(kind);
  command(MenuEditDel, {ToolButtonDel, BitBtnDel}, del,
          "Удалить "_cp + CardWord(kind, kAccusative));
  SetKey(MenuEditDel, del && keys, Qt::Key_Delete);
  // Unlocking gets a caption but never a shortcut.
  command(MenuEditUnlock, {ToolButtonUnlock, BitBtnUnlock}, selected && View->CanUnlock(kind),
          "Разрешить доступ к "_cp + CardWord(kind, kDative));

  bool copy = false;
  // Selected needs a card at the row, while Addable follows the add permission alone, with or
  // without a selected row.
  switch (copyRule_) {
    case TQXCopyRule::Never:
      break;
    case TQXCopyRule::Selected:
      copy = selected;
      break;
    case TQXCopyRule::Addable:
      copy = add;
      break;
  }
  command(MenuEditCopy, {BitBtnCopy}, copy, "Копировать "_cp + CardWord(kind, kAccusative));

  const bool choose = selected && View->CanPick(kind);
  // Here only the tool button shares the OK command; BitBtnOK is left as it is.
  Offer(MenuFileOK, {ToolButtonOK}, choose);
  Name(MenuFileOK, {ToolButtonOK}, "Открыть "_cp + CardWord(kind, kAccusative));
  SetKey(MenuFileOK, choose && keys, Qt::Key_Return);
}

void TFormMain::UpdateLedger(int kind, bool listFocused) {
  const bool enabled = isEnabled();
  Offer(MenuFileCancel, {BitBtnCancel, ToolButtonCancel}, enabled);
  Offer(MenuServicePrn, {ToolButtonServicePrn}, enabled);
  Offer(MenuEditAdd, {BitBtnAdd, ToolButtonAdd}, enabled && View->CanAdd(0));
  const bool selected = enabled && kind != -1;
  const bool choose = selected && View->CanPick(kind);
  Offer(MenuFileOK, {BitBtnOK, ToolButtonOK}, choose);
  // In this layout the shortcuts depend only on the list's focus, not on the search bar.
  SetKey(MenuFileOK, choose && listFocused, Qt::Key_Return);
  const bool edit = selected && View->CanEdit(kind);
  Offer(MenuEditEdit, {BitBtnEdit, ToolButtonEdit}, edit);
  SetKey(MenuEditEdit, edit && listFocused, Qt::Key_Space);
  Offer(MenuEditDel, {BitBtnDel, ToolButtonDel}, selected && View->CanDelete(kind));
  Offer(MenuEditUnlock, {BitBtnUnlock, ToolButtonUnlock}, selected && View->CanUnlock(kind));
}

void TFormMain::UpdateCatalogs(int kind, const std::string& code, bool listFocused) {
  // Cancel stays enabled even while the window is disabled.
  Offer(MenuFileCancel, {BitBtnCancel, ToolButtonCancel}, true);
  Offer(MenuEditAdd, {BitBtnAdd, ToolButtonAdd}, !View->ChoiceMode && View->CanAdd(0));
  const bool choose = kind != -1 && View->CanPick(kind);
  Offer(MenuFileOK, {BitBtnOK, ToolButtonOK}, choose);
  SetKey(MenuFileOK, choose && listFocused, Qt::Key_Return);
  // Editing, deleting and unlocking are withheld while the list is choosing a card.
  const bool keeping = kind != -1 && !View->ChoiceMode;
  const bool edit = keeping && View->CanEdit(kind);
  Offer(MenuEditEdit, {BitBtnEdit, ToolButtonEdit}, edit);
  SetKey(MenuEditEdit, edit && listFocused, Qt::Key_Space);
  Offer(MenuEditDel, {BitBtnDel, ToolButtonDel}, keeping && View->CanDelete(kind));
  Offer(MenuEditUnlock, {BitBtnUnlock, ToolButtonUnlock}, keeping && View->CanUnlock(kind));
  // The kind memo changes only while the list has the focus.
  if (listFocused) ShowKindOfCard(kind, code);
}

void TFormMain::ShowKindOfCard(int kind, const std::string& code) {
  // The memo is cleared first, so it stays empty when there is no use item or the card has no kind
  // field.
  Memo1->clear();
  std::string value;
  TQXBUseIt* use = UseItem();
  if (use != nullptr && use->FindFieldOfCard(kind, code, value, schema::catalog::kFieldKind)) {
    Memo1->setPlainText(ToQString(value));
  }
}

}  // namespace qx
