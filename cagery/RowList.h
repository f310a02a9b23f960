#pragma once
// A row group of a card window: a master list of rows of texts with add, edit and delete, each
// row edited in a dialog. Add opens the dialog with empty cells, edit with the selected row;
// a confirmed dialog appends or overwrites the row, the list is sorted again and the row
// selected. Delete asks first. Insert adds, Space edits and Delete deletes in the list.

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cagery/RowGroups.h"
#include "ui/TQXMaster.h"

namespace cagery {

struct TRowColumn {
  std::string caption;  // empty: none
  int widthValue = 100;  // a share of the list's width
};

class TRowList {
 public:
  // Runs the row dialog: `cells` comes in with the row to start from and goes out with the row
  // to keep; `editedRow` is the row being edited (-1 when adding). True when confirmed.
  using TRowDialog = std::function<bool(TRow& cells, int editedRow)>;

  TRowList(QWidget* hostPanel, std::vector<TRowColumn> columns, TRowDialog dialog);

  // The rows from top to bottom.
  std::vector<TRow> Rows();
  // The rows with their row numbers, from top to bottom.
  std::vector<std::pair<int, TRow>> NumberedRows();
  // Replaces the rows; they keep the given order until the user sorts the list.
  void SetRows(const std::vector<TRow>& rows);

  void Add();
  void Edit();
  void Delete();

  const std::unique_ptr<qx::TQXMaster> Master;

 private:
  void DefineColumns();
  TRow RowAt(int row);
  int AppendRow(const TRow& cells);

  const std::vector<TRowColumn> columns_;
  const TRowDialog dialog_;
};

}  // namespace cagery
