#pragma once
// Lays out and draws one cell of a column list (a row cell or a header cell): a text shortened
// with "..." to the room its images leave, aligned left, right or centred, and up to two images,
// each at an edge of the box or just before or after the text (TQXImagePos). Images on the same
// side are given outer first. An image larger than the box is cut to it (its top-left part is
// drawn).

#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QString>
#include <vector>

#include "ui/TQXColLiModes.h"
#include "ui/TQXImageList.h"

namespace qx {

struct TQXCellImage {
  const TQXImageItem* image;  // nullptr: none
  TQXImagePos position;
};

struct TQXCellLayout {
  QString text;                   // as drawn, shortened when it did not fit
  QRect textBox;                  // where it is drawn (clipped to it)
  std::vector<QRect> imageBoxes;  // per image given, in the order given (empty for none)
};

// `text` when it fits `width`; else its longest prefix that fits together with "...", followed
// by "..." (only "..." when not even one character fits).
QString ShortenText(const QFontMetrics& metrics, const QString& text, int width);

TQXCellLayout LayoutCell(const QFontMetrics& metrics, const QRect& box, const QString& text,
                         TQXCellAlign align, const std::vector<TQXCellImage>& images);
void DrawCell(QPainter& painter, const QRect& box, const QString& text, TQXCellAlign align,
              const std::vector<TQXCellImage>& images);

}  // namespace qx
