/*
 * Draws the program's small pictures at run time. Each picture is a drawing function run on a
 * pixmap first filled with olive, so anything left olive counts as transparent later on. Both
 * combines simple shapes into the list and tool pictures, which static arrays hold in order of
 * picture number or TQXToolImage value. Tool icons also get the olive masked out, plus a greyed
 * copy for the disabled state.
 */
#include "ui/QXStandardImages.h"

#include <QBitmap>
#include <QPainter>
#include <QPolygon>
#include <functional>

namespace qx {
namespace {

constexpr int kSize = 16;

using Drawing = std::function<void(QPainter&)>;

QPixmap Picture(const Drawing& draw, QSize size = {kSize, kSize}) {
  QPixmap pixmap(size);
  // The olive fill is what the image list and Masked later treat as transparent.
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
  // Qt arc angles count sixteenths of a degree, so this is the upper half circle: the shackle over
  // the lock's body.
  painter.drawArc(10, 6, 3, 6, 0, 180 * 16);
}

void Cross(QPainter& painter) {
  painter.setPen(QPen(Qt::red, 2));
  painter.drawLine(3, 3, 13, 13);
  painter.drawLine(13, 3, 3, 13);
}

// An open door with a green arrow leaving through it.
void Exit(QPainter& painter) {
  painter.setPen(Qt::black);
  painter.setBrush(QColor(0x80, 0x40, 0x00));
  painter.drawRect(2, 1, 7, 13);
  painter.setPen(QPen(Qt::darkGreen, 2));
  painter.drawLine(6, 8, 14, 8);
  painter.drawLine(14, 8, 11, 5);
  painter.drawLine(14, 8, 11, 11);
}

void Check(QPainter& painter) {
  painter.setPen(QPen(Qt::darkGreen, 3));
  painter.drawPolyline(QPolygon({{2, 8}, {6, 12}, {14, 3}}));
}

void Plus(QPainter& painter) {
  painter.setPen(QPen(Qt::darkGreen, 2));
  painter.drawLine(12, 8, 12, 15);
  painter.drawLine(9, 11, 15, 11);
}

// A padlock whose shackle stands open.
void OpenLock(QPainter& painter) {
  painter.setPen(Qt::black);
  painter.setBrush(Qt::yellow);
  painter.drawRect(2, 8, 8, 6);
  painter.setBrush(Qt::NoBrush);
  painter.drawArc(7, 2, 6, 10, 0, 180 * 16);
  painter.drawLine(13, 7, 13, 9);
}

// A wheel with spokes.
void Gear(QPainter& painter) {
  painter.setPen(QPen(Qt::darkGray, 2));
  for (const QLine& spoke :
       {QLine(8, 1, 8, 15), QLine(1, 8, 15, 8), QLine(3, 3, 13, 13), QLine(13, 3, 3, 13)}) {
    painter.drawLine(spoke);
  }
  painter.setPen(Qt::black);
  painter.setBrush(Qt::lightGray);
  painter.drawEllipse(4, 4, 8, 8);
  // Filling the hub with olive leaves a hole that turns transparent once the picture is masked.
  painter.setBrush(kTransparentOlive);
  painter.drawEllipse(6, 6, 4, 4);
}

void TwoCards(QPainter& painter) {
  painter.setPen(Qt::black);
  painter.setBrush(Qt::white);
  painter.drawRect(1, 1, 9, 10);
  painter.drawRect(5, 4, 9, 10);
  painter.setPen(Qt::gray);
  for (const int y : {7, 9, 11}) painter.drawLine(7, y, 12, y);
}

void Printer(QPainter& painter) {
  painter.setPen(Qt::black);
  painter.setBrush(Qt::white);
  painter.drawRect(4, 1, 8, 6);
  painter.setBrush(Qt::lightGray);
  painter.drawRect(1, 6, 14, 6);
  painter.setBrush(Qt::white);
  painter.drawRect(4, 10, 8, 5);
  painter.setPen(Qt::green);
  painter.drawPoint(13, 8);
}

Drawing Both(void (*first)(QPainter&), void (*second)(QPainter&)) {
  // The second drawing lands on top of the first, so the card is drawn first and its mark over it.
  return [first, second](QPainter& p) {
    first(p);
    second(p);
  };
}

// The greyed copy of a picture: every pixel but the transparent ones paler and without colour.
QPixmap Greyed(const QPixmap& picture) {
  // RGB32 drops alpha, so only an exact olive value is recognised as transparent below.
  QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb transparent = kTransparentOlive.rgb();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (pixel == transparent) continue;
      // Maps grey 0..255 onto 128..255: black becomes 128 and white stays 255, so everything turns
      // paler with less contrast.
      const int grey = 128 + qGray(pixel) / 2;
      image.setPixel(x, y, qRgb(grey, grey, grey));
    }
  }
  return QPixmap::fromImage(image);
}

QPixmap Masked(QPixmap picture) {
  // MaskInColor makes exactly the pixels matching olive transparent.
  picture.setMask(picture.createMaskFromColor(kTransparentOlive, Qt::MaskInColor));
  return picture;
}

}  // namespace

QPixmap StandardPicture(int index) {
  static const Drawing pictures[] = {
      [](QPainter& p) { Arrow(p, true); },
      [](QPainter& p) { Arrow(p, false); },
      Card,
      Both(Card, Pencil),
      Both(Card, Lock),
      Both(Card, Cross),
  };
  // index must be 0 to 5, the array's range; it is not checked.
  return Picture(pictures[index]);
}

std::unique_ptr<TQXImageItem> StandardImages() {
  std::unique_ptr<TQXImageItem> chain;
  // Built from index 5 down to 0, each Add receiving the chain made so far.
  for (int index = 5; index >= 0; --index) {
    chain = TQXImageList::Add(index, StandardPicture(index), std::move(chain), kTransparentOlive);
  }
  return chain;
}

QPixmap SortArrowPicture(bool ascending) {
  return Picture(
      [ascending](QPainter& p) {
        const QPolygon triangle =
            ascending ? QPolygon({{0, 10}, {8, 10}, {4, 3}}) : QPolygon({{0, 4}, {8, 4}, {4, 11}});
        p.setPen(Qt::black);
        p.setBrush(Qt::darkGray);
        p.drawPolygon(triangle);
      },
      {9, 15});
}

QIcon ToolIcon(TQXToolImage image) {
  static const Drawing pictures[] = {
      Exit, Check,    Both(Card, Plus), Both(Card, Pencil), Both(Card, Cross), OpenLock,
      Gear, TwoCards, Printer,
  };
  const QPixmap picture = Picture(pictures[static_cast<int>(image)]);
  QIcon icon;
  icon.addPixmap(Masked(picture), QIcon::Normal);
  icon.addPixmap(Masked(Greyed(picture)), QIcon::Disabled);
  return icon;
}

}  // namespace qx
