#pragma once
// The base of the rabbit card's row dialogs: one row of a row group, as its cells in the
// group's column order, into the dialog and back, and the "Сохранить" and "Отменить" buttons.

#include <QPushButton>
#include <string>
#include <vector>

#include "ui/TQXFormMain.h"

namespace qx {
class THeadVarItem;
}

namespace herdary {

using TRow = std::vector<std::string>;

class TRowForm : public qx::TQXFormMain {
  Q_OBJECT

 public:
  // `clone` (may be nullptr: no sibling modules) is the clone of the card window.
  TRowForm(qx::THeadVarItem* clone, const char* name, int width, int height);

  // Fills the dialog from a row being edited.
  virtual void SetRow(const TRow& row) = 0;
  // The row the dialog holds.
  virtual TRow GetRow() const = 0;

  QPushButton* BitBtnOK;
  QPushButton* BitBtnCancel;

 protected:
  // "Сохранить": closes with OK (a dialog that checks its input first overrides it).
  virtual void BitBtnOKClick();
  // Once the controls are placed: the dialog grows (never below its written size) until the
  // rightmost control edge `right` fits, and the two buttons go to its bottom right, above the
  // status bar.
  void FitAndPlaceButtons(int right);

  qx::THeadVarItem* const clone_;
};

}  // namespace herdary
