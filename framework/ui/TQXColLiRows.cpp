// The column list's rows: cell values, footer totals, row keys, sorting, selection and
// deletion.
#include <QCoreApplication>
#include <algorithm>
#include <climits>
#include <numeric>

#include "services/Numbers.h"
#include "services/Strings.h"
#include "ui/TQXColLi.h"
#include "ui/TQXPacer.h"

namespace qx {
namespace {

// The footer total after one more value.
std::string FooterAfter(TQXFooterMode footerMode, const std::string& previous,
                        const std::string& value) {
  // Count ignores the value and adds one. IntegerSum adds in long long and clamps to the int
  // range, so INT_MAX plus 1 stays INT_MAX. None hands back the previous text unchanged.
  switch (footerMode) {
    case TQXFooterMode::Count:
      return IntText(ParseIntLenient(previous) + 1);
    case TQXFooterMode::IntegerSum: {
      const long long sum =
          static_cast<long long>(ParseIntLenient(previous)) + ParseIntLenient(value);
      return IntText(static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
    }
    case TQXFooterMode::DecimalSum:
      return AddDecimal(previous, value);
    case TQXFooterMode::MoneySum:
      return FormatMoney(ParseMoney(previous) + ParseMoney(value));
    case TQXFooterMode::None:
      break;
  }
  return previous;
}

}  // namespace

// Zero and negative numbers give 1. Examples: 999 gives 3 and 1000 gives 4. Sort and DeleteIndex
// use it for the zero-padding widths.
int DigitCount(int n) {
  int digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

// The row number is read leniently, after trimming, from the text behind the entry's last
// separator. An entry of separator, key, separator and padded row, as Sort writes it, such as
// \0012\007, gives 7.
int RowNumberOf(const std::string& entry) {
  return ParseIntLenient(Trim(AfterLastOfFirst(entry)));
}

// The footer of a column lives as the text of its bottom header section.
void TQXColLi::SetFooter(const TQXColLiItem& column, std::string text) {
  HeaderDown->SetSectionText(column.BottomSection, std::move(text));
}

// Keeps the columns and header sections but empties every key list, value list, footer and row
// entry inside one update.
void TQXColLi::Clear() {
  BeginUpdate();
  for (TQXColLiItem* column = Columns->Next.get(); column != nullptr; column = column->Next.get()) {
    if (column->Keys) column->Keys->Clear();
    if (column->Values) column->Values->clear();
    if (column->FooterMode != TQXFooterMode::None) SetFooter(*column, std::string());
  }
  rows_->Clear();
  EndUpdate();
}

// A negative count reserves nothing in the value lists.
void TQXColLi::ReserveRows(int rows) {
  const auto room = static_cast<std::size_t>(std::max(rows, 0));
  for (TQXColLiItem* column = Columns->Next.get(); column != nullptr; column = column->Next.get()) {
    if (column->Values) column->Values->reserve(room);
  }
  rows_->Reserve(rows);
}

// The value goes to the end of the column's list, so positions match rows only when values are
// added in row order. The footer is updated from its current text, and the value joins the key
// list. An unknown column, or one without values, is ignored.
void TQXColLi::AddCellValue(int column, const std::string& value) {
  TQXColLiItem* item = Column(column);
  if (item == nullptr || !item->Values) return;
  item->Values->push_back(value);
  if (item->FooterMode != TQXFooterMode::None) {
    SetFooter(*item,
              FooterAfter(item->FooterMode, HeaderDown->SectionText(item->BottomSection), value));
  }
  if (item->Keys) item->Keys->AddValue(item->KeyType, value);
}

// Replaces only a row that already exists. The footer is left as it was, so RecalcFooters is
// needed to bring it up to date; the new value is added to the key list.
void TQXColLi::SetCellValue(int column, int row, const std::string& value) {
  TQXColLiItem* item = Column(column);
  if (item == nullptr || !item->Values || row < 0 ||
      row >= static_cast<int>(item->Values->size())) {
    return;
  }
  (*item->Values)[static_cast<std::size_t>(row)] = value;
  if (item->Keys) item->Keys->AddValue(item->KeyType, value);
}

// The new entry has an empty key between two backslash separators, followed by the unpadded row
// number: with two rows already it is \\2.
void TQXColLi::AppendRow() {
  rows_->Add("\\\\" + IntText(rows_->Total()));
}

// Rebuilds each footer from all stored values, starting from "0" or formatted money zero; Count
// takes the number of values.
void TQXColLi::RecalcFooters() {
  for (TQXColLiItem* column = Columns->Next.get(); column != nullptr; column = column->Next.get()) {
    if (!column->Values || column->FooterMode == TQXFooterMode::None) continue;
    std::string total = column->FooterMode == TQXFooterMode::MoneySum ? FormatMoney(0) : "0";
    if (column->FooterMode == TQXFooterMode::Count) {
      total = IntText(static_cast<int>(column->Values->size()));
    } else {
      for (const std::string& value : *column->Values) {
        total = FooterAfter(column->FooterMode, total, value);
      }
    }
    SetFooter(*column, std::move(total));
  }
}

// Unknown columns, columns without values and rows out of range give empty text.
std::string TQXColLi::GetStoredText(int column, int row) const {
  const TQXColLiItem* item = Column(column);
  if (item == nullptr || !item->Values || row < 0 ||
      row >= static_cast<int>(item->Values->size())) {
    return std::string();
  }
  return (*item->Values)[static_cast<std::size_t>(row)];
}

// Chain order is key priority: the first sorted column decides first.
std::vector<const TQXColLiItem*> TQXColLi::SortingColumns() const {
  std::vector<const TQXColLiItem*> sorting;
  for (const TQXColLiItem* column = Columns->Next.get(); column != nullptr;
       column = column->Next.get()) {
    if (column->Keys && column->Values && column->SortState != 0) sorting.push_back(column);
  }
  return sorting;
}

// A row past the stored values is ranked as the empty value. Descending inverts the rank: 5 keys
// and rank 1 give 3. The result is never below 0.
int TQXColLi::SortRank(const TQXColLiItem& column, int row) {
  const TQXKeyList& keys = *column.Keys;
  const std::vector<std::string>& values = *column.Values;
  const std::string_view value =
      row >= 0 && row < static_cast<int>(values.size()) ? values[row] : std::string_view();
  // A text key is the value itself: no copy of it for the look-up.
  const int rank =
      column.KeyType == 0 ? keys.RankOf(value) : keys.RankOf(keys.Normalize(column.KeyType, value));
  return std::max(0, column.SortState > 0 ? rank : keys.Count() - 1 - rank);
}

// One zero-padded rank per sorting column, each as wide as the digits of its highest rank.
std::string TQXColLi::RowKey(int row) {
  std::string key;
  for (const TQXColLiItem* column : SortingColumns()) {
    AppendZeroPadded(key, SortRank(*column, row), DigitCount(column->Keys->Count() - 1));
  }
  return key;
}

// Keeps the selected row, ranks every entry, orders the entries, rewrites them with padded keys
// and row numbers and selects the same row again. The progress range is 3 × (count - 1): one step
// per entry for ranking, then count - 1 each for sorting and writing, capped at the range. The
// sort panel shows only when UpdateDepth is at most 3 after BeginUpdate.
void TQXColLi::Sort() {
  // The entries are rebuilt from their row numbers alone: their present order does not matter.
  const int count = rows_->Total();
  if (count == 0) return;
  const int selectedRow = SelectedRow();
  const int digits = DigitCount(count - 1);
  BeginUpdate();
  const int steps = 3 * (count - 1);
  GaugeSort->setRange(0, steps);
  GaugeSort->setValue(0);
  if (UpdateDepth <= 3) {
    PanelSort->setEnabled(true);
    PanelSort->show();
  }
  TQXPacer pacer;
  int progress = 0;
  const auto advance = [&](int done) {
    progress = std::min(steps, progress + done);
    if (pacer.Due()) {
      GaugeSort->setValue(progress);
      QCoreApplication::processEvents();
    }
  };

  // Separators and row numbers first: events processed below may change the entries.
  std::vector<std::pair<char, int>> entries;
  entries.reserve(static_cast<std::size_t>(count));
  rows_->ForEach([&](const std::string& entry) {
    entries.emplace_back(entry.empty() ? '\\' : entry.front(), RowNumberOf(entry));
  });
  // An entry is its separator, the row key, the separator and the zero-padded row number. The
  // key's parts have one width per column, so entries compare as text the way their separator,
  // ranks and row number compare as numbers: they are ordered by those, then written.
  const std::vector<const TQXColLiItem*> sorting = SortingColumns();
  const std::size_t width = sorting.size();
  std::vector<int> ranks(entries.size() * width);
  for (std::size_t entry = 0; entry < entries.size(); ++entry) {
    for (std::size_t column = 0; column < width; ++column) {
      ranks[entry * width + column] = SortRank(*sorting[column], entries[entry].second);
    }
    advance(1);
  }
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Entries compare by separator byte first, then rank by rank in column priority.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const auto separatorA = static_cast<unsigned char>(entries[a].first);
    const auto separatorB = static_cast<unsigned char>(entries[b].first);
    if (separatorA != separatorB) return separatorA < separatorB;
    const auto ranksA = ranks.begin() + static_cast<std::ptrdiff_t>(a * width);
    const auto ranksB = ranks.begin() + static_cast<std::ptrdiff_t>(b * width);
    const auto [atA, atB] =
        std::mismatch(ranksA, ranksA + static_cast<std::ptrdiff_t>(width), ranksB);
    if (atA != ranksA + static_cast<std::ptrdiff_t>(width)) return *atA < *atB;
    // Equal keys fall back to the row number, so rows with equal values stay in row order.
    return entries[a].second < entries[b].second;
  });
  advance(count - 1);
  std::vector<int> rankDigits;
  for (const TQXColLiItem* column : sorting) {
    rankDigits.push_back(DigitCount(column->Keys->Count() - 1));
  }
  std::vector<std::string> sorted;
  sorted.reserve(entries.size());
  std::string selectedEntry;
  // The row number is padded to the digits of the highest row: with 120 rows, row 7 is written
  // 007.
  for (const std::size_t entry : order) {
    const auto [separator, row] = entries[entry];
    std::string rebuilt(1, separator);
    for (std::size_t column = 0; column < width; ++column) {
      AppendZeroPadded(rebuilt, ranks[entry * width + column], rankDigits[column]);
    }
    rebuilt += separator;
    AppendZeroPadded(rebuilt, row, digits);
    if (row == selectedRow) selectedEntry = rebuilt;
    sorted.push_back(std::move(rebuilt));
  }
  rows_->Assign(std::move(sorted));
  advance(count - 1);
  GaugeSort->setValue(progress);
  // The selection is found again by the rebuilt entry text.
  if (selectedRow >= 0) SelectIndex(rows_->Find(selectedEntry));

