/*
 * Draws a panel's bevels over the frame's own painting and keeps its content margins equal to the
 * bevels' total width, so aligned children sit inside them. OnResize is called after the frame has
 * handled each resize.
 */
#include "ui/TQXPanel.h"

#include <QPainter>

#include "ui/TQXAlign.h"

namespace qx {
namespace {

// One bevel around `rect`: light top and left edges when raised, dark when lowered.
void DrawBevel(QPainter& painter, const QRect& rect, TQXBevel bevel, const QPalette& palette) {
  if (bevel == TQXBevel::None) return;
  const QColor topLeft =
      bevel == TQXBevel::Raised ? palette.light().color() : palette.dark().color();
  const QColor bottomRight =
      bevel == TQXBevel::Raised ? palette.dark().color() : palette.light().color();
  painter.setPen(topLeft);
  painter.drawLine(rect.topLeft(), rect.topRight());
  painter.drawLine(rect.topLeft(), rect.bottomLeft());
  painter.setPen(bottomRight);
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());
  painter.drawLine(rect.topRight(), rect.bottomRight());
}

}  // namespace

TQXPanel::TQXPanel(QWidget* parent, const QString& name) : QFrame(parent) {
  setObjectName(name);
  setFrameShape(QFrame::NoFrame);
}

void TQXPanel::SetBevels(TQXBevel inner, TQXBevel outer) {
  inner_ = inner;
  outer_ = outer;
  // One pixel per drawn bevel: both set give margins of 2, one gives 1, none gives 0.
  const int width = (inner != TQXBevel::None ? 1 : 0) + (outer != TQXBevel::None ? 1 : 0);
  setContentsMargins(width, width, width, width);
  TQXAlign::Realign(this);
  update();
}

void TQXPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  QRect edge = rect();
  DrawBevel(painter, edge, outer_, palette());
  // The inner bevel goes one pixel inside the outer one, or at the edge itself when there is no
  // outer bevel.
  if (outer_ != TQXBevel::None) edge.adjust(1, 1, -1, -1);
  DrawBevel(painter, edge, inner_, palette());
}

void TQXPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  if (OnResize) OnResize();
}

}  // namespace qx
