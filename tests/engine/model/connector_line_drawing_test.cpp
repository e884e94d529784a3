/*
 * Draws a connector onto a recording device context and compares the calls it left, as text or as
 * records with their pen and brush. One fixture line with a square route serves the tests, which
 * change its attributes, style or boxes between draws. The order of calls is part of what is
 * checked: segments first, then arrow heads or text. The last tests cover selection grips and the
 * areas a view is asked to repaint, recorded by a small view in place of a real window.
 */
#include "engine/model/connector_line.h"

#include "engine/model/draw_calls.h"
#include "engine/model/layer_fixture.h"
#include "engine/model/route_drawing.h"
#include "engine/model/view_zoom.h"
#include "engine/platform/fixed_text_metrics.h"
#include "engine/platform/view_window.h"
#include "engine/util/drawing_globals.h"
#include "engine/util/palette.h"
#include "engine/util/preferences.h"
#include "support/screen_metrics_scope.h"

#include <gtest/gtest.h>

using namespace vorrel;
using test::FakeLayer;
using F = LineAttributes::Field;

namespace {

struct DrawFixture : test::LineLayerFixture {
  Box* a = boxes.AddBox(0, 0);
  Box* b = boxes.AddBox(100, 100);
  ConnectorLine* line = Connect(lines, a, b, {{0, 10}, {0, 50}, {100, 50}, {100, 90}});

  // Without an end arrow the recorded calls are just the segments, and a test that wants a head
  // sets one itself.
  DrawFixture() { line->GetAttributes().Set(F::EndArrow, 0); }

  // Each call records on a fresh context, so the list holds one drawing, while changes to the line
  // carry over to the next.
  QStringList Draw() {
    RecordingDC dc;
    line->Draw(&dc);
    return test::DrawCalls(dc);
  }
};

const QStringList kSquareRoute{"LineTo 0,10 0,50", "LineTo 0,50 100,50", "LineTo 100,50 100,90"};

}  // namespace

TEST(ConnectorLineDrawing, InvisibleOrNullPenLinesDrawNothing) {
  DrawFixture f;
  f.line->SetText(QStringLiteral("text"));
  f.line->GetAttributes().Set(F::EndArrow, 1);
  // Three segments, the arrow head and the text. The empty lists below therefore show that head
  // and text vanish together with the line.
  EXPECT_EQ(f.Draw().size(), 5);
  f.line->SetVisible(false);
  EXPECT_TRUE(f.Draw().isEmpty());
  f.line->SetVisible(true);
  f.line->GetStyle().penStyle = 5;
  EXPECT_TRUE(f.Draw().isEmpty());
}

TEST(ConnectorLineDrawing, FormsByKindAndStartShape) {
  DrawFixture f;
  EXPECT_EQ(f.Draw(), kSquareRoute);

  // A straight line runs between its end points and ignores the route, so these have to be set
  // here.
  f.line->GetAttributes().Set(F::Kind, LineAttributes::kKindStraight);
  f.line->SetEndPoint(0, {0, 0});
  f.line->SetEndPoint(1, {100, 100});
  EXPECT_EQ(f.Draw(), QStringList{"LineTo 0,0 100,100"});

  f.line->GetAttributes().Set(F::Kind, LineAttributes::kKindCurve);
  // The first and last segments stay straight and the curve replaces the inner one. Its control
  // points use the halfway x and y of that segment: x 50 between 0 and 100, and y 50, as both ends
  // lie at 50.
  EXPECT_EQ(f.Draw(), (QStringList{"LineTo 0,10 0,50", "LineTo 100,50 100,90", "SmoothBezier 0,50 50,50 100,50 100,50"}));
  // Lines of these start shapes keep to their orthogonal route.
  FakeLayer::Of(f.a).shape = 41;
  EXPECT_EQ(f.Draw(), kSquareRoute);
  FakeLayer::Of(f.a).shape = 0;
  // Too few points for a curve: the route as it is.
  f.line->GetPoints().pop_back();
  EXPECT_EQ(f.Draw(), (QStringList{"LineTo 0,10 0,50", "LineTo 0,50 100,50"}));
}

