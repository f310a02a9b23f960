#pragma once
// The expenses-and-income journal: date, direction, name and amount of every entry. Choosing an
// entry is offered only to a caller that asked to choose one.

#include <string>
#include <vector>

#include "modules/ModuleDescription.h"
#include "modules/TQXMainView.h"

namespace ledgery {

class TMainView : public qx::TQXMainView {
  Q_OBJECT

 public:
  explicit TMainView(QWidget* hostPanel);

  std::vector<qx::TQXViewColumn> ColumnTable() const override;
  void CardValues(qx::TQXBFields& card, std::vector<std::string>& values) const override;
  qx::TQXForm* NewCardWindow(int kind) override;
};

bool ShowList(qx::TQXListRequest& request);

}  // namespace ledgery
