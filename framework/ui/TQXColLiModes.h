#pragma once
// The modes that describe a column of the column list (TQXColLiItem). Every enumerator carries a
// fixed number, so a mode converts to and from its number unchanged.

namespace qx {

// How a column's width is found.
enum class TQXWidthKind : int {
  Pixels = 0,             // WidthValue pixels
  Weight = 1,             // a share of the free width by the weight WidthValue
  Chars = 2,              // WidthValue copies of WidthChar
  Text = 3,               // the width of WidthText
  WeightAtLeastText = 4,  // a share by weight, never narrower than WidthText
};

// What a caption click does to the column's SortState (-1 descending, 0 not sorted, 1 ascending).
enum class TQXSortMode : int {
  None = 0,               // not sortable
  Ascending = 1,          // sets 1
  Descending = -1,        // sets -1
  ToggleAscending = 2,    // toggles 0 and 1
  ToggleDescending = -2,  // toggles 0 and -1
  Cycle = 3,              // 0, 1, -1 in turn
  Alternate = 4,          // -1 after 1, 1 after anything else
};

// The total a column shows in the footer row.
enum class TQXFooterMode : int {
  None = 0,
  Count = 1,       // the number of rows
  IntegerSum = 2,  // the sum of the values as integers
  DecimalSum = 3,  // the sum of the values as decimals
  MoneySum = 4,    // the sum of the values as money
};

// Whether a column keeps values and where its cell text comes from.
enum class TQXValueMode : int {
  None = 0,      // no values: a spacer or an image column
  Stored = 1,    // the cell shows the stored value
  Computed = 2,  // values are stored, the cell shows what GetCellText gives
};

// Where a caption, footer or cell text stands in its room.
enum class TQXCellAlign : int { Left = 0, Right = 1, Centre = 2 };

// Where an image of a caption, footer or cell stands.
enum class TQXImagePos : int {
  LeftEdge = 0,    // at the left edge of the box
  RightEdge = 1,   // at the right edge of the box
  BeforeText = 2,  // just before the text
  AfterText = 3,   // just after the text
};

}  // namespace qx