  PanelSort->hide();
  PanelSort->setEnabled(false);
  EndUpdate();
  RaiseSelectionChange();
}

// Scans entries in order and processes events at the pacer's intervals; a row that has no entry
// leaves the selection as it was.
void TQXColLi::SelectRow(int row) {
  if (row == -1) {
    SelectIndex(-1);
    return;
  }
  TQXPacer pacer;
  for (int index = 0; index < Count(); ++index) {
    if (RowNumberOf(rows_->At(index)) == row) {
      SelectIndex(index);
      return;
    }
    if (pacer.Due()) QCoreApplication::processEvents();
  }
}

// selecting_ is set while the selection model changes. An index out of range clears the selection;
// otherwise the entry becomes current and is scrolled into view.
void TQXColLi::SetSelection(int index) {
  const int count = Count();
  selecting_ = true;
  QItemSelectionModel* selection = ListBox->selectionModel();
  if (index >= 0 && index < count) {
    const QModelIndex entry = rows_->index(index);
    selection->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    ListBox->scrollTo(entry);
  } else {
    selection->clear();
  }
  selecting_ = false;
}

void TQXColLi::SelectIndex(int index) {
  SetSelection(index);
  RaiseSelectionChange();
}

// An index past the last entry selects the last one; with no entries it becomes -1, which clears
// the selection.
void TQXColLi::SelectIndexClamped(int index) {
  SelectIndex(std::min(index, Count() - 1));
}

// Removes the row's value from every column, then rewrites every other entry with its key kept and
// its row number renumbered and padded to the new count's width. Selection stays at the same
// index, or moves to the new last entry; deleting the only entry clears it.
void TQXColLi::DeleteIndex(int index) {
  const int count = Count();
  if (index < 0 || index >= count) return;
  const int deleted = RowOfIndex(index);
  BeginUpdate();
  for (TQXColLiItem* column = Columns->Next.get(); column != nullptr; column = column->Next.get()) {
    if (column->Values && deleted < static_cast<int>(column->Values->size())) {
      column->Values->erase(column->Values->begin() + deleted);
    }
  }
  // The other entries keep their keys; the rows after the deleted one move up by one.
  const int digits = DigitCount(count - 2);
  std::vector<std::string> kept;
  kept.reserve(static_cast<std::size_t>(count - 1));
  for (int other = 0; other < count; ++other) {
    if (other == index) continue;
    const std::string& entry = rows_->At(other);
    int row = RowNumberOf(entry);
    if (row > deleted) --row;
    // The kept prefix runs through the entry's last separator; an empty entry keeps nothing.
    const std::size_t separator = entry.empty() ? 0 : entry.rfind(entry.front()) + 1;
    kept.push_back(entry.substr(0, separator) + ZeroPadded(row, digits));
  }
  // Keys keep their widths and row numbers now share one width, so sorting the texts keeps the
  // order by key, then row.
  std::sort(kept.begin(), kept.end());
  rows_->Assign(std::move(kept));
  SelectIndex(std::min(index, count - 2));
  EndUpdate();
}

int TQXColLi::Count() {
  return rows_->Count();
}

int TQXColLi::RowOfIndex(int index) {
  return index >= 0 && index < Count() ? RowNumberOf(rows_->At(index)) : -1;
}

int TQXColLi::RowOfIndexChecked(int index) {
  return RowOfIndex(index);  // RowOfIndex already answers -1 past the entries
}

// The first selected index, or -1 when nothing is selected.
int TQXColLi::SelectedIndex() {
  if (!ListBox->selectionModel()->hasSelection()) return -1;
  rows_->Count();  // entries still waiting join first, and the selection moves with them
  const QModelIndexList selected = ListBox->selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.first().row();
}

int TQXColLi::SelectedRow() {
  return RowOfIndexChecked(SelectedIndex());
}

}  // namespace qx
