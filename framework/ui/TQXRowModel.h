#pragma once
// The row strings of a column list, kept sorted by plain byte order, as the model of its list
// view (one string per entry, no widget item per row). Views see only settled entries: rows
// added while the model is suspended wait in a side list and join in one merge at the next
// read or when the suspension ends, so filling a list costs one sort, not one insertion each.
// The selection of the view follows its entries through every change.

#include <QAbstractListModel>
#include <functional>
#include <string>
#include <vector>

namespace qx {

class TQXRowModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit TQXRowModel(QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // The display role gives DisplayText of the entry (what test scripts read).
  QVariant data(const QModelIndex& index, int role) const override;
  std::function<QString(const std::string& entry)> DisplayText;

  // Entries including those still waiting, without settling them.
  int Total() const { return static_cast<int>(rows_.size() + waiting_.size()); }
  // Settled entries (after settling what waits).
  int Count();
  const std::string& At(int index);
  // Calls `visit` with every entry, those still waiting too, in no particular order.
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (const std::string& entry : rows_) visit(entry);
    for (const std::string& entry : waiting_) visit(entry);
  }
  // An entry as views see it now, for drawing; never settles.
  const std::string& Shown(int index) const { return rows_[static_cast<std::size_t>(index)]; }

  // The index of `entry` (after settling), or -1.
  int Find(const std::string& entry);

  void Add(std::string entry);
  // Room for `entries` entries in all, made before a long series of Add.
  void Reserve(int entries);
  // Replaces every entry by `sorted` (already in order).
  void Assign(std::vector<std::string> sorted);
  void Clear();

  void Suspend();
  void Resume();
  // True while the entries change (the view's selection follows them, nobody chose anything).
  bool Changing() const { return changing_ > 0; }

 private:
  void Settle();

  std::vector<std::string> rows_;
  std::vector<std::string> waiting_;
  int suspended_ = 0;
  int changing_ = 0;
};

}  // namespace qx
