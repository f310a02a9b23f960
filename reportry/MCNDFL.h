#pragma once
// The dialog of one event row of a report definition: the event from the events catalog and
// the number of days counted from it. An event without a name is refused.

#include <QLabel>

#include "reportry/EventRow.h"

namespace reportry {

class TFormMCNDFL : public TFormEventRow {
  Q_OBJECT

 public:
  explicit TFormMCNDFL(QWidget* owner = nullptr, qx::TDllLexicary* catalog = nullptr);

  // Code, name, day count.
  void SetRow(const std::vector<std::string>& cells) override;
  std::vector<std::string> Row() const override;
  // Refuses a blank event name ("Не все поля заполнены !"), else closes with OK.
  void BitBtnOKClick() override;

  QLabel* LabelDays;  // "Кол-во дней от события"
  QLineEdit* EditDays;
};

}  // namespace reportry
