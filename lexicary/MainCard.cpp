/*
 * Builds the catalog entry's card window: a name box, the value-kind box, a hidden protection
 * mark, and save and cancel buttons. SetProtected, called when a card is loaded, sets the mark and
 * disables the name and kind boxes. showEvent gives focus to the name box only when it is enabled.
 * Saving refuses a name that is blank after trimming.
 */
#include "lexicary/MainCard.h"

#include <QLabel>

#include "platform/Cp1251.h"
#include "services/QXMsg.h"
#include "services/Strings.h"
#include "ui/QtText.h"

namespace lexicary {

using namespace qx::literals;

TFormMainCard::TFormMainCard(QWidget* owner) : qx::TQXFormMain(owner) {
  setObjectName("FormMainCard");
  setMinimumWidth(480);
  resize(480, 150);

  auto* labelName = new QLabel(qx::ToQString("Наименование"_cp), this);
  labelName->setGeometry(8, 8, 120, 16);
  EditName = new QLineEdit(this);
  EditName->setObjectName("EditName");
  EditName->setGeometry(8, 26, 464, 22);

  auto* labelPr = new QLabel(qx::ToQString("Примечание"_cp), this);
  labelPr->setGeometry(8, 54, 120, 16);
  ComboBoxPr = new QComboBox(this);
  ComboBoxPr->setObjectName("ComboBoxPr");
  ComboBoxPr->setGeometry(8, 72, 464, 22);
  // In the order of the values of "ПРМ": the position is the value.
  for (const char* item :
       {"значение отсутствует"_cp, "числовое поле"_cp, "выбор из списка кроликов"_cp}) {
    ComboBoxPr->addItem(qx::ToQString(item));
  }
  // Starts at 0, so a new entry has a value kind even before any card is loaded.
  ComboBoxPr->setCurrentIndex(0);

  CheckBoxNO = new QCheckBox(qx::ToQString("Нельзя кор-ть"_cp), this);
  CheckBoxNO->setObjectName("CheckBoxNO");
  CheckBoxNO->setVisible(false);

  BitBtnOK = new QPushButton(qx::ToQString("Сохранить"_cp), this);
  BitBtnOK->setObjectName("BitBtnOK");
  BitBtnOK->setGeometry(288, 100, 88, 25);
  BitBtnOK->setDefault(true);
  connect(BitBtnOK, &QPushButton::clicked, this, &TFormMainCard::BitBtnOKClick);
  BitBtnCancel = new QPushButton(qx::ToQString("Отменить"_cp), this);
  BitBtnCancel->setObjectName("BitBtnCancel");
  BitBtnCancel->setGeometry(384, 100, 88, 25);
  connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormMainCard::SetProtected(bool on) {
  CheckBoxNO->setChecked(on);
  // A protected entry can still be saved; only its name and kind cannot be edited.
  EditName->setEnabled(!on);
  ComboBoxPr->setEnabled(!on);
}

void TFormMainCard::BitBtnOKClick() {
  // Trimmed, so blanks alone count as empty, and the window stays open with focus on the name.
  if (qx::Trim(qx::FromQString(EditName->text())).empty()) {
    qx::MessageOk("Сообщение!"_cp, "Заполни поле НАИМЕНОВАНИЕ"_cp, "Продолжить"_cp);
    EditName->setFocus();
    return;
  }
  accept();
}

void TFormMainCard::showEvent(QShowEvent* event) {
  qx::TQXFormMain::showEvent(event);
  // A disabled box cannot take focus, so for a protected entry focus stays where the base class
  // put it.
  if (EditName->isEnabled()) EditName->setFocus();
}

qx::TQXForm* NewMainCard(int /*kind*/, QWidget* owner) {
  return new TFormMainCard(owner);
}

}  // namespace lexicary
