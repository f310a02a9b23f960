// The pictures the program draws for its list windows' tool bars, buttons and lists.
#include "ui/QXStandardImages.h"

#include <gtest/gtest.h>

#include "support_ui/WindowScript.h"

namespace qx {
namespace {

// The nine tools whose icons the first test checks; each icon must also differ from the icons of
// the tools before it in this list.
constexpr TQXToolImage kToolImages[] = {
    TQXToolImage::Close,      TQXToolImage::Choose, TQXToolImage::Add,
    TQXToolImage::Edit,       TQXToolImage::Delete, TQXToolImage::Unlock,
    TQXToolImage::Parameters, TQXToolImage::Copy,   TQXToolImage::Print};

// The colour of every pixel that is not transparent, row by row.
std::vector<QRgb> OpaquePixels(const QImage& image) {
  std::vector<QRgb> pixels;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0) pixels.push_back(image.pixel(x, y));
    }
  }
  return pixels;
}

TEST(QXStandardImages, ToolIconsAreTransparentOnOliveAndGreyedWhenDisabled) {
  EnsureApplication();
  std::vector<QImage> seen;
  for (const TQXToolImage tool : kToolImages) {
    SCOPED_TRACE(static_cast<int>(tool));
    const QIcon icon = ToolIcon(tool);
    const QImage normal = icon.pixmap(16, 16, QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(16, 16, QIcon::Disabled).toImage();
    ASSERT_EQ(normal.size(), QSize(16, 16));
    // The corner pixel (0,0) is background, and it must come out with alpha 0 once the olive key
    // colour is masked.
    EXPECT_EQ(qAlpha(normal.pixel(0, 0)), 0) << "olive is masked out";
    const std::vector<QRgb> drawn = OpaquePixels(normal);
    // More than 20 opaque pixels out of the 256 rules out a blank or nearly blank icon.
    EXPECT_GT(drawn.size(), 20u);
    for (const QRgb pixel : drawn) EXPECT_NE(QColor(pixel).rgb(), kTransparentOlive.rgb());
    const std::vector<QRgb> greyed = OpaquePixels(disabled);
    // The disabled form must draw the same number of pixels, which means the same shape. Each of
    // its pixels must be grey, with red, green and blue equal, and red must be at least 128.
    EXPECT_EQ(greyed.size(), drawn.size()) << "the same shape";
    for (const QRgb pixel : greyed) {
      EXPECT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel));
      EXPECT_GE(qRed(pixel), 128) << "paler";
    }
    for (const QImage& other : seen) EXPECT_NE(normal, other) << "each picture its own";
    seen.push_back(normal);
  }
}

TEST(QXStandardImages, ListPicturesAreThoseOfTheImageChainAndTheSortArrowsAreNarrow) {
  EnsureApplication();
  TQXImageList images;
  images.Hang(StandardImages());
  // The first six standard pictures must equal, pixel for pixel, the bitmaps the image list finds
  // once StandardImages is hung on it.
  for (int index = 0; index < 6; ++index) {
    EXPECT_EQ(StandardPicture(index).toImage(), images.Find(index)->Bitmap.toImage()) << index;
  }
  for (const bool ascending : {true, false}) {
    const QImage arrow = SortArrowPicture(ascending).toImage();
    EXPECT_EQ(arrow.size(), QSize(9, 15));
    // The corner keeps the olive key colour, while (4,7), the centre of the 9 by 15 arrow, must be
    // drawn.
    EXPECT_EQ(QColor(arrow.pixel(0, 0)), kTransparentOlive);
    EXPECT_NE(QColor(arrow.pixel(4, 7)), kTransparentOlive) << "the arrow's middle";
  }
  EXPECT_NE(SortArrowPicture(true).toImage(), SortArrowPicture(false).toImage());
}

}  // namespace
}  // namespace qx
