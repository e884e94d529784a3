/*
 * Checks pixel by pixel what a PainterDC leaves on an image when GDI-style calls go through a
 * QPainter. In the usual case Paint wraps a painter and a context around a white image, runs the
 * test's lambda on the context and returns the image for At to probe. Pen, brush, mapping, clip
 * and raster operation act on the figures drawn after them, so the order of calls within a lambda
 * matters. Two tests also draw the same figures into a QPicture and demand that its replay equals
 * the direct drawing.
 */
#include "engine/platform/painter_dc.h"

#include "engine/platform/bullet_symbols.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QSet>
#include <QSvgGenerator>

#include <algorithm>

using namespace vorrel;

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

QImage WhiteImage(int w = 40, int h = 40, int dpi = 96) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  // Qt stores the resolution per metre, and an inch is 0.0254 m: 96 dpi becomes 3780 and 254 dpi
  // becomes 10000.
  image.setDotsPerMeterX(qRound(dpi / 0.0254));
  image.setDotsPerMeterY(qRound(dpi / 0.0254));
  return image;
}

// Turns the pixel into a COLORREF so that it compares directly with the constants above; x and y
// must lie inside the image.
COLORREF At(const QImage& image, int x, int y) { return FromQColor(QColor(image.pixel(x, y))); }

// Draws on a fresh white image through a PainterDC.
template <typename Draw>
QImage Paint(Draw draw, QImage image = WhiteImage()) {
  // The image came in by value and QImage copies on write, so a background handed in keeps its own
  // pixels and can be compared afterwards.
  QPainter painter(&image);
  PainterDC dc(painter);
  draw(dc);
  return image;
}

}  // namespace

TEST(PainterDC, RectangleLeavesItsRightAndBottomEdgesOutside) {
  const QImage image = Paint([](CDC& dc) {
    dc.SelectObject(Brush::Solid(kRed));
    // Covers columns 2 to 7 and rows 2 to 5. The default black pen takes the outer ring, which
    // leaves columns 3 to 6 and rows 3 to 4 for the brush.
    dc.Rectangle(2, 2, 8, 6);
  });
  EXPECT_EQ(At(image, 2, 2), kBlack);   // outline on the left and top edges
  EXPECT_EQ(At(image, 7, 5), kBlack);   // and on the last column and row inside
  EXPECT_EQ(At(image, 3, 3), kRed);
  EXPECT_EQ(At(image, 6, 4), kRed);
  EXPECT_EQ(At(image, 8, 4), kWhite);   // right edge outside
  EXPECT_EQ(At(image, 4, 6), kWhite);   // bottom edge outside
  EXPECT_EQ(At(image, 1, 1), kWhite);
}

TEST(PainterDC, RectangleWithoutPenFillsOnePixelLessEachWay) {
  const QImage image = Paint([](CDC& dc) {
    dc.SelectObject(Pen::Null());
    dc.SelectObject(Brush::Solid(kRed));
    // With no outline to draw, the fill does not grow into its place: it ends at column 6 and row
    // 4, where the same call with a pen reaches column 7 and row 5.
    dc.Rectangle(2, 2, 8, 6);
  });
  EXPECT_EQ(At(image, 2, 2), kRed);
  EXPECT_EQ(At(image, 6, 4), kRed);
  EXPECT_EQ(At(image, 7, 4), kWhite);
  EXPECT_EQ(At(image, 6, 5), kWhite);
}

TEST(PainterDC, FillRectCoversExactlyTheRectangle) {
  // Unlike Rectangle without a pen, this loses no column or row: it fills columns 3 to 9 and rows
  // 4 to 8.
  const QImage image = Paint([](CDC& dc) { dc.FillRect(Rect(3, 4, 10, 9), Brush::Solid(kBlue)); });
  EXPECT_EQ(At(image, 3, 4), kBlue);
  EXPECT_EQ(At(image, 9, 8), kBlue);
  EXPECT_EQ(At(image, 10, 8), kWhite);
  EXPECT_EQ(At(image, 9, 9), kWhite);
  EXPECT_EQ(At(image, 2, 4), kWhite);
}

