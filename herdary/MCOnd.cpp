/*
 * Dialog for one extra-information row: four single-line boxes stacked 40 pixels apart. SetRow and
 * GetRow map the row's columns to the boxes, with Edit4 reading and writing the third column and
 * Edit3 the fourth.
 */
#include "herdary/MCOnd.h"

#include "herdary/Controls.h"

namespace herdary {
namespace {

// The row's columns: the third holds the fourth box, the fourth the third.
enum Column { kFirst, kSecond, kFourthBox, kThirdBox, kColumns };

constexpr int kBoxWidth = 412;

}  // namespace

TFormMCOnd::TFormMCOnd(qx::THeadVarItem* clone) : TRowForm(clone, "FormMCOnd", 428, 300) {
  QLineEdit** boxes[] = {&Edit1, &Edit2, &Edit3, &Edit4};
  const char* names[] = {"Edit1", "Edit2", "Edit3", "Edit4"};
  // Tops at 16, 56, 96 and 136; each box is 412 wide, so the buttons are fitted from x 420.
  for (int box = 0; box < 4; ++box) {
    *boxes[box] = NewEdit(this, names[box]);
    (*boxes[box])->setGeometry(8, 16 + 40 * box, kBoxWidth, 22);
    SetBoxText(*boxes[box], " ");
  }
  FitAndPlaceButtons(8 + kBoxWidth);
}

void TFormMCOnd::SetRow(const TRow& row) {
  SetBoxText(Edit1, row[kFirst]);
  SetBoxText(Edit2, row[kSecond]);
  SetBoxText(Edit4, row[kFourthBox]);
  SetBoxText(Edit3, row[kThirdBox]);
}

TRow TFormMCOnd::GetRow() const {
  TRow row(kColumns);
  row[kFirst] = BoxText(Edit1);
  row[kSecond] = BoxText(Edit2);
  row[kFourthBox] = BoxText(Edit4);
  row[kThirdBox] = BoxText(Edit3);
  return row;
}

}  // namespace herdary
