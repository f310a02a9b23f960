/*
 * A dialog for picking a rabbit. Button1 opens the sibling rabbit module's card for the code in
 * EditKod and fills the nickname and code back in, and Save accepts only when a code was entered.
 * The rabbit module is held as a pointer that may be null, in which case Button1 does nothing.
 */
#include "cagery/MCNDFL.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "cagery/FormLayout.h"
#include "modules/LordDll.h"
#include "modules/Siblings.h"
#include "platform/Cp1251.h"
#include "services/QXMsg.h"
#include "ui/QtText.h"

namespace cagery {
namespace {

using namespace qx::literals;

}  // namespace

TFormMCNDFL::TFormMCNDFL(qx::TDllHerdary* rabbits, QWidget* owner)
    : qx::TQXFormMain(owner), rabbits_(rabbits) {
  setObjectName("FormMCNDFL");
  setWindowTitle(qx::ToQString("Кролик"_cp));
  Button1 = NewButton("Button1", "Кролик"_cp, this);
  // Without autoDefault, Enter goes to BitBtnOK rather than this button.
  Button1->setAutoDefault(false);
  connect(Button1, &QPushButton::clicked, this, &TFormMCNDFL::Button1Click);
  EditName = NewEdit("EditName", this);
  EditKod = NewEdit("EditKod", this);
  CheckBox1 = new QCheckBox(qx::ToQString("Отметить"_cp), this);
  CheckBox1->setObjectName("CheckBox1");
  BitBtnOK = NewButton("BitBtnOK", "Сохранить"_cp, this);
  BitBtnOK->setDefault(true);
  connect(BitBtnOK, &QPushButton::clicked, this, &TFormMCNDFL::BitBtnOKClick);
  BitBtnCancel = NewButton("BitBtnCancel", "Отменить"_cp, this);
  connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* rabbit = new QGridLayout;
  rabbit->addWidget(Button1, 0, 0);
  rabbit->addWidget(EditName, 0, 1);
  rabbit->addWidget(NewLabel("Код"_cp, this), 1, 0, Qt::AlignRight);
  rabbit->addWidget(EditKod, 1, 1);
  rabbit->addWidget(CheckBox1, 2, 1);
  rabbit->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BitBtnOK);
  buttons->addWidget(BitBtnCancel);
  auto* layout = new QVBoxLayout;
  layout->addLayout(rabbit);
  layout->addStretch(1);
  layout->addLayout(buttons);
  FitForm(*this, layout, QSize(400, 160), QSize(400, 160));
}

void TFormMCNDFL::showEvent(QShowEvent* event) {
  qx::TQXFormMain::showEvent(event);
  // Focus starts on Button1, so a rabbit is chosen first.
  Button1->setFocus();
}

void TFormMCNDFL::Button1Click() {
  if (rabbits_ == nullptr) return;
  std::string code = TrimmedText(EditKod);
  // CallSibling runs the lambda against the rabbit module. When ExecuteCard fails, the lambda
  // returns false and both fields stay as they were.
  qx::CallSibling(*rabbits_, "", [&] {
    if (!rabbits_->ExecuteCard(code)) return false;
    // The nickname is looked up by code as it stands after ExecuteCard, and EditKod is rewritten
    // with that same value.
    EditName->setText(qx::ToQString(rabbits_->FindNicknameOfK(code, "")));
    EditKod->setText(qx::ToQString(code));
    return true;
  });
}

void TFormMCNDFL::BitBtnOKClick() {
  // Only the code is required; the name and the checkbox may be left empty. After the message the
  // dialog stays open.
  if (TrimmedText(EditKod).empty()) {
    qx::MessageOk("Ошибка заполнения карточки"_cp, "Не все поля заполнены !"_cp, "OK");
    return;
  }
  accept();
}

}  // namespace cagery
