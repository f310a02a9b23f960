#pragma once
// The list of report definitions: code and name of every report, each added, edited and copied
// in its card window. The reports the system supplies (code beginning with "!") are not
// deleted.

#include <string>
#include <vector>

#include "modules/ModuleDescription.h"
#include "modules/TQXMainView.h"

namespace reportry {

class TMainView : public qx::TQXMainView {
  Q_OBJECT

 public:
  // The card windows choose events through the clone's catalogs module.
  TMainView(QWidget* hostPanel, qx::THeadVarItem& clone);

  std::vector<qx::TQXViewColumn> ColumnTable() const override;
  void CardValues(qx::TQXBFields& card, std::vector<std::string>& values) const override;
  qx::TQXForm* NewCardWindow(int kind) override;

 private:
  qx::THeadVarItem& clone_;
};

bool ShowList(qx::TQXListRequest& request);

}  // namespace reportry
