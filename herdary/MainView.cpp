#include "herdary/MainView.h"

#include <memory>

#include "herdary/Fields.h"
#include "modules/LordDll.h"
#include "modules/ModuleListWindow.h"
#include "modules/Siblings.h"
#include "services/Strings.h"

namespace herdary {

TMainView::TMainView(QWidget* hostPanel, qx::TDllCagery* cages)
    : qx::TQXMainView(hostPanel, std::make_unique<qx::TQXMainRob>(),
                      {.FooterRow = true, .CountRows = true, .CardWindow = false}),
      cages_(cages) {}

std::vector<qx::TQXViewColumn> TMainView::ColumnTable() const {
  return {{.Caption = "Кличка"_cp, .WidthValue = 70, .Ascending = true},
          {.Caption = "Клетка"_cp, .WidthValue = 30, .Ascending = true},
          {.Caption = "Пол"_cp, .WidthValue = 10, .Ascending = true}};
}

std::vector<std::string> TMainView::CardValues(qx::TQXBase& card) {
  std::string cage;
  const std::string cageCode = card.GetField(kFieldCage);
  if (cages_ != nullptr && !cageCode.empty()) {
    qx::CallSibling(*cages_, "", [&] {
      cage = cages_->FindNameOfK(cageCode, "");
      return true;
    });
  }
  // A sex other than the three stored ones is shown as it is.
  std::string sex = qx::Trim(card.GetField(kFieldSex));
  if (sex == "0") {
    sex = "???";
  } else if (sex == "1") {
    sex = "М"_cp;
  } else if (sex == "2") {
    sex = "Ж"_cp;
  }
  return {card.GetField(kFieldNickname), cage, sex};
}

bool TMainView::ListsCard(qx::TQXBase& card) {
  return SexFilter.empty() || qx::Trim(card.GetField(kFieldSex)) == SexFilter;
}

bool ShowList(qx::TQXListRequest& request) {
  qx::THeadVarItem& clone = request.clone;
  qx::TDllCagery* cages = clone.DllCagery.get();
  const auto makeView = [&](qx::TQXPanel* host) {
    auto* view = new TMainView(host, cages);
    view->SexFilter = clone.Samec;
    return view;
  };
  return qx::ShowModuleList(request, qx::TQXListLayout::Full, qx::TQXCopyRule::Never, makeView,
                            [cages](qx::TFormMain& window) {
                              if (cages == nullptr) return;
                              // One alarm held beyond the call's own bracket while the list
                              // is shown; the release gives it back.
                              window.OnEngage = [cages] {
                                return qx::CallSibling(*cages, "",
                                                       [cages] { return cages->Alarm(); });
                              };
                              window.OnRelease = [cages] { cages->Retreat(); };
                            });
}

}  // namespace herdary
