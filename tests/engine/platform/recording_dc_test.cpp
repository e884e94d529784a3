/*
 * Checks a RecordingDC, which keeps one record for each drawing call it accepts, together with the
 * pen, brush, font and colours that applied at that moment. Dump writes the records as one line
 * each, and Records gives access to their fields. Selecting objects, moving the position or
 * changing the mapping adds no record but shapes those that follow, so the order of calls matters.
 * The remaining tests question the saved states, the clip and the mapping, which answer without
 * any drawing.
 */
#include "engine/platform/recording_dc.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace vorrel;

namespace {

constexpr COLORREF kRecordedRed = RGB(255, 0, 0);
constexpr COLORREF kRecordedBlue = RGB(0, 0, 255);

}  // namespace

TEST(RecordingDC, WritesEachCallWithThePenAndBrushInForce) {
  RecordingDC dc;
  // SelectObject returns the object it replaces; the two kept here are the defaults and are
  // selected again further down.
  const Pen oldPen = dc.SelectObject(Pen{PenStyle::Dash, 0, kRecordedBlue});
  const Brush oldBrush = dc.SelectObject(Brush::Hatch(HatchStyle::Cross, kRecordedRed));
  dc.SetBkMode(BkMode::Transparent);
  // Moving leaves no line in the dump; it shows only as the start point of the LineTo that
  // follows.
  dc.MoveTo(0, 0);
  dc.LineTo(10, 0);
  dc.LineTo(10, 5);
  dc.Rectangle(1, 2, 30, 40);
  const Point triangle[] = {{0, 0}, {8, -4}, {8, 4}};
  dc.Polygon(triangle);
  dc.SelectObject(oldBrush);
  dc.SelectObject(Pen::Null());
  dc.Ellipse(Rect(0, 0, 5, 5));
  dc.SelectObject(oldPen);
  dc.Arc(Rect(0, 0, 20, 20), {20, 10}, {0, 10});
  // Uses the brush it is given and no pen, so its record shows nothing of what is selected.
  dc.FillRect(Rect(0, 0, 4, 4), Brush::Solid(kRecordedBlue));

  EXPECT_EQ(dc.Dump(),
            "LineTo 0,0 10,0 pen(dash 0 #0000ff)\n"
            "LineTo 10,0 10,5 pen(dash 0 #0000ff)\n"
            "Rectangle 1,2,30,40 pen(dash 0 #0000ff) brush(hatch cross #ff0000)\n"
            "Polygon 0,0 8,-4 8,4 pen(dash 0 #0000ff) brush(hatch cross #ff0000)\n"
            "Ellipse 0,0,5,5 pen(null) brush(solid #ffffff)\n"
            "Arc 0,0,20,20 20,10 0,10 pen(solid 0 #000000)\n"
            "FillRect 0,0,4,4 brush(solid #0000ff)");
  // Still the end of the last LineTo, as none of the later figures moves the position.
  EXPECT_EQ(dc.GetCurrentPosition(), Point(10, 5));
  ASSERT_EQ(dc.Records().size(), 7u);
  // The record holds the dashed pen the rectangle was drawn with, although other pens were
  // selected afterwards.
  EXPECT_EQ(dc.Records()[2].pen, (Pen{PenStyle::Dash, 0, kRecordedBlue}));
}

