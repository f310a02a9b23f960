/*
 * Connects a TQXMaster to a vector of string rows. The constructor sets the glyphs, the panel
 * width, the image list and the callbacks. DefineColumns builds the picture column followed by one
 * column per TRowColumn. rows_ is the store, kept in insertion order, and every change goes
 * through Refill, which rebuilds all list rows from rows_, sorts them and selects one. Because
 * Refill appends rows in rows_ order, Rows, Edit and Delete use the list's row numbers as indices
 * into rows_. Add and Edit run the dialog through RunForm; Delete asks before erasing.
 */
#include "herdary/RowList.h"

#include <QFontMetrics>
#include <algorithm>

#include "herdary/CounterBatch.h"
#include "herdary/WindowFit.h"
#include "platform/Cp1251.h"
#include "services/QXMsg.h"
#include "services/Strings.h"
#include "ui/QXStandardImages.h"
#include "ui/QtText.h"

namespace herdary {

using namespace qx::literals;

namespace {

constexpr int kModalOk = 1;
constexpr int kCommandAdd = 1;
constexpr int kCommandEdit = 2;
constexpr int kCommandDelete = 3;
constexpr int kPictureRow = 2;

// A column as written; a column of a few digits whose caption needs more room is as wide as
// the caption, with room for the sort mark.
qx::TQXColLiItem ColumnItem(const TRowColumn& column, bool sorted, const QFontMetrics& font) {
  // SortState 1 marks the sorted column; DefineColumns passes true only for the first data column.
  qx::TQXColLiItem item{
      .WidthKind = column.WidthKind,
      .WidthValue = column.WidthValue,
      .SortMode = qx::TQXSortMode::ToggleAscending,
      .KeyType = column.KeyType,
      .SortState = sorted ? 1 : 0,
      .Caption = column.Caption,
      .CaptionAlign = qx::TQXCellAlign::Centre,
      .ValueMode = qx::TQXValueMode::Stored,
      .CellAlign = column.RightAligned ? qx::TQXCellAlign::Right : qx::TQXCellAlign::Left};
  // Only digit-counted columns are checked. The caption plus four blanks is measured against
  // WidthValue zeros; for WidthValue 2, "Год    " is wider than "00", so the column takes the
  // caption's text width.
  if (column.WidthKind == qx::TQXWidthKind::Chars) {
    const std::string caption = column.Caption + "    ";
    if (font.horizontalAdvance(qx::ToQString(caption)) >
        font.horizontalAdvance(QString(column.WidthValue, '0'))) {
      item.WidthKind = qx::TQXWidthKind::Text;
      item.WidthText = caption;
    }
  }
  return item;
}

}  // namespace

TRowList::TRowList(QWidget* host, std::vector<TRowColumn> columns,
                   const TRowListPictures& pictures, FormFactory makeForm)
    : Master(host), columns_(std::move(columns)), makeForm_(std::move(makeForm)) {
  Master.BitBtnAdd->setIcon(pictures.Add);
  Master.BitBtnEdit->setIcon(pictures.Edit);
  Master.BitBtnDel->setIcon(pictures.Del);
  // The button panel grows when a caption and its glyph need more than its written width.
  int buttons = Master.PanelButton->width();
  for (QPushButton* button : {Master.BitBtnAdd, Master.BitBtnEdit, Master.BitBtnDel}) {
    buttons = std::max(buttons, TextWidthOf(button) + 8);
  }
  Master.PanelButton->resize(buttons, Master.PanelButton->height());
  for (QPushButton* button : {Master.BitBtnAdd, Master.BitBtnEdit, Master.BitBtnDel}) {
    // Buttons stay 8 pixels narrower than the panel, matching the 8 added to each text width
    // above.
    button->resize(buttons - 8, button->height());
  }

  qx::TQXMasterColLi* list = Master.List;
  list->Images.Clear();
  // Images 0 and 1 are the sort marks and 2 is the row picture that kPictureRow names in
  // DefineColumns.
  list->Images.Hang(qx::TQXImageList::Add(
      0, pictures.Ascending,
      qx::TQXImageList::Add(1, pictures.Descending,
                            qx::TQXImageList::Add(2, pictures.Row, nullptr, qx::kTransparentOlive),
                            qx::kTransparentOlive),
      qx::kTransparentOlive));
  Master.OnDefineColumns = [this](qx::TQXMaster*, qx::TQXMasterColLi* columnsOf) {
    DefineColumns(columnsOf);
  };
  Master.OnAdd = [this](qx::TQXMaster*) { Add(); };
  Master.OnEdit = [this](qx::TQXMaster*) { Edit(); };
  Master.OnDelete = [this](qx::TQXMaster*) { Delete(); };
  // Insert, Space and Delete map to the add, edit and delete commands; any other key gives 0.
  Master.OnListKeyDown = [](qx::TQXMaster*, int& key, Qt::KeyboardModifiers) {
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
  Master.DefineMasterColumns();
}

void TRowList::DefineColumns(qx::TQXMasterColLi* list) {
  const QFontMetrics font(list->ListBox->font());
  list->BeginUpdate();
  list->RemoveColumns();
  // The chain is built back to front. It starts with a 10-wide trailing column, and each data
  // column is prepended from last to first, so the data columns end up in the given order,
  // followed by the filler.
  std::unique_ptr<qx::TQXColLiItem> chain = qx::TQXColLi::AddColumn(0, {.WidthValue = 10}, nullptr);
  // Counts down from size - 1 to 0 and does nothing for an empty column list.
  for (std::size_t column = columns_.size(); column-- > 0;) {
    chain = qx::TQXColLi::AddColumn(0, ColumnItem(columns_[column], column == 0, font),
                                    std::move(chain));
  }
  // The 16-wide computed picture column goes first, hung after list->Columns ahead of the data
  // columns.
  list->Columns->Next = qx::TQXColLi::AddColumn(
      0, {.WidthValue = 16, .ValueMode = qx::TQXValueMode::Computed, .CellImage = kPictureRow},
      std::move(chain));
  list->BuildSections();
  list->LayoutColumns();
  list->EndUpdate();
}

void TRowList::SetRows(std::vector<TRow> rows) {
  rows_ = std::move(rows);
  // Rows are padded or cut to the column count, so Refill and the duplicate rule can index every
  // column.
  for (TRow& row : rows_) row.resize(columns_.size());
  Refill(-1);
}

std::vector<TRow> TRowList::Rows() {
  std::vector<TRow> shown;
  for (int index = 0; index < Master.List->Count(); ++index) {
    const int row = Master.List->RowOfIndex(index);
    // Display indices are mapped back to stored rows, and any row number outside rows_ is skipped.
    if (row >= 0 && row < static_cast<int>(rows_.size())) shown.push_back(rows_[row]);
  }
  return shown;
}

void TRowList::Refill(int row) {
  qx::TQXMasterColLi* list = Master.List;
  list->BeginUpdate();
  list->Clear();
  for (const TRow& cells : rows_) {
    // Column 0 is the picture column with an empty value, so data cells go into columns 1 to n.
    list->AddCellValue(0, std::string());
    for (std::size_t column = 0; column < cells.size(); ++column) {
      list->AddCellValue(static_cast<int>(column) + 1, cells[column]);
    }
    list->AppendRow();
  }
  list->Sort();
  // The row is selected by its row number after sorting; -1 selects none.
  list->SelectRow(row);
  list->EndUpdate();
}

bool TRowList::RunForm(TRow& row, int edited) {
  // One form lives across all retries, so a refused input is still in the dialog when it reopens.
  const std::unique_ptr<TRowForm> form = makeForm_();
  if (edited >= 0) form->SetRow(row);
  for (;;) {
    const int result = RunInCounterBatch([&form](qx::TQXBCnt&) { return form->exec(); });
    if (result != kModalOk) return false;
    row = form->GetRow();
    // The returned row is cut or padded to the column count before the rule sees it. An empty
    // Duplicates accepts every row.
    row.resize(columns_.size());
    if (!Duplicates || Duplicates(row, edited)) return true;
  }
}

void TRowList::Add() {
  TRow row(columns_.size());
  // A new row is appended and then selected as row size - 1, wherever sorting places it.
  if (!RunForm(row, -1)) return;
  rows_.push_back(std::move(row));
  Refill(static_cast<int>(rows_.size()) - 1);
}

void TRowList::Edit() {
  const int edited = Master.List->SelectedRow();
  if (edited < 0 || edited >= static_cast<int>(rows_.size())) return;
  // The row is edited as a copy, so a cancelled dialog leaves rows_ unchanged.
  TRow row = rows_[edited];
  if (!RunForm(row, edited)) return;
  rows_[edited] = std::move(row);
  Refill(edited);
}

void TRowList::Delete() {
  const int deleted = Master.List->SelectedRow();
  if (deleted < 0 || deleted >= static_cast<int>(rows_.size())) return;
  // The display position is taken before the erase and handed to SelectIndexClamped, so the
  // selection stays near the same place in the list.
  const int index = Master.List->SelectedIndex();
  if (qx::AskOkCancel("Внимание!"_cp,
                      "\rВы действительно желаете удалить?\r\rЕсли уверены в своих действиях,"
                      "\rнажмите \"Удалить\", иначе - \"Отменить\"\r"_cp,
                      "Удалить"_cp, "Отменить"_cp) != qx::kAnswerOk) {
    return;
  }
  rows_.erase(rows_.begin() + deleted);
  Refill(-1);
  if (!rows_.empty()) Master.List->SelectIndexClamped(index);
}

TRowList::DuplicateRule RefuseSameCells(const TRowList& list, std::vector<int> columns) {
  // The list is captured by reference and the column indices by copy. Every listed column must
  // match after trimming: " A" against a stored "A" in column 0 is refused. An empty column list
  // makes all_of true, so any other row counts as a match.
  return [&list, columns = std::move(columns)](const TRow& row, int edited) {
    const std::vector<TRow>& rows = list.Stored();
    for (int other = 0; other < static_cast<int>(rows.size()); ++other) {
      if (other == edited) continue;
      const bool same = std::all_of(columns.begin(), columns.end(), [&](int column) {
        return qx::Trim(rows[other][column]) == qx::Trim(row[column]);
      });
      if (same) {
        qx::MessageOk("Внимание!"_cp,
                      edited < 0 ? "\rТакой параметр уже есть!\r\rДублировать нет смысла.\r"_cp
                                 : "\rТакой параметр уже записан!\r\rДублировать нет смысла.\r"_cp,
                      "Вернуться"_cp);
        return false;
      }
    }
    return true;
  };
}

}  // namespace herdary
