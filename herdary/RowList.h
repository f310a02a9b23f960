#pragma once
// One row group of the rabbit card window as a master list: the rows in the group's column
// order, shown sorted, and the pattern every row list follows. "Добавить" opens the group's row
// dialog empty, "Исправить" filled from the selected row; a dialog closed with OK appends or
// overwrites the row, the list is sorted again and that row selected. "Удалить" asks first. A
// list with a duplicate rule reopens the dialog, the input still in it, until the input passes
// or the dialog is cancelled. Every dialog run is a use-counter batch of its own.

#include <QPixmap>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "herdary/RowForm.h"
#include "ui/TQXColLiModes.h"
#include "ui/TQXMaster.h"

namespace herdary {

struct TRowColumn {
  std::string Caption;
  qx::TQXWidthKind WidthKind;  // Weight: a share of the free width; Chars: a number of digits
  int WidthValue;
  bool RightAligned = false;
  int KeyType = 0;  // how the column sorts (2: a DD.MM.YYYY date)
};

// The pictures of the card window the lists and their buttons take theirs from.
struct TRowListPictures {
  QPixmap Add, Edit, Del;              // the buttons' glyphs
  QPixmap Ascending, Descending, Row;  // sort marks and the picture of every row
};

class TRowList {
 public:
  using FormFactory = std::function<std::unique_ptr<TRowForm>()>;
  // True when `row` may be stored as row `edited` (-1: a new row); shows its own message
  // when it refuses.
  using DuplicateRule = std::function<bool(const TRow& row, int edited)>;

  // The master list on `host` with the data columns after the picture column, sorted
  // ascending by the first; each row dialog made by `makeForm`.
  TRowList(QWidget* host, std::vector<TRowColumn> columns, const TRowListPictures& pictures,
           FormFactory makeForm);

  // Replaces every row; nothing is selected.
  void SetRows(std::vector<TRow> rows);
  // The rows as the list shows them, top to bottom.
  std::vector<TRow> Rows();
  // The rows by row number (the order they were added in).
  const std::vector<TRow>& Stored() const { return rows_; }

  void Add();
  void Edit();
  void Delete();

  // Without one, every input passes.
  DuplicateRule Duplicates;
  qx::TQXMaster Master;

 private:
  void DefineColumns(qx::TQXMasterColLi* list);
  // Runs the dialog until its input passes the duplicate rule or it is cancelled; true with
  // the row in `row` when it closed with OK.
  bool RunForm(TRow& row, int edited);
  // Refills the list from the rows, sorts it and selects `row` (-1: none).
  void Refill(int row);

  const std::vector<TRowColumn> columns_;
  const FormFactory makeForm_;
  std::vector<TRow> rows_;
};

// The duplicate rule that refuses a row whose cells in `columns` equal (trimmed) those of
// another row of the list than the edited one, with "уже есть" when adding and "уже записан"
// when editing. The list must outlive the rule.
TRowList::DuplicateRule RefuseSameCells(const TRowList& list, std::vector<int> columns);

}  // namespace herdary