TEST(ConnectorLineDrawing, RoundedCornersAndJumpsOnTheRoute) {
  DrawFixture f;
  f.line->GetAttributes().Set(F::Corners, 1);
  // The corner radius is 10, so the arc's box is 20 by 20 and the arc starts at 0,40. The straight
  // part runs on to 41, one unit into the arc, which leaves no gap at the join.
  EXPECT_EQ(f.Draw(), (QStringList{"LineTo 0,10 0,41", "Arc 0,30,20,50 0,40 10,50", "LineTo 9,50 10,50",
                                    "LineTo 10,50 91,50", "Arc 80,50,100,70 100,60 90,50", "LineTo 100,60 100,61",
                                    "LineTo 100,60 100,90"}));

  // A jump 4 from the segment's end is left out, one 5 away drawn, in a
  // line drawn leftwards still above it.
  f.line->GetAttributes().Set(F::Corners, 0);
  f.line->GetAttributes().Set(F::JumpStyle, kJumpArcAbove);
  f.line->GetPoints() = {{100, 10}, {100, 50}, {0, 50}, {0, 90}};
  f.line->GetJumpPoints() = {{4, 50}, {50, 50}, {95, 50}};
  // The jump points are stored by rising x but drawn along the line, so the one at 95 comes before
  // the one at 50. An arc reaches 5 to each side, hence the jump at 95 starts exactly at the
  // corner, x 100, after a segment of no length.
  EXPECT_EQ(f.Draw(), (QStringList{"LineTo 100,10 100,50", "LineTo 100,50 100,50", "Arc 90,45,100,55 100,50 90,50",
                                    "LineTo 90,50 90,50", "LineTo 90,50 55,50", "Arc 45,45,55,55 55,50 45,50",
                                    "LineTo 45,50 45,50", "LineTo 45,50 0,50", "LineTo 0,50 0,90"}));
}

TEST(ConnectorLineDrawing, RoundCornersAtThePrintedZoom) {
  DrawFixture f;
  ViewZoom zoom;
  zoom.SetPercent(50);
  f.model.SetZoom(&zoom);
  f.line->GetAttributes().Set(F::Corners, 1);
  // At 50 percent one screen pixel covers 2 units, so the overlap with the arc grows from 1 to 2
  // and the segment ends at 42. In print mode it stays 1.
  EXPECT_EQ(f.Draw()[0], "LineTo 0,10 0,42");
  SetRenderMode(kRenderPrint);
  EXPECT_EQ(f.Draw()[0], "LineTo 0,10 0,41");
  // The render mode is not part of the fixture and has to be put back for the tests that follow.
  SetRenderMode(kRenderScreen);
}

TEST(ConnectorLineDrawing, PathMarkedLinesTakeThePathPenWhileThePathIsShown) {
  DrawFixture f;
  f.line->GetStyle().lineColor = 8;
  f.line->SetFlag(ConnectorLine::kPathMark, true);
  RecordingDC plain;
  f.line->Draw(&plain);
  EXPECT_EQ(plain.Records()[0].pen, (Pen{PenStyle::Solid, 1, GetPaletteColor(8)}));
  // The mark alone changes nothing; the wide pen needs the mark on the line and the display
  // switched on in the box list.
  f.boxes.pathDisplay = true;
  RecordingDC path;
  f.line->Draw(&path);
  EXPECT_EQ(path.Records()[0].pen, (Pen{PenStyle::Solid, 5, GetPaletteColor(GetPreferences().analysis.pathColor)}));
  EXPECT_EQ(test::DrawCalls(path), kSquareRoute);
  f.line->SetFlag(ConnectorLine::kPathMark, false);
  RecordingDC unmarked;
  f.line->Draw(&unmarked);
  EXPECT_EQ(unmarked.Records()[0].pen.width, 1);
}

TEST(ConnectorLineDrawing, BlackLinesTakeTheirStoredColour) {
  DrawFixture f;
  f.line->GetStyle().SetRgb(StyleAttributes::kLineRgb, RGB(0, 0, 128));
  f.line->GetStyle().penStyle = 2;
  RecordingDC dc;
  f.line->Draw(&dc);
  // The pen takes the stored RGB value, and the dotted style comes with width 0 where a solid line
  // has 1.
  EXPECT_EQ(dc.Records()[0].pen, (Pen{PenStyle::Dot, 0, RGB(0, 0, 128)}));
}

