#pragma once
// Placing the controls of the rabbit card window and its row dialogs: the sizes written for
// them are minimums, and a control whose text needs more room (in the font the window is shown
// with) grows, pushing the controls after it on its line to the right.

#include <QWidget>
#include <initializer_list>

namespace herdary {

// The width a control needs to show its whole text; 0 for a control without a text of its own.
int TextWidthOf(QWidget* control);

// A control on a line: its written left edge, width and height (0: the line's height).
struct TSlot {
  QWidget* control;
  int left;
  int width;
  int height = 0;
};

// Places the controls left to right on a line at `top`, `height` high, each centred in it: at
// its written left, or `gap` after the previous one when that is further right, as wide as
// written or as its text needs. Answers the right edge of the last one.
int PlaceRow(int top, int height, std::initializer_list<TSlot> line, int gap = 4);

}  // namespace herdary
