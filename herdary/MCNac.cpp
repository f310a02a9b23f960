/*
 * Builds the data dialog with three rows under a first column sized by the widest label, and
 * copies the row's three columns to and from the boxes in order. Typing in the date box is not
 * filtered.
 */
#include "herdary/MCNac.h"

#include <algorithm>

#include "herdary/Controls.h"
#include "herdary/DateBox.h"
#include "herdary/Fields.h"
#include "herdary/WindowFit.h"

namespace herdary {
namespace {

enum Column { kDate, kData, kValue, kColumns };

}  // namespace

TFormMCNac::TFormMCNac(qx::THeadVarItem* clone) : TRowForm(clone, "FormMCNac", 400, 180) {
  LabelDate = NewLabel(this, "LabelDate", "Дата "_cp);
  const TDateBox date =
      MakeDateBox(this, "EditDate", {}, "DateTimePicker1", {}, /*filtered=*/false);
  EditDate = date.Edit;
  DateTimePicker1 = date.Picker;
  LabelDan = NewLabel(this, "LabelDan", "Данные"_cp);
  EditDan = NewEdit(this, "EditDan");
  LabelZn = NewLabel(this, "LabelZn", "Значение"_cp);
  EditZn = NewEdit(this, "EditZn");

  // The first column is at least 80 pixels; the data and value boxes fill the rest up to 392, so
  // with a first column of 80 they start at 92 and are 300 wide.
  const int first =
      std::max({80, TextWidthOf(LabelDate), TextWidthOf(LabelDan), TextWidthOf(LabelZn)});
  const int second = 8 + first + 4;
  int right = PlaceRow(10, 22, {{LabelDate, 8, first}, {EditDate, second, 90},
                               {DateTimePicker1, second + 94, 120}});
  right = std::max(right,
                   PlaceRow(40, 22, {{LabelDan, 8, first}, {EditDan, second, 392 - second}}));
  right = std::max(right,
                   PlaceRow(70, 22, {{LabelZn, 8, first}, {EditZn, second, 392 - second}}));
  FitAndPlaceButtons(right);
}

void TFormMCNac::SetRow(const TRow& row) {
  SetBoxText(EditDate, row[kDate]);
  SetBoxText(EditDan, row[kData]);
  SetBoxText(EditZn, row[kValue]);
}

TRow TFormMCNac::GetRow() const {
  return {BoxText(EditDate), BoxText(EditDan), BoxText(EditZn)};
}

void TFormMCNac::showEvent(QShowEvent* event) {
  TRowForm::showEvent(event);
  // The focus is set only after the base class has handled the show.
  EditDan->setFocus();
}

}  // namespace herdary
