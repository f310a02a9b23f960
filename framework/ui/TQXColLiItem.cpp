/*
 * Maps a column's sort mode and current sort state to the state one caption click gives.
 */
#include "ui/TQXColLiItem.h"

namespace qx {

int NextSortState(TQXSortMode sortMode, int sortState) {
  switch (sortMode) {
    case TQXSortMode::Ascending:
      return 1;
    case TQXSortMode::Descending:
      return -1;
    case TQXSortMode::ToggleAscending:
      return sortState == 0 ? 1 : 0;
    case TQXSortMode::ToggleDescending:
      return sortState == 0 ? -1 : 0;
    case TQXSortMode::Cycle:
      // 0 goes to 1, 1 goes to -1, and -1 back to 0.
      return sortState == 0 ? 1 : sortState == 1 ? -1 : 0;
    case TQXSortMode::Alternate:
      return sortState == 1 ? -1 : 1;
    case TQXSortMode::None:
      break;
  }
  return 0;  // not sortable, or a number no mode has
}

}  // namespace qx
