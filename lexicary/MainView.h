#pragma once
// A catalog's list: name and kind of every entry. Opened to choose, it only chooses; opened to
// keep the catalog, it only keeps it. The entries the system supplies (code beginning with "!")
// are not deleted.

#include <string>
#include <vector>

#include "modules/ModuleDescription.h"
#include "modules/TQXMainView.h"

namespace lexicary {

class TMainView : public qx::TQXMainView {
  Q_OBJECT

 public:
  explicit TMainView(QWidget* hostPanel);

  std::vector<qx::TQXViewColumn> ColumnTable() const override;
  void CardValues(qx::TQXBFields& card, std::vector<std::string>& values) const override;
  qx::TQXForm* NewCardWindow(int kind) override;
  // The entry's card window works for no clone.
  int CardWindowCloneId() const override;
};

bool ShowList(qx::TQXListRequest& request);

}  // namespace lexicary
