/*
 * Builds the shell of a row dialog: the written size as both start and minimum size, with
 * "Сохранить" wired to BitBtnOKClick and "Отменить" to reject. Subclasses place their own controls
 * and then call FitAndPlaceButtons, which widens the dialog as needed, pins both buttons to the
 * bottom right and centres the window.
 */
#include "herdary/RowForm.h"

#include <QScreen>
#include <algorithm>

#include "herdary/WindowFit.h"
#include "modules/HeadVar.h"
#include "platform/Cp1251.h"
#include "ui/TQXAlign.h"
#include "ui/QtText.h"

namespace herdary {

using namespace qx::literals;

namespace {

constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 25;
constexpr int kMargin = 8;

}  // namespace

TRowForm::TRowForm(qx::THeadVarItem* clone, const char* name, int width, int height)
    : qx::TQXFormMain(nullptr), clone_(clone) {
  setObjectName(name);
  // Without a clone, CloneId keeps the value TQXFormMain gave it.
  if (clone != nullptr) CloneId = clone->CloneId;
  resize(width, height);
  setMinimumSize(width, height);
  BitBtnOK = new QPushButton(qx::ToQString("Сохранить"_cp), this);
  BitBtnOK->setObjectName("BitBtnOK");
  BitBtnOK->setDefault(true);
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(); });
  BitBtnCancel = new QPushButton(qx::ToQString("Отменить"_cp), this);
  BitBtnCancel->setObjectName("BitBtnCancel");
  BitBtnCancel->setAutoDefault(false);
  connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TRowForm::BitBtnOKClick() {
  accept();
}

void TRowForm::FitAndPlaceButtons(int right) {
  // Both buttons share one width, the largest of kButtonWidth and the two captions' widths;
  // captions of 70 and 95 give 95.
  const int buttonWidth = std::max({kButtonWidth, TextWidthOf(BitBtnOK), TextWidthOf(BitBtnCancel)});
  // With right 300 and buttons 95 wide, needed is max(300, 198) + 8 = 308. The dialog only ever
  // grows.
  const int needed = std::max(right, 2 * buttonWidth + kMargin) + kMargin;
  if (needed > width()) {
    setMinimumWidth(needed);
    resize(needed, height());
  }
  const int top = height() - StatusBarQX->sizeHint().height() - kMargin - kButtonHeight;
  BitBtnCancel->setGeometry(width() - kMargin - buttonWidth, top, buttonWidth, kButtonHeight);
  BitBtnOK->setGeometry(BitBtnCancel->x() - kMargin - buttonWidth, top, buttonWidth,
                        kButtonHeight);
  for (QPushButton* button : {BitBtnOK, BitBtnCancel}) {
    qx::TQXAlign::SetAnchors(button, qx::TQXAnchor::Right | qx::TQXAnchor::Bottom);
  }
  // Centres the dialog on its screen after any resize.
  move(screen()->geometry().center() - rect().center());
}

}  // namespace herdary