TEST(PainterDC, LineLeavesOutItsLastPixel) {
  Point position;
  const QImage image = Paint([&](CDC& dc) {
    dc.MoveTo(1, 10);
    // Sets columns 1 to 9. The pixel at 10,10 is left to the next line, which starts there, so
    // joined lines do not paint their shared point twice.
    dc.LineTo(10, 10);
    dc.LineTo(10, 20);
    // The position is the end point that was asked for, even though its pixel stays unset.
    position = dc.GetCurrentPosition();
  });
  EXPECT_EQ(At(image, 1, 10), kBlack);
  EXPECT_EQ(At(image, 9, 10), kBlack);
  EXPECT_EQ(At(image, 10, 10), kBlack);  // the first pixel of the second line
  EXPECT_EQ(At(image, 10, 19), kBlack);
  EXPECT_EQ(At(image, 10, 20), kWhite);
  EXPECT_EQ(At(image, 0, 10), kWhite);
  EXPECT_EQ(position, Point(10, 20));
}

// Lines across and down in a one-pixel solid pen, run either way, partly
// off the image and in a part of the device repainted alone, set the
// pixels the painter's own stroke sets: those of the same lines recorded in
// a picture and replayed.
TEST(PainterDC, ThinLinesAcrossAndDownSetThePixelsOfTheirStroke) {
  const auto draw = [](PainterDC& dc) {
    // Each pair is a start and an end. The list has both directions, lines that leave the image on
    // two sides, and lines just one pixel long.
    const Point ends[][2] = {{{3, 5}, {30, 5}},     {{30, 7}, {3, 7}},     {{6, 2}, {6, 33}},     {{8, 33}, {8, 2}},
                             {{-10, 20}, {60, 20}}, {{25, 50}, {25, -5}}, {{12, 12}, {13, 12}}, {{14, 13}, {14, 12}}};
    dc.SelectObject(Pen{PenStyle::Solid, 0, kRed});
    for (const auto& [from, to] : ends) {
      dc.MoveTo(from);
      dc.LineTo(to);
    }
    // Under the default mapping width 1 is one pixel wide, just like width 0, so both widths must
    // match their replay.
    dc.SelectObject(Pen{PenStyle::Solid, 1, kBlue});
    // Crosses the whole image with thirteen lines each way, at rows 1, 4, 7 up to 37 and at the
    // columns one further right. The columns are drawn upwards from the bottom.
    for (int at = 1; at < 40; at += 3) {
      dc.MoveTo(Point(0, at));
      dc.LineTo(Point(40, at));
      dc.MoveTo(Point(at + 1, 40));
      dc.LineTo(Point(at + 1, 0));
    }
  };
  for (const bool limited : {false, true}) {
    const auto paint = [&](QPainter& painter) {
      PainterDC dc(painter);
      // Leaves columns 4 to 26 and rows 6 to 24, so many of the lines are cut at one end or both.
      if (limited) dc.LimitTo(QRect(4, 6, 23, 19));
      draw(dc);
    };
    QImage direct = WhiteImage();
    {
      QPainter painter(&direct);
      paint(painter);
    }
    QPicture picture;
    {
      // The picture must be finished before it is replayed, so this painter ends with its own
      // scope.
      QPainter painter(&picture);
      paint(painter);
    }
    QImage replayed = WhiteImage();
    {
      QPainter painter(&replayed);
      painter.drawPicture(0, 0, picture);
    }
    EXPECT_EQ(direct, replayed) << (limited ? "limited" : "whole");
  }
}

