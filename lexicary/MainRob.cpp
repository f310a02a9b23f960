/*
 * Copies a catalog entry between its card and TFormMainCard after the base worker's copy, and adds
 * nothing for any other window. The name is trimmed in both directions. The value kind travels as
 * the combo position, and the protection field travels as kYes or kNo through the hidden check
 * box.
 */
#include "lexicary/MainRob.h"

#include "lexicary/Fields.h"
#include "lexicary/MainCard.h"
#include "services/Numbers.h"
#include "services/Strings.h"
#include "storage/QXBase.h"
#include "ui/QtText.h"

namespace lexicary {

int TMainRob::AcceptWithoutWindow(int kind, qx::TQXForm* window, bool adding) {
  return qx::TQXBJobIt::AcceptWithoutWindow(kind, window, adding);
}

void TMainRob::CardToWindow(int kind, qx::TQXBase& card, bool copy, qx::TQXForm* window) {
  qx::TQXMainRob::CardToWindow(kind, card, copy, window);
  auto* form = dynamic_cast<TFormMainCard*>(window);
  if (form == nullptr) return;
  form->EditName->setText(qx::ToQString(qx::Trim(card.GetField(kFieldName))));
  // The position and the stored value are the same number, as the item order in the card window
  // fixes it.
  form->ComboBoxPr->setCurrentIndex(qx::ParseIntLenient(card.GetField(kFieldKind)));
  // Trimmed before the comparison, so kYes with surrounding blanks still protects; any other value
  // leaves the entry unprotected.
  form->SetProtected(qx::Trim(card.GetField(kFieldProtected)) == kYes);
}

void TMainRob::WindowToCard(int kind, qx::TQXBase& card, bool copy, qx::TQXForm* window) {
  qx::TQXMainRob::WindowToCard(kind, card, copy, window);
  auto* form = dynamic_cast<TFormMainCard*>(window);
  if (form == nullptr) return;
  card.SetField(kFieldName, qx::Trim(qx::FromQString(form->EditName->text())));
  card.SetField(kFieldKind, qx::IntText(form->ComboBoxPr->currentIndex()));
  // Written back as it was loaded, so a protected entry stays protected after saving.
  card.SetField(kFieldProtected, form->CheckBoxNO->isChecked() ? kYes : kNo);
}

}  // namespace lexicary
