/*
 * Checks a combo box that offers arrow figures and ties its choice to an int of the caller. Init
 * takes pointers to the chosen value, the fill colour and the line colour; the tests then read the
 * value back or have single items drawn. Drawing goes to a RecordingDC, whose records are compared
 * call by call, and the last test grabs the real widget.
 */
#include "windows/model/arrow_style_combo.h"

#include "engine/model/draw_calls.h"
#include "engine/platform/recording_dc.h"
#include "engine/util/palette.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace vorrel;

TEST(ArrowStyleCombo, OffersNoneAndTheTwentyTwoFigures) {
  ArrowStyleCombo combo;
  int value = 3, fill = 8, line = 40;
  combo.Init(&value, &fill, &line, false);
  ASSERT_EQ(combo.count(), 23);
  EXPECT_EQ(combo.itemText(0), "None");
  EXPECT_EQ(combo.itemText(22), " ");
  EXPECT_EQ(combo.currentIndex(), 3);
  // The choice is written through the pointer given to Init at once, so that int must live as long
  // as the combo can change.
  combo.setCurrentIndex(7);
  EXPECT_EQ(value, 7);

  // A dialog that filled the list itself keeps its items.
  ArrowStyleCombo filled;
  filled.addItem(QStringLiteral("a"));
  filled.addItem(QStringLiteral("b"));
  int second = 1;
  // The last argument says the list is already filled: Init adds no items and just selects the one
  // the value names.
  filled.Init(&second, &fill, &line, true);
  EXPECT_EQ(filled.count(), 2);
  EXPECT_EQ(filled.currentIndex(), 1);
}

TEST(ArrowStyleCombo, DrawsNoneAsTextAndFiguresInTheLineColours) {
  ArrowStyleCombo combo;
  int value = 0, fill = 8, line = 5;
  combo.Init(&value, &fill, &line, false);
  const Rect item(0, 0, 100, 20);

  RecordingDC none;
  // The selected flag adds the frame: background, rectangle and text make three records, while the
  // unselected figure below makes two. The text is inset by one on each side.
  combo.DrawItem(none, item, 0, true);
  ASSERT_EQ(none.Records().size(), 3u);
  EXPECT_EQ(none.Records()[0].op, DrawOp::FillRect);
  EXPECT_EQ(none.Records()[0].brush, Brush::Solid(GetPaletteColor(kPaletteWhite)));
  EXPECT_EQ(test::DrawCalls(none)[1], "Rectangle 0,0,100,20");
  EXPECT_EQ(none.Records()[2].text, "None");
  EXPECT_EQ(none.Records()[2].rect, Rect(1, 1, 99, 19));
  EXPECT_EQ(none.GetBkMode(), BkMode::Opaque);

  RecordingDC figure;
  combo.DrawItem(figure, item, 1, false);
  ASSERT_EQ(figure.Records().size(), 2u);
  // In an item 20 high the tip lies at the left edge at half height, 20 / 2 = 10, and the back
  // runs from 2 to 18.
  EXPECT_EQ(test::DrawCalls(figure)[1], "Polygon 0,10 16,2 16,18");
  EXPECT_EQ(figure.Records()[1].brush, Brush::Solid(GetPaletteColor(8)));
  EXPECT_EQ(figure.Records()[1].pen, (Pen{PenStyle::Solid, 1, GetPaletteColor(5)}));
}

TEST(ArrowStyleCombo, DisabledComboDrawsInGreyOnLightGrey) {
  ArrowStyleCombo combo;
  int value = 0, fill = 8, line = 5;
  combo.Init(&value, &fill, &line, false);
  combo.setEnabled(false);
  RecordingDC dc;
  combo.DrawItem(dc, Rect(0, 0, 100, 20), 1, false);
  combo.DrawItem(dc, Rect(0, 0, 100, 20), 0, false);
  // Two records for each item: background and figure at 0 and 1, background and text at 2 and 3.
  ASSERT_EQ(dc.Records().size(), 4u);
  EXPECT_EQ(dc.Records()[0].brush, Brush::Solid(RGB(192, 192, 192)));
  EXPECT_EQ(dc.Records()[1].brush, Brush::Solid(GetPaletteColor(kPaletteGrey)));
  EXPECT_EQ(dc.Records()[1].pen.color, GetPaletteColor(kPaletteGrey));
  EXPECT_EQ(dc.Records()[3].textColor, GetPaletteColor(kPaletteGrey));
}

TEST(ArrowStyleCombo, PaintsItsChosenFigureOnScreen) {
  ArrowStyleCombo combo;
  int value = 1, fill = 8, line = 40;
  combo.Init(&value, &fill, &line, false);
  combo.resize(120, 24);
  const QImage image = combo.grab().toImage();
  bool red = false;
  // One pixel of exact red is enough, so the place of the figure within the combo does not matter.
  for (int y = 0; y < image.height() && !red; ++y)
    for (int x = 0; x < image.width() && !red; ++x) red = image.pixelColor(x, y) == QColor(255, 0, 0);
  EXPECT_TRUE(red);
}