TEST(PainterDC, DrawsThroughTheMappingInForce) {
  const QImage image = Paint([](CDC& dc) {
    dc.SetMapMode(MapMode::Anisotropic);
    dc.SetWindowOrg(100, 100);
    dc.SetWindowExt(10, 10);
    // With a window of 10 by 10, one logical unit becomes 20 / 10 = 2 pixels across and 30 / 10 =
    // 3 down. The right edge is then (105 - 100) * 2 + 2 = 12 and the bottom (105 - 100) * 3 + 1 =
    // 16.
    dc.SetViewportExt(20, 30);
    dc.SetViewportOrg(2, 1);
    dc.FillRect(Rect(100, 100, 105, 105), Brush::Solid(kRed));
  });
  // Logical 100..105 lands on device 2..12 across and 1..16 down.
  EXPECT_EQ(At(image, 2, 1), kRed);
  EXPECT_EQ(At(image, 11, 15), kRed);
  EXPECT_EQ(At(image, 12, 15), kWhite);
  EXPECT_EQ(At(image, 11, 16), kWhite);
  EXPECT_EQ(At(image, 1, 1), kWhite);
}

TEST(PainterDC, MetricModeDrawsTenthsOfMillimetresUpwardsFromTheOrigin) {
  // At 254 dpi one pixel is 0.1 mm.
  const QImage image = Paint(
      [](CDC& dc) {
        // The metric scale depends on this resolution, so the context must take it from the image
        // and not assume a screen's.
        EXPECT_EQ(dc.GetDeviceCaps(DeviceCap::LogPixelsX), 254);
        dc.SetMapMode(MapMode::LoMetric);
        // Positive y runs upwards in this mode, so the origin is moved down to row 30; without
        // that the rectangle would land above the image.
        dc.SetViewportOrg(0, 30);
        // Logical y 10 lands on row 30 - 10 = 20 and y 0 on row 30, which stays outside, as does
        // column 15.
        dc.FillRect(Rect(5, 10, 15, 0), Brush::Solid(kBlue));
      },
      WhiteImage(40, 40, 254));
  EXPECT_EQ(At(image, 5, 20), kBlue);
  EXPECT_EQ(At(image, 14, 29), kBlue);
  EXPECT_EQ(At(image, 14, 30), kWhite);
  EXPECT_EQ(At(image, 15, 25), kWhite);
  EXPECT_EQ(At(image, 5, 19), kWhite);
}

TEST(PainterDC, PenWidthsScaleWithTheMappingButWidthZeroStaysOnePixel) {
  const QImage image = Paint([](CDC& dc) {
    dc.SetMapMode(MapMode::Anisotropic);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(4, 4);
    dc.MoveTo(1, 1);
    dc.LineTo(8, 1);  // width 0: one pixel at device y 4
    dc.SelectObject(Pen{PenStyle::Solid, 1, kRed});
    dc.MoveTo(1, 5);
    // The line's centre is at 5 * 4 = 20 and its width is 1 * 4, which gives rows 18 to 21.
    dc.LineTo(8, 5);  // width 1: four pixels around device y 20
  });
  EXPECT_EQ(At(image, 10, 4), kBlack);
  EXPECT_EQ(At(image, 10, 3), kWhite);
  EXPECT_EQ(At(image, 10, 5), kWhite);
  EXPECT_EQ(At(image, 10, 18), kRed);
  EXPECT_EQ(At(image, 10, 21), kRed);
  EXPECT_EQ(At(image, 10, 23), kWhite);
}

TEST(PainterDC, ClippingKeepsDrawingInside) {
  const QImage image = Paint([](CDC& dc) {
    // Keeps columns and rows 5 to 9, since the clip's right and bottom edges lie outside as well.
    dc.IntersectClipRect(Rect(5, 5, 10, 10));
    dc.FillRect(Rect(0, 0, 40, 40), Brush::Solid(kRed));
  });
  EXPECT_EQ(At(image, 5, 5), kRed);
  EXPECT_EQ(At(image, 9, 9), kRed);
  EXPECT_EQ(At(image, 10, 9), kWhite);
  EXPECT_EQ(At(image, 4, 5), kWhite);
}

