#pragma once
// The base of every module's list view: it turns the card file into the rows of the module's
// list window. Column 0 of every list holds the card's mark ("И" being edited, "З" busy) shown
// only as its picture; then come the module's columns and a spacer. Every row is a card of kind
// 0 keyed by its "К". The five commands of the list window run here and leave their outcome in
// the window's result pair.
//
// A module supplies its column table, the values of one card for those columns, and its card
// window; the options below cover what else differs between the modules. The values of a card
// are worked out off the window's thread while the list fills (TQXBVisIt::PrepareCardRow); a
// value that needs the window's thread (a sibling module's answer) is finished on it.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modules/TQXMainRob.h"
#include "ui/TQXBVisIt.h"
#include "ui/TQXColLiModes.h"

namespace qx {

class TQXBFields;

// One column of a module's table, after column 0.
struct TQXViewColumn {
  std::string Caption{};  // empty: none
  // Weight: WidthValue is a weight; Chars: as wide as WidthValue "0" characters.
  TQXWidthKind WidthKind = TQXWidthKind::Weight;
  int WidthValue = 0;
  bool Ascending = false;  // sorted ascending when the list is built (sortable in any case)
  int KeyType = 0;
  TQXCellAlign CellAlign = TQXCellAlign::Left;
};

struct TQXViewOptions {
  bool FooterRow = true;              // the bottom header row is shown (rabbits, cages, reports)
  bool CountRows = false;             // column 0's footer counts the rows (rabbits, cages)
  bool PickOnlyWhenChoosing = false;  // choosing only in ChoiceMode (catalogs, expenses)
  bool ProtectSystemCards = false;    // cards whose code begins with "!" are not deleted
  bool CardWindow = true;             // the module has a card window: adding and editing offered
};

class TQXMainView : public TQXBVisIt {
  Q_OBJECT

 public:
  // Takes the module's record worker and links it back to the view.
  TQXMainView(QWidget* hostPanel, std::unique_ptr<TQXMainRob> worker, TQXViewOptions options);
  ~TQXMainView() override;

  // The mark of a card from its use counters: "И" before "З", else empty.
  static std::string MarkOf(TQXBFields& card);

  // --- What the module supplies ---

  // The columns after column 0, in order.
  virtual std::vector<TQXViewColumn> ColumnTable() const = 0;
  // Appends the texts of one card for those columns, in order. Off the window's thread, at once
  // on two threads for different cards: reads the card and what does not change during a fill.
  virtual void CardValues(TQXBFields& card, std::vector<std::string>& values) const = 0;
  // On the window's thread, the values CardValues gave for one row, before the row is added
  // (nothing by default): where a value is finished by asking another module.
  virtual void FinishValues(std::span<std::string> values);
  // Whether a card gets a row at all (all by default); as CardValues, off the window's thread.
  virtual bool ListsCard(TQXBFields& card) const;
  // Every field CardValues and ListsCard read; empty (the default): they may read any, and the
  // whole card is read for them.
  virtual std::vector<std::string_view> RowFields() const;
  // The module's card window, owned by the application (no parent); a module without one
  // (CardWindow false in its options) keeps the default, which answers nullptr.
  virtual TQXForm* NewCardWindow(int kind);
  // The clone number the card window works for (CloneId by default; -1: none).
  virtual int CardWindowCloneId() const;

  // --- The list ---

  // "Ожидайте...", then the columns built and laid out.
  void DefineColumns();
  // The card code, the marks and RowFields; empty when RowFields is.
  std::string ListedFields() const override;
  bool CanAdd(int kind) override;
  bool CanEdit(int kind) override;
  // The row's key, its mark and the module's values, or nothing for a card not listed.
  void PrepareCardRow(TQXBFields& card, std::vector<std::string>& texts) const override;
  void AddCardRow(TQXBase& card, std::vector<std::string>& prepared) override;
  // Column 0 shows the picture of the card's mark (3 being edited, 4 busy) and no text.
  void GetCellImage(int column, int row, int& image) override;
  void GetCellText(int column, int row, std::string& text) override;
  void ListDblClick() override;

  bool CanPick(int kind) override;
  bool CanDelete(int kind) override;
  void MakeCardWindow(int kind, TQXForm*& window) override;

  // --- The list window's commands; each puts its outcome into the result pair ---

  void DoChoose();
  void DoAdd();
  void DoEdit();
  void DoDelete();
  void DoUnlock();

  int CloneId = -1;
  // Set by the list window's entry wrappers: choosing a card rather than keeping the file.
  bool ChoiceMode = true;
  const std::unique_ptr<TQXMainRob> Worker;

 private:
  void SetResult(int kind, const std::string& code);

  const TQXViewOptions options_;
};

}  // namespace qx
