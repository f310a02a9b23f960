#include "reportry/MainView.h"

#include <memory>

#include "modules/ModuleListWindow.h"
#include "reportry/Fields.h"

namespace reportry {

TMainView::TMainView(QWidget* hostPanel)
    : qx::TQXMainView(hostPanel, std::make_unique<qx::TQXMainRob>(),
                      {.FooterRow = true, .ProtectSystemCards = true, .CardWindow = false}) {}

std::vector<qx::TQXViewColumn> TMainView::ColumnTable() const {
  return {{.Caption = "Код отчета"_cp, .WidthValue = 10, .Ascending = true},
          {.Caption = "Название отчета"_cp, .WidthValue = 90, .Ascending = true}};
}

std::vector<std::string> TMainView::CardValues(qx::TQXBase& card) {
  return {card.GetField(kFieldCode), card.GetField(kFieldReportName)};
}

bool ShowList(qx::TQXListRequest& request) {
  // A copy is offered only where a card can be added.
  return qx::ShowModuleList(request, qx::TQXListLayout::Full, qx::TQXCopyRule::Addable,
                            [](qx::TQXPanel* host) { return new TMainView(host); });
}

}  // namespace reportry