// The painter keeps the last clip it was given; each figure must still get
// the context's clip of the moment, after a text box clip or a restore too.
TEST(PainterDC, EveryFigureTakesTheClipInForceWhenItIsDrawn) {
  const QImage image = Paint([](CDC& dc) {
    dc.IntersectClipRect(Rect(0, 0, 20, 20));
    dc.FillRect(Rect(0, 0, 40, 40), Brush::Solid(kRed));
    Rect text(0, 0, 4, 4);
    // Without kDtNoClip the text is clipped to its own 4 by 4 box. If that clip stayed on the
    // painter, the blue fill that follows would vanish.
    dc.DrawText(QStringLiteral("W"), &text, kDtSingleLine);
    dc.FillRect(Rect(10, 0, 40, 40), Brush::Solid(kBlue));
    const int saved = dc.SaveDC();
    // Narrows the clip further, so the black fill reaches only the 5 by 5 corner.
    dc.IntersectClipRect(Rect(0, 0, 5, 5));
    dc.FillRect(Rect(0, 0, 40, 40), Brush::Solid(kBlack));
    dc.RestoreDC(saved);
    // Drawn after the restore, so it must be cut at row 20 again and not at row 5.
    dc.FillRect(Rect(0, 15, 5, 40), Brush::Solid(kBlack));
  });
  // Each probe answers for one step: 2,2 for the fill through the small clip, 5,5 for the red just
  // beyond it, 15,15 for the fill after the text, and 2,17 for the one after the restore. The
  // white ones lie outside the 20 by 20 clip.
  const struct {
    int x, y;
    COLORREF colour;
  } kPixels[] = {{2, 2, kBlack},  {7, 2, kRed},    {5, 5, kRed},     {15, 15, kBlue}, {19, 19, kBlue},
                 {20, 5, kWhite}, {2, 17, kBlack}, {2, 25, kWhite}, {25, 25, kWhite}};
  for (const auto& p : kPixels) EXPECT_EQ(At(image, p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST(PainterDC, RestoreDCBringsBackThePenItDrawsWith) {
  const QImage image = Paint([](CDC& dc) {
    dc.SelectObject(Pen{PenStyle::Solid, 0, kRed});
    const int saved = dc.SaveDC();
    dc.SelectObject(Pen{PenStyle::Solid, 0, kBlue});
    // Logical 0 now lies on device column 20, so the blue line covers columns 20 to 24. The red
    // line after the restore starts at column 0 again, which shows that the origin came back with
    // the pen.
    dc.SetWindowOrg(-20, 0);
    dc.MoveTo(0, 2);
    dc.LineTo(5, 2);
    dc.RestoreDC(saved);
    dc.MoveTo(0, 4);
    dc.LineTo(5, 4);
  });
  EXPECT_EQ(At(image, 21, 2), kBlue);
  EXPECT_EQ(At(image, 1, 4), kRed);
  EXPECT_EQ(At(image, 21, 4), kWhite);
}

TEST(PainterDC, DashedPenLeavesGapsThatTheOpaqueBackgroundFills) {
  auto dashed = [](BkMode mode) {
    return Paint([mode](CDC& dc) {
      dc.SelectObject(Pen{PenStyle::Dot, 0, kBlack});
      dc.SetBkMode(mode);
      dc.SetBkColor(kRed);
      dc.MoveTo(0, 1);
      dc.LineTo(30, 1);
    });
  };
  const QImage transparent = dashed(BkMode::Transparent);
  // The first dot runs through column 2, the gap begins at 3 and the next dot has begun by 6.
  EXPECT_EQ(At(transparent, 0, 1), kBlack);
  EXPECT_EQ(At(transparent, 2, 1), kBlack);
  EXPECT_EQ(At(transparent, 3, 1), kWhite);
  EXPECT_EQ(At(transparent, 6, 1), kBlack);
  const QImage opaque = dashed(BkMode::Opaque);
  // The same gap takes the background colour in opaque mode, while the dots stay where they were.
  EXPECT_EQ(At(opaque, 3, 1), kRed);
  EXPECT_EQ(At(opaque, 6, 1), kBlack);
}

TEST(PainterDC, WidePensDrawSolidWhateverTheirStyle) {
  const QImage image = Paint([](CDC& dc) {
    // The style asks for dots, but at a width of 3 the line must show no gap. The check starts at
    // column 2 and stops at 27, which leaves the line's ends open.
    dc.SelectObject(Pen{PenStyle::Dot, 3, kBlack});
    dc.MoveTo(0, 5);
    dc.LineTo(30, 5);
  });
  for (int x = 2; x < 28; ++x) EXPECT_EQ(At(image, x, 5), kBlack) << x;
}

TEST(PainterDC, ForwardHatchRunsDownFromLeftToRight) {
  const QImage image = Paint([](CDC& dc) {
    dc.SetBkMode(BkMode::Transparent);
    dc.FillRect(Rect(0, 0, 16, 16), Brush::Hatch(HatchStyle::FDiagonal, kBlack));
  });
  int onDiagonal = 0;
  int onAntiDiagonal = 0;
  for (int i = 0; i < 16; ++i) {
    // The comparison counts as 0 or 1, so each sum is the number of black pixels on its diagonal.
    onDiagonal += At(image, i, i) == kBlack;
    onAntiDiagonal += At(image, 15 - i, i) == kBlack;
  }
  // A stripe running down to the right covers the main diagonal entirely or misses it entirely,
  // and the test accepts both because it does not fix where the pattern starts.
  EXPECT_TRUE(onDiagonal == 16 || onDiagonal == 0);
  // Across the stripes x - y changes by 2 a row, so with a stripe every 8 pixels at most 16 / 4 =
  // 4 rows meet one.
  EXPECT_LE(onAntiDiagonal, 4);
  // Every row carries the same stripe shifted by one.
  EXPECT_EQ(At(image, 3, 2) == kBlack, At(image, 4, 3) == kBlack);
}

TEST(PainterDC, XorRubberBandErasesItselfWhenDrawnTwice) {
  const QImage background = Paint([](CDC& dc) { dc.FillRect(Rect(0, 0, 20, 40), Brush::Solid(kBlue)); });
  const QImage image = Paint(
      [](CDC& dc) {
        dc.SetROP2(Rop2::XorPen);
        dc.SelectObject(Pen{PenStyle::Solid, 0, kWhite});
        // Without a brush the rectangle's outline alone is combined with the background.
        dc.SelectObject(Brush::Null());
        dc.Rectangle(5, 5, 30, 30);
        dc.DrawFocusRect(Rect(2, 2, 35, 35));
        // The second round is interleaved with the first. Xor does not depend on order, so pixels
        // shared by the two figures must cancel out as well.
        dc.Rectangle(5, 5, 30, 30);
        dc.DrawFocusRect(Rect(2, 2, 35, 35));
      },
      background);
  EXPECT_EQ(image, background);
  const QImage once = Paint(
      [](CDC& dc) {
        dc.SetROP2(Rop2::XorPen);
        dc.SelectObject(Pen{PenStyle::Solid, 0, kWhite});
        dc.MoveTo(0, 10);
        // Crosses from the blue area into the white one at column 20, so one line shows the
        // operation on two backgrounds.
        dc.LineTo(30, 10);
      },
      background);
  EXPECT_EQ(At(once, 5, 10), RGB(255, 255, 0));  // blue xor white
  EXPECT_EQ(At(once, 25, 10), kBlack);           // white xor white
}

TEST(PainterDC, InvertRectTwiceRestoresTheArea) {
  const QImage background = Paint([](CDC& dc) { dc.FillRect(Rect(0, 0, 10, 10), Brush::Solid(kRed)); });
  // Covers columns and rows 5 to 14, partly on the red square, which ends at 9, and partly on
  // white. Red 255,0,0 turns into 0,255,255 and white into black.
  const QImage once = Paint([](CDC& dc) { dc.InvertRect(Rect(5, 5, 15, 15)); }, background);
  EXPECT_EQ(At(once, 6, 6), RGB(0, 255, 255));
  EXPECT_EQ(At(once, 12, 12), kBlack);
  EXPECT_EQ(At(once, 4, 4), kRed);
  const QImage twice = Paint([](CDC& dc) { dc.InvertRect(Rect(5, 5, 15, 15)); }, once);
  EXPECT_EQ(twice, background);
}

TEST(PainterDC, ArcRunsCounterClockwiseFromStartToEnd) {
  // From the right-hand radial to the left-hand one: the upper half.
  const QImage image = Paint([](CDC& dc) { dc.Arc(Rect(10, 10, 31, 31), {40, 20}, {0, 20}); });
  int upper = 0;
  int lower = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      if (At(image, x, y) != kBlack) continue;
      (y < 19 ? upper : lower) += 1;
      // The circle's centre lies near row 20, so the arc's two ends may reach row 21. Ink below
      // that means it ran the other way round.
      if (y > 21) ADD_FAILURE() << "lower half at " << x << "," << y;
    }
  }
  EXPECT_GT(upper, 20);
  EXPECT_EQ(At(image, 20, 10), kBlack);  // the top of the circle
}

TEST(PainterDC, SmoothStrokesAreAntialiasedAndScaleTheirWidth) {
  const QImage image = Paint([](CDC& dc) {
    dc.SetMapMode(MapMode::Anisotropic);
    // Doubles every coordinate, so the slanted stroke runs from device 4,4 to 30,16 and the flat
    // one along y 30.
    dc.SetViewportExt(2, 2);
    const Point slant[] = {{2, 2}, {15, 8}};
    dc.SmoothPolyline(slant, kBlack, 1);
    const Point flat[] = {{2, 15}, {15, 15}};
    dc.SmoothPolyline(flat, kBlack, 2);
  });
  bool shaded = false;
  for (int x = 4; x < 30; ++x) {
    for (int y = 4; y < 17; ++y) {
      const COLORREF c = At(image, x, y);
      // A colour between black and white can only come from blending at the stroke's edge. The
      // loops stop above the flat stroke, so the slanted one has to supply it.
      shaded |= c != kBlack && c != kWhite;
    }
  }
  EXPECT_TRUE(shaded);
  // Two logical units at twice the size: four pixels across device y 30.
  EXPECT_EQ(At(image, 15, 29), kBlack);
  EXPECT_EQ(At(image, 15, 30), kBlack);
  EXPECT_EQ(At(image, 15, 26), kWhite);
  EXPECT_EQ(At(image, 15, 33), kWhite);
}

TEST(PainterDC, TextOutPutsTheCellsTopLeftCornerAtThePoint) {
  Size extent;
  const QImage image = Paint([&](CDC& dc) {
    Font font;
    // In GDI's convention a negative height sets the size of the characters and not that of the
    // whole cell.
    font.height = -20;
    dc.SelectObject(font);
    dc.SetBkMode(BkMode::Transparent);
    dc.SetTextColor(kBlue);
    dc.TextOut(10, 8, QStringLiteral("HH"));
    extent = dc.GetTextExtent(QStringLiteral("HH"));
  });
  ASSERT_GT(extent.cx, 0);
  int inked = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      // Any colour but white counts as ink, so the blended edges of the letters have to stay
      // inside the cell too.
      if (At(image, x, y) == kWhite) continue;
      ++inked;
      EXPECT_GE(x, 10);
      EXPECT_GE(y, 8);
      // The ink may overhang the measured width by one pixel on the right; the other three sides
      // allow nothing.
      EXPECT_LT(x, 10 + extent.cx + 1);
      EXPECT_LT(y, 8 + extent.cy);
    }
  }
  // Without this a blank image would pass, since the bounds above are checked for inked pixels
  // alone.
  EXPECT_GT(inked, 10);
}

