#pragma once
// The data dialog of the rabbit card: a date, a piece of data and its value, free texts.
// The row is date, data, value.

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include "herdary/RowForm.h"

namespace herdary {

class TFormMCNac : public TRowForm {
  Q_OBJECT

 public:
  explicit TFormMCNac(qx::THeadVarItem* clone);

  void SetRow(const TRow& row) override;
  TRow GetRow() const override;

  QLabel* LabelDate;
  QLineEdit* EditDate;
  QDateEdit* DateTimePicker1;
  QLabel* LabelDan;
  QLineEdit* EditDan;
  QLabel* LabelZn;
  QLineEdit* EditZn;

 protected:
  // The focus starts on "Данные".
  void showEvent(QShowEvent* event) override;
};

}  // namespace herdary
