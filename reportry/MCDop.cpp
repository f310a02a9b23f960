/*
 * Fills and reads the two-cell row, code then name, of an excluding event; at() throws
 * std::out_of_range when fewer than two cells are given.
 */
#include "reportry/MCDop.h"

#include "ui/QtText.h"

namespace reportry {

TFormMCDop::TFormMCDop(QWidget* owner, qx::TDllLexicary* catalog)
    : TFormEventRow(owner, catalog, "ButtonDoc", {410, 180}) {
  setObjectName("FormMCDop");
}

// The cells come in the excluding-events list's column order, and Row returns them in the same
// order.
void TFormMCDop::SetRow(const std::vector<std::string>& cells) {
  EditKod->setText(qx::ToQString(cells.at(0)));
  EditSob->setText(qx::ToQString(cells.at(1)));
}

std::vector<std::string> TFormMCDop::Row() const {
  return {qx::FromQString(EditKod->text()), qx::FromQString(EditSob->text())};
}

}  // namespace reportry