// The inked columns of an image: the first and the one after the last.
static std::pair<int, int> InkedColumns(const QImage& image) {
  // These starting values make a blank image return its width and 0, so a caller can tell it by
  // first not being less than end.
  int first = image.width();
  int end = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (At(image, x, y) == kWhite) continue;
      first = std::min(first, x);
      end = std::max(end, x + 1);
    }
  }
  return {first, end};
}

TEST(PainterDC, TextTakesItsMeasuredWidthTimesTheZoom) {
  // A text measured in logical units covers that width at every scale of
  // the mapping, however the font's own widths round at other sizes.
  const QString text = QStringLiteral("Supplier update");
  Font font;
  font.height = -13;
  const auto inked = [&](int zoom, int* measured) {
    const QImage image = Paint(
        [&](CDC& dc) {
          dc.SetMapMode(MapMode::Isotropic);
          dc.SetWindowExt(100, 100);
          // Against a window of 100 the viewport extent is the zoom in percent: at 25 the text's
          // logical start of 40 lands on device column 10.
          dc.SetViewportExt(zoom, zoom);
          dc.SelectObject(font);
          dc.SetBkMode(BkMode::Transparent);
          dc.TextOut(40, 20, text);
          *measured = dc.GetTextExtent(text).cx;
        },
        WhiteImage(400, 80));
    return InkedColumns(image);
  };
  for (const int zoom : {25, 50, 75, 100, 200}) {
    SCOPED_TRACE(zoom);
    int measured = 0;
    const auto [first, end] = inked(zoom, &measured);
    ASSERT_LT(first, end);
    const double left = 40 * zoom / 100.0;
    // The measured width is in logical units, so it is scaled together with the start before it is
    // compared with device columns.
    const double right = (40 + measured) * zoom / 100.0;
    EXPECT_GE(first, left - 1);
    EXPECT_LE(end, right + 2);
    // The ink may stop short of the measured width, and the allowance grows with the zoom. The
    // integer division adds 0 at 25, 1 at 50 and 75, 2 at 100 and 4 at 200.
    EXPECT_GE(end, right - 2 - zoom / 50);
  }
}

