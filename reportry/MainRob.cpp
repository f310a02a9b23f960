/*
 * Moves one report definition between its card record and a TFormMainCard. Each override first
 * calls the framework's version and stops there when the window is not a TFormMainCard.
 * CardToWindow sets the boxes, layout and protection, then fills the four lists. WindowToCard
 * writes every field it handles, and each list replaces its row group as a whole.
 */
#include "reportry/MainRob.h"

#include "reportry/Fields.h"
#include "reportry/MainCard.h"
#include "services/Strings.h"
#include "storage/QXBase.h"
#include "ui/QtText.h"

namespace reportry {
namespace {

void LoadBox(qx::TQXBase& card, const char* code, QLineEdit* box) {
  // Loaded text is trimmed, so blanks around a field's value never reach the box.
  box->setText(qx::ToQString(qx::Trim(card.GetField(code))));
}

// The box's text as the card keeps it: trimmed (empty removes the field).
void StoreBox(qx::TQXBase& card, const char* code, const QLineEdit* box) {
  card.SetField(code, qx::Trim(qx::FromQString(box->text())));
}

// A truth field: missing counts as kNo.
bool IsYes(qx::TQXBase& card, const char* code) {
  // Any trimmed value other than kNo counts as yes. The protection test in CardToWindow is
  // stricter, since only kYes turns it on.
  return qx::Trim(card.GetField(code, kNo)) != kNo;
}

}  // namespace

void TMainRob::PrepareCard(int kind, qx::TQXBase& card, bool copy, qx::TQXForm* window) {
  qx::TQXMainRob::PrepareCard(kind, card, copy, window);
  // Trimming to zero occurrences takes the mark off the copy after the framework has filled it.
  if (copy) card.TrimOccurrences(kFieldProtected, 0);
}

void TMainRob::CardToWindow(int kind, qx::TQXBase& card, bool copy, qx::TQXForm* window) {
  qx::TQXMainRob::CardToWindow(kind, card, copy, window);
  auto* form = dynamic_cast<TFormMainCard*>(window);
  if (form == nullptr) return;
  // EditKod is loaded for display only; nothing below writes kFieldCode.
  LoadBox(card, kFieldCode, form->EditKod);
  LoadBox(card, kFieldReportName, form->EditName);
  LoadBox(card, kFieldBirthDays, form->EditBirthDays);
  LoadBox(card, kFieldVaccinationDays, form->EditVaccinationDays);
  LoadBox(card, kFieldDaysOfYear, form->EditDaysOfYear);
  form->SetAlgorithm(IsYes(card, kFieldAlgorithm));
  form->SetProtected(qx::Trim(card.GetField(kFieldProtected)) == kYes);
  // The text is trimmed on load but stored as typed, so blanks around a saved text are dropped on
  // the next load.
  form->MemoAlg->setPlainText(qx::ToQString(qx::Trim(card.GetField(kFieldAlgorithmText))));
  // Each list reads only the field codes it was built with.
  form->ListEvents->Load(card);
  form->ListExclusions->Load(card);
  form->ListData->Load(card);
  form->ListExtra->Load(card);
}

void TMainRob::WindowToCard(int kind, qx::TQXBase& card, bool copy, qx::TQXForm* window) {
  qx::TQXMainRob::WindowToCard(kind, card, copy, window);
  auto* form = dynamic_cast<TFormMainCard*>(window);
  if (form == nullptr) return;
  StoreBox(card, kFieldReportName, form->EditName);
  StoreBox(card, kFieldBirthDays, form->EditBirthDays);
  StoreBox(card, kFieldVaccinationDays, form->EditVaccinationDays);
  StoreBox(card, kFieldDaysOfYear, form->EditDaysOfYear);
  // A checked mark writes kYes and an unchecked one kNo, so both fields exist after every store.
  card.SetField(kFieldAlgorithm, form->CheckBoxAlg->isChecked() ? kYes : kNo);
  card.SetField(kFieldProtected, form->CheckBoxNO->isChecked() ? kYes : kNo);
  card.SetField(kFieldAlgorithmText, qx::FromQString(form->MemoAlg->toPlainText()));
  form->ListEvents->Store(card);
  form->ListExclusions->Store(card);
  form->ListData->Store(card);
  form->ListExtra->Store(card);
}

}  // namespace reportry
