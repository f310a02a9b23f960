// Placing children by align and anchors.
#include "ui/TQXAlign.h"

#include <gtest/gtest.h>

#include <memory>

#include "support_ui/WindowScript.h"
#include "ui/TQXPanel.h"

namespace qx {
namespace {

// One child to place: its align kind and the size it starts with.
struct Child {
  TQXAlignKind align;
  QSize size;  // the height of top and bottom children, the width of left and right ones count
};

// The parent owns the new widget; the size is set before the align, so the align keeps the
// dimension the edge uses.
QWidget* MakeChild(QWidget* parent, const Child& child) {
  auto* widget = new QWidget(parent);
  widget->resize(child.size);
  TQXAlign::SetAlign(widget, child.align);
  return widget;
}

// In the 200 x 100 case the two tops take y 0 to 15 and the two bottoms y 73 to 100, each kind
// stacking in creation order from its edge. Left and right then get the 58 rows between them, and
// the client gets x 30 to 160, whatever the order in which the kinds were created.
TEST(TQXAlign, AlignedChildrenShareTheParentInCreationOrder) {
  EnsureApplication();
  const std::vector<Child> children = {
      {TQXAlignKind::Client, {1, 1}}, {TQXAlignKind::Top, {1, 10}},
      {TQXAlignKind::Right, {40, 1}}, {TQXAlignKind::Bottom, {1, 20}},
      {TQXAlignKind::Left, {30, 1}},  {TQXAlignKind::Top, {1, 5}},
      {TQXAlignKind::Bottom, {1, 7}},
  };
  struct Case {
    QSize parent;
    std::vector<QRect> rects;
  };
  const Case cases[] = {
      {{200, 100},
       {{30, 15, 130, 58},
        {0, 0, 200, 10},
        {160, 15, 40, 58},
        {0, 80, 200, 20},
        {0, 15, 30, 58},
        {0, 10, 200, 5},
        {0, 73, 200, 7}}},
      {{300, 60},
       {{30, 15, 230, 18},
        {0, 0, 300, 10},
        {260, 15, 40, 18},
        {0, 40, 300, 20},
        {0, 15, 30, 18},
        {0, 10, 300, 5},
        {0, 33, 300, 7}}},
      // Too small: what is left for the later children shrinks to nothing.
      {{50, 30},
       {{30, 15, 0, 0},
        {0, 0, 50, 10},
        {10, 15, 40, 0},
        {0, 10, 50, 20},
        {0, 15, 30, 0},
        {0, 10, 50, 5},
        {0, 3, 50, 7}}},
  };
  QWidget parent;
  std::vector<QWidget*> widgets;
  for (const Child& child : children) widgets.push_back(MakeChild(&parent, child));
  // The children are shown first because a hidden child takes no space.
  for (QWidget* widget : widgets) widget->show();
  parent.show();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.parent.width()));
    // A shown parent is realigned during resize itself, so the geometries are checked without
    // running the event loop.
    parent.resize(c.parent);
    for (std::size_t i = 0; i < widgets.size(); ++i) {
      EXPECT_EQ(widgets[i]->geometry(), c.rects[i]) << "child " << i;
    }
  }
}

// Hiding, showing and resizing an aligned child each realign its siblings at once.
TEST(TQXAlign, HiddenChildTakesNoSpaceAndResizedChildIsRealigned) {
  EnsureApplication();
  QWidget parent;
  parent.resize(100, 100);
  QWidget* top = MakeChild(&parent, {TQXAlignKind::Top, {1, 10}});
  QWidget* client = MakeChild(&parent, {TQXAlignKind::Client, {1, 1}});
  parent.show();
  EXPECT_EQ(client->geometry(), QRect(0, 10, 100, 90));
  top->hide();
  EXPECT_EQ(client->geometry(), QRect(0, 0, 100, 100));
  top->show();
  EXPECT_EQ(client->geometry(), QRect(0, 10, 100, 90));
  top->resize(100, 30);
  EXPECT_EQ(client->geometry(), QRect(0, 30, 100, 70));
}

