// Cells as drawn: texts shortened with "...", images at their four positions, transparency.
#include "ui/TQXCellPainter.h"

#include <gtest/gtest.h>

#include <QImage>

#include "support_ui/WindowScript.h"
#include "ui/QXStandardImages.h"

namespace qx {
namespace {

// Solid one-colour square pixmaps; the tests tell images apart by their widths, 16 and 8.
QPixmap Square(int size, QColor colour) {
  QPixmap pixmap(size, size);
  pixmap.fill(colour);
  return pixmap;
}

class CellPainter : public testing::Test {
 protected:
  // Members are initialised in declaration order, so this one must stay above font_ and metrics_.
  QApplication& application_ = EnsureApplication();  // before any font
  QFont font_;
  // ShortenText and LayoutCell are given these metrics, so every expected width below is measured
  // with the same font.
  QFontMetrics metrics_{font_};
};

TEST_F(CellPainter, TextThatDoesNotFitEndsInEllipsisWithItsLongestFittingPrefix) {
  const QString text = "Контрольная случка";
  const int full = metrics_.horizontalAdvance(text);
  // Widths run from the full advance, which must return the text unchanged, down to 0. The advance
  // of "К..." is the narrowest width at which a one-letter prefix still fits.
  for (const int width : {full, full - 1, full / 2, metrics_.horizontalAdvance("К..."), 5, 0}) {
    SCOPED_TRACE(width);
    const QString shown = ShortenText(metrics_, text, width);
    if (width >= full) {
      EXPECT_EQ(shown, text);
      continue;
    }
    ASSERT_TRUE(shown.endsWith("..."));
    const QString prefix = shown.chopped(3);
    EXPECT_TRUE(text.startsWith(prefix));
    // With an empty prefix the result is the bare "...", which may be wider than 5 or 0. The width
    // bound is therefore checked only when at least one character was kept.
    if (!prefix.isEmpty()) {
      EXPECT_LE(metrics_.horizontalAdvance(shown), width);
    }
    // The prefix must be the longest that fits. At width full - 1, for instance, the whole text
    // plus "..." is wider than full - 1.
    if (prefix.size() < text.size()) {
      EXPECT_GT(metrics_.horizontalAdvance(text.left(prefix.size() + 1) + "..."), width)
          << "one character more would still have fitted";
    }
  }
  // For an empty text the full advance is 0, so width 0 already counts as fitting and nothing is
  // added.
  EXPECT_EQ(ShortenText(metrics_, "", 0), "");
  EXPECT_EQ(ShortenText(metrics_, "Клетка", 2), "...") << "narrower than the ellipsis";
}

TEST_F(CellPainter, ImagesStandAtTheirPositionsAndTheTextBesideThem) {
  TQXImageList images;
  // Add puts its entry in front of the chain it is given. The outer red 16-pixel square is
  // therefore found at 0, and the inner blue 8-pixel square behind it at 1.
  images.Hang(TQXImageList::Add(0, Square(16, Qt::red),
                                TQXImageList::Add(0, Square(8, Qt::blue), nullptr, Qt::white),
                                Qt::white));
  const TQXImageItem* big = images.Find(0);
  const TQXImageItem* small = images.Find(1);
  // The box spans x 10 to 109; tw is the width of "ab", the text laid out in every case.
  const QRect box(10, 0, 100, 20);
  const int tw = metrics_.horizontalAdvance("ab");
  struct Case {
    const char* name;
    TQXCellAlign align;
    std::vector<TQXCellImage> images;
    int textX;
    std::vector<int> imageX;
  };
  using enum TQXCellAlign;
  using enum TQXImagePos;
  // Edge images take their width off that side before the text is aligned in what remains, so
  // centring beside a 16-pixel left image puts "ab" at 26 + (84 - tw) / 2. Images before or after
  // the text move with it, and a pair keeps its first image outermost: two images after
  // left-aligned text stand at 10 + tw for the small one and 10 + tw + 8 for the big one.
  const Case cases[] = {
      {"left edge", Left, {{big, LeftEdge}}, 26, {10}},
      {"right edge", Left, {{big, RightEdge}}, 10, {94}},
      {"before the text, right-aligned", Right, {{big, BeforeText}}, 110 - tw, {110 - tw - 16}},
      {"after the text, centred",
       Centre,
       {{big, AfterText}},
       10 + (100 - tw - 16) / 2,
       {10 + (100 - tw - 16) / 2 + tw}},
      {"centred beside a left image", Centre, {{big, LeftEdge}}, 26 + (84 - tw) / 2, {10}},
      {"both at the left: the first outer",
       Left,
       {{big, LeftEdge}, {small, LeftEdge}},
       34,
       {10, 26}},
      {"both at the right: the first outer",
       Left,
       {{big, RightEdge}, {small, RightEdge}},
       10,
       {94, 86}},
      {"both before: the first outer",
       Left,
       {{big, BeforeText}, {small, BeforeText}},
       34,
       {10, 26}},
      {"both after: the first outer",
       Left,
       {{big, AfterText}, {small, AfterText}},
       10,
       {10 + tw + 8, 10 + tw}},
      {"no image", Right, {{nullptr, LeftEdge}}, 110 - tw, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TQXCellLayout layout = LayoutCell(metrics_, box, "ab", c.align, c.images);
    EXPECT_EQ(layout.text, "ab");
    EXPECT_EQ(layout.textBox.x(), c.textX);
    // A null image still gets a box, an empty one, so the boxes stay index-aligned with the
    // entries.
    ASSERT_EQ(layout.imageBoxes.size(), c.images.size());
    for (std::size_t i = 0; i < c.images.size(); ++i) {
      if (c.images[i].image == nullptr) {
        EXPECT_TRUE(layout.imageBoxes[i].isEmpty());
        continue;
      }
      EXPECT_EQ(layout.imageBoxes[i].x(), c.imageX[i]) << "image " << i;
      // Every image is centred vertically on the box's centre row, whatever its height.
      EXPECT_EQ(layout.imageBoxes[i].center().y(), box.center().y()) << "image " << i;
    }
  }
}

TEST_F(CellPainter, ImagesTakeTheirWidthFromTheTextAndAreCutToTheBox) {
  TQXImageList images;
  // A 30-pixel image goes in a 40-by-12 box. It keeps its full width but is cut to the box's
  // 12-pixel height, and the text is shortened to the remaining 10 pixels.
  images.Hang(TQXImageList::Add(0, Square(30, Qt::red), nullptr, Qt::white));
  const QRect box(0, 0, 40, 12);
  const TQXCellLayout layout = LayoutCell(metrics_, box, "Контрольная случка", TQXCellAlign::Left,
                                          {{images.Find(0), TQXImagePos::LeftEdge}});
  EXPECT_EQ(layout.imageBoxes[0], QRect(0, 0, 30, 12));
  EXPECT_EQ(layout.text, ShortenText(metrics_, "Контрольная случка", 10));
  EXPECT_EQ(layout.textBox.left(), 30);
  EXPECT_LE(layout.textBox.right(), 39);
}

TEST_F(CellPainter, TransparentColourIsNotDrawn) {
  // The olive fill is the transparent colour, so only the 2-by-2 black square inside should reach
  // the canvas.
  QPixmap picture = Square(4, kTransparentOlive);
  {
    // The painter sits in its own block so that painting ends before the pixmap is handed to the
    // list.
    QPainter painter(&picture);
    painter.fillRect(1, 1, 2, 2, Qt::black);
  }
  TQXImageList images;
  images.Hang(TQXImageList::Add(0, picture, nullptr, kTransparentOlive));
  QImage canvas(20, 10, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  {
    QPainter painter(&canvas);
    // Box rows 3 to 6 match the 4-pixel image exactly. Canvas (0, 3) shows image pixel (0, 0),
    // which is olive and so stays white, and canvas (1, 4) shows image pixel (1, 1), which is
    // black.
    DrawCell(painter, QRect(0, 3, 20, 4), "", TQXCellAlign::Left,
             {{images.Find(0), TQXImagePos::LeftEdge}});
  }
  EXPECT_EQ(QColor(canvas.pixel(0, 3)), QColor(Qt::white));
  EXPECT_EQ(QColor(canvas.pixel(1, 4)), QColor(Qt::black));
}

TEST(TQXImageList, EntriesAreNumberedInFrontOfTheirChainAndFoundByIndex) {
  EnsureApplication();
  TQXImageList images;
  EXPECT_EQ(images.Find(0), nullptr);
  // StandardImages supplies six 16-by-16 entries numbered 0 to 5, each with olive as its
  // transparent colour and an olive top-left pixel.
  images.Hang(StandardImages());
  for (int index = 0; index < 6; ++index) {
    const TQXImageItem* item = images.Find(index);
    ASSERT_NE(item, nullptr) << index;
    EXPECT_EQ(item->Bitmap.size(), QSize(16, 16));
    EXPECT_EQ(item->Transparent, kTransparentOlive);
    EXPECT_EQ(QColor(item->Bitmap.toImage().pixel(0, 0)), kTransparentOlive);
  }
  EXPECT_EQ(images.Find(6), nullptr);
  EXPECT_EQ(images.Find(-1), nullptr);
  // Hanging a new chain replaces the old one, so index 0 is gone afterwards. The entry made with
  // index 7 stands in front, and the six standard images behind it follow from 8.
  images.Hang(TQXImageList::Add(7, Square(2, Qt::red), StandardImages(), Qt::white));
  EXPECT_EQ(images.Find(7)->Bitmap.size(), QSize(2, 2));
  EXPECT_NE(images.Find(13), nullptr) << "the six behind are renumbered 8 to 13";
  EXPECT_EQ(images.Find(0), nullptr);
  images.Clear();
  EXPECT_EQ(images.Find(7), nullptr);
}

}  // namespace
}  // namespace qx
