/*
 * Builds the vaccination dialog, lays out its two rows from the widest caption, and moves the
 * row's date and type name in and out of the boxes. The type box is read-only, so the type name
 * changes only through the vaccinations catalog's chooser.
 */
#include "herdary/MCDop.h"

#include <algorithm>

#include "herdary/Controls.h"
#include "herdary/DateBox.h"
#include "herdary/Fields.h"
#include "herdary/WindowFit.h"
#include "modules/HeadVar.h"
#include "modules/Siblings.h"
#include "schema/CardFiles.h"

namespace herdary {
namespace {

enum Column { kDate, kName, kColumns };

}  // namespace

TFormMCDop::TFormMCDop(qx::THeadVarItem* clone) : TRowForm(clone, "FormMCDop", 410, 180) {
  LabelDate = NewLabel(this, "LabelDate", "Дата прививки"_cp);
  const TDateBox date =
      MakeDateBox(this, "EditDate", {}, "DateTimePicker1", {}, /*filtered=*/true);
  EditDate = date.Edit;
  DateTimePicker1 = date.Picker;
  ButtonDoc = NewButton(this, "ButtonDoc", "Тип прививки"_cp);
  connect(ButtonDoc, &QPushButton::clicked, this, &TFormMCDop::ButtonDocClick);
  EditTypD = NewEdit(this, "EditTypD");
  EditTypD->setReadOnly(true);

  // At least 104 pixels; a wider caption widens the first column and moves the boxes right after
  // it.
  const int first = std::max({104, TextWidthOf(LabelDate), TextWidthOf(ButtonDoc)});
  const int second = 8 + first + 4;
  int right = PlaceRow(10, 22, {{LabelDate, 8, first}, {EditDate, second, 90},
                               {DateTimePicker1, second + 94, 120}});
  right = std::max(right,
                   PlaceRow(42, 25, {{ButtonDoc, 8, first}, {EditTypD, second, 402 - second, 22}}));
  FitAndPlaceButtons(right);
}

void TFormMCDop::SetRow(const TRow& row) {
  SetBoxText(EditDate, row[kDate]);
  SetBoxText(EditTypD, row[kName]);
}

TRow TFormMCDop::GetRow() const {
  return {BoxText(EditDate), BoxText(EditTypD)};
}

void TFormMCDop::ButtonDocClick() {
  // Without a clone or a catalog module the button does nothing.
  if (clone_ == nullptr || !clone_->DllLexicary) return;
  qx::TDllLexicary& catalogs = *clone_->DllLexicary;
  std::string code;
  // When ExecuteProf answers false the lambda returns before touching the box, so the type keeps
  // its text.
  qx::CallSibling(catalogs, qx::schema::kVaccinationsFile.base, [&] {
    if (!catalogs.ExecuteProf(code)) return false;
    SetBoxText(EditTypD, catalogs.FindNameOfProf(code, ""));
    return true;
  });
}

}  // namespace herdary
