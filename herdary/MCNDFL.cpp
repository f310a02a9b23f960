/*
 * Builds the event dialog and moves a six-column row through it. SetRow fills the boxes and takes
 * the value kind; for a male code it looks up his nickname and pedigree on his card. GetRow writes
 * back either the typed number or the kept male code with the pedigree shown. The event chooser
 * resets the kind and layout, the male chooser replaces the code, and OK refuses an empty event
 * name.
 */
#include "herdary/MCNDFL.h"

#include <algorithm>

#include "herdary/Controls.h"
#include "herdary/DateBox.h"
#include "herdary/Fields.h"
#include "herdary/RabbitPicker.h"
#include "herdary/WindowFit.h"
#include "modules/HeadVar.h"
#include "modules/Siblings.h"
#include "schema/CardFiles.h"
#include "schema/CatalogCard.h"
#include "services/QXMsg.h"
#include "services/Strings.h"
#include "ui/QtText.h"

namespace herdary {
namespace {

using qx::schema::catalog::kKindNumber;
using qx::schema::catalog::kKindRabbit;

constexpr int kCardKind = 0;
// The row's columns.
enum Column { kDate, kName, kCode, kKind, kValue, kMalePedigree, kColumns };

}  // namespace

TFormMCNDFL::TFormMCNDFL(qx::THeadVarItem* clone) : TRowForm(clone, "FormMCNDFL", 500, 180) {
  LabelDate = NewLabel(this, "LabelDate", "Дата события"_cp);
  const TDateBox date =
      MakeDateBox(this, "EditDate", {}, "DateTimePicker1", {}, /*filtered=*/true);
  EditDate = date.Edit;
  DateTimePicker1 = date.Picker;
  Button1 = NewButton(this, "Button1", "Событие"_cp);
  connect(Button1, &QPushButton::clicked, this, &TFormMCNDFL::Button1Click);
  EditKod = NewEdit(this, "EditKod");
  EditKod->setReadOnly(true);
  EditSob = NewEdit(this, "EditSob");
  EditSob->setReadOnly(true);
  LabelZnach = NewLabel(this, "LabelZnach", "Значение"_cp);
  ButtonSamec = NewButton(this, "ButtonSamec", "Самец"_cp);
  connect(ButtonSamec, &QPushButton::clicked, this, &TFormMCNDFL::ButtonSamecClick);
  EditZnach = NewEdit(this, "EditZnach");
  LabelDNK = NewLabel(this, "LabelDNK", "");

  // The first column as wide as its widest caption.
  const int first = std::max({96, TextWidthOf(LabelDate), TextWidthOf(Button1),
                              TextWidthOf(LabelZnach), TextWidthOf(ButtonSamec)});
  const int second = 8 + first + 4;
  // The boxes start four pixels after the first column, which starts at 8; with a first column of
  // 96 they start at 108.
  int right = PlaceRow(10, 22, {{LabelDate, 8, first}, {EditDate, second, 90},
                               {DateTimePicker1, second + 94, 120}});
  right = std::max(right, PlaceRow(40, 25, {{Button1, 8, first}, {EditKod, second, 50, 22},
                                           {EditSob, second + 54, 492 - second - 54, 22}}));
  right = std::max(right, PlaceRow(72, 25, {{LabelZnach, 8, first, 22},
                                           {EditZnach, second, 150, 22},
                                           {LabelDNK, second + 154, 492 - second - 154, 22}}));
  // The male button shares the third row with the "Значение" label; ApplyLayout shows at most one
  // of them.
  PlaceRow(72, 25, {{ButtonSamec, 8, first}});
  FitAndPlaceButtons(right);
  // Applied once so the value controls match Kind before any row is set.
  ApplyLayout();
}

void TFormMCNDFL::ApplyLayout() {
  const bool number = Kind == kKindNumber;
  const bool male = Kind == kKindRabbit;
  LabelZnach->setVisible(number);
  EditZnach->setVisible(number || male);
  // A male is chosen, not typed.
  EditZnach->setReadOnly(male);
  ButtonSamec->setVisible(male);
  LabelDNK->setVisible(male);
}

void TFormMCNDFL::SetRow(const TRow& row) {
  SetBoxText(EditDate, row[kDate]);
  SetBoxText(EditSob, row[kName]);
  SetBoxText(EditKod, row[kCode]);
  Kind = qx::Trim(row[kKind]);
  // Cleared first so that a number row never keeps a male code from an earlier row.
  MaleCode.clear();
  // Any kind other than the number kind, none included, reads the value as a male's code.
  if (Kind == kKindNumber) {
    SetBoxText(EditZnach, row[kValue]);
  } else {
    MaleCode = qx::Trim(row[kValue]);
    std::string nickname;
    std::string pedigree = row[kMalePedigree];
    // The nickname lookup tells whether the card still exists; only then is the pedigree read from
    // the card, replacing the row's copy.
    const bool exists = !MaleCode.empty() && clone_ != nullptr && clone_->Use &&
                        clone_->Use->FindFieldOfCardOr(kCardKind, MaleCode, nickname, "",
                                                       kFieldNickname);
    if (exists) {
      clone_->Use->FindFieldOfCardOr(kCardKind, MaleCode, pedigree, "", kFieldPedigree);
    } else if (!MaleCode.empty()) {
      // The male is gone: what the row recorded, and no other male in his place.
      nickname = MaleCode;
      // Nothing in SetRow enables these again, so they stay disabled even if a later row names a
      // live male.
      EditZnach->setEnabled(false);
      ButtonSamec->setEnabled(false);
    }
    SetBoxText(EditZnach, nickname);
    SetBoxText(LabelDNK, pedigree);
  }
  ApplyLayout();
}

TRow TFormMCNDFL::GetRow() const {
  TRow row(kColumns);
  row[kDate] = BoxText(EditDate);
  row[kName] = BoxText(EditSob);
  row[kCode] = BoxText(EditKod);
  row[kKind] = Kind;
  if (Kind == kKindNumber) {
    row[kValue] = BoxText(EditZnach);
  } else {
    // For a non-number kind the value is MaleCode, not the nickname in the box, and the pedigree
    // is the label's text.
    row[kValue] = MaleCode;
    row[kMalePedigree] = qx::FromQString(LabelDNK->text());
  }
  return row;
}

void TFormMCNDFL::Button1Click() {
  if (clone_ == nullptr || !clone_->DllLexicary) return;
  qx::TDllLexicary& catalogs = *clone_->DllLexicary;
  std::string code = qx::Trim(BoxText(EditKod));
  qx::CallSibling(catalogs, qx::schema::kEventsFile.base, [&] {
    if (!catalogs.ExecuteProf(code)) return false;
    SetBoxText(EditKod, code);
    SetBoxText(EditSob, catalogs.FindNameOfProf(code, ""));
    // A new event brings its own kind, so the layout is redone at once.
    Kind = qx::Trim(catalogs.FindPrizOfProf(code, ""));
    ApplyLayout();
    return true;
  });
}

void TFormMCNDFL::ButtonSamecClick() {
  if (clone_ == nullptr) return;
  TPickedRabbit male;
  // A false answer from PickRabbit leaves the code, nickname and pedigree as they were.
  if (!PickRabbit(*clone_, windowIcon(), kSexMale, MaleCode, male)) return;
  MaleCode = male.Code;
  SetBoxText(EditZnach, male.Nickname);
  SetBoxText(LabelDNK, male.Pedigree);
}

void TFormMCNDFL::BitBtnOKClick() {
  // Only the event name is checked; the date and value may be empty.
  if (qx::Trim(BoxText(EditSob)).empty()) {
    qx::MessageOk("Ошибка заполнения карточки"_cp, "Не все поля заполнены !"_cp, "OK");
    return;
  }
  accept();
}

}  // namespace herdary
