#pragma once
// A header row of a column list: resizable sections that the list draws itself, each with a
// text of its own (the footer row keeps its totals there) and clickable or not.

#include <QHeaderView>
#include <QStandardItemModel>
#include <functional>
#include <string>
#include <vector>

namespace qx {

class TQXHeader : public QHeaderView {
  Q_OBJECT

 public:
  TQXHeader(QWidget* parent, const QString& name);

  // A section with empty text at the end; its width is set by the list.
  void AddSection(bool clickable);
  void ClearSections();
  int SectionCount() const { return static_cast<int>(texts_.size()); }
  const std::string& SectionText(int section) const;
  void SetSectionText(int section, std::string text);

  // Draws a section's content over the section's button face (the area is already cleared).
  std::function<void(QPainter& painter, const QRect& rect, int section)> OnDrawSection;
  // A click on a clickable section.
  std::function<void(int section)> OnSectionClick;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

 private:
  QStandardItemModel model_;
  std::vector<std::string> texts_;
  std::vector<bool> clickable_;
};

}  // namespace qx
