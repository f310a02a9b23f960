#pragma once
// The extra-information dialog of the rabbit card: four free texts. The row holds Edit1,
// Edit2, Edit4 and Edit3, in this order.

#include <QLineEdit>

#include "herdary/RowForm.h"

namespace herdary {

class TFormMCOnd : public TRowForm {
  Q_OBJECT

 public:
  explicit TFormMCOnd(qx::THeadVarItem* clone);

  void SetRow(const TRow& row) override;
  TRow GetRow() const override;

  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
};

}  // namespace herdary