TEST(RecordingDC, ShowsTheBackgroundOnlyWhereItPaints) {
  RecordingDC dc;  // opaque white background by default
  dc.SelectObject(Pen{PenStyle::Dot, 0, kRecordedRed});
  dc.LineTo(5, 0);
  dc.SelectObject(Pen{});
  // The mode is still opaque, but a solid pen leaves no gaps to fill, so this line carries no
  // background.
  dc.LineTo(5, 5);
  // In force from here on, yet only the Rectangle line mentions it; the fill and the focus
  // rectangle are written without it.
  dc.SetROP2(Rop2::XorPen);
  dc.SetBkColor(kRecordedBlue);
  dc.FillRect(Rect(0, 0, 2, 2), Brush::Hatch(HatchStyle::FDiagonal, kRecordedRed));
  dc.DrawFocusRect(Rect(0, 0, 9, 9));
  dc.Rectangle(0, 0, 1, 1);
  EXPECT_EQ(dc.Dump(),
            "LineTo 0,0 5,0 pen(dot 0 #ff0000) bk(opaque #ffffff)\n"
            "LineTo 5,0 5,5 pen(solid 0 #000000)\n"
            "FillRect 0,0,2,2 brush(hatch fdiagonal #ff0000) bk(opaque #0000ff)\n"
            "FocusRect 0,0,9,9\n"
            "Rectangle 0,0,1,1 pen(solid 0 #000000) brush(solid #ffffff) rop(xorpen)");
}

TEST(RecordingDC, WritesTextWithFontColourAndPlacedLines) {
  RecordingDC dc;
  Font font;
  font.faceName = QStringLiteral("Arial");
  font.height = -12;
  font.weight = 700;
  font.escapement = 900;
  dc.SelectObject(font);
  dc.SetTextColor(kRecordedRed);
  dc.SetBkMode(BkMode::Transparent);
  dc.TextOut(5, 6, QStringLiteral("Hi"));
  // Leaves no record, so the DrawText below is the second one, at index 1.
  dc.TextOut(5, 6, QString());  // nothing to write
  Rect r(0, 0, 100, 40);
  const int height = dc.DrawText(QStringLiteral("Left"), &r, kDtSingleLine | kDtVCenter | kDtNoPrefix | kDtRight);
  // The return value runs from the rectangle's top to the bottom of the text: 12 + 16 = 28.
  EXPECT_EQ(height, 28);  // (40 - 16) / 2 down, plus one line
  EXPECT_EQ(dc.Dump(),
            "TextOut 5,6 \"Hi\" font(Arial -12 w700 esc900) color(#ff0000) bk(transparent)\n"
            "DrawText 0,0,100,40 0x826 \"Left\" font(Arial -12 w700 esc900) color(#ff0000) bk(transparent)");
  // Right alignment puts the line at 100 - 32 = 68, where 32 is the measured width of the text.
  EXPECT_EQ(dc.Records()[1].pieces, (std::vector<TextPiece>{{QStringLiteral("Left"), {68, 12}}}));
}

TEST(RecordingDC, KeepsLogicalCoordinatesWhileMappingAnswersInDevicePixels) {
  RecordingDC dc;
  dc.SetMapMode(MapMode::Anisotropic);
  dc.SetWindowExt(100, 100);
  dc.SetViewportExt(50, 200);
  dc.SetWindowOrg(10, 10);
  dc.Rectangle(10, 10, 110, 60);
  ASSERT_EQ(dc.Records().size(), 1u);
  // The record keeps the coordinates as they were passed in, untouched by the scale and the
  // origin.
  EXPECT_EQ(dc.Records()[0].rect, Rect(10, 10, 110, 60));
  Rect device(10, 10, 110, 60);
  dc.LPtoDP(&device);
  // The scale is 50 / 100 across and 200 / 100 down, so the far corner becomes (110 - 10) / 2 = 50
  // and (60 - 10) * 2 = 100.
  EXPECT_EQ(device, Rect(0, 0, 50, 100));
  dc.DPtoLP(&device);
  EXPECT_EQ(device, Rect(10, 10, 110, 60));
}

