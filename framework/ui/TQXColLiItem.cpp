#include "ui/TQXColLiItem.h"

namespace qx {

int NextSortState(int sortMode, int sortState) {
  switch (sortMode) {
    case 1:
      return 1;
    case -1:
      return -1;
    case 2:
      return sortState == 0 ? 1 : 0;
    case -2:
      return sortState == 0 ? -1 : 0;
    case 3:
      return sortState == 0 ? 1 : sortState == 1 ? -1 : 0;
    case 4:
      return sortState == 1 ? -1 : 1;
    default:
      return 0;
  }
}

}  // namespace qx
