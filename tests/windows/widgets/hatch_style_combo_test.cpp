/*
 * Checks a combo box that paints hatch swatches in a colour it reads from bound data and writes
 * the chosen pattern back to a bound integer. Painting is tested twice: a recording device shows
 * which brushes and rectangles are used, and an image shows the resulting pixels. A choice changes
 * the integer and then sends the parent a message, while a change made from outside needs Refresh
 * to show.
 */
#include "windows/widgets/hatch_style_combo.h"

#include "engine/model/object_format.h"
#include "engine/model/style_attributes.h"
#include "engine/platform/painter_dc.h"
#include "engine/platform/recording_dc.h"
#include "engine/platform/window_messages.h"
#include "engine/util/palette.h"
#include "windows/widgets/control_test_support.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QPainter>
#include <QTest>

using namespace vorrel;
using namespace vorrel::test;

namespace {

// The blue ground occurs in none of the expected swatches, so an area left unpainted would fail
// the colour checks.
QImage PaintSwatch(const HatchStyleCombo& combo, int item) {
  QImage image(40, 16, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QPainter painter(&image);
  PainterDC dc(painter);
  combo.PaintItem(dc, Rect(0, 0, 40, 16), item, QStyle::State_None);
  return image;
}

int CountPixels(const QImage& image, QColor colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += QColor(image.pixel(x, y)) == colour;
  return n;
}

TEST(HatchStyleCombo, DrawsASolidSwatchAndSixHatchesInTheBoundColour) {
  qint32 colour = kPaletteRed;
  qint32 pattern = 0;
  HatchStyleCombo combo;
  combo.Bind(&colour, &pattern);
  ASSERT_EQ(combo.count(), HatchStyleCombo::kPatternCount);
  // Bind selects the item whose index is the bound pattern's value.
  EXPECT_EQ(combo.currentIndex(), 0);

  const HatchStyle hatches[] = {HatchStyle::Horizontal, HatchStyle::Vertical, HatchStyle::FDiagonal,
                                HatchStyle::BDiagonal,  HatchStyle::Cross,    HatchStyle::DiagCross};
  for (int item = 0; item < HatchStyleCombo::kPatternCount; ++item) {
    RecordingDC dc;
    combo.PaintItem(dc, Rect(0, 0, 40, 16), item, QStyle::State_None);
    ASSERT_EQ(dc.Records().size(), 2u) << item;
    EXPECT_EQ(dc.Records()[0].brush, Brush::Solid(GetPaletteColor(kPaletteWhite)));
    EXPECT_EQ(dc.Records()[1].rect, Rect(1, 1, 39, 15));
    // Item 0 is solid and has no hatch, so the hatches are shifted by one: item 5 is hatches[4],
    // the cross.
    const Brush expected = item == 0 ? Brush::Solid(GetPaletteColor(kPaletteRed))
                                     : Brush::Hatch(hatches[item - 1], GetPaletteColor(kPaletteRed));
    EXPECT_EQ(dc.Records()[1].brush, expected) << item;
  }
  // On screen: a solid swatch is red all over inside its white edge, a
  // hatch red lines on white.
  const QImage solid = PaintSwatch(combo, 0);
  EXPECT_EQ(QColor(solid.pixel(0, 0)), QColor(255, 255, 255));
  // The swatch lies one pixel inside the 40 by 16 item on every side, which leaves 38 by 14, or
  // 532 pixels.
  EXPECT_EQ(CountPixels(solid, QColor(255, 0, 0)), 38 * 14);
  const QImage cross = PaintSwatch(combo, 5);
  // Only lower bounds, because the spacing of the hatch lines is up to the painter.
  EXPECT_GT(CountPixels(cross, QColor(255, 0, 0)), 20);
  EXPECT_GT(CountPixels(cross, QColor(255, 255, 255)), 200);
}

TEST(HatchStyleCombo, TakesTheCustomColourOfAFillRecordAndGreyWhenDisabled) {
  ObjectFormat format;
  format.style[0] = HatchStyleCombo::kCustomColorIndex;
  // RGB values are stored as three consecutive entries each, red, green and blue, so the fill's
  // triple starts at three times its index. The custom index in style[0] makes the combo use this
  // triple instead of a palette colour.
  const int rgb = ObjectFormat::kFirstRgbValue + 3 * StyleAttributes::kFillRgb;
  format.style[rgb] = 200;
  format.style[rgb + 1] = 100;
  format.style[rgb + 2] = 50;
  qint32 pattern = 0;
  HatchStyleCombo combo;
  combo.BindFill(&format, &pattern);
  EXPECT_EQ(QColor(PaintSwatch(combo, 0).pixel(20, 8)), QColor(200, 100, 50));

  // Without a colour the swatches take palette colour 9.
  HatchStyleCombo unbound;
  unbound.Bind(nullptr, &pattern);
  EXPECT_EQ(unbound.GetSwatchColor(), GetPaletteColor(HatchStyleCombo::kUnboundColor));

  // The custom colour stays bound, yet a disabled combo must show no trace of it: grey hatch lines
  // on silver take its place.
  combo.setEnabled(false);
  const QImage disabled = PaintSwatch(combo, 3);
  EXPECT_EQ(QColor(disabled.pixel(0, 0)), QColor(192, 192, 192));
  EXPECT_GT(CountPixels(disabled, QColor(GetPaletteColor(kPaletteGrey))), 10);
  EXPECT_EQ(CountPixels(disabled, QColor(200, 100, 50)), 0);
}

TEST(HatchStyleCombo, AChoiceIsKeptInTheBoundIntegerAndToldToTheParent) {
  RecordingDialog dialog;
  qint32 colour = kPaletteRed;
  qint32 pattern = 2;
  auto* combo = new HatchStyleCombo(&dialog);
  combo->Bind(&colour, &pattern);
  EXPECT_EQ(combo->currentIndex(), 2);
  dialog.show();

  // Emitted by hand because Qt sends activated only for a user's choice, not when the index is set
  // from code.
  emit combo->activated(4);
  ProcessPosted();
  EXPECT_EQ(pattern, 4);
  // One message for the one choice; binding the combo beforehand told the parent nothing.
  EXPECT_EQ(dialog.messages, (std::vector<RecordedMessage>{{kMsgPatternChosen, 0, 0}}));

  // Opening the list paints every item; Escape leaves the choice as it was.
  dialog.messages.clear();
  combo->showPopup();
  QApplication::processEvents();
  QTest::keyClick(combo->view(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(pattern, 4);
  EXPECT_TRUE(dialog.messages.empty());

  pattern = 6;
  // The combo cannot notice a plain write to the integer, so whoever changes it has to call
  // Refresh.
  combo->Refresh();
  EXPECT_EQ(combo->currentIndex(), 6);
  KeepRender(*combo, QStringLiteral("hatch_style_combo"));
}

}  // namespace
