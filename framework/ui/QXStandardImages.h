#pragma once
// The pictures of the list windows, drawn by the program itself on the transparent colour
// olive: 0 ascending arrow, 1 descending arrow, 2 normal card, 3 card being edited, 4 card busy,
// 5 deleted card. Needs the application object (pictures are made through the platform).

#include <QIcon>
#include <memory>

#include "ui/TQXImageList.h"

namespace qx {

inline const QColor kTransparentOlive(0x80, 0x80, 0x00);

// The six pictures as a chain numbered 0 to 5, to hang behind an image list's head.
std::unique_ptr<TQXImageItem> StandardImages();
// One of those six pictures, 16 x 16.
QPixmap StandardPicture(int index);
// The 9 x 15 sort arrows a list window keeps under its list.
QPixmap SortArrowPicture(bool ascending);

// The pictures of tool buttons, menu items and buttons.
enum class TQXToolImage { Close, Choose, Add, Edit, Delete, Unlock, Parameters, Copy, Print };
// The picture with olive masked out, and a greyed copy of it for the disabled state.
QIcon ToolIcon(TQXToolImage image);

}  // namespace qx