TEST(ConnectorLineDrawing, ArrowHeadsAtBothEnds) {
  DrawFixture f;
  f.line->GetAttributes().Set(F::EndArrow, 1);
  f.line->GetAttributes().Set(F::StartArrow, 2);
  f.line->GetStyle().fillColor = 8;
  RecordingDC dc;
  f.line->Draw(&dc);
  const QStringList calls = test::DrawCalls(dc);
  ASSERT_EQ(calls.size(), 5);
  EXPECT_EQ(calls[3], "Polygon 100,90 96,82 104,82");
  // The start head points away from its box: the base lies on the outline at y 10 and the tip 8
  // further along the line.
  EXPECT_EQ(calls[4], "Polygon 0,10 4,10 0,18 -4,10");
  EXPECT_EQ(dc.Records()[3].brush, Brush::Solid(GetPaletteColor(8)));
  EXPECT_EQ(dc.Records()[3].pen.width, 1);

  f.line->GetAttributes().Set(F::Kind, LineAttributes::kKindStraight);
  f.line->SetEndPoint(0, {0, 0});
  f.line->SetEndPoint(1, {100, 0});
  f.line->GetAttributes().Set(F::StartArrow, 0);
  EXPECT_EQ(f.Draw(), (QStringList{"LineTo 0,0 100,0", "Polygon 100,0 92,4 92,-4"}));

  // A box without width gets no arrow head, though the line itself is still drawn.
  FakeLayer::Of(f.b).half = {0, 10};
  EXPECT_EQ(f.Draw(), QStringList{"LineTo 0,0 100,0"});
}

TEST(ConnectorLineDrawing, TextStandsBesideItsAnchorSegment) {
  DrawFixture f;
  f.line->SetText(QStringLiteral("Yes"));
  f.line->GetAttributes().Set(F::TextEnd, 1);
  RecordingDC dc;
  // The text is laid out on a memory context, drawn on dc.
  const test::ScreenMetricsScope metrics;
  f.line->Draw(&dc);
  ASSERT_EQ(dc.Records().size(), 4u);
  const DrawRecord& text = dc.Records()[3];
  EXPECT_EQ(text.op, DrawOp::TextOut);
  EXPECT_EQ(text.text, "Yes");
  EXPECT_EQ(text.bkMode, BkMode::Transparent);
  // Left of the last segment, 5 away, its bottom at the second-last point:
  // the 24 by 16 text spans 71,34 to 95,50.
  EXPECT_EQ(text.points.at(0), Point(71, 34));
  // The transparent mode is set for the text alone and put back afterwards.
  EXPECT_EQ(dc.GetBkMode(), BkMode::Opaque);
}

TEST(ConnectorLineDrawing, GripsAndRepaintedAreas) {
  DrawFixture f;
  RecordingDC dc;
  f.line->DrawSelection(&dc);
  EXPECT_EQ(test::DrawCalls(dc), (QStringList{"Rectangle -3,7,3,13", "Rectangle -3,47,3,53", "Rectangle 97,47,103,53",
                                              "Rectangle 97,87,103,93"}));

  struct View : ViewWindow {
    std::vector<Rect> areas;
    Point GetScrollPosition() const override { return {10, 0}; }
    void InvalidateRect(const Rect& area, bool) override { areas.push_back(area); }
  } view;
  ViewZoom zoom;
  zoom.SetPercent(200);
  f.model.SetZoom(&zoom);
  f.line->Invalidate(&view);
  ASSERT_EQ(view.areas.size(), 4u);
  // The grip point 0,10 is zoomed to 0,20 and then scrolled by 10 to -10,20. The area reaches 8 to
  // each side, enough for the grip's 3 units, which are 6 at this zoom.
  EXPECT_EQ(view.areas[0], Rect(-18, 12, -2, 28));
  view.areas.clear();
  f.line->InvalidateSegments(&view);
  ASSERT_EQ(view.areas.size(), 4u);
  // The first route segment, zoomed and scrolled, runs from -10,20 to -10,100 and is widened by 11
  // all round.
  EXPECT_EQ(view.areas[1], Rect(-21, 9, 1, 111));
  f.line->Invalidate(nullptr);
}

TEST(ConnectorLineDrawing, AStraightLineRepaintsTheAreaBetweenItsEnds) {
  DrawFixture f;
  f.line->GetAttributes().Set(F::Kind, LineAttributes::kKindStraight);
  f.line->SetEndPoint(0, {0, 0});
  f.line->SetEndPoint(1, {100, 100});
  struct View : ViewWindow {
    std::vector<Rect> areas;
    Point GetScrollPosition() const override { return {0, 0}; }
    void InvalidateRect(const Rect& area, bool) override { areas.push_back(area); }
  } view;
  f.line->InvalidateSegments(&view);
  // Two areas, where the square route above gave four: the route's segments play no part for a
  // straight line.
  ASSERT_EQ(view.areas.size(), 2u);
  EXPECT_TRUE(view.areas[1].PtInRect({50, 50})) << "the middle of the line";
}
