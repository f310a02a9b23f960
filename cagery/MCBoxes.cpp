/*
 * A dialog that edits one row in N text boxes built in column order. SetRow fills the boxes from a
 * row's cells, and Row reads them back. OK accepts and Cancel rejects, so the caller reads Row
 * only after the dialog was accepted.
 */
#include "cagery/MCBoxes.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "cagery/FormLayout.h"
#include "platform/Cp1251.h"
#include "ui/QtText.h"

namespace cagery {
namespace {

using namespace qx::literals;

}  // namespace

TFormMCBoxes::TFormMCBoxes(int columns, QWidget* owner) : qx::TQXFormMain(owner) {
  setObjectName("FormMCBoxes");
  auto* layout = new QVBoxLayout;
  // The boxes are named Edit1 to EditN, and Edits[i] holds column i + 1.
  for (int column = 1; column <= columns; ++column) {
    QLineEdit* edit = NewEdit(("Edit" + std::to_string(column)).c_str(), this);
    Edits.push_back(edit);
    layout->addWidget(edit);
  }
  BitBtnOK = NewButton("BitBtnOK", "Сохранить"_cp, this);
  // As the default button, it accepts the dialog on Enter from any box.
  BitBtnOK->setDefault(true);
  connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
  BitBtnCancel = NewButton("BitBtnCancel", "Отменить"_cp, this);
  connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BitBtnOK);
  buttons->addWidget(BitBtnCancel);
  // The stretch keeps the boxes at the top and the buttons at the bottom.
  layout->addStretch(1);
  layout->addLayout(buttons);
  FitForm(*this, layout, QSize(428, 160), QSize(428, 160));
}

void TFormMCBoxes::SetRow(const TRow& cells) {
  for (std::size_t column = 0; column < Edits.size(); ++column) {
    // Boxes without a cell are cleared and extra cells are ignored: three boxes and two cells
    // leave the third box empty.
    Edits[column]->setText(column < cells.size() ? qx::ToQString(cells[column]) : QString());
  }
}

TRow TFormMCBoxes::Row() const {
  TRow cells;
  // Always gives one cell per box, untrimmed.
  for (const QLineEdit* edit : Edits) cells.push_back(qx::FromQString(edit->text()));
  return cells;
}

void TFormMCBoxes::showEvent(QShowEvent* event) {
  qx::TQXFormMain::showEvent(event);
  // Focuses the first box each time the dialog is shown.
  if (!Edits.empty()) Edits.front()->setFocus();
}

}  // namespace cagery
