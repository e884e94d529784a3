/*
 * Checks two sources of text measurements and the conversion of a font's height to pixels. The
 * fixed metrics are held to exact numbers, as they ignore the font they are given. The Qt metrics
 * depend on the installed fonts, so their tests compare measurements with one another or allow a
 * margin.
 */
#include "engine/platform/fixed_text_metrics.h"
#include "engine/platform/font.h"
#include "engine/platform/qt_text_metrics.h"

#include <gtest/gtest.h>

#include <QFont>

using namespace vorrel;

TEST(FixedTextMetrics, GivesEveryCharacterTheSameWidthInEveryFont) {
  const FixedTextMetrics metrics(7, 20, 15, 2);
  Font big;
  big.height = -72;
  big.weight = 700;
  EXPECT_EQ(metrics.GetTextExtent(Font{}, QStringLiteral("abc")), Size(21, 20));
  EXPECT_EQ(metrics.GetTextExtent(big, QStringLiteral("abc")), Size(21, 20));
  EXPECT_EQ(metrics.GetTextExtent(big, QString()), Size(0, 20));
  const TextMetric tm = metrics.GetTextMetrics(big);
  EXPECT_EQ(tm.height, 20);
  EXPECT_EQ(tm.ascent, 15);
  // The descent is what the ascent leaves of the height: 20 - 15 = 5.
  EXPECT_EQ(tm.descent, 5);
  EXPECT_EQ(tm.externalLeading, 2);
  EXPECT_EQ(tm.aveCharWidth, 7);
}

TEST(QtTextMetrics, MeasuresWithTheFontsOfTheMachine) {
  const QtTextMetrics& metrics = QtTextMetrics::Instance();
  Font font;
  font.height = -20;
  const Size one = metrics.GetTextExtent(font, QStringLiteral("M"));
  const Size three = metrics.GetTextExtent(font, QStringLiteral("MMM"));
  EXPECT_GT(one.cx, 0);
  EXPECT_GT(three.cx, 2 * one.cx);
  EXPECT_EQ(metrics.GetTextExtent(font, QString()).cx, 0);

  const TextMetric tm = metrics.GetTextMetrics(font);
  EXPECT_EQ(tm.height, tm.ascent + tm.descent);
  EXPECT_GE(tm.height, 20);  // a character height of 20 plus the internal leading
  EXPECT_EQ(one.cy, tm.height);

  Font doubled = font;
  doubled.height = -40;
  // Asks for more than one and a half times the width, not exactly double, since glyph widths need
  // not scale evenly.
  EXPECT_GT(metrics.GetTextExtent(doubled, QStringLiteral("MMM")).cx, three.cx * 3 / 2);
}

TEST(Font, PositiveHeightsAskForTheCellHeight) {
  Font cell;
  cell.height = 40;
  const TextMetric tm = QtTextMetrics::Instance().GetTextMetrics(cell);
  EXPECT_NEAR(tm.height, 40, 2);

  Font scaled;
  scaled.height = -10;
  EXPECT_EQ(scaled.toQFont(2.0).pixelSize(), 20);
  // Only the size of the scale counts: -10 at -0.5 gives 5 pixels.
  EXPECT_EQ(scaled.toQFont(-0.5).pixelSize(), 5);  // a mapping that turns y upwards
  scaled.height = -1;
  // 1 * 0.1 would round to 0, which QFont does not accept as a pixel size, so the result stops at
  // 1.
  EXPECT_EQ(scaled.toQFont(0.1).pixelSize(), 1);
}
