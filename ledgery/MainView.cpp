/*
 * Sets up the journal list: its record worker, four columns, the text each row shows and the card
 * window it opens. ShowList gives the module list window a factory for this view, with the ledger
 * layout and no copying.
 */
#include "ledgery/MainView.h"

#include <memory>

#include "ledgery/Fields.h"
#include "ledgery/MainCard.h"
#include "ledgery/MainRob.h"
#include "modules/ModuleListWindow.h"

namespace ledgery {

TMainView::TMainView(QWidget* hostPanel)
    : qx::TQXMainView(hostPanel, std::make_unique<TMainRob>(),
                      {.FooterRow = false, .PickOnlyWhenChoosing = true}) {}

std::vector<qx::TQXViewColumn> TMainView::ColumnTable() const {
  // CardValues pushes each row's values in this same order: date, direction, name, amount.
  return {{.Caption = "Дата"_cp,
           .WidthKind = qx::TQXWidthKind::Chars,
           .WidthValue = 10,
           .Ascending = true},
          {.Caption = "Доход/расход"_cp,
           .WidthKind = qx::TQXWidthKind::Chars,
           .WidthValue = 6,
           .Ascending = true},
          {.Caption = "Наименование"_cp, .WidthValue = 80},
          {.Caption = "Сумма"_cp,
           .WidthValue = 20,
           .KeyType = 1,
           .CellAlign = qx::TQXCellAlign::Right}};
}

void TMainView::CardValues(qx::TQXBFields& card, std::vector<std::string>& values) const {
  // Only kind "0" reads as expense; "1", "2" and a stored "-1" all read as income.
  const char* direction = card.GetField(kFieldKind) == "0" ? "Расход"_cp : "Доход"_cp;
  values.push_back(card.GetField(kFieldDate));
  values.emplace_back(direction);
  values.push_back(card.GetField(kFieldName));
  values.push_back(card.GetField(kFieldSum));
}

qx::TQXForm* TMainView::NewCardWindow(int kind) {
  // The kind is passed on, and NewMainCard ignores it.
  return NewMainCard(kind, nullptr);
}

bool ShowList(qx::TQXListRequest& request) {
  return qx::ShowModuleList(request, qx::TQXListLayout::Ledger, qx::TQXCopyRule::Never,
                            [](qx::TQXPanel* host) { return new TMainView(host); });
}

}  // namespace ledgery
