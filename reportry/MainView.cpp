/*
 * Shows the report definitions list. TMainView supplies its columns, each card's values for them
 * and the card window. ShowList opens the module list with that view and adds the reminders
 * command to the window.
 */
#include "reportry/MainView.h"

#include <memory>

#include "modules/ModuleListWindow.h"
#include "reportry/Fields.h"
#include "reportry/MainCard.h"
#include "reportry/MainRob.h"
#include "reportry/RemindersCommand.h"

namespace reportry {

// The view owns its TMainRob. clone_ is kept so every card window can reach the clone's catalogs
// module.
TMainView::TMainView(QWidget* hostPanel, qx::THeadVarItem& clone)
    : qx::TQXMainView(hostPanel, std::make_unique<TMainRob>(),
                      {.FooterRow = true, .ProtectSystemCards = true}),
      clone_(clone) {}

std::vector<qx::TQXViewColumn> TMainView::ColumnTable() const {
  return {{.Caption = "Код отчета"_cp, .WidthValue = 10, .Ascending = true},
          {.Caption = "Название отчета"_cp, .WidthValue = 90, .Ascending = true}};
}

// The values are pushed in ColumnTable's order: code, then name.
void TMainView::CardValues(qx::TQXBFields& card, std::vector<std::string>& values) const {
  values.push_back(card.GetField(kFieldCode));
  values.push_back(card.GetField(kFieldReportName));
}

qx::TQXForm* TMainView::NewCardWindow(int /*kind*/) {
  // The window is made without an owner. The catalog pointer may be empty, and then the dialogs'
  // chooser buttons do nothing.
  return NewMainCard(nullptr, clone_.DllLexicary.get());
}

bool ShowList(qx::TQXListRequest& request) {
  // A copy is offered only where a card can be added.
  return qx::ShowModuleList(
      request, qx::TQXListLayout::Full, qx::TQXCopyRule::Addable,
      [&request](qx::TQXPanel* host) { return new TMainView(host, request.clone); },
      [&request](qx::TFormMain& form) { AddRemindersCommand(form, *request.clone.Use); });
}

}  // namespace reportry
