#pragma once
// The dialog of one row of a cage's extra row groups: one unlabelled text box per column,
// Edit1 to EditN. "Сохранить" always closes with OK.

#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "cagery/RowGroups.h"
#include "ui/TQXFormMain.h"

namespace cagery {

class TFormMCBoxes : public qx::TQXFormMain {
  Q_OBJECT

 public:
  TFormMCBoxes(int columns, QWidget* owner = nullptr);

  // The boxes take the row's cells / give them back.
  void SetRow(const TRow& cells);
  TRow Row() const;

  std::vector<QLineEdit*> Edits;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnCancel;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace cagery
