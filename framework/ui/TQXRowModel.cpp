/*
 * Keeps the strings sorted: live adds go in by binary search, while suspended adds queue. Settle
 * appends the queue as one insertion, merges it in place and moves each persistent index to its
 * entry's merged row. Count, At and Find settle first. The changing_ counter brackets each series
 * of signals.
 */
#include "ui/TQXRowModel.h"

#include <algorithm>

namespace qx {

TQXRowModel::TQXRowModel(QObject* parent) : QAbstractListModel(parent) {}

int TQXRowModel::rowCount(const QModelIndex& parent) const {
  // A flat list: only the invisible root has children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant TQXRowModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !DisplayText || !index.isValid() ||
      index.row() >= static_cast<int>(rows_.size())) {
    return {};
  }
  return DisplayText(rows_[static_cast<std::size_t>(index.row())]);
}

int TQXRowModel::Count() {
  Settle();
  return static_cast<int>(rows_.size());
}

const std::string& TQXRowModel::At(int index) {
  Settle();
  return rows_[static_cast<std::size_t>(index)];
}

int TQXRowModel::Find(const std::string& entry) {
  Settle();
  const auto where = std::lower_bound(rows_.begin(), rows_.end(), entry);
  // lower_bound finds the first equal entry, so with duplicates the lowest index is answered.
  return where != rows_.end() && *where == entry ? static_cast<int>(where - rows_.begin()) : -1;
}

void TQXRowModel::Add(std::string entry) {
  if (suspended_ > 0) {
    waiting_.push_back(std::move(entry));
    return;
  }
  // upper_bound puts a new entry after any equal ones: adding "b" to a, b, c inserts at row 2.
  const auto where = std::upper_bound(rows_.begin(), rows_.end(), entry);
  const int row = static_cast<int>(where - rows_.begin());
  ++changing_;
  beginInsertRows(QModelIndex(), row, row);
  rows_.insert(where, std::move(entry));
  endInsertRows();
  --changing_;
}

void TQXRowModel::Reserve(int entries) {
  const auto room = static_cast<std::size_t>(std::max(entries, 0));
  rows_.reserve(room);
  // Only while suspended does Add fill the waiting list, so only then does it get room.
  if (suspended_ > 0) waiting_.reserve(room);
}

void TQXRowModel::Settle() {
  if (waiting_.empty()) return;
  std::sort(waiting_.begin(), waiting_.end());
  const int old = static_cast<int>(rows_.size());
  const int added = static_cast<int>(waiting_.size());
  ++changing_;
  // First appended, then merged as a change of layout that moves the views' selection along.
  beginInsertRows(QModelIndex(), old, old + added - 1);
  rows_.insert(rows_.end(), std::make_move_iterator(waiting_.begin()),
               std::make_move_iterator(waiting_.end()));
  waiting_.clear();
  endInsertRows();

  emit layoutAboutToBeChanged();
  const auto middle = rows_.begin() + old;
  const QModelIndexList from = persistentIndexList();
  QModelIndexList to;
  for (const QModelIndex& index : from) {
    // An entry's new place: its place in its own half plus the entries of the other half
    // before it (old entries go before equal new ones, as the merge keeps them).
    const int row = index.row();
    const std::string& entry = rows_[static_cast<std::size_t>(row)];
    // Example: rows a, c with b, d waiting. c (row 1) has b before it in the new half, so it goes
    // to 2; b (row 2, own 0) has a before it, so it goes to 1.
    const int others =
        row < old
            ? static_cast<int>(std::lower_bound(middle, rows_.end(), entry) - middle)
            : static_cast<int>(std::upper_bound(rows_.begin(), middle, entry) - rows_.begin());
    const int own = row < old ? row : row - old;
    to.append(createIndex(own + others, index.column()));
  }
  // The new rows are worked out on the unmerged halves, so they must be taken before this merge.
  std::inplace_merge(rows_.begin(), middle, rows_.end());
  changePersistentIndexList(from, to);
  emit layoutChanged();
  --changing_;
}

void TQXRowModel::Assign(std::vector<std::string> sorted) {
  ++changing_;
  beginResetModel();
  rows_ = std::move(sorted);
  waiting_.clear();
  endResetModel();
  --changing_;
}

void TQXRowModel::Clear() {
  Assign({});
}

void TQXRowModel::Suspend() {
  ++suspended_;
}

void TQXRowModel::Resume() {
  // An unmatched Resume is ignored; with nested Suspend calls, only the last Resume settles.
  if (suspended_ == 0) return;
  if (--suspended_ == 0) Settle();
}

}  // namespace qx
