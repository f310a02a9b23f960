/*
 * Rabbit list view: each card gives nickname, cage and sex, and the cage code is turned into a
 * name by the cages module in FinishValues. BeginFill holds an alarm on that module for the fill,
 * so CageName can call it directly, and EndFill gives it back. ShowRabbitList opens the module's
 * list window with a sex filter and, when browsing, the trial mating.
 */
#include "herdary/MainView.h"

#include <memory>
#include <utility>

#include "herdary/Fields.h"
#include "herdary/MainCard.h"
#include "herdary/MainRob.h"
#include "herdary/TrialMating.h"
#include "modules/LordDll.h"
#include "modules/ModuleListWindow.h"
#include "modules/Siblings.h"
#include "services/Strings.h"

namespace herdary {

TMainView::TMainView(QWidget* hostPanel, qx::THeadVarItem& clone, const QIcon& icon)
    : qx::TQXMainView(hostPanel, std::make_unique<TMainRob>(),
                      {.FooterRow = true, .CountRows = true}),
      clone_(clone),
      icon_(icon) {}

std::vector<qx::TQXViewColumn> TMainView::ColumnTable() const {
  return {{.Caption = "Кличка"_cp, .WidthValue = 70, .Ascending = true},
          {.Caption = "Клетка"_cp, .WidthValue = 30, .Ascending = true},
          {.Caption = "Пол"_cp, .WidthValue = 10, .Ascending = true}};
}

// An empty reference when there is no module or no code; otherwise the name comes from
// cageNames_.Answer with a lookup lambda, which outside a fill is bracketed by CallSibling, and if
// that call does not run the lookup the name is empty.
const std::string& TMainView::CageName(const std::string& cageCode) {
  static const std::string kNoName;
  qx::TDllCagery* cages = clone_.DllCagery.get();
  if (cages == nullptr || cageCode.empty()) return kNoName;
  return cageNames_.Answer(cageCode, [&] {
    if (cagesInFill_) return cages->FindNameOfK(cageCode, "");
    std::string cage;
    qx::CallSibling(*cages, "", [&] {
      cage = cages->FindNameOfK(cageCode, "");
      return true;
    });
    return cage;
  });
}

void TMainView::BeginFill(qx::TQXBase& card) {
  qx::TQXMainView::BeginFill(card);
  qx::TDllCagery* cages = clone_.DllCagery.get();
  // True only when the module is loaded and Alarm succeeds, which is when EndFill must call
  // Retreat.
  cagesInFill_ = cages != nullptr && cages->LoadCount() > 0 && cages->Alarm();
}

void TMainView::EndFill(qx::TQXBase& card) {
  if (cagesInFill_) clone_.DllCagery->Retreat();
  cagesInFill_ = false;
  qx::TQXMainView::EndFill(card);
}

// Values go in column order; the cage is still its code here and FinishValues replaces it.
void TMainView::CardValues(qx::TQXBFields& card, std::vector<std::string>& values) const {
  // A sex other than the three stored ones is shown as it is.
  std::string sex = qx::Trim(card.GetField(kFieldSex));
  if (sex == kSexUnknown) {
    sex = "???";
  } else if (sex == kSexMale) {
    sex = "М"_cp;
  } else if (sex == kSexFemale) {
    sex = "Ж"_cp;
  }
  values.push_back(card.GetField(kFieldNickname));
  values.push_back(card.GetField(kFieldCage));
  values.push_back(std::move(sex));
}

void TMainView::FinishValues(std::span<std::string> values) {
  // The name is copied out of CageName's reference into the cage column.
  values[1] = CageName(values[1]);
}

bool TMainView::ListsCard(qx::TQXBFields& card) const {
  // An empty filter lists every card; otherwise the trimmed sex must equal it exactly.
  return SexFilter.empty() || qx::Trim(card.GetField(kFieldSex)) == SexFilter;
}

std::vector<std::string_view> TMainView::RowFields() const {
  return {kFieldNickname, kFieldCage, kFieldSex};
}

qx::TQXForm* TMainView::NewCardWindow(int /*kind*/) {
  auto* window = new TFormMainCard(&clone_);
  window->setWindowIcon(icon_);
  return window;
}

bool ShowRabbitList(qx::TQXListRequest& request, const std::string& sex) {
  qx::THeadVarItem& clone = request.clone;
  const QIcon& icon = request.icon;
  const auto makeView = [&](qx::TQXPanel* host) {
    auto* view = new TMainView(host, clone, icon);
    view->SexFilter = sex;
    return view;
  };
  qx::TDllCagery* cages = clone.DllCagery.get();
  const bool browsing = request.purpose == qx::TQXListRequest::Purpose::Browse;
  return qx::ShowModuleList(request, qx::TQXListLayout::Full, qx::TQXCopyRule::Never, makeView,
                            [cages, browsing, &clone, &icon](qx::TFormMain& window) {
                              // Not in a picker: the trial mating opens pickers itself.
                              if (browsing) AddTrialMating(window, clone, icon);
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

bool ShowList(qx::TQXListRequest& request) {
  // The rabbit list filtered on the clone's Samec value.
  return ShowRabbitList(request, request.clone.Samec);
}

}  // namespace herdary
