/*
 * Draws a horizontal header whose section count comes from an empty item model kept at the same
 * length as texts_ and clickable_. Painting draws only the style's plain section face and leaves
 * the content to OnDrawSection. Clicks reach OnSectionClick only for sections added as clickable.
 */
#include "ui/TQXHeader.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace qx {

TQXHeader::TQXHeader(QWidget* parent, const QString& name) : QHeaderView(Qt::Horizontal, parent) {
  setObjectName(name);
  // The view takes its section count from the model, so AddSection and ClearSections resize the
  // model's columns.
  setModel(&model_);
  setSectionsClickable(true);
  setSectionsMovable(false);
  setHighlightSections(false);
  setStretchLastSection(false);
  setSectionResizeMode(QHeaderView::Interactive);
  // Narrow drags reach the list, which keeps every section at least 4 pixels wide.
  setMinimumSectionSize(0);
  connect(this, &QHeaderView::sectionClicked, this, [this](int section) {
    if (section >= 0 && section < SectionCount() && clickable_[section] && OnSectionClick) {
      OnSectionClick(section);
    }
  });
}

void TQXHeader::AddSection(bool clickable) {
  texts_.emplace_back();
  clickable_.push_back(clickable);
  model_.setColumnCount(SectionCount());
}

void TQXHeader::ClearSections() {
  texts_.clear();
  clickable_.clear();
  model_.setColumnCount(0);
}

const std::string& TQXHeader::SectionText(int section) const {
  // An out-of-range section reads as a static empty string, so the returned reference stays valid.
  static const std::string kNone;
  return section >= 0 && section < SectionCount() ? texts_[section] : kNone;
}

void TQXHeader::SetSectionText(int section, std::string text) {
  if (section < 0 || section >= SectionCount()) return;
  texts_[section] = std::move(text);
  viewport()->update();
}

void TQXHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  if (!rect.isValid()) return;
  QStyleOptionHeader face;
  initStyleOptionForIndex(&face, logicalIndex);
  face.rect = rect;
  // Text and sort indicator are cleared so that the style paints the bare face and the handler
  // draws everything on it.
  face.text.clear();
  face.sortIndicator = QStyleOptionHeader::None;
  // save and restore keep pen, brush and clip changes from leaking between the face, the handler
  // and the next section.
  painter->save();
  style()->drawControl(QStyle::CE_HeaderSection, &face, painter, this);
  painter->restore();
  if (OnDrawSection) {
    painter->save();
    OnDrawSection(*painter, rect, logicalIndex);
    painter->restore();
  }
}

}  // namespace qx
