#pragma once
// The dialog of one row of a cage's rabbit list: the rabbit (chosen from the rabbits module's
// list through "Кролик"), its nickname and code, and its mark for the bulk update.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "ui/TQXFormMain.h"

namespace qx {
class TDllHerdary;
}

namespace cagery {

class TFormMCNDFL : public qx::TQXFormMain {
  Q_OBJECT

 public:
  // `rabbits` (not owned; may be nullptr, then "Кролик" does nothing) chooses the rabbit.
  explicit TFormMCNDFL(qx::TDllHerdary* rabbits, QWidget* owner = nullptr);

  QPushButton* Button1;  // "Кролик"
  QLineEdit* EditName;
  QLineEdit* EditKod;
  QCheckBox* CheckBox1;  // "Отметить"
  QPushButton* BitBtnOK;
  QPushButton* BitBtnCancel;

  // The rabbits module's chooser on the code in the code box; a chosen rabbit's nickname and
  // code fill the boxes.
  void Button1Click();
  // Refuses an empty code; otherwise closes with OK.
  void BitBtnOKClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  qx::TDllHerdary* const rabbits_;
};

}  // namespace cagery