TEST(PainterDC, BulletCodesOfASymbolFontShowTheirBullets) {
  Font symbol;
  symbol.height = -20;
  symbol.charSet = 2;
  // The two fonts differ in their charset alone, so any difference in the drawing comes from the
  // symbol handling.
  Font plain = symbol;
  plain.charSet = 0;
  const QString code(QChar(GetBulletSymbolCode(0)));
  const QString glyph(GetBulletGlyph(GetBulletSymbolCode(0)));
  EXPECT_EQ(glyph, QString(QChar(0x25CF)));
  const auto draw = [](const Font& font, const QString& text, Size* extent) {
    return Paint([&](CDC& dc) {
      dc.SelectObject(font);
      dc.SetBkMode(BkMode::Transparent);
      dc.TextOut(5, 5, text);
      *extent = dc.GetTextExtent(text);
    });
  };
  Size codeExtent;
  Size glyphExtent;
  Size letterExtent;
  const QImage bullet = draw(symbol, code, &codeExtent);
  // The code in the symbol font must look exactly like the bullet itself in the plain font, and
  // the line after this asks the same of its measured size.
  EXPECT_EQ(bullet, draw(plain, glyph, &glyphExtent));
  EXPECT_EQ(codeExtent, glyphExtent);
  // In the plain font the code remains an ordinary character, so it must not show the bullet.
  EXPECT_NE(bullet, draw(plain, code, &letterExtent));
  // Other characters of a symbol font stay themselves.
  EXPECT_EQ(ShowBulletSymbols(QStringLiteral("ab"), 2), QStringLiteral("ab"));
  EXPECT_EQ(ShowBulletSymbols(code, 0), code);
  // Every style has its own bullet.
  QSet<QChar> glyphs;
  for (int style = 0; style < kBulletStyleCount; ++style) glyphs.insert(GetBulletGlyph(GetBulletSymbolCode(style)));
  // The set drops duplicates, so its size equals the number of styles only if no two share a
  // bullet.
  EXPECT_EQ(glyphs.size(), kBulletStyleCount);
  // A style beyond the last one gets the last one's code.
  EXPECT_EQ(GetBulletSymbolCode(99), GetBulletSymbolCode(kBulletStyleCount - 1));
}

