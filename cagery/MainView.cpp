/*
 * The cage list view. It has three columns, and only the first is filled, with the cage name. A
 * card window is made through NewMainCard from the clone's data folder and rabbits module.
 * ShowList opens the module list with the Full layout and the Selected copy rule, and builds a
 * TMainView on the host panel.
 */
#include "cagery/MainView.h"

#include <memory>

#include "cagery/Fields.h"
#include "cagery/MainCard.h"
#include "cagery/MainRob.h"
#include "modules/ModuleListWindow.h"

namespace cagery {

TMainView::TMainView(QWidget* hostPanel, qx::THeadVarItem& clone)
    : qx::TQXMainView(hostPanel, std::make_unique<TMainRob>(),
                      {.FooterRow = true, .CountRows = true}),
      clone_(clone) {}

std::vector<qx::TQXViewColumn> TMainView::ColumnTable() const {
  return {{.Caption = "Номер клетки"_cp, .WidthValue = 50, .Ascending = true},
          {.WidthValue = 25, .Ascending = true},
          {.WidthValue = 25, .Ascending = true}};
}

void TMainView::CardValues(qx::TQXBFields& card, std::vector<std::string>& values) const {
  values.push_back(card.GetField(kFieldCageName));
  // The values must match the three columns, so the two unfilled columns get empty strings.
  values.resize(values.size() + 2);  // the two columns the list leaves empty
}

qx::TQXForm* TMainView::NewCardWindow(int /*kind*/) {
  // The window keeps this raw pointer and does not own it, so the clone's rabbits module must
  // outlive the window.
  return NewMainCard(clone_.PathData, clone_.DllHerdary.get());
}

bool ShowList(qx::TQXListRequest& request) {
  qx::THeadVarItem& clone = request.clone;
  return qx::ShowModuleList(request, qx::TQXListLayout::Full, qx::TQXCopyRule::Selected,
                            [&clone](qx::TQXPanel* host) { return new TMainView(host, clone); });
}

}  // namespace cagery
