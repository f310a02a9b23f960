#pragma once
// Whether a shown window fits its texts, measured with Qt's font metrics in the fonts the window
// really has: no tool bar hides buttons behind its extension mark, and no visible button, label,
// group box title, combo box item or list line is wider (or, wrapped, taller) than its control.
// The column lists' captions and cells are left out: they shorten themselves with "...".
//
//   EXPECT_THAT(TextsThatDoNotFit(window), IsEmpty());

#include <QWidget>
#include <string>
#include <vector>

namespace qx {

// One line per control that does not fit: its object name (or class), what is cut and the
// widths needed and given.
std::vector<std::string> TextsThatDoNotFit(const QWidget* window);

}  // namespace qx
