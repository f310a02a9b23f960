/*
 * Adds a day-count box to the shared event row dialog, so a row has three cells: code, name and
 * days. It also refuses to close on OK while the event name is blank.
 */
#include "reportry/MCNDFL.h"

#include "platform/Cp1251.h"
#include "services/QXMsg.h"
#include "services/Strings.h"
#include "ui/QtText.h"

namespace reportry {

using namespace qx::literals;

TFormMCNDFL::TFormMCNDFL(QWidget* owner, qx::TDllLexicary* catalog)
    : TFormEventRow(owner, catalog, "Button1", {500, 180}) {
  setObjectName("FormMCNDFL");
  // The label and box sit in the band just above the buttons, at y 54 and 51.
  LabelDays = new QLabel(qx::ToQString("Кол-во дней от события"_cp), this);
  LabelDays->setObjectName("LabelDays");
  LabelDays->setGeometry(8, 54, 180, 16);
  EditDays = new QLineEdit(this);
  EditDays->setObjectName("EditDays");
  EditDays->setGeometry(188, 51, 80, 22);
}

void TFormMCNDFL::SetRow(const std::vector<std::string>& cells) {
  EditKod->setText(qx::ToQString(cells.at(0)));
  EditSob->setText(qx::ToQString(cells.at(1)));
  // at(2) throws std::out_of_range when the row has fewer than three cells.
  EditDays->setText(qx::ToQString(cells.at(2)));
}

std::vector<std::string> TFormMCNDFL::Row() const {
  return {qx::FromQString(EditKod->text()), qx::FromQString(EditSob->text()),
          qx::FromQString(EditDays->text())};
}

void TFormMCNDFL::BitBtnOKClick() {
  // Only the name is checked, so a spaces-only name is refused. The code and the day count may be
  // empty. Returning without accept() keeps the dialog open with its input.
  if (qx::Trim(qx::FromQString(EditSob->text())).empty()) {
    qx::MessageOk("Ошибка заполнения карточки"_cp, "Не все поля заполнены !"_cp, "OK");
    return;
  }
  accept();
}

}  // namespace reportry
