#pragma once
// The card window of a catalog entry: its name and, for an event, the kind of value a rabbit's
// event row carries. A protected entry opens with both boxes disabled.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "ui/TQXFormMain.h"

namespace lexicary {

class TFormMainCard : public qx::TQXFormMain {
  Q_OBJECT

 public:
  explicit TFormMainCard(QWidget* owner = nullptr);

  QLineEdit* EditName;
  QComboBox* ComboBoxPr;
  // The protection mark; never shown, it carries "СПОТЧ" from load to store.
  QCheckBox* CheckBoxNO;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnCancel;

  // Checks the protection mark and enables or disables the boxes after it.
  void SetProtected(bool on);
  // "Сохранить": refuses a blank name, else closes with OK.
  void BitBtnOKClick();

 protected:
  void showEvent(QShowEvent* event) override;
};

// The card window factory of the module's list window; the window belongs to owner.
qx::TQXForm* NewMainCard(int kind, QWidget* owner);

}  // namespace lexicary