TEST(RecordingDC, RefusesPointListsThatDoNotFitTheCall) {
  RecordingDC dc;
  const Point five[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
  const Point one[] = {{0, 0}};
  // A Bezier needs one start point and three more for each curve, so 4 points fit while 5 and 3 do
  // not.
  EXPECT_FALSE(dc.PolyBezier(five));
  EXPECT_FALSE(dc.PolyBezier(std::span(five, 3)));
  EXPECT_TRUE(dc.PolyBezier(std::span(five, 4)));
  EXPECT_FALSE(dc.Polyline(one));
  EXPECT_FALSE(dc.Polygon(one));
  // The counts must add up to the number of points, and 2 + 2 leaves one of the five over.
  const int wrongTotal[] = {2, 2};
  // The sum of 5 is right, but a part of one point draws no line.
  const int tooSmall[] = {1, 4};
  const int fitting[] = {2, 3};
  EXPECT_FALSE(dc.PolyPolygon(five, wrongTotal));
  EXPECT_FALSE(dc.PolyPolyline(five, tooSmall));
  EXPECT_TRUE(dc.PolyPolygon(five, fitting));
  // Refused calls leave no record, so just the two accepted ones appear.
  EXPECT_EQ(dc.Dump(),
            "PolyBezier 0,0 1,1 2,2 3,3 pen(solid 0 #000000)\n"
            "PolyPolygon [2,3] 0,0 1,1 2,2 3,3 4,4 pen(solid 0 #000000) brush(solid #ffffff)");
}

TEST(RecordingDC, RestoreDCBringsBackPenBrushFontOriginAndClip) {
  RecordingDC dc(Size(96, 96), Rect(0, 0, 1000, 1000));
  dc.SelectObject(Pen{PenStyle::Solid, 3, kRecordedRed});
  dc.SetWindowOrg(5, 5);
  const int first = dc.SaveDC();
  // The result is the depth of the stack, which RestoreDC takes as the level to go back to.
  EXPECT_EQ(first, 1);

  dc.SelectObject(Pen::Null());
  dc.SelectObject(Brush::Null());
  Font bold;
  bold.weight = 700;
  dc.SelectObject(bold);
  dc.SetWindowOrg(50, 50);
  dc.SetMapMode(MapMode::Anisotropic);
  dc.IntersectClipRect(Rect(50, 50, 60, 60));
  dc.MoveTo(7, 7);
  EXPECT_EQ(dc.SaveDC(), 2);
  dc.SetTextColor(kRecordedBlue);

  // A negative argument counts from the newest state. It undoes the text colour set after the
  // second save but keeps the origin, which was saved with that state.
  EXPECT_TRUE(dc.RestoreDC(-1));
  EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetWindowOrg(), Point(50, 50));

  // Goes back to the first saved state, so everything set since then is undone, including the
  // position moved to 7,7.
  EXPECT_TRUE(dc.RestoreDC(first));
  EXPECT_EQ(dc.GetCurrentPen(), (Pen{PenStyle::Solid, 3, kRecordedRed}));
  EXPECT_EQ(dc.GetCurrentBrush(), Brush{});
  EXPECT_EQ(dc.GetCurrentFont().weight, 400);
  EXPECT_EQ(dc.GetWindowOrg(), Point(5, 5));
  EXPECT_EQ(dc.GetMapMode(), MapMode::Text);
  EXPECT_EQ(dc.GetCurrentPosition(), Point(0, 0));
  EXPECT_FALSE(dc.GetState().clip.has_value());

  // Nothing is left to restore; a failed restore changes nothing.
  dc.SetTextColor(kRecordedBlue);
  // The restore to level 1 used up the stack, so neither a relative nor an absolute level is valid
  // any more.
  EXPECT_FALSE(dc.RestoreDC(-1));
  EXPECT_FALSE(dc.RestoreDC(1));
  EXPECT_FALSE(dc.RestoreDC(0));
  EXPECT_EQ(dc.GetTextColor(), kRecordedBlue);
}

