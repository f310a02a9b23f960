#pragma once
// One column of a column list (TQXColLi): its width rule, sorting, caption, footer total, cell
// values and images. Descriptors form a chain behind the list's empty head descriptor, in
// display order. Built with designated initialisers and TQXColLi::AddColumn, for example
//   list.Columns->Next = TQXColLi::AddColumn(0, {.WidthValue = 16, .ValueMode = 2,
//                                                .CellImage = 2}, std::move(rest));

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/TQXKeyList.h"

namespace qx {

struct TQXColLiItem {
  int Index = -1;  // column number, 0 for the first; -1 in the head
  // 0 fixed pixels; 1 share of the free width by weight; 2 WidthValue copies of WidthChar;
  // 3 the width of WidthText; 4 share by weight, never narrower than WidthText.
  int WidthKind = 0;
  int WidthValue = 0;  // pixels (0), weight (1, 4; 0 counts as 1) or characters (2)
  char WidthChar = '0';
  std::string WidthText{};  // kept for width kinds 3 and 4 only
  int MinWidth = 0;         // computed minimum of a kind-4 column, 0 = none
  // What a caption click does to SortState: 1 sets 1, -1 sets -1, 2 toggles 0/1, -2 toggles
  // 0/-1, 3 cycles 0, 1, -1, 4 sets -1 after 1 and 1 after anything else; 0 not sortable.
  int SortMode = 0;
  int KeyType = 0;  // see TQXKeyList
  int AscImage = 0;
  int DescImage = 1;
  int SortImagePos = 0;  // image positions: 0 left edge, 1 right edge, 2 before, 3 after the text
  int SortState = 0;     // -1 descending, 0 not sorted, 1 ascending
  std::optional<TQXKeyList> Keys{};  // present when SortMode != 0
  int CaptionMode = 0;               // 1: the caption goes through TranslateCaption
  std::string Caption{};
  int CaptionAlign = 0;  // aligns: 0 left, 1 right, 2 centre
  int CaptionImage = -1;
  int CaptionImagePos = 0;
  int FooterMode = 0;  // 0 none, 1 row count, 2 integer sum, 3 decimal sum, 4 money sum
  int FooterAlign = 0;
  int FooterImage = -1;
  int FooterImagePos = 0;
  std::optional<std::vector<std::string>> Values{};  // row n at position n; when ValueMode != 0
  // 0 no values (spacer or image column); 1 the cell shows the stored value; 2 values are
  // stored, the cell shows GetCellText.
  int ValueMode = 0;
  int CellAlign = 0;
  int CellImage = -1;  // GetCellImage may change it per row
  int CellImagePos = 0;
  int TopSection = -1;  // the column's section in the top and bottom header rows
  int BottomSection = -1;
  std::unique_ptr<TQXColLiItem> Next{};
};

// The SortState a caption click gives, by SortMode.
int NextSortState(int sortMode, int sortState);

}  // namespace qx
