#include "cagery/MainView.h"

#include <memory>

#include "cagery/Fields.h"
#include "modules/ModuleListWindow.h"

namespace cagery {

TMainView::TMainView(QWidget* hostPanel)
    : qx::TQXMainView(hostPanel, std::make_unique<qx::TQXMainRob>(),
                      {.FooterRow = true, .CountRows = true, .CardWindow = false}) {}

std::vector<qx::TQXViewColumn> TMainView::ColumnTable() const {
  return {{.Caption = "Номер клетки"_cp, .WidthValue = 50, .Ascending = true},
          {.WidthValue = 25, .Ascending = true},
          {.WidthValue = 25, .Ascending = true}};
}

std::vector<std::string> TMainView::CardValues(qx::TQXBase& card) {
  return {card.GetField(kFieldCageName), "", ""};
}

bool ShowList(qx::TQXListRequest& request) {
  // Copying needs the card window too, so it is not offered yet either.
  return qx::ShowModuleList(request, qx::TQXListLayout::Full, qx::TQXCopyRule::Never,
                            [](qx::TQXPanel* host) { return new TMainView(host); });
}

}  // namespace cagery
