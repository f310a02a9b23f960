#pragma once
// The card window of a journal entry: kind, name, date and amount; for income in kind also the
// price and the quantity, whose product fills the amount.

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/TQXFormMain.h"

namespace ledgery {

class TFormMainCard : public qx::TQXFormMain {
  Q_OBJECT

 public:
  explicit TFormMainCard(QWidget* owner = nullptr);

  QLineEdit* EditDR;
  QDateEdit* DateTimePickerDR;
  QComboBox* ComboBoxRP;
  QLabel* LabelRP;
  QLineEdit* EditRp;
  QLineEdit* EditSum;
  QLabel* LabelCn;
  QLineEdit* LabeledEditCn;
  QLabel* LabelKL;
  QLineEdit* LabeledEditKL;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnCancel;

  // The position of the item the kind box's text names exactly; -1 for a typed text that
  // names none.
  int KindIndex() const;
  // Price and quantity shown for income in kind only; the name label after the kind.
  void ApplyKindLayout();
  // The amount := price times quantity, two decimals.
  void PriceOrQuantityChanged();
  // "Сохранить": refuses a blank name; the amount is rewritten with two decimals either way.
  void BitBtnOKClick();
  // Fonts differ between machines, so the written size is a minimum: the kind box widens to its
  // longest kind, the buttons to their captions, and the window with them.
  void FitTexts();

 protected:
  void showEvent(QShowEvent* event) override;
};

// The card window factory of the module's list window; the window belongs to owner.
qx::TQXForm* NewMainCard(int kind, QWidget* owner);

}  // namespace ledgery
