/*
 * Checks drawing with pure green as the transparent colour. A small striped image goes through
 * DrawImageTransparent onto a real painter, where the resulting pixels are read back, and onto a
 * recording device, where the number and place of the draws are read. MaskTransparentGreen is also
 * called directly to see the alpha it gives.
 */
#include "engine/util/transparent_image.h"

#include "engine/platform/painter_dc.h"
#include "engine/platform/recording_dc.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace vorrel;

namespace {

// Four columns: pure green, white, a green that is not quite pure, black.
QImage Stripes() {
  QImage image(4, 2, QImage::Format_RGB32);
  const QRgb colours[] = {qRgb(0, 255, 0), qRgb(255, 255, 255), qRgb(0, 254, 0), qRgb(0, 0, 0)};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) image.setPixel(x, y, colours[x]);
  return image;
}

}  // namespace

TEST(DrawImageTransparent, PureGreenLetsTheBackgroundThroughAndEveryOtherColourStays) {
  // The target is larger than the image, leaving a margin that shows any stray drawing.
  QImage target(10, 6, QImage::Format_RGB32);
  target.fill(qRgb(200, 0, 0));
  {
    // The block ends the painter before the pixels are read.
    QPainter painter(&target);
    PainterDC dc(painter);
    DrawImageTransparent(dc, Stripes(), 4, 2, 3, 2);
  }
  // The image lands at (3, 2), so stripe x shows in column 3 + x of rows 2 and 3.
  for (int y = 2; y < 4; ++y) {
    EXPECT_EQ(target.pixel(3, y), qRgb(200, 0, 0)) << y;
    EXPECT_EQ(target.pixel(4, y), qRgb(255, 255, 255)) << y;
    EXPECT_EQ(target.pixel(5, y), qRgb(0, 254, 0)) << y;
    EXPECT_EQ(target.pixel(6, y), qRgb(0, 0, 0)) << y;
  }
  // Nothing outside the drawn part changes.
  EXPECT_EQ(target.pixel(7, 2), qRgb(200, 0, 0));
  EXPECT_EQ(target.pixel(3, 4), qRgb(200, 0, 0));
}

TEST(DrawImageTransparent, DrawsOnlyTheTopLeftPartAskedFor) {
  RecordingDC dc;
  DrawImageTransparent(dc, Stripes(), 2, 1, 5, 7);
  ASSERT_EQ(dc.Records().size(), 1u);
  // Origin (5, 7) plus a part of 2 by 1 gives right 7 and bottom 8.
  EXPECT_EQ(dc.Records()[0].rect, Rect(5, 7, 7, 8));
  const QImage part = MaskTransparentGreen(Stripes(), 2, 1);
  ASSERT_EQ(part.size(), QSize(2, 1));
  EXPECT_EQ(qAlpha(part.pixel(0, 0)), 0);
  EXPECT_EQ(part.pixel(1, 0), qRgb(255, 255, 255));
}

TEST(DrawImageTransparent, AnImageWithoutGreenDrawsOpaqueAndNothingDrawsNothing) {
  QImage white(3, 3, QImage::Format_RGB32);
  white.fill(Qt::white);
  const QImage masked = MaskTransparentGreen(white, 3, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(masked.pixel(x, y), qRgb(255, 255, 255));

  RecordingDC dc;
  // Neither a null image nor a width of 0 may leave a record.
  DrawImageTransparent(dc, QImage(), 3, 3, 0, 0);
  DrawImageTransparent(dc, white, 0, 3, 0, 0);
  EXPECT_TRUE(dc.Records().empty());
}
