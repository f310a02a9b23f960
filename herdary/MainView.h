#pragma once
// The rabbit list: nickname, cage and sex of every rabbit, or of one sex only. The cage's name
// comes from the cages module, which the list window keeps engaged while it is shown. Rabbit
// cards are not added or edited from this list yet: it has no card window.

#include <string>
#include <vector>

#include "modules/ModuleDescription.h"
#include "modules/TQXMainView.h"

namespace herdary {

class TMainView : public qx::TQXMainView {
  Q_OBJECT

 public:
  // `cages` (may be nullptr: no cage names) answers the names of the cages.
  TMainView(QWidget* hostPanel, qx::TDllCagery* cages);

  std::vector<qx::TQXViewColumn> ColumnTable() const override;
  std::vector<std::string> CardValues(qx::TQXBase& card) override;
  // Only the rabbits of SexFilter's sex when it is set.
  bool ListsCard(qx::TQXBase& card) override;

  // Empty: every rabbit; "1" males, "2" females.
  std::string SexFilter;

 private:
  qx::TDllCagery* const cages_;
};

// The module's list window; without the cages module it shows the message naming it instead.
bool ShowList(qx::TQXListRequest& request);

}  // namespace herdary
