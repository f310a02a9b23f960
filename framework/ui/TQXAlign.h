#pragma once
// Places a widget's children as the forms are drawn: by align and by anchors, so that every
// pixel position and size of a form can be written as it is and the window still resizes.
//
// Align (in the order the children were given it): every Top child takes the full width at
// the top of what is left of the parent's contents, then every Bottom child at the bottom, then
// Left and Right children take the remaining height at the sides, and a Client child fills the
// rest. A hidden child takes no space. The child keeps its own height (top, bottom) or width
// (left, right).
//
// Anchors (for children without align): the child keeps its distance to each anchored edge of
// the parent; anchored on both sides of an axis it stretches, on neither it keeps its centre's
// share of the parent. Left and top are the anchors every child has without being given any.
// A child's geometry changed by code counts as its new placement against the parent's size at
// the last realign.
//
// The parent is realigned when a child is given an align or anchors, on every resize of the
// parent, and when an aligned child is shown, hidden or resized. A hidden parent is resized
// without events, so it is realigned when it is shown, or at once by Realign.

#include <QFlags>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

namespace qx {

enum class TQXAlignKind { None, Top, Bottom, Left, Right, Client };

enum class TQXAnchor { Left = 1, Top = 2, Right = 4, Bottom = 8 };
Q_DECLARE_FLAGS(TQXAnchors, TQXAnchor)
Q_DECLARE_OPERATORS_FOR_FLAGS(TQXAnchors)

class TQXAlign : public QObject {
  Q_OBJECT

 public:
  static void SetAlign(QWidget* child, TQXAlignKind align);
  static void SetAnchors(QWidget* child, TQXAnchors anchors);
  // Places the children of `parent` now (nothing when none has an align or anchors).
  static void Realign(QWidget* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Item {
    QPointer<QWidget> widget;
    TQXAlignKind align = TQXAlignKind::None;
    TQXAnchors anchors = {TQXAnchor::Left, TQXAnchor::Top};
    QRect base;        // the anchored child's placement ...
    QSize parentBase;  // ... made against this size of the parent's contents
    QRect lastPlaced;  // where the last realign put it, to notice moves made by code
  };

  struct Edges {
    int left, top, right, bottom;  // right and bottom just past the free area
  };

  explicit TQXAlign(QWidget* parent);
  static TQXAlign* Of(QWidget* parent);
  Item& ItemOf(QWidget* child);
  QWidget* Parent() const;
  void Apply();
  void PlaceAligned(Edges& free, TQXAlignKind kind);
  void PlaceAnchored(Item& item, const QSize& size);
  void Place(Item& item, const QRect& rect);

  std::vector<Item> items_;
  QSize lastSize_;  // the parent's contents size at the last realign
  bool placing_ = false;
};

}  // namespace qx
