#pragma once
// One row group of a report definition shown in a master list of the card window: a row of the
// list is the i-th occurrence of each of the group's codes. Column 0 shows the row's picture,
// then one column per code, then a spacer. Insert adds, Space edits and Delete deletes, as the
// master's buttons do.

#include <span>
#include <string>
#include <vector>

#include "ui/TQXColLiModes.h"
#include "ui/TQXMaster.h"

namespace qx {
class TQXBFields;
}

namespace reportry {

// A data column: a share of the free width (Weight) or as wide as WidthValue digits (Chars).
struct TRowColumn {
  const char* Caption;
  qx::TQXWidthKind WidthKind;
  int WidthValue;
};

class TRowList {
 public:
  // Columns in the order of the codes.
  TRowList(QWidget* hostPanel, std::span<const char* const> codes,
           std::vector<TRowColumn> columns);

  // The list filled from the group on the card, one list row per group row; a code that has
  // run out gives an empty cell.
  void Load(qx::TQXBFields& card);
  // Every occurrence of the group's codes removed, then, row by row from the top of the list,
  // one occurrence of each code with the trimmed cell (an empty cell is stored as " ").
  void Store(qx::TQXBFields& card);

  // The data cells of a row, in the order of the codes.
  std::vector<std::string> Cells(int row) const;
  // The row selected, or -1.
  int SelectedRow();
  // Whether a row other than `except` holds `value` in data column `column` (0 = the first).
  bool HasOther(int column, const std::string& value, int except);
  // A new row, or a row overwritten; then the list is sorted again and the row selected.
  void Append(const std::vector<std::string>& cells);
  void Replace(int row, const std::vector<std::string>& cells);
  // Asks before it removes the selected row; nothing without one.
  void DeleteSelected();
  // The add and edit commands are not offered (a group without a row dialog).
  void DisableAddEdit();

  qx::TQXMaster Master;

 private:
  void DefineColumns();
  void SetCells(int row, const std::vector<std::string>& cells);
  void Resort(int row);

  const std::vector<const char*> codes_;
  const std::vector<TRowColumn> columns_;
};

}  // namespace reportry