TEST(PainterDC, DrawTextClipsToItsRectangleUnlessToldNotTo) {
  auto draw = [](unsigned format) {
    return Paint([format](CDC& dc) {
      Font font;
      font.height = -20;
      dc.SelectObject(font);
      // The opaque red background makes the whole text cell visible, so the probe along row 5 need
      // not hit a letter's stroke.
      dc.SetBkMode(BkMode::Opaque);
      dc.SetBkColor(kRed);
      Rect r(0, 0, 12, 30);
      dc.DrawText(QStringLiteral("WWWW"), &r, format | kDtSingleLine);
    });
  };
  const QImage clipped = draw(0);
  const QImage free = draw(kDtNoClip);
  bool inkedBeyond = false;
  for (int x = 12; x < 40; ++x) {
    EXPECT_EQ(At(clipped, x, 5), kWhite) << x;
    // One coloured pixel past the rectangle is enough to show that the unclipped text went on.
    inkedBeyond |= At(free, x, 5) != kWhite;
  }
  EXPECT_TRUE(inkedBeyond);
}

TEST(PainterDC, PaintsOntoAnSvgMetafile) {
  QBuffer buffer;
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(100, 100));
  svg.setResolution(96);
  {
    // The generator completes the document when its painter ends, so the buffer is read only after
    // this scope.
    QPainter painter(&svg);
    PainterDC dc(painter);
    dc.SelectObject(Brush::Solid(kRed));
    dc.Ellipse(Rect(10, 10, 60, 40));
    // A start point, two control points and an end point, which make a single curve.
    const Point bezier[] = {{0, 0}, {10, 30}, {20, 30}, {30, 0}};
    dc.PolyBezier(bezier);
    dc.TextOut(5, 5, QStringLiteral("Box"));
  }
  const QByteArray out = buffer.data();
  EXPECT_TRUE(out.contains("<svg"));
  EXPECT_TRUE(out.contains("#ff0000"));
  // The text has to reach the file as characters and not as outlines.
  EXPECT_TRUE(out.contains("Box"));
}

