/*
 * Turns a TQXMaster list into a row editor. The constructor hooks up column definition and the
 * add, edit and delete callbacks, and maps keys to command numbers. The list has an image column,
 * then one stored-text column per TRowColumn, so data column c is list column c + 1. Row numbers
 * stay the same when the list is sorted, while indexes follow the order on screen; RowOfIndex maps
 * an index to its row.
 */
#include "cagery/RowList.h"

#include "platform/Cp1251.h"
#include "services/QXMsg.h"

namespace cagery {
namespace {

using namespace qx::literals;

// OnListKeyDown returns these numbers to the master to run add, edit or delete; any other key
// returns 0.
constexpr int kCommandAdd = 1;
constexpr int kCommandEdit = 2;
constexpr int kCommandDelete = 3;

}  // namespace

TRowList::TRowList(QWidget* hostPanel, std::vector<TRowColumn> columns, TRowDialog dialog)
    : Master(std::make_unique<qx::TQXMaster>(hostPanel)),
      columns_(std::move(columns)),
      dialog_(std::move(dialog)) {
  // The hook is installed before DefineMasterColumns so that its call reaches DefineColumns.
  Master->OnDefineColumns = [this](qx::TQXMaster*, qx::TQXMasterColLi*) { DefineColumns(); };
  Master->DefineMasterColumns();
  Master->OnAdd = [this](qx::TQXMaster*) { Add(); };
  Master->OnEdit = [this](qx::TQXMaster*) { Edit(); };
  Master->OnDelete = [this](qx::TQXMaster*) { Delete(); };
  Master->OnListKeyDown = [](qx::TQXMaster*, int& key, Qt::KeyboardModifiers) {
    switch (key) {
      case Qt::Key_Insert:
        return kCommandAdd;
      case Qt::Key_Space:
        return kCommandEdit;
      case Qt::Key_Delete:
        return kCommandDelete;
      default:
        return 0;
    }
  };
}

void TRowList::DefineColumns() {
  qx::TQXMasterColLi& list = *Master->List;
  list.BeginUpdate();
  list.RemoveColumns();
  // The chain is built from its tail: a width-10 closing column first, then the data columns
  // prepended in reverse, which leaves them in the given order.
  std::unique_ptr<qx::TQXColLiItem> chain = qx::TQXColLi::AddColumn(0, {.WidthValue = 10}, nullptr);
  for (auto column = columns_.rbegin(); column != columns_.rend(); ++column) {
    chain = qx::TQXColLi::AddColumn(0,
                                    {.WidthKind = qx::TQXWidthKind::Weight,
                                     .WidthValue = column->widthValue,
                                     .SortMode = qx::TQXSortMode::ToggleAscending,
                                     .Caption = column->caption,
                                     .CaptionAlign = qx::TQXCellAlign::Centre,
                                     .ValueMode = qx::TQXValueMode::Stored},
                                    std::move(chain));
  }
  // The computed image column (width 16) is hung right after the list's head, in front of the data
  // columns.
  list.Columns->Next = qx::TQXColLi::AddColumn(
      0, {.WidthValue = 16, .ValueMode = qx::TQXValueMode::Computed, .CellImage = 2},
      std::move(chain));
  list.BuildSections();
  list.LayoutColumns();
  list.EndUpdate();
}

TRow TRowList::RowAt(int row) {
  TRow cells;
  for (std::size_t column = 0; column < columns_.size(); ++column) {
    // The stored texts start at list column 1 because column 0 is the image column.
    cells.push_back(Master->List->GetStoredText(static_cast<int>(column) + 1, row));
  }
  return cells;
}

std::vector<std::pair<int, TRow>> TRowList::NumberedRows() {
  std::vector<std::pair<int, TRow>> rows;
  qx::TQXMasterColLi& list = *Master->List;
  for (int index = 0; index < list.Count(); ++index) {
    // Each entry pairs the row number with its cells, in the order the rows are shown.
    const int row = list.RowOfIndex(index);
    rows.emplace_back(row, RowAt(row));
  }
  return rows;
}

std::vector<TRow> TRowList::Rows() {
  std::vector<TRow> rows;
  for (auto& [number, cells] : NumberedRows()) rows.push_back(std::move(cells));
  return rows;
}

int TRowList::AppendRow(const TRow& cells) {
  qx::TQXMasterColLi& list = *Master->List;
  // The new row's number is the count of rows before it is appended.
  const int row = list.Count();
  // Cells are supplied column by column, with an empty cell for the image column and for each
  // missing data cell, before AppendRow adds the row.
  list.AddCellValue(0, "");
  for (std::size_t column = 0; column < columns_.size(); ++column) {
    list.AddCellValue(static_cast<int>(column) + 1, column < cells.size() ? cells[column] : "");
  }
  list.AppendRow();
  return row;
}

void TRowList::SetRows(const std::vector<TRow>& rows) {
  qx::TQXMasterColLi& list = *Master->List;
  // The clear, the appends and the sort run inside one update.
  list.BeginUpdate();
  list.Clear();
  for (const TRow& row : rows) AppendRow(row);
  list.Sort();
  list.EndUpdate();
}

void TRowList::Add() {
  TRow cells(columns_.size());
  // -1 tells the dialog that a row is being added; a cancelled dialog leaves the list as it was.
  if (!dialog_(cells, -1)) return;
  qx::TQXMasterColLi& list = *Master->List;
  const int row = AppendRow(cells);
  list.Sort();
  // The row is selected by its number, because sorting may have moved it.
  list.SelectRow(row);
}

void TRowList::Edit() {
  qx::TQXMasterColLi& list = *Master->List;
  const int index = list.SelectedIndex();
  // With nothing selected, no dialog opens.
  if (index < 0) return;
  const int row = list.RowOfIndex(index);
  TRow cells = RowAt(row);
  if (!dialog_(cells, row)) return;
  for (std::size_t column = 0; column < columns_.size(); ++column) {
    list.SetCellValue(static_cast<int>(column) + 1, row,
                      column < cells.size() ? cells[column] : "");
  }
  list.Sort();
  list.SelectRow(row);
}

void TRowList::Delete() {
  qx::TQXMasterColLi& list = *Master->List;
  const int index = list.SelectedIndex();
  if (index < 0) return;
  const int answer = qx::AskOkCancel(
      "Внимание!"_cp,
      "\rВы действительно желаете удалить?\r\rЕсли уверены в своих действиях,\rнажмите "
      "\"Удалить\", иначе - \"Отменить\"\r"_cp,
      "Удалить"_cp, "Отменить"_cp);
  // Only the OK answer deletes; any other answer leaves the row in the list.
  if (answer == qx::kAnswerOk) list.DeleteIndex(index);
}

}  // namespace cagery
