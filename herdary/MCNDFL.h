#pragma once
// The event dialog of the rabbit card: date, event (chosen from the events catalog, with its
// code and value kind) and the event's value, whose kind sets the layout: none; a number typed
// under "Значение"; or a male chosen with "Самец", shown by his nickname with his pedigree code
// beside. A recorded male that no longer exists is shown by his recorded code and pedigree and
// cannot be changed.
// The row is date, event name, event code, value kind, value (the number or the male's code)
// and the male's pedigree code.

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "herdary/RowForm.h"

namespace herdary {

class TFormMCNDFL : public TRowForm {
  Q_OBJECT

 public:
  explicit TFormMCNDFL(qx::THeadVarItem* clone);

  void SetRow(const TRow& row) override;
  TRow GetRow() const override;

  // Kind "0" (or any other): no value; "1": the value box with "Значение"; "2": the value box
  // with "Самец".
  void ApplyLayout();

  // "Событие": the events catalog's chooser, starting on the present code.
  void Button1Click();
  // "Самец": a male chosen from the rabbit list, starting on the present one.
  void ButtonSamecClick();

  QLabel* LabelDate;
  QLineEdit* EditDate;
  QDateEdit* DateTimePicker1;
  QPushButton* Button1;
  QLineEdit* EditKod;
  QLineEdit* EditSob;
  QLabel* LabelZnach;
  QPushButton* ButtonSamec;
  QLineEdit* EditZnach;
  QLabel* LabelDNK;

  // The event's value kind ("ПРЗ") and, for kind "2", the male's card code.
  std::string Kind;
  std::string MaleCode;

 protected:
  // Refuses an empty event name.
  void BitBtnOKClick() override;
};

}  // namespace herdary
