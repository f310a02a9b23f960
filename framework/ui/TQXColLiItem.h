#pragma once
// One column of a column list (TQXColLi): its width rule, sorting, caption, footer total, cell
// values and images. Descriptors form a chain behind the list's empty head descriptor, in
// display order. Built with designated initialisers and TQXColLi::AddColumn, for example
//   list.Columns->Next = TQXColLi::AddColumn(
//       0, {.WidthValue = 16, .ValueMode = TQXValueMode::Computed, .CellImage = 2},
//       std::move(rest));

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/TQXColLiModes.h"
#include "ui/TQXKeyList.h"

namespace qx {

struct TQXColLiItem {
  int Index = -1;  // column number, 0 for the first; -1 in the head
  TQXWidthKind WidthKind = TQXWidthKind::Pixels;
  int WidthValue = 0;  // by WidthKind: pixels, a weight (0 counts as 1) or characters
  char WidthChar = '0';
  std::string WidthText{};  // kept for the kinds Text and WeightAtLeastText only
  int MinWidth = 0;         // computed minimum of a WeightAtLeastText column, 0 = none
  TQXSortMode SortMode = TQXSortMode::None;  // what a caption click does to SortState
  int KeyType = 0;                           // see TQXKeyList
  int AscImage = 0;
  int DescImage = 1;
  TQXImagePos SortImagePos = TQXImagePos::LeftEdge;
  int SortState = 0;                 // -1 descending, 0 not sorted, 1 ascending
  std::optional<TQXKeyList> Keys{};  // present when the column is sortable
  int CaptionMode = 0;               // 1: the caption goes through TranslateCaption
  std::string Caption{};
  TQXCellAlign CaptionAlign = TQXCellAlign::Left;
  int CaptionImage = -1;
  TQXImagePos CaptionImagePos = TQXImagePos::LeftEdge;
  TQXFooterMode FooterMode = TQXFooterMode::None;
  TQXCellAlign FooterAlign = TQXCellAlign::Left;
  int FooterImage = -1;
  TQXImagePos FooterImagePos = TQXImagePos::LeftEdge;
  std::optional<std::vector<std::string>> Values{};  // row n at position n; unless ValueMode None
  TQXValueMode ValueMode = TQXValueMode::None;
  TQXCellAlign CellAlign = TQXCellAlign::Left;
  int CellImage = -1;  // GetCellImage may change it per row
  TQXImagePos CellImagePos = TQXImagePos::LeftEdge;
  int TopSection = -1;  // the column's section in the top and bottom header rows
  int BottomSection = -1;
  std::unique_ptr<TQXColLiItem> Next{};
};

// The SortState a caption click gives, by SortMode.
int NextSortState(TQXSortMode sortMode, int sortState);

}  // namespace qx
