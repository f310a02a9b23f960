/*
 * Keeps one TQXAlign object as a direct QObject child of each managed parent, holding an Item per
 * child that was given an align or anchors. Apply first erases destroyed children. It then places
 * aligned children by kind (Top, Bottom, Left, Right, Client), each taking its strip from the
 * shrinking free rectangle. After that it places the anchored ones against the new contents size.
 * Event filters on the parent and on the children call Apply, and placing_ stops the resizes that
 * Apply itself causes from starting it again.
 */
#include "ui/TQXAlign.h"

#include <QEvent>
#include <algorithm>
#include <cmath>

namespace qx {
namespace {

// One axis of an anchored child: its start and length for the parent's new length.
void AnchorAxis(bool nearEdge, bool farEdge, int baseStart, int baseLength, int parentBase,
                int parentNow, int& start, int& length) {
  // A negative growth, when the parent shrinks, moves or shrinks the child the same way.
  const int grown = parentNow - parentBase;
  start = baseStart;
  length = baseLength;
  if (nearEdge && farEdge) {
    // Both edges anchored means the child stretches by the growth. Clamping at 0 keeps a strongly
    // shrunk parent from giving a negative length.
    length = std::max(0, baseLength + grown);
  } else if (farEdge) {
    // Far edge only: the child slides. If the parent grows by 100, the child's start grows by 100.
    start = baseStart + grown;
  } else if (!nearEdge && parentBase > 0) {
    // Neither edge anchored: the centre keeps its share of the parent. With start 100, length 50
    // and a parent going from 400 to 800, the centre is 125 * 2 = 250, so the start is 225.
    // Near-only anchoring falls through and keeps the base.
    const double centre = (baseStart + baseLength / 2.0) * parentNow / parentBase;
    start = static_cast<int>(std::lround(centre - baseLength / 2.0));
  }
}

}  // namespace

// Parenting to the widget makes Of find this object as a direct child and lets the widget own it.
// lastSize_ starts at the current contents size so the first rebase has a reference size.
TQXAlign::TQXAlign(QWidget* parent) : QObject(parent), lastSize_(parent->contentsRect().size()) {
  parent->installEventFilter(this);
}

QWidget* TQXAlign::Parent() const {
  return static_cast<QWidget*>(parent());
}

TQXAlign* TQXAlign::Of(QWidget* parent) {
  // At most one layer per parent: a later call reuses the existing object.
  if (auto* layer = parent->findChild<TQXAlign*>(QString(), Qt::FindDirectChildrenOnly)) {
    return layer;
  }
  return new TQXAlign(parent);
}

TQXAlign::Item& TQXAlign::ItemOf(QWidget* child) {
  for (Item& item : items_) {
    if (item.widget == child) return item;
  }
  Item& item = items_.emplace_back();
  item.widget = child;
  // A new item takes its current geometry as its base. Marking that same rect as last placed means
  // it is not treated as moved by code.
  item.base = item.lastPlaced = child->geometry();
  // The base is measured against the parent's contents as they are now.
  item.parentBase = Parent()->contentsRect().size();
  child->installEventFilter(this);
  return item;
}

void TQXAlign::SetAlign(QWidget* child, TQXAlignKind align) {
  TQXAlign* layer = Of(child->parentWidget());
  layer->ItemOf(child).align = align;
  layer->Apply();
}

void TQXAlign::SetAnchors(QWidget* child, TQXAnchors anchors) {
  TQXAlign* layer = Of(child->parentWidget());
  layer->ItemOf(child).anchors = anchors;
  layer->Apply();
}

void TQXAlign::Realign(QWidget* parent) {
  if (auto* layer = parent->findChild<TQXAlign*>(QString(), Qt::FindDirectChildrenOnly)) {
    layer->Apply();
  }
}

void TQXAlign::Apply() {
  // Re-entry happens when placing a child resizes it, or resizes its parent, while Apply is still
  // running.
  if (placing_) return;
  placing_ = true;
  // QPointer goes null when its child is destroyed, so dead children leave the list here.
  std::erase_if(items_, [](const Item& item) { return item.widget.isNull(); });
  // The edges of what is left; they may cross when the parent is too small.
  const QRect contents = Parent()->contentsRect();
  // Right and bottom are one past the area, so right minus left is the width.
  Edges free{contents.left(), contents.top(), contents.left() + contents.width(),
             contents.top() + contents.height()};
  // The kind order is fixed, so every Top strip is taken before any Bottom, Left, Right or Client
  // one, whatever order the items were given in.
  for (const TQXAlignKind kind : {TQXAlignKind::Top, TQXAlignKind::Bottom, TQXAlignKind::Left,
                                  TQXAlignKind::Right, TQXAlignKind::Client}) {
    PlaceAligned(free, kind);
  }
  for (Item& item : items_) {
    // Anchored children use the full contents size, not what the aligned children left free.
    if (item.align == TQXAlignKind::None) PlaceAnchored(item, contents.size());
  }
  // Updated only after the anchored pass, so PlaceAnchored's rebase uses the size from before this
  // resize.
  lastSize_ = contents.size();
  placing_ = false;
}

void TQXAlign::PlaceAligned(Edges& free, TQXAlignKind kind) {
  for (Item& item : items_) {
    // A hidden aligned child takes no space from the free area.
    if (item.align != kind || item.widget->isHidden()) continue;
    // Edges can cross in a small parent, and clamping turns that into empty rects instead of
    // negative sizes.
    const int width = std::max(0, free.right - free.left);
    const int height = std::max(0, free.bottom - free.top);
    switch (kind) {
      case TQXAlignKind::Top: {
        const int own = item.widget->height();
        Place(item, QRect(free.left, free.top, width, own));
        free.top += own;
        break;
      }
      case TQXAlignKind::Bottom: {
        const int own = item.widget->height();
        free.bottom -= own;
        Place(item, QRect(free.left, free.bottom, width, own));
        break;
      }
      case TQXAlignKind::Left: {
        const int own = item.widget->width();
        Place(item, QRect(free.left, free.top, own, height));
        free.left += own;
        break;
      }
      case TQXAlignKind::Right: {
        const int own = item.widget->width();
        free.right -= own;
        Place(item, QRect(free.right, free.top, own, height));
        break;
      }
      case TQXAlignKind::Client:
        Place(item, QRect(free.left, free.top, width, height));
        break;
      case TQXAlignKind::None:
        break;
    }
  }
}

void TQXAlign::PlaceAnchored(Item& item, const QSize& size) {
  // A geometry that differs from the last placement was set by code. It becomes the new base,
  // measured against the parent size from the previous realign.
  if (item.widget->geometry() != item.lastPlaced) {
    item.base = item.widget->geometry();
    item.parentBase = lastSize_;
  }
  int x, width, y, height;
  AnchorAxis(item.anchors.testFlag(TQXAnchor::Left), item.anchors.testFlag(TQXAnchor::Right),
             item.base.x(), item.base.width(), item.parentBase.width(), size.width(), x, width);
  AnchorAxis(item.anchors.testFlag(TQXAnchor::Top), item.anchors.testFlag(TQXAnchor::Bottom),
             item.base.y(), item.base.height(), item.parentBase.height(), size.height(), y, height);
  Place(item, QRect(x, y, width, height));
}

void TQXAlign::Place(Item& item, const QRect& rect) {
  QWidget* widget = item.widget;
  const QSize before = widget->size();
  widget->setGeometry(rect);
  // The rect read back after setGeometry is stored, since the widget may adjust the rect asked
  // for, such as to its minimum size.
  item.lastPlaced = widget->geometry();
  // A hidden child gets no resize event now, so its own children are placed here.
  if (widget->size() != before) Realign(widget);
}

bool TQXAlign::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The parent's resizes always realign. The filter returns false, so events go on to their
  // target.
  if (watched == parent()) {
    if (type == QEvent::Resize) Apply();
    return false;
  }
  // Only aligned children trigger this. Anchored children moved by code are noticed at the next
  // Apply through lastPlaced, and resizes made during placing are ignored.
  if (type == QEvent::ShowToParent || type == QEvent::HideToParent ||
      (type == QEvent::Resize && !placing_)) {
    const bool aligned = std::any_of(items_.begin(), items_.end(), [watched](const Item& item) {
      return item.widget == watched && item.align != TQXAlignKind::None;
    });
    if (aligned) Apply();
  }
  return false;
}

}  // namespace qx