TEST(PainterDC, GivesThePainterBackItsSettings) {
  QImage image = WhiteImage();
  QPainter painter(&image);
  painter.setPen(QPen(Qt::green, 7));
  {
    PainterDC dc(painter);
    // The clip and the rectangle make the context change the painter's clip and pen, so there is
    // something to give back when the inner scope ends.
    dc.IntersectClipRect(Rect(0, 0, 2, 2));
    dc.Rectangle(0, 0, 5, 5);
  }
  EXPECT_EQ(painter.pen().width(), 7);
  EXPECT_FALSE(painter.hasClipping());
}

// The clip a raster image gets for speed must change no pixel: the same
// figures recorded as a picture, which replays them without that clip, give
// the same image.
TEST(PainterDC, FiguresOnAnImageMatchTheirReplayWithoutTheDeviceClip) {
  const auto draw = [](CDC& dc) {
    // Each corner lies beyond a different side of the 40 by 40 image, so the outline is cut on all
    // four.
    const Point diamond[] = {{20, -6}, {46, 20}, {20, 46}, {-6, 20}};
    const Point slant[] = {{3, 5}, {37, 11}, {29, 33}, {7, 26}};
    dc.SelectObject(Brush::Solid(kBlue));
    dc.Polygon(diamond);
    dc.SelectObject(Pen{PenStyle::Dash, 0, kRed});
    dc.Polygon(slant);
    dc.SelectObject(Pen{PenStyle::Solid, 3, kBlack});
    dc.Ellipse(Rect(-10, 25, 30, 50));
    dc.SelectObject(Pen{PenStyle::Solid, 0, kBlack});
    dc.SetROP2(Rop2::XorPen);
    // Xor mixes with the pixels already there, and the rectangle runs off the right edge, so it
    // must combine with equal pixels in both images.
    dc.Rectangle(Rect(8, 8, 60, 30));
  };
  const QImage direct = Paint(draw);

  QPicture picture;
  {
    QPainter painter(&picture);
    PainterDC dc(painter);
    draw(dc);
  }
  QImage replayed = WhiteImage();
  {
    QPainter painter(&replayed);
    painter.drawPicture(0, 0, picture);
  }
  EXPECT_EQ(direct, replayed);
}
