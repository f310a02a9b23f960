/*
 * Sets up a catalog's list: its record worker, two columns, the text each row shows, its card
 * window and the clone the card window works for. The view asks its base to protect system cards.
 * ShowList gives the module list window a factory for this view, with the catalogs layout and no
 * copying.
 */
#include "lexicary/MainView.h"

#include <memory>

#include "lexicary/Fields.h"
#include "lexicary/MainCard.h"
#include "lexicary/MainRob.h"
#include "modules/ModuleListWindow.h"

namespace lexicary {

TMainView::TMainView(QWidget* hostPanel)
    : qx::TQXMainView(
          hostPanel, std::make_unique<TMainRob>(),
          {.FooterRow = false, .PickOnlyWhenChoosing = true, .ProtectSystemCards = true}) {}

std::vector<qx::TQXViewColumn> TMainView::ColumnTable() const {
  return {{.Caption = "Наименование"_cp, .WidthValue = 100},
          {.Caption = "Признак"_cp,
           .WidthKind = qx::TQXWidthKind::Chars,
           .WidthValue = 10,
           .Ascending = true}};
}

void TMainView::CardValues(qx::TQXBFields& card, std::vector<std::string>& values) const {
  values.push_back(card.GetField(kFieldName));
  // The value kind is shown as its stored number, not as the card window's item text.
  values.push_back(card.GetField(kFieldKind));
}

qx::TQXForm* TMainView::NewCardWindow(int kind) {
  return NewMainCard(kind, nullptr);
}

int TMainView::CardWindowCloneId() const {
  return -1;
}

bool ShowList(qx::TQXListRequest& request) {
  return qx::ShowModuleList(request, qx::TQXListLayout::Catalogs, qx::TQXCopyRule::Never,
                            [](qx::TQXPanel* host) { return new TMainView(host); });
}

}  // namespace lexicary
