/*
 * Copies a journal entry's fields between the stored card and TFormMainCard, after the base
 * worker's own copy in each direction. When the window is not a TFormMainCard, both directions
 * leave their fields alone. Loading sets the kind box by position from the kind field and fills
 * the other boxes from trimmed fields. Storing writes KindIndex and the trimmed box texts.
 */
#include "ledgery/MainRob.h"

#include "ledgery/Fields.h"
#include "ledgery/MainCard.h"
#include "services/Numbers.h"
#include "services/Strings.h"
#include "storage/QXBase.h"
#include "ui/QtText.h"

namespace ledgery {
namespace {

// The box's text as the card keeps it: trimmed (empty removes the field).
void StoreBox(qx::TQXBase& card, const char* code, const QLineEdit* box) {
  card.SetField(code, qx::Trim(qx::FromQString(box->text())));
}

void LoadBox(qx::TQXBase& card, const char* code, QLineEdit* box) {
  box->setText(qx::ToQString(qx::Trim(card.GetField(code))));
}

}  // namespace

int TMainRob::AcceptWithoutWindow(int kind, qx::TQXForm* window, bool adding) {
  return qx::TQXBJobIt::AcceptWithoutWindow(kind, window, adding);
}

void TMainRob::CardToWindow(int kind, qx::TQXBase& card, bool copy, qx::TQXForm* window) {
  qx::TQXMainRob::CardToWindow(kind, card, copy, window);
  auto* form = dynamic_cast<TFormMainCard*>(window);
  if (form == nullptr) return;
  // Set before the other boxes; the change of text re-lays out the window for the loaded kind.
  form->ComboBoxRP->setCurrentIndex(qx::ParseIntLenient(card.GetField(kFieldKind)));
  LoadBox(card, kFieldName, form->EditRp);
  LoadBox(card, kFieldSum, form->EditSum);
  LoadBox(card, kFieldDate, form->EditDR);
  LoadBox(card, kFieldPrice, form->LabeledEditCn);
  LoadBox(card, kFieldQuantity, form->LabeledEditKL);
}

void TMainRob::WindowToCard(int kind, qx::TQXBase& card, bool copy, qx::TQXForm* window) {
  qx::TQXMainRob::WindowToCard(kind, card, copy, window);
  auto* form = dynamic_cast<TFormMainCard*>(window);
  if (form == nullptr) return;
  // KindIndex, not currentIndex, so a typed text that names no item is stored as -1.
  card.SetField(kFieldKind, qx::IntText(form->KindIndex()));
  StoreBox(card, kFieldName, form->EditRp);
  StoreBox(card, kFieldSum, form->EditSum);
  StoreBox(card, kFieldDate, form->EditDR);
  StoreBox(card, kFieldPrice, form->LabeledEditCn);
  StoreBox(card, kFieldQuantity, form->LabeledEditKL);
}

}  // namespace ledgery
