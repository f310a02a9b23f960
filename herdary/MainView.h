#pragma once
// The rabbit list: nickname, cage and sex of every rabbit, or of one sex only. The cage's name
// comes from the cages module, which the list window keeps engaged while it is shown. Rabbits
// are added and edited in the rabbit card window, which works for the list's clone.

#include <QIcon>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modules/ModuleDescription.h"
#include "modules/TQXMainView.h"
#include "ui/TQXBVisItMemo.h"

namespace herdary {

class TMainView : public qx::TQXMainView {
  Q_OBJECT

 public:
  // The clone (alarmed) whose cages module names the cages and whose card windows the view
  // makes; `icon` is the windows' icon.
  TMainView(QWidget* hostPanel, qx::THeadVarItem& clone, const QIcon& icon);

  std::vector<qx::TQXViewColumn> ColumnTable() const override;
  // Nickname, cage code and sex text; FinishValues turns the cage code into its name.
  void CardValues(qx::TQXBFields& card, std::vector<std::string>& values) const override;
  void FinishValues(std::span<std::string> values) override;
  // Only the rabbits of SexFilter's sex when it is set.
  bool ListsCard(qx::TQXBFields& card) const override;
  std::vector<std::string_view> RowFields() const override;
  qx::TQXForm* NewCardWindow(int kind) override;
  // The cages module stays alarmed for the whole fill, so that its look-ups form one run: the
  // cages file is checked once and read once however many cages the rabbits name.
  void BeginFill(qx::TQXBase& card) override;
  void EndFill(qx::TQXBase& card) override;

  // Empty: every rabbit; "1" males, "2" females.
  std::string SexFilter;

 private:
  // The name of the cage with that code, through the cages module; empty when there is none.
  // Asked of the module once per cage and fill; valid until the next cage is asked for.
  const std::string& CageName(const std::string& cageCode);

  bool cagesInFill_ = false;  // the fill holds the cages module alarmed

  qx::THeadVarItem& clone_;
  const QIcon icon_;
  qx::TQXBVisItMemo cageNames_{*this};
};

// The module's list window for its entry points; rabbits of the clone's Samec sex only when
// that is set. Without the cages module it shows the message naming it instead.
bool ShowList(qx::TQXListRequest& request);
// The same window listing only rabbits of `sex` (empty: every rabbit).
bool ShowRabbitList(qx::TQXListRequest& request, const std::string& sex);

}  // namespace herdary