// A hidden window gets no resize events: SetAlign places the panel at once, and after a later
// resize Realign must be called by hand. The nested panel follows and insets its client by 2
// pixels, one for each bevel.
TEST(TQXAlign, HiddenParentPlacesItsChildrenAtOnceAndNestedPanelsFollow) {
  EnsureApplication();
  QWidget window;  // never shown: no resize events
  window.resize(200, 100);
  auto* panel = new TQXPanel(&window, "Panel");
  TQXAlign::SetAlign(panel, TQXAlignKind::Client);
  panel->SetBevels(TQXBevel::Lowered, TQXBevel::Raised);
  QWidget* inner = MakeChild(panel, {TQXAlignKind::Client, {1, 1}});
  EXPECT_EQ(panel->geometry(), QRect(0, 0, 200, 100));
  EXPECT_EQ(inner->geometry(), QRect(2, 2, 196, 96)) << "inside both bevels";
  window.resize(300, 50);
  TQXAlign::Realign(&window);
  EXPECT_EQ(inner->geometry(), QRect(2, 2, 296, 46));
}

// The none case keeps the centre's share of the parent: (80, 55) is 40 % by 55 % of 200 x 100, so
// it becomes (120, 110) in 300 x 200, and the 60 x 30 child starts at (90, 95).
TEST(TQXAlign, AnchoredChildKeepsItsDistancesToTheAnchoredEdges) {
  EnsureApplication();
  struct Case {
    const char* name;
    TQXAnchors anchors;
    QRect at300x200;  // placed at (50, 40, 60, 30) in a 200 x 100 parent
  };
  const Case cases[] = {
      {"left top", TQXAnchor::Left | TQXAnchor::Top, {50, 40, 60, 30}},
      {"left right", TQXAnchor::Left | TQXAnchor::Right | TQXAnchor::Top, {50, 40, 160, 30}},
      {"right bottom", TQXAnchor::Right | TQXAnchor::Bottom, {150, 140, 60, 30}},
      {"all",
       TQXAnchor::Left | TQXAnchor::Right | TQXAnchor::Top | TQXAnchor::Bottom,
       {50, 40, 160, 130}},
      {"none", {}, {90, 95, 60, 30}},  // the centre keeps its share: (80, 55) -> (120, 110)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget parent;
    parent.resize(200, 100);
    auto* child = new QWidget(&parent);
    child->setGeometry(50, 40, 60, 30);
    TQXAlign::SetAnchors(child, c.anchors);
    parent.show();
    parent.resize(300, 200);
    EXPECT_EQ(child->geometry(), c.at300x200);
    // Squeezed to nothing and back: no drift.
    parent.resize(20, 20);
    parent.resize(200, 100);
    EXPECT_EQ(child->geometry(), QRect(50, 40, 60, 30));
  }
}

// At 250 wide the move to (60, 10, 120, 20) leaves 70 to the right edge; at 300 the width becomes
// 300 - 70 - 60 = 170.
TEST(TQXAlign, ChildMovedByCodeIsAnchoredFromItsNewPlace) {
  EnsureApplication();
  QWidget parent;
  parent.resize(200, 100);
  auto* child = new QWidget(&parent);
  child->setGeometry(10, 10, 100, 20);
  TQXAlign::SetAnchors(child, TQXAnchor::Left | TQXAnchor::Top | TQXAnchor::Right);
  parent.show();
  parent.resize(250, 100);
  EXPECT_EQ(child->geometry(), QRect(10, 10, 150, 20));
  child->setGeometry(60, 10, 120, 20);  // 70 from the right edge now
  parent.resize(300, 100);
  EXPECT_EQ(child->geometry(), QRect(60, 10, 170, 20));
}

// OnResize must see inner already laid out at the new width of 150.
TEST(TQXPanel, ResizeHandlerRunsAfterTheChildrenArePlaced) {
  EnsureApplication();
  QWidget window;
  window.resize(100, 100);
  auto* panel = new TQXPanel(&window, "Panel");
  TQXAlign::SetAlign(panel, TQXAlignKind::Client);
  QWidget* inner = MakeChild(panel, {TQXAlignKind::Client, {1, 1}});
  std::vector<int> seen;
  panel->OnResize = [&] { seen.push_back(inner->width()); };
  window.show();
  window.resize(150, 100);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 150);
  // The name given to the TQXPanel constructor becomes its objectName.
  EXPECT_EQ(panel->objectName(), "Panel");
}

}  // namespace
}  // namespace qx
