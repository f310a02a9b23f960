#pragma once
// The vaccination dialog of the rabbit card: date and vaccination type, chosen from the
// vaccinations catalog by its name. The row is date, name.

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "herdary/RowForm.h"

namespace herdary {

class TFormMCDop : public TRowForm {
  Q_OBJECT

 public:
  explicit TFormMCDop(qx::THeadVarItem* clone);

  void SetRow(const TRow& row) override;
  TRow GetRow() const override;

  // "Тип прививки": the vaccinations catalog's chooser; the chosen entry's name is kept.
  void ButtonDocClick();

  QLabel* LabelDate;
  QLineEdit* EditDate;
  QDateEdit* DateTimePicker1;
  QPushButton* ButtonDoc;
  QLineEdit* EditTypD;
};

}  // namespace herdary
