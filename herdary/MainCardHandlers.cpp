// The rabbit card window's handlers: its first activation, the choosers of parents and cage,
// the sex and the checks before saving.
#include <QEvent>

#include "herdary/Controls.h"
#include "herdary/Fields.h"
#include "herdary/MainCard.h"
#include "herdary/RabbitPicker.h"
#include "modules/HeadVar.h"
#include "modules/Siblings.h"
#include "services/QXMsg.h"
#include "services/Strings.h"
#include "ui/QtText.h"

namespace herdary {

void TFormMainCard::ShowParents(bool pedigreeOnly) {
  pedigreeOnly_ = pedigreeOnly;
  GroupBox2->setTitle(qx::ToQString(pedigreeOnly ? "Код ДНК"_cp : "Родители"_cp));
  for (QWidget* control : std::initializer_list<QWidget*>{ButtonF, EditFather, ButtonM,
                                                         EditMothe, EditDNK2}) {
    control->setVisible(!pedigreeOnly);
  }
  // Pedigree-only: the box spans the section from x 5 to 8 pixels short of its right edge, 372
  // wide in a 385-wide box; otherwise it returns to its saved place.
  EditDNK->setGeometry(pedigreeOnly ? QRect(5, pedigreePlace_.y(), GroupBox2->width() - 13,
                                            pedigreePlace_.height())
                                    : pedigreePlace_);
}

void TFormMainCard::SetSex(const std::string& sex) {
  RadioButtonM->setChecked(sex == kSexMale);
  RadioButtonW->setChecked(sex == kSexFemale);
}

std::string TFormMainCard::Sex() const {
  if (RadioButtonM->isChecked()) return kSexMale;
  if (RadioButtonW->isChecked()) return kSexFemale;
  return kSexUnknown;
}

bool TFormMainCard::event(QEvent* event) {
  // Every activation refreshes the cage name, before the base class handles the event.
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return qx::TQXFormMain::event(event);
}

void TFormMainCard::showEvent(QShowEvent* event) {
  qx::TQXFormMain::showEvent(event);
  // Each showing starts on the main page with the nickname focused.
  PageControl1->setCurrentIndex(0);
  EditF->setFocus();
}

void TFormMainCard::FormActivate() {
  const std::string code = qx::Trim(BoxText(EditKodKlet));
  // Nothing to look up without the cages module or a cage code.
  if (clone_ == nullptr || !clone_->DllCagery || code.empty()) return;
  qx::TDllCagery& cages = *clone_->DllCagery;
  // The message naming a missing module is shown once: closing it activates the window again.
  if (cages.LoadCount() <= 0 && missingCagesShown_) return;
  // The flag is set only while the module has not loaded, and cleared once it has, so a later
  // failure is reported again.
  missingCagesShown_ = cages.LoadCount() <= 0;
  qx::CallSibling(cages, "", [&] {
    SetBoxText(EditNmKlet, cages.FindNameOfK(code, ""));
    return true;
  });
}

void TFormMainCard::PickParent(const std::string& sex, QLineEdit* name, QLineEdit* pedigree) {
  if (clone_ == nullptr) return;
  TPickedRabbit parent;
  if (!PickRabbit(*clone_, windowIcon(), sex, "", parent)) return;
  SetBoxText(name, parent.Nickname);
  // The pedigree box gets the code with the pedigree in brackets, e.g. code K1 and pedigree A&B
  // give K1(A&B).
  SetBoxText(pedigree, parent.Code + "(" + parent.Pedigree + ")");
}

void TFormMainCard::ButtonFClick() {
  PickParent(kSexMale, EditFather, EditDNK);
}

void TFormMainCard::ButtonMClick() {
  PickParent(kSexFemale, EditMothe, EditDNK2);
}

void TFormMainCard::Button1Click() {
  if (clone_ == nullptr || !clone_->DllCagery) return;
  qx::TDllCagery& cages = *clone_->DllCagery;
  // The trimmed code is passed to ExecuteCard; the boxes are rewritten from `code` only when it
  // answers true.
  std::string code = qx::Trim(BoxText(EditKodKlet));
  qx::CallSibling(cages, "", [&] {
    if (!cages.ExecuteCard(code)) return false;
    SetBoxText(EditKodKlet, code);
    SetBoxText(EditNmKlet, cages.FindNameOfK(code, ""));
    return true;
  });
}

void TFormMainCard::Button2Click() {
  SetSex(kSexUnknown);
}

void TFormMainCard::BitBtnOKClick() {
  const auto empty = [](const QLineEdit* box) { return qx::Trim(BoxText(box)).empty(); };
  struct Check {
    bool failed;
    const char* message;
    QWidget* focus;
  };
  // All five conditions are evaluated before any message; parent checks count only while their box
  // is visible, so the pedigree-only view skips them.
  const Check checks[] = {
      {!EditFather->isHidden() && empty(EditFather),
       "\rПоле ОТЕЦ должно быть заполнено !"_cp, ButtonF},
      {!EditMothe->isHidden() && empty(EditMothe), "\rПоле МАТЬ должно быть заполнено !"_cp,
       ButtonM},
      {empty(EditF), "\rПоле КЛИЧКА должно быть заполнено !"_cp, EditF},
      {empty(EditDR), "\rПоле ДАТА РОЖДЕНИЯ должно быть заполнено !"_cp, DateTimePickerDR},
      {empty(EditNmKlet), "\rПоле КЛЕТКА должно быть заполнено !"_cp, Button1},
  };
  bool passed = true;
  // Each failing check shows its message and moves the focus, so with several failures the focus
  // ends on the last one's control; the window closes only if none failed.
  for (const Check& check : checks) {
    if (!check.failed) continue;
    qx::MessageOk("Внимание!"_cp, check.message, "OK");
    check.focus->setFocus();
    passed = false;
  }
  if (passed) accept();
}

}  // namespace herdary
