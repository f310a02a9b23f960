// The column list's columns: the descriptor chain, the header sections, the widths and the
// caption clicks.
#include <QFontMetrics>
#include <algorithm>

#include "services/Strings.h"
#include "ui/QtText.h"
#include "ui/TQXColLi.h"

namespace qx {
namespace {

// The narrowest width a header section can be dragged to; SectionResized raises anything smaller
// to this.
constexpr int kMinSectionWidth = 4;

// A weight of 0 counts as 1, so a shared column left at WidthValue 0 still gets a share: weights 0
// and 2 take one third and two thirds of the free width.
int Weight(const TQXColLiItem& column) {
  return column.WidthValue == 0 ? 1 : column.WidthValue;
}

// The kinds sized from the free width by weight; every other kind gets its width from FixedWidth.
bool IsShared(const TQXColLiItem& column) {
  return column.WidthKind == TQXWidthKind::Weight ||
         column.WidthKind == TQXWidthKind::WeightAtLeastText;
}

}  // namespace

// Builds a descriptor from fields and resets the computed members whatever fields held: MinWidth,
// the section numbers, Keys (created only for a sortable column) and Values (created only when
// ValueMode is not None). The chain in next is renumbered to follow index, so with index 2 and
// three descriptors behind it they become 3, 4 and 5. The new descriptor owns that chain and is
// returned for the caller to link in.
std::unique_ptr<TQXColLiItem> TQXColLi::AddColumn(int index, TQXColLiItem fields,
                                                  std::unique_ptr<TQXColLiItem> next) {
  auto column = std::make_unique<TQXColLiItem>(std::move(fields));
  column->Index = index;
  // Only these two kinds ever measure WidthText.
  if (column->WidthKind != TQXWidthKind::Text &&
      column->WidthKind != TQXWidthKind::WeightAtLeastText) {
    column->WidthText.clear();
  }
  column->MinWidth = 0;
  column->Keys.reset();
  if (column->SortMode != TQXSortMode::None) column->Keys.emplace();
  column->Values.reset();
  if (column->ValueMode != TQXValueMode::None) column->Values.emplace();
  column->TopSection = column->BottomSection = -1;
  int following = index;
  for (TQXColLiItem* item = next.get(); item != nullptr; item = item->Next.get()) {
    item->Index = ++following;
  }
  column->Next = std::move(next);
  return column;
}

// Linear search from the first descriptor after the head, so the head itself is never returned.
// ClickCaption and DrawHeaderCell pass a section number here, so they rely on column numbers
// matching the sections BuildSections hands out.
TQXColLiItem* TQXColLi::Column(int index) const {
  for (TQXColLiItem* column = Columns->Next.get(); column != nullptr; column = column->Next.get()) {
    if (column->Index == index) return column;
  }
  return nullptr;
}

// Each descriptor owns its Next, so resetting the head's link frees the whole chain while the head
// stays; the header sections and row entries go with it.
void TQXColLi::RemoveColumns() {
  Columns->Next.reset();
  HeaderTop->ClearSections();
  HeaderDown->ClearSections();
  rows_->Clear();
}

// Appends one section per column to each header row, in chain order, and records its number;
// sections of sortable columns are clickable. Numbers start at the row's current section count, so
// both rows must start empty for a column's top and bottom sections to share a number.
void TQXColLi::BuildSections() {
  for (TQXColLiItem* column = Columns->Next.get(); column != nullptr; column = column->Next.get()) {
    const bool clickable = column->SortMode != TQXSortMode::None;
    column->TopSection = HeaderTop->SectionCount();
    HeaderTop->AddSection(clickable);
    column->BottomSection = HeaderDown->SectionCount();
    HeaderDown->AddSection(clickable);
  }
}

// Measured in the list box's font, the font the cells are drawn in.
int TQXColLi::TextWidth(const std::string& text) const {
  return QFontMetrics(ListBox->font()).horizontalAdvance(ToQString(text));
}

// An unknown image number, such as -1 for none, adds no width.
int TQXColLi::ImageWidth(int image) const {
  const TQXImageItem* item = Images.Find(image);
  return item == nullptr ? 0 : item->Bitmap.width();
}

// An empty caption gives 0 even when the column has images. Example: caption 40 pixels, ascending
// image 8, descending image 10, caption image 12 gives 6 + 40 + 10 + 12 = 68.
int TQXColLi::CaptionWidth(const TQXColLiItem& column) const {
  if (column.Caption.empty()) return 0;
  // The header cell's margins (3 on either side), the caption and the images beside it.
  const int sortMark = column.SortMode != TQXSortMode::None
                           ? std::max(ImageWidth(column.AscImage), ImageWidth(column.DescImage))
                           : 0;
  return 6 + QFontMetrics(HeaderTop->font()).horizontalAdvance(ToQString(column.Caption)) +
         sortMark + ImageWidth(column.CaptionImage);
}

// The 4 added to each kind is the cell's inset, 2 on each side in DrawRow. Example for Chars:
// WidthValue 3 and WidthChar '0' give the width of "000" plus 4, widened to the caption width if
// that is more. Pixels and any unlisted kind use WidthValue plus 4.
int TQXColLi::FixedWidth(const TQXColLiItem& column) const {
  switch (column.WidthKind) {
    case TQXWidthKind::Chars:
      // A column of a few digits still shows its whole caption.
      return std::max(TextWidth(RepeatChar(column.WidthChar, column.WidthValue)) + 4,
                      CaptionWidth(column));
    case TQXWidthKind::Text:
      return TextWidth(column.WidthText) + 4;
    default:
      return column.WidthValue + 4;
  }
}

// Sums the fixed widths, plus 4 of inset per shared column, and the total weight. It then turns
// WeightAtLeastText columns too narrow for their text into fixed ones and sizes both header rows.
// sizingSections_ is set meanwhile so SectionResized ignores these resizes, and the main panel is
// fitted last.
void TQXColLi::LayoutColumns() {
  const int client = ScrollBox->contentsRect().width();
  // The fixed part and the total weight of the shared columns.
  int fixed = 0;
  int weights = 0;
  for (TQXColLiItem* column = Columns->Next.get(); column != nullptr; column = column->Next.get()) {
    if (IsShared(*column)) {
      weights += Weight(*column);
      fixed += 4;
      // Cleared so a column made fixed by an earlier layout is judged again against the current
      // width.
      column->MinWidth = 0;
    } else {
      fixed += FixedWidth(*column);
    }
  }
  // WeightAtLeastText columns whose share is below their text get their text's width, one at a
  // time, each time with the shares of the others recomputed.
  for (bool found = true; found;) {
    found = false;
    // 4 more pixels are kept out of the free width, the same 4 FitMainPanel adds to the panel; a
    // client narrower than the fixed part leaves 0.
    const int free = std::max(0, client - fixed - 4);
    for (TQXColLiItem* column = Columns->Next.get(); column != nullptr && weights > 0;
         column = column->Next.get()) {
      if (column->WidthKind != TQXWidthKind::WeightAtLeastText || column->MinWidth != 0) continue;
      const int text = TextWidth(column->WidthText);
      // Example: free 300 and weights 3 give a weight-1 column a share of 100; text 120 is wider,
      // so fixed grows by 120, MinWidth becomes 124 and weights drops to 2, and the search
      // restarts with the smaller free width. Each column is promoted at most once because
      // MinWidth becomes nonzero, so the loop ends.
      if (Weight(*column) * free / weights < text) {
        // Only the text width is added: the column's 4 of inset was counted in the first pass.
        fixed += text;
        column->MinWidth = text + 4;
        weights -= Weight(*column);
        found = true;
        break;
      }
    }
  }
  const int free = std::max(0, client - fixed - 4);
  sizingSections_ = true;
  for (TQXColLiItem* column = Columns->Next.get(); column != nullptr; column = column->Next.get()) {
    // Integer division rounds each share down, so the shared columns may fall a few pixels short
    // of filling the free width; the added 4 is the inset already counted in fixed.
    const int share = weights > 0 ? Weight(*column) * free / weights + 4 : 4;
    int width = 0;
    if (!IsShared(*column)) {
      width = FixedWidth(*column);
    } else if (column->WidthKind == TQXWidthKind::Weight) {
      width = share;
    } else {
      // A promoted column keeps its computed width; the others take their share, or text plus
      // inset when that is wider.
      width = column->MinWidth != 0 ? column->MinWidth
                                    : std::max(share, TextWidth(column->WidthText) + 4);
    }
    HeaderTop->resizeSection(column->TopSection, width);
    HeaderDown->resizeSection(column->BottomSection, width);
  }
  sizingSections_ = false;
  FitMainPanel();
}

// Sums the widths of the top row's sections and adds the same 4-pixel margin LayoutColumns keeps
// out of the free width.
void TQXColLi::FitMainPanel() {
  int width = 0;
  for (int section = 0; section < HeaderTop->SectionCount(); ++section) {
    width += HeaderTop->sectionSize(section);
  }
  PanelMain->setFixedWidth(width + 4);
}

void TQXColLi::HostResized() {
  LayoutColumns();
}

void TQXColLi::ScrollBoxResized() {
  ++PaintLock;
  UnlockPaint();
}

// The guard stops this method's own resizes, and those of LayoutColumns, from coming back in here.
// The same section number is resized in the other row, so both rows must number their sections
// alike, which BuildSections does when both start empty.
void TQXColLi::SectionResized(TQXHeader* header, int section) {
  if (sizingSections_) return;
  sizingSections_ = true;
  const int width = std::max(kMinSectionWidth, header->sectionSize(section));
  header->resizeSection(section, width);
  TQXHeader* other = header == HeaderTop ? HeaderDown : HeaderTop;
  other->resizeSection(section, width);
  sizingSections_ = false;
  FitMainPanel();
  ListBox->viewport()->update();
}

// Ignored while HeaderLock is above 0. Sort runs only when the state changes, so clicking an
// Ascending column already at 1 does not sort again; the headers are repainted again after
// EndUpdate.
void TQXColLi::ClickCaption(int section) {
  if (HeaderLock > 0) return;
  BeginUpdate();
  if (TQXColLiItem* column = Column(section)) {
    const int state = NextSortState(column->SortMode, column->SortState);
    if (state != column->SortState) {
      column->SortState = state;
      HeaderTop->viewport()->update();
      HeaderDown->viewport()->update();
      Sort();
    }
  }
  EndUpdate();
  HeaderTop->viewport()->update();
  HeaderDown->viewport()->update();
}

}  // namespace qx
