#pragma once
// The dialog of one excluding event of a report definition: the event from the events
// catalog, whose rows in the rabbit cards exclude a rabbit from the report.

#include "reportry/EventRow.h"

namespace reportry {

class TFormMCDop : public TFormEventRow {
  Q_OBJECT

 public:
  explicit TFormMCDop(QWidget* owner = nullptr, qx::TDllLexicary* catalog = nullptr);

  // Code, name.
  void SetRow(const std::vector<std::string>& cells) override;
  std::vector<std::string> Row() const override;
};

}  // namespace reportry
