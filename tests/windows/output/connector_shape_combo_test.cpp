/*
 * Checks a combo box of connector shapes in two ways: DrawItem into a RecordingDC gives exact
 * geometry, pen and brush, while the list delegate painting into an image gives real pixels. The
 * fixture resets the palette before each test, and expected sample colours are looked up in that
 * palette rather than written out.
 */
#include "windows/output/connector_shape_combo.h"

#include "engine/platform/painter_dc.h"
#include "engine/platform/recording_dc.h"
#include "engine/util/palette.h"

#include <QAbstractItemView>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

QRgb Rgb(COLORREF c) { return ToQColor(c).rgb(); }

// One item of the drop-down list as its delegate paints it.
QImage RenderItem(ConnectorShapeCombo& combo, int row) {
  QImage image(60, 20, QImage::Format_RGB32);
  // A pixel the delegate leaves unpainted stays magenta and so shows up in the comparisons.
  image.fill(Qt::magenta);
  QPainter painter(&image);
  QStyleOptionViewItem option;
  option.rect = QRect(0, 0, 60, 20);
  // The option says enabled even for a disabled combo box, so the disabled background cannot come
  // from this state.
  option.state = QStyle::State_Enabled;
  combo.view()->itemDelegate()->paint(&painter, option, combo.model()->index(row, 0));
  return image;
}

class ConnectorShapeComboTest : public ::testing::Test {
 protected:
  ConnectorShapeComboTest() { ResetPalette(); }
  ConnectorShapeCombo combo;
};

TEST_F(ConnectorShapeComboTest, FillListsShapeCircleAndSquareAndSelectsTheGivenItem) {
  combo.Fill(2, kPaletteRed);
  ASSERT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.itemText(0), "Shape");
  EXPECT_EQ(combo.itemText(1), "Circle");
  EXPECT_EQ(combo.itemText(2), "Square");
  EXPECT_EQ(combo.currentIndex(), 2);
  EXPECT_EQ(combo.GetFillColor(), kPaletteRed);
}

TEST_F(ConnectorShapeComboTest, ItemsDrawTheirSampleInASquareFromTheMiddle) {
  combo.Fill(0, kPaletteRed);
  const Rect item(0, 0, 60, 20);
  // Deflated by 1 to 58 x 18, then to the middle 18 x 18.
  const Rect square(21, 1, 39, 19);
  for (int row = 0; row < 3; ++row) {
    RecordingDC dc;
    combo.DrawItem(dc, item, row, row == 1);
    const auto& records = dc.Records();
    ASSERT_FALSE(records.empty());
    // With the background first and the sample last, a focus frame can only lie between them.
    EXPECT_EQ(records.front().op, DrawOp::FillRect);
    EXPECT_EQ(records.front().rect, item);
    const DrawRecord& sample = records.back();
    EXPECT_EQ(sample.brush, Brush::Solid(GetPaletteColor(kPaletteRed))) << row;
    EXPECT_EQ(sample.pen, (Pen{PenStyle::Solid, 1, RGB(0, 0, 0)})) << row;
    if (row == 0) {
      EXPECT_EQ(sample.op, DrawOp::Polygon);
      // The outline turns at the middle, x = 30, and comes to its tip at (39, 10) on the square's
      // right edge.
      EXPECT_EQ(sample.points, (std::vector<Point>{{21, 1}, {30, 1}, {39, 10}, {30, 19}, {21, 19}}));
    } else {
      EXPECT_EQ(sample.op, row == 1 ? DrawOp::Ellipse : DrawOp::Rectangle);
      EXPECT_EQ(sample.rect, square);
    }
    // Only the focused item gets the focus frame.
    const bool focusFrame =
        std::any_of(records.begin(), records.end(), [](const DrawRecord& r) { return r.op == DrawOp::FocusRect; });
    EXPECT_EQ(focusFrame, row == 1);
  }
}

TEST_F(ConnectorShapeComboTest, ANewFillColourRepaintsTheSamples) {
  combo.Fill(2, kPaletteRed);
  // (30, 10) is the middle of the 60 x 20 item, well inside the sample.
  EXPECT_EQ(RenderItem(combo, 2).pixel(30, 10), Rgb(GetPaletteColor(kPaletteRed)));
  combo.SetFillColor(kPaletteLightYellow);
  EXPECT_EQ(RenderItem(combo, 2).pixel(30, 10), Rgb(GetPaletteColor(kPaletteLightYellow)));
  // The closed combo box shows the current item's sample in the new colour.
  combo.resize(120, 28);
  const QImage shown = combo.grab().toImage();
  int filled = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) filled += shown.pixel(x, y) == Rgb(GetPaletteColor(kPaletteLightYellow));
  // The sample's exact area depends on the widget style, so a modest lower bound is enough.
  EXPECT_GT(filled, 20);
}

TEST_F(ConnectorShapeComboTest, TheBackgroundFollowsTheEnabledState) {
  combo.Fill(1, kPaletteRed);
  // x = 3 lies left of the sample, which starts at x = 21, so this pixel shows the background.
  EXPECT_EQ(RenderItem(combo, 1).pixel(3, 10), combo.palette().color(QPalette::Active, QPalette::Base).rgb());
  combo.setEnabled(false);
  const QColor disabled = combo.palette().color(QPalette::Disabled, QPalette::Window);
  // If both colours were equal, the last check could not tell the two states apart.
  ASSERT_NE(disabled, combo.palette().color(QPalette::Active, QPalette::Base));
  EXPECT_EQ(RenderItem(combo, 1).pixel(3, 10), disabled.rgb());
}

}  // namespace
}  // namespace vorrel
