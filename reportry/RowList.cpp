/*
 * Keeps one group of repeated card fields as rows of a master list. List column 0 is a picture
 * column, and data column i sits at list column i+1, holding the i-th field code. DefineColumns,
 * Load, Store, Cells, HasOther, Append and Replace all rely on that offset. A row number stays
 * with its row through sorting, while a list index is its position in the sorted order. Load fills
 * the list from the card and Store writes it back in displayed order. The card window's dialogs
 * work through Cells, HasOther, Append and Replace.
 */
#include "reportry/RowList.h"

#include <utility>

#include "platform/Cp1251.h"
#include "services/QXMsg.h"
#include "services/Strings.h"
#include "storage/QXBFields.h"
#include "ui/QXStandardImages.h"
#include "ui/QtText.h"

namespace reportry {
namespace {

using namespace qx::literals;

constexpr int kImageColumnWidth = 16;
constexpr int kSpacerWidth = 10;
constexpr int kRowPicture = 2;  // the normal card

constexpr int kAdd = 1;
constexpr int kEdit = 2;
constexpr int kDelete = 3;

}  // namespace

// codes is copied, so the caller's array need not outlast the list. DefineMasterColumns runs last,
// after every handler is set.
TRowList::TRowList(QWidget* hostPanel, std::span<const char* const> codes,
                   std::vector<TRowColumn> columns)
    : Master(hostPanel), codes_(codes.begin(), codes.end()), columns_(std::move(columns)) {
  Master.List->Images.Hang(qx::StandardImages());
  Master.OnDefineColumns = [this](qx::TQXMaster*, qx::TQXMasterColLi*) { DefineColumns(); };
  // Insert, Space and Delete become the add, edit and delete commands 1, 2 and 3; any other key
  // yields 0.
  Master.OnListKeyDown = [](qx::TQXMaster*, int& key, Qt::KeyboardModifiers) {
    return key == Qt::Key_Insert ? kAdd
           : key == Qt::Key_Space ? kEdit
           : key == Qt::Key_Delete ? kDelete
                                   : 0;
  };
  Master.OnDelete = [this](qx::TQXMaster*) { DeleteSelected(); };
  Master.DefineMasterColumns();
}

// The chain is built backwards. It starts with a 10-wide spacer, and each data column, taken from
// last to first, is put in front of it. The result is the data columns in their given order, then
// the spacer. Only the first data column starts with SortState 1, so rows open sorted by it.
void TRowList::DefineColumns() {
  qx::TQXColLi& list = *Master.List;
  list.BeginUpdate();
  list.RemoveColumns();
  std::unique_ptr<qx::TQXColLiItem> chain =
      qx::TQXColLi::AddColumn(0, {.WidthValue = kSpacerWidth}, nullptr);
  for (auto column = columns_.rbegin(); column != columns_.rend(); ++column) {
    const bool first = column == std::prev(columns_.rend());
    chain = qx::TQXColLi::AddColumn(0,
                                    {.WidthKind = column->WidthKind,
                                     .WidthValue = column->WidthValue,
                                     .SortMode = qx::TQXSortMode::ToggleAscending,
                                     .SortState = first ? 1 : 0,
                                     .Caption = column->Caption,
                                     .CaptionAlign = qx::TQXCellAlign::Centre,
                                     .ValueMode = qx::TQXValueMode::Stored},
                                    std::move(chain));
  }
  // The picture column goes in front of all data columns. It stores no text and shows picture 2 on
  // every row.
  list.Columns->Next = qx::TQXColLi::AddColumn(0,
                                               {.WidthValue = kImageColumnWidth,
                                                .ValueMode = qx::TQXValueMode::Computed,
                                                .CellImage = kRowPicture},
                                               std::move(chain));
  list.BuildSections();
  list.LayoutColumns();
  list.EndUpdate();
}

// The NUL-terminated codes tell the card which fields make up one row. Each row gets an empty
// picture cell, then one cell per code.
void TRowList::Load(qx::TQXBFields& card) {
  qx::TQXColLi& list = *Master.List;
  std::string codes;
  for (const char* code : codes_) codes.append(code).push_back('\0');
  card.SetMapColumns(codes);
  list.BeginUpdate();
  list.Clear();
  for (bool row = card.BindMapColumns(); row; row = card.NextMapValues()) {
    list.AddCellValue(0, "");
    for (std::size_t column = 0; column < codes_.size(); ++column) {
      list.AddCellValue(static_cast<int>(column) + 1, card.GetMapColumn(codes_[column]));
    }
    list.AppendRow();
  }
  list.Sort();
  list.EndUpdate();
  card.ClearMapColumns();
}

void TRowList::Store(qx::TQXBFields& card) {
  // Every occurrence of this list's codes is removed first, so deleted rows leave the card. Then
  // each row, in displayed order, adds one trimmed field per code. For example, two event rows add
  // code, name and days for the first row, then the same three for the second.
  for (const char* code : codes_) card.TrimOccurrences(code, 0);
  qx::TQXColLi& list = *Master.List;
  for (int index = 0; index < list.Count(); ++index) {
    const std::vector<std::string> cells = Cells(list.RowOfIndex(index));
    for (std::size_t column = 0; column < codes_.size(); ++column) {
      card.AddField(codes_[column], qx::Trim(cells[column]));
    }
  }
}

// row is a row number, not a list position. The result holds one untrimmed string per code.
std::vector<std::string> TRowList::Cells(int row) const {
  std::vector<std::string> cells;
  for (std::size_t column = 0; column < codes_.size(); ++column) {
    cells.push_back(Master.List->GetStoredText(static_cast<int>(column) + 1, row));
  }
  return cells;
}

int TRowList::SelectedRow() {
  return Master.List->SelectedRow();
}

// value should already be trimmed, since each stored cell is trimmed before the comparison. With
// except at -1, no row is skipped.
bool TRowList::HasOther(int column, const std::string& value, int except) {
  qx::TQXColLi& list = *Master.List;
  for (int index = 0; index < list.Count(); ++index) {
    const int row = list.RowOfIndex(index);
    if (row != except && qx::Trim(list.GetStoredText(column + 1, row)) == value) return true;
  }
  return false;
}

void TRowList::Append(const std::vector<std::string>& cells) {
  qx::TQXColLi& list = *Master.List;
  // The new row's number is the count of values in the picture column before this row is added.
  const int row = static_cast<int>(list.Column(0)->Values->size());
  list.AddCellValue(0, "");
  for (std::size_t column = 0; column < codes_.size(); ++column) {
    list.AddCellValue(static_cast<int>(column) + 1, cells[column]);
  }
  list.AppendRow();
  Resort(row);
}

void TRowList::Replace(int row, const std::vector<std::string>& cells) {
  for (std::size_t column = 0; column < codes_.size(); ++column) {
    Master.List->SetCellValue(static_cast<int>(column) + 1, row, cells[column]);
  }
  Resort(row);
}

// Sorting may move the row; selecting it by number afterwards keeps the added or edited row
// selected.
void TRowList::Resort(int row) {
  qx::TQXColLi& list = *Master.List;
  list.BeginUpdate();
  list.Sort();
  list.EndUpdate();
  list.SelectRow(row);
}

// Nothing happens without a selection. The row leaves only the list here; the card loses it at the
// next Store.
void TRowList::DeleteSelected() {
  qx::TQXColLi& list = *Master.List;
  const int index = list.SelectedIndex();
  if (index < 0) return;
  const int answer = qx::AskYesNo(
      "Внимание!"_cp,
      "\rВы действительно желаете удалить?\r\rЕсли уверены в своих действиях,\rнажмите "
      "\"Удалить\", иначе - \"Отменить\"\r"_cp,
      "Удалить"_cp, "Отменить"_cp);
  if (answer == qx::kAnswerYes) list.DeleteIndex(index);
}

void TRowList::DisableAddEdit() {
  // Only the add and edit buttons are disabled; delete stays available.
  Master.BitBtnAdd->setEnabled(false);
  Master.BitBtnEdit->setEnabled(false);
}

}  // namespace reportry
