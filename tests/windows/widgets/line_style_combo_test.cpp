/*
 * Checks two controls that paint their own items: a combo box of line samples and a menu of
 * bullets. The combo keeps pointers to a colour, a width and a style; it reads them when it paints
 * or is initialised, and writes the style back on a choice before telling its parent. The menu
 * marks the bullet in use, which is kept outside the menu and therefore has to be reset at the
 * end. Items are painted into small images whose pixels are then counted or sampled.
 */
#include "engine/platform/painter_dc.h"
#include "engine/platform/window_messages.h"
#include "engine/util/palette.h"
#include "windows/widgets/control_test_support.h"
#include "windows/widgets/line_style_combo.h"
#include "windows/widgets/popup_menu.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QPainter>
#include <QTest>

using namespace vorrel;
using namespace vorrel::test;

namespace {

QImage PaintLineItem(const LineStyleCombo& combo, int item, QStyle::State state) {
  QImage image(100, 16, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QPainter painter(&image);
  PainterDC dc(painter);
  combo.PaintItem(dc, Rect(0, 0, 100, 16), item, state);
  return image;
}

// Glyphs are smoothed at their edges: red is what is mostly red.
int CountReddish(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c(image.pixel(x, y));
      // A red edge pixel blended half with white, at 255, 128, 128, does not count, so only the
      // core of a glyph does.
      n += c.red() > 150 && c.green() < 100 && c.blue() < 100;
    }
  }
  return n;
}

// Matches the exact colour, which suits lines drawn without smoothing.
int CountLinePixels(const QImage& image, QColor colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += QColor(image.pixel(x, y)) == colour;
  }
  return n;
}

}  // namespace

TEST(LineStyleCombo, NoneIsTheSixthItemAndAChoiceTellsThePage) {
  RecordingDialog dialog;
  int colour = kPaletteRed;
  int width = 1;
  int style = LineStyleCombo::kNoneStyle;
  auto* combo = new LineStyleCombo(&dialog);
  combo->Init(&colour, &width, &style);
  EXPECT_EQ(combo->count(), 6);
  EXPECT_EQ(combo->currentIndex(), 5);
  style = 2;
  // Initialising a second time must not add the items again, so the count stays at six.
  combo->Init(&colour, &width, &style, true);
  EXPECT_EQ(combo->count(), 6);
  EXPECT_EQ(combo->currentIndex(), 2);
  style = 99;
  combo->Init(&colour, &width, &style, true);
  // A style without an item selects nothing instead of falling back to a default.
  EXPECT_EQ(combo->currentIndex(), -1);

  // Stands for a user's choice, the case in which Qt emits activated; item 5 is None, and its
  // index is what gets stored.
  emit combo->activated(5);
  ProcessPosted();
  EXPECT_EQ(style, 5);
  EXPECT_EQ(dialog.messages, (std::vector<RecordedMessage>{{kMsgLineStyleChosen, 0, 0}}));
  dialog.show();
  KeepRender(*combo, QStringLiteral("line_style_combo"));
}

TEST(LineStyleCombo, SamplesDrawInTheLineColourOnWhiteOrGreyOnSilverWhenDisabled) {
  int colour = kPaletteRed;
  int width = 3;
  int style = 0;
  LineStyleCombo combo;
  combo.Init(&colour, &width, &style);
  const QImage enabled = PaintLineItem(combo, 0, QStyle::State_None);
  EXPECT_EQ(QColor(enabled.pixel(2, 2)), QColor(255, 255, 255));
  // The middle of the 100 by 16 item, which a line three pixels wide is sure to cover.
  EXPECT_EQ(QColor(enabled.pixel(50, 8)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(enabled.pixel(2, 8)), QColor(255, 255, 255)) << "the line starts 4 pixels in";
  combo.setEnabled(false);
  const QImage disabled = PaintLineItem(combo, 0, QStyle::State_None);
  EXPECT_EQ(QColor(disabled.pixel(2, 2)), QColor(192, 192, 192));
  EXPECT_EQ(QColor(disabled.pixel(50, 8)), QColor(128, 128, 128));
  EXPECT_EQ(CountLinePixels(disabled, QColor(255, 0, 0)), 0);
  // Any bound colour index draws.
  colour = 1000;
  combo.setEnabled(true);
  // The colour changed through the bound pointer, so no new Init is needed before painting. The
  // selected item is black at its corner.
  EXPECT_EQ(QColor(PaintLineItem(combo, 1, QStyle::State_Selected).pixel(0, 0)), QColor(0, 0, 0));
  EXPECT_GT(CountLinePixels(PaintLineItem(combo, 5, QStyle::State_Selected), QColor(0, 0, 0)), 10) << "None and frame";
}

TEST(PopupMenu, TheBulletInUseIsRedUnlessHighlighted) {
  PopupMenu menu;
  ASSERT_EQ(menu.actions().size(), 8);
  EXPECT_EQ(menu.actions()[3]->data().toInt(), 33207);
  // Set through a free function and not on the menu, yet the menu built earlier picks it up when
  // it paints.
  SetBulletInUse(3);
  const auto paint = [&menu](int n, bool highlighted) {
    QImage image(24, 24, QImage::Format_RGB32);
    QPainter painter(&image);
    menu.PaintItem(painter, n, image.rect(), highlighted, false);
    // The painter has to let go of the image before the image is returned.
    painter.end();
    return image;
  };
  EXPECT_GT(CountReddish(paint(3, false)), 0);
  // The highlight takes precedence over the mark, so the bullet in use loses its red there.
  EXPECT_EQ(CountReddish(paint(3, true)), 0);
  EXPECT_EQ(CountReddish(paint(2, false)), 0);
  SetBulletInUse(42);
  // A number outside the menu's eight bullets is ignored and the earlier choice stays.
  EXPECT_EQ(GetBulletInUse(), 3);
  SetBulletInUse(0);
  EXPECT_GT(menu.MeasureItem(0).width(), 0);
  menu.popup(QPoint(10, 10));
  KeepRender(menu, QStringLiteral("bullet_menu"));
  menu.close();
}
