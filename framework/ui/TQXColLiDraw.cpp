// The column list's drawing: rows, header cells and the texts and images they show.
#include <QPainter>

#include "ui/QtText.h"
#include "ui/TQXCellPainter.h"
#include "ui/TQXColLi.h"

namespace qx {

// Draws nothing here. DrawRow calls it for every cell between save and restore, so pen or brush
// changes made in it do not carry into the cell's text and image.
void TQXColLi::DrawCellBackground(QPainter& /*canvas*/, int /*column*/, int /*row*/,
                                  const QRect& /*cell*/) {}

// Leaves image as given, so the column's CellImage is drawn.
void TQXColLi::GetCellImage(int /*column*/, int /*row*/, int& /*image*/) {}

// Passes the caption through unchanged; DrawHeaderCell calls it only for CaptionMode 1.
void TQXColLi::TranslateCaption(const std::string& caption, std::string& text) {
  text = caption;
}

// Gives the stored value, so a Computed column shows the same text as a Stored one unless this is
// overridden.
void TQXColLi::GetCellText(int column, int row, std::string& text) {
  text = GetStoredText(column, row);
}

// A column with ValueMode None always gives empty text.
std::string TQXColLi::CellText(const TQXColLiItem& column, int row) {
  std::string text;
  if (column.ValueMode == TQXValueMode::Computed) {
    GetCellText(column.Index, row, text);
  } else if (column.ValueMode == TQXValueMode::Stored) {
    text = GetStoredText(column.Index, row);
  }
  return text;
}

// Out-of-range indices draw nothing; the index is mapped to its entry through Shown before
// drawing.
void TQXColLi::DrawItem(QPainter& canvas, int index, const QRect& rect) {
  if (index < 0 || index >= rows_->rowCount()) return;
  DrawRow(canvas, rows_->Shown(index), rect);
}

// Returns at once while PaintLock is above 0 and raises it for the whole row, so a paint triggered
// during drawing is skipped. An empty entry only fills the background. Cells follow chain order,
// each as wide as its top section: a section of 80 at left 0 gets a background from 0 to 80 and a
// text box from 2, 76 wide.
void TQXColLi::DrawRow(QPainter& canvas, const std::string& entry, const QRect& rect) {
  if (PaintLock > 0) return;
  ++PaintLock;
  canvas.fillRect(rect, canvas.brush());
  if (!entry.empty()) {
    const int row = RowNumberOf(entry);
    const int top = rect.top() + 2;
    const int height = rect.height() - 4;
    int x = rect.left() + 2;
    for (TQXColLiItem* column = Columns->Next.get(); column != nullptr;
         column = column->Next.get()) {
      const int section = HeaderTop->sectionSize(column->TopSection);
      int image = column->CellImage;
      GetCellImage(column->Index, row, image);
      const std::string text = CellText(*column, row);
      canvas.save();
      DrawCellBackground(canvas, column->Index, row,
                         QRect(x - 2, rect.top(), section, rect.height()));
      canvas.restore();
      DrawCell(canvas, QRect(x, top, std::max(0, section - 4), height), ToQString(text),
               column->CellAlign, {{Images.Find(image), column->CellImagePos}});
      x += section;
    }
  }
  --PaintLock;
}

// The top row draws the caption with the image for the current sort state and the caption image.
// The bottom row draws the footer text only for a column with a footer mode or a footer image. The
// box is inset 3 horizontally and 2 vertically.
void TQXColLi::DrawHeaderCell(TQXHeader* header, QPainter& canvas, const QRect& rect, int section) {
  const TQXColLiItem* column = Column(section);
  if (PaintLock > 0 || column == nullptr) return;
  const QRect box = rect.adjusted(3, 2, -3, -2);
  canvas.setPen(header->palette().buttonText().color());
  if (header == HeaderTop) {
    std::string caption = column->Caption;
    if (column->CaptionMode == 1) TranslateCaption(column->Caption, caption);
    const int sortImage = column->SortState == 1    ? column->AscImage
                          : column->SortState == -1 ? column->DescImage
                                                    : -1;
    // The sort image is the outer one where both stand on one side.
    DrawCell(canvas, box, ToQString(caption), column->CaptionAlign,
             {{Images.Find(sortImage), column->SortImagePos},
              {Images.Find(column->CaptionImage), column->CaptionImagePos}});
  } else if (column->FooterMode != TQXFooterMode::None || column->FooterImage >= 0) {
    DrawCell(canvas, box, ToQString(header->SectionText(section)), column->FooterAlign,
             {{Images.Find(column->FooterImage), column->FooterImagePos}});
  }
}

// Joins the texts of the columns that carry values with tabs, in chain order, for example a, b and
// c become "a\tb\tc"; spacer and image columns are left out.
QString TQXColLi::DisplayText(const std::string& entry) {
  const int row = RowNumberOf(entry);
  QStringList cells;
  for (TQXColLiItem* column = Columns->Next.get(); column != nullptr; column = column->Next.get()) {
    if (column->ValueMode != TQXValueMode::None) cells << ToQString(CellText(*column, row));
  }
  return cells.join(u'\t');
}

}  // namespace qx
