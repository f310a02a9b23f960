#pragma once
// The base of the two row dialogs of the report definition card that name an event of the
// events catalog: the button that opens the catalog's chooser, the read-only code box and the
// name box, "Сохранить" and "Отменить". The chooser is the catalogs module's, reached through
// the clone's sibling wrapper.

#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "ui/TQXFormMain.h"

namespace qx {
class TDllLexicary;
}

namespace reportry {

class TFormEventRow : public qx::TQXFormMain {
  Q_OBJECT

 public:
  // `catalog` is not owned and may be none (the button then does nothing); `buttonName` names
  // the button that opens the chooser.
  TFormEventRow(QWidget* owner, qx::TDllLexicary* catalog, const char* buttonName, QSize size);

  // The row, in the order of its list's columns.
  virtual void SetRow(const std::vector<std::string>& cells) = 0;
  virtual std::vector<std::string> Row() const = 0;

  // The chooser starts on the code in the code box; a chosen entry sets the code box and the
  // name box (empty when the catalog has no name for it). A catalogs module that is not loaded
  // shows its own message, and the boxes stay.
  void ChooseEvent();
  // "Сохранить": closes with OK unless the dialog refuses its input.
  virtual void BitBtnOKClick();

  QPushButton* ButtonEvent;  // "Событие"
  QLineEdit* EditKod;
  QLineEdit* EditSob;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnCancel;

 protected:
  // The focus starts on the chooser's button.
  void showEvent(QShowEvent* event) override;

  qx::TDllLexicary* const catalog_;
};

}  // namespace reportry
