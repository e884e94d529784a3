#include "windows/model/crossing_style_combo.h"

#include "engine/platform/painter_dc.h"
#include "engine/util/palette.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// One item drawn on a white image: where the line's colour shows above and
// below the crossing, left of the hop.
struct CrossingSample {
  bool above = false;
  bool below = false;
};

CrossingSample Sample(const CrossingStyleCombo& combo, int item, COLORREF colour) {
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    PainterDC dc(painter);
    combo.PaintItem(dc, Rect(0, 0, 40, 20), item, {});
  }
  const QColor line(GetRValue(colour), GetGValue(colour), GetBValue(colour));
  CrossingSample sample;
  // A column through the hop, off the vertical line in the middle.
  for (int y = 0; y < 20; ++y) {
    if (image.pixelColor(14, y) != line) continue;
    if (y < 8) sample.above = true;
    if (y > 12) sample.below = true;
  }
  return sample;
}

TEST(CrossingStyleCombo, HopsUpForTheFirstThreeStylesDownForTheLastThreeInTheLinesColour) {
  CrossingStyleCombo combo;
  int value = 5;
  int colour = kPaletteRed;
  combo.Init(&value, &colour, true);
  ASSERT_EQ(combo.count(), CrossingStyleCombo::kStyleCount);
  EXPECT_EQ(combo.currentIndex(), 5);
  combo.setCurrentIndex(2);
  EXPECT_EQ(value, 2) << "the bound value follows the selection";
  for (int item = 0; item < CrossingStyleCombo::kStyleCount; ++item) {
    const CrossingSample s = Sample(combo, item, GetPaletteColor(kPaletteRed));
    EXPECT_EQ(s.above, item >= 1 && item <= 3) << item;
    EXPECT_EQ(s.below, item >= 4) << item;
  }
  int outside = 9;
  combo.Init(&outside, &colour, false);
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_EQ(outside, 9) << "a value outside the list is left as it is";
}

}  // namespace
}  // namespace vorrel
