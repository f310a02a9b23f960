#pragma once
// The cage list: the number or name of every cage. Cages are added, edited and copied in the
// cage card window; opened to choose, the list hands back the chosen cage.

#include <string>
#include <vector>

#include "modules/ModuleDescription.h"
#include "modules/TQXMainView.h"

namespace cagery {

class TMainView : public qx::TQXMainView {
  Q_OBJECT

 public:
  // `clone` (not owned, alarmed while the list is shown) gives the card window its data folder
  // and the rabbits module.
  TMainView(QWidget* hostPanel, qx::THeadVarItem& clone);

  std::vector<qx::TQXViewColumn> ColumnTable() const override;
  void CardValues(qx::TQXBFields& card, std::vector<std::string>& values) const override;
  qx::TQXForm* NewCardWindow(int kind) override;

 private:
  qx::THeadVarItem& clone_;
};

bool ShowList(qx::TQXListRequest& request);

}  // namespace cagery
