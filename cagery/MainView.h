#pragma once
// The cage list: the number or name of every cage. Cage cards are not added, copied or edited
// from this list yet: it has no card window.

#include <string>
#include <vector>

#include "modules/ModuleDescription.h"
#include "modules/TQXMainView.h"

namespace cagery {

class TMainView : public qx::TQXMainView {
  Q_OBJECT

 public:
  explicit TMainView(QWidget* hostPanel);

  std::vector<qx::TQXViewColumn> ColumnTable() const override;
  std::vector<std::string> CardValues(qx::TQXBase& card) override;
};

bool ShowList(qx::TQXListRequest& request);

}  // namespace cagery