TEST(RecordingDC, ClippingDecidesWhatIsVisible) {
  RecordingDC dc(Size(96, 96), Rect(0, 0, 200, 100));
  // An overlap at one corner is enough, here columns 190 to 199 and rows 90 to 99.
  EXPECT_TRUE(dc.RectVisible(Rect(190, 90, 300, 300)));
  EXPECT_FALSE(dc.RectVisible(Rect(200, 0, 300, 50)));  // the right edge lies outside
  EXPECT_EQ(dc.GetClipBox(), Rect(0, 0, 200, 100));

  dc.SetWindowOrg(100, 0);  // scrolled: logical 100 is the device's left edge
  EXPECT_TRUE(dc.IntersectClipRect(Rect(110, 10, 150, 50)));
  // The clip box answers in logical units, so the scrolled origin does not show in it.
  EXPECT_EQ(dc.GetClipBox(), Rect(110, 10, 150, 50));
  EXPECT_TRUE(dc.RectVisible(Rect(149, 49, 160, 60)));
  EXPECT_FALSE(dc.RectVisible(Rect(150, 10, 160, 50)));
  // Logical 0 to 50 lies left of the device after scrolling. The result is an empty clip, which
  // hides even the rectangle that was visible before.
  EXPECT_FALSE(dc.IntersectClipRect(Rect(0, 0, 50, 50)));
  EXPECT_FALSE(dc.RectVisible(Rect(110, 10, 150, 50)));

  // A null region removes the clip altogether and leaves the device's own area as the limit.
  dc.SelectClipRgn(nullptr);
  EXPECT_TRUE(dc.RectVisible(Rect(110, 10, 150, 50)));
}

TEST(RecordingDC, ReportsDeviceResolutionAndSize) {
  RecordingDC dc(Size(600, 300), Rect(0, 0, 4800, 6600), true);
  EXPECT_TRUE(dc.IsPrinting());
  EXPECT_EQ(dc.GetDeviceCaps(DeviceCap::LogPixelsX), 600);
  EXPECT_EQ(dc.GetDeviceCaps(DeviceCap::LogPixelsY), 300);
  EXPECT_EQ(dc.GetDeviceCaps(DeviceCap::HorzRes), 4800);
  EXPECT_EQ(dc.GetDeviceCaps(DeviceCap::VertRes), 6600);
  dc.SetMapMode(MapMode::LoMetric);
  // In tenths of a millimetre 254 is one inch, and y is negative because this mode counts upwards.
  // The result is therefore the resolution itself, 600 across and 300 down.
  Point inch(254, -254);
  dc.LPtoDP(&inch);
  EXPECT_EQ(inch, Point(600, 300));
}

TEST(RecordingDC, WritesSmoothStrokesWithTheirOwnPen) {
  RecordingDC dc;
  // Neither the null pen nor the xor operation may reach the strokes below, which take colour and
  // width from their own arguments.
  dc.SelectObject(Pen::Null());
  dc.SetROP2(Rop2::XorPen);
  const Point curve[] = {{0, 0}, {10, 20}, {20, 20}, {30, 0}};
  EXPECT_TRUE(dc.SmoothBezier(curve, kRecordedRed, 2));
  EXPECT_TRUE(dc.SmoothPolyline(std::span(curve, 2), kRecordedBlue, 0));
  EXPECT_FALSE(dc.SmoothBezier(std::span(curve, 3), kRecordedRed, 2));
  EXPECT_FALSE(dc.SmoothPolyline(std::span(curve, 1), kRecordedRed, 2));
  EXPECT_EQ(dc.Dump(),
            "SmoothBezier 0,0 10,20 20,20 30,0 pen(solid 2 #ff0000)\n"
            "SmoothPolyline 0,0 10,20 pen(solid 0 #0000ff)");
}

TEST(RecordingDC, WritesImagesWithTheirSize) {
  RecordingDC dc;
  QImage image(64, 32, QImage::Format_RGB32);
  // The dump gives the target rectangle first and then the image's own size in pixels, so a
  // stretched image can be recognised.
  dc.DrawImage(Rect(0, 0, 128, 64), image);
  // A null image is not recorded.
  dc.DrawImage(Rect(0, 0, 1, 1), QImage());
  EXPECT_EQ(dc.Dump(), "Image 0,0,128,64 64x32");
}
