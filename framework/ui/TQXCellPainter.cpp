/*
 * Works out where a cell's text and images go, then draws them. LayoutCell first fits the text to
 * the width the images leave. It then places the edge images inward from the box's sides and sets
 * the text block, with its attached images, by the alignment in the room between them. DrawCell
 * paints from that layout.
 */
#include "ui/TQXCellPainter.h"

#include <algorithm>

namespace qx {
namespace {

const QString kEllipsis = QStringLiteral("...");

// An absent or null image takes no room; a larger one is bounded per side, so a 40x40 bitmap in a
// 100x30 box counts as 40x30.
QSize DrawnSize(const TQXCellImage& cell, const QRect& box) {
  if (cell.image == nullptr || cell.image->Bitmap.isNull()) return {0, 0};
  return cell.image->Bitmap.size().boundedTo(box.size());
}

}  // namespace

QString ShortenText(const QFontMetrics& metrics, const QString& text, int width) {
  if (metrics.horizontalAdvance(text) <= width) return text;
  QString shortened = text;
  // Chops one character at a time from the end; once the prefix is empty the loop stops and only
  // the ellipsis is left.
  while (!shortened.isEmpty() && metrics.horizontalAdvance(shortened + kEllipsis) > width) {
    shortened.chop(1);
  }
  return shortened + kEllipsis;
}

TQXCellLayout LayoutCell(const QFontMetrics& metrics, const QRect& box, const QString& text,
                         TQXCellAlign align, const std::vector<TQXCellImage>& images) {
  TQXCellLayout layout;
  layout.imageBoxes.resize(images.size());
  int imagesWidth = 0;
  for (const TQXCellImage& cell : images) imagesWidth += DrawnSize(cell, box).width();
  // The width of every image is subtracted, whatever its position; if the images leave no room or
  // less, only "..." remains.
  layout.text = ShortenText(metrics, text, box.width() - imagesWidth);
  const int textWidth = metrics.horizontalAdvance(layout.text);

  const auto centred = [&](const QSize& size, int x) {
    return QRect(QPoint(x, box.top() + (box.height() - size.height()) / 2), size);
  };
  // Edge images, outer first, narrow the room between them.
  int left = box.left();
  int right = box.left() + box.width();
  for (std::size_t i = 0; i < images.size(); ++i) {
    const QSize size = DrawnSize(images[i], box);
    if (images[i].position == TQXImagePos::LeftEdge) {
      layout.imageBoxes[i] = centred(size, left);
      left += size.width();
    } else if (images[i].position == TQXImagePos::RightEdge) {
      right -= size.width();
      layout.imageBoxes[i] = centred(size, right);
    }
  }
  // The text with the images that travel with it, placed by the alignment in the room left.
  int before = 0;
  int after = 0;
  for (const TQXCellImage& cell : images) {
    if (cell.position == TQXImagePos::BeforeText) before += DrawnSize(cell, box).width();
    if (cell.position == TQXImagePos::AfterText) after += DrawnSize(cell, box).width();
  }
  const int block = before + textWidth + after;
  const int room = right - left;
  int x = left;
  switch (align) {
    case TQXCellAlign::Right:
      x = right - block;
      break;
    case TQXCellAlign::Centre:
      // Example: room 100 and block 40 give x = left + 30.
      x = left + (room - block) / 2;
      break;
    case TQXCellAlign::Left:
      break;
  }
  x = std::max(x, left);  // a block wider than the room starts at its left and is clipped
  // The text's width is cut to what is left before the right edge, never below zero.
  layout.textBox = QRect(x + before, box.top(),
                         std::min(textWidth, std::max(0, right - x - before)), box.height());
  // Before the text the outer image comes first; after it the outer one comes last.
  int beforeX = x;
  // Walking left from the block's end puts the first AfterText image given at the far end.
  int afterX = x + before + textWidth + after;
  for (std::size_t i = 0; i < images.size(); ++i) {
    const QSize size = DrawnSize(images[i], box);
    if (images[i].position == TQXImagePos::BeforeText) {
      layout.imageBoxes[i] = centred(size, beforeX);
      beforeX += size.width();
    } else if (images[i].position == TQXImagePos::AfterText) {
      afterX -= size.width();
      layout.imageBoxes[i] = centred(size, afterX);
    }
  }
  return layout;
}

void DrawCell(QPainter& painter, const QRect& box, const QString& text, TQXCellAlign align,
              const std::vector<TQXCellImage>& images) {
  const TQXCellLayout layout = LayoutCell(painter.fontMetrics(), box, text, align, images);
  for (std::size_t i = 0; i < images.size(); ++i) {
    const QRect& where = layout.imageBoxes[i];
    if (images[i].image == nullptr || where.isEmpty()) continue;
    // Only the top-left part of the masked pixmap that fits the image's box is drawn.
    painter.drawPixmap(where.topLeft(), images[i].image->Masked, QRect(QPoint(0, 0), where.size()));
  }
  if (layout.text.isEmpty() || layout.textBox.width() <= 0) return;
  painter.save();
  painter.setClipRect(layout.textBox, Qt::IntersectClip);
  // Drawn at the text's full width, so the clip, not the rectangle, cuts text that runs past its
  // box.
  painter.drawText(
      QRect(layout.textBox.topLeft(),
            QSize(painter.fontMetrics().horizontalAdvance(layout.text), layout.textBox.height())),
      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, layout.text);
  painter.restore();
}

}  // namespace qx
