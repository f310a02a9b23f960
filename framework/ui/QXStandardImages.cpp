#include "ui/QXStandardImages.h"

#include <QPainter>
#include <QPolygon>
#include <functional>

namespace qx {
namespace {

constexpr int kSize = 16;

QPixmap Picture(const std::function<void(QPainter&)>& draw) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(kTransparentOlive);
  QPainter painter(&pixmap);
  draw(painter);
  return pixmap;
}

void Arrow(QPainter& painter, bool up) {
  const QPolygon triangle =
      up ? QPolygon({{4, 11}, {12, 11}, {8, 5}}) : QPolygon({{4, 5}, {12, 5}, {8, 11}});
  painter.setPen(Qt::black);
  painter.setBrush(Qt::darkGray);
  painter.drawPolygon(triangle);
}

// A white index card with three ruled lines.
void Card(QPainter& painter) {
  painter.setPen(Qt::black);
  painter.setBrush(Qt::white);
  painter.drawRect(2, 3, 11, 10);
  painter.setPen(Qt::gray);
  for (const int y : {6, 8, 10}) painter.drawLine(4, y, 11, y);
}

void Pencil(QPainter& painter) {
  painter.setPen(QPen(Qt::red, 2));
  painter.drawLine(8, 13, 14, 4);
}

void Lock(QPainter& painter) {
  painter.setPen(Qt::black);
  painter.setBrush(Qt::yellow);
  painter.drawRect(9, 9, 5, 5);
  painter.setBrush(Qt::NoBrush);
  painter.drawArc(10, 6, 3, 6, 0, 180 * 16);
}

void Cross(QPainter& painter) {
  painter.setPen(QPen(Qt::red, 2));
  painter.drawLine(3, 3, 13, 13);
  painter.drawLine(13, 3, 3, 13);
}

}  // namespace

std::unique_ptr<TQXImageItem> StandardImages() {
  const std::function<void(QPainter&)> pictures[] = {
      [](QPainter& p) { Arrow(p, true); },
      [](QPainter& p) { Arrow(p, false); },
      [](QPainter& p) { Card(p); },
      [](QPainter& p) {
        Card(p);
        Pencil(p);
      },
      [](QPainter& p) {
        Card(p);
        Lock(p);
      },
      [](QPainter& p) {
        Card(p);
        Cross(p);
      },
  };
  std::unique_ptr<TQXImageItem> chain;
  for (int index = static_cast<int>(std::size(pictures)) - 1; index >= 0; --index) {
    chain = TQXImageList::Add(index, Picture(pictures[index]), std::move(chain), kTransparentOlive);
  }
  return chain;
}

}  // namespace qx
