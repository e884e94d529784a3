/*
 * Checks the line base class on its own: hit tests, grips, point edits, geometry and drawing for
 * polylines, curves, polygons and closed outlines. Each line is placed in a layer with a zoom and
 * a selection, because hit distances and grip colours depend on them. Drawing goes to a recording
 * device context, and its calls are compared as text in the order they were made, or its records
 * are read for pens and brushes.
 */
#include "engine/model/line_base.h"

#include "engine/model/diagram_model.h"
#include "engine/model/draw_calls.h"
#include "engine/model/geometry_print.h"
#include "engine/model/object_list.h"
#include "engine/model/selection.h"
#include "engine/model/view_zoom.h"
#include "engine/platform/recording_dc.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vorrel;

namespace {

using F = LineAttributes::Field;

// A free-standing line of the base class, in a list of a layer whose view
// has a zoom, so that selection and zoom take part.
struct LineInLayer {
  DiagramModel model;
  ViewZoom zoom;
  Selection selection;
  // The initializer calls model, so model has to stay declared before this member.
  ObjectList* list = model.SetObjectList(DiagramModel::kFreeLineSlot, std::make_unique<ObjectList>());
  LineBase* line;

  explicit LineInLayer(PointArray points, int kind = LineAttributes::kKindPolyline) {
    auto owned = std::make_unique<LineBase>();
    // The plain pointer is taken before release hands the line over to the list, so the tests can
    // go on using it.
    line = owned.get();
    list->Add(owned.release());
    line->GetPoints() = std::move(points);
    line->GetAttributes().Set(F::Kind, kind);
    model.SetZoom(&zoom);
    model.SetSelection(&selection);
  }
};

// A fresh recorder for each call keeps the calls of an earlier drawing out of the result.
QStringList Draw(LineBase& line) {
  RecordingDC dc;
  line.Draw(&dc);
  return test::DrawCalls(dc);
}

}  // namespace

TEST(LineBase, LineWithoutPointsHasTheWideRectangleAndNeitherHitsNorDraws) {
  LineInLayer l({});
  EXPECT_EQ(l.line->GetRect(), Rect(-32000, -32000, 32000, 32000));
  EXPECT_FALSE(l.line->ContainsPoint(0, 0));
  // A line that isn't selected reports no handle anyway, so it is selected here to make the
  // missing points the reason for -1.
  l.line->SetSelected(1);
  EXPECT_EQ(l.line->HitTestHandle(0, 0), -1);
  EXPECT_TRUE(Draw(*l.line).isEmpty());
  EXPECT_TRUE(l.line->GetPointBuffer(1).empty());
  // An empty array is refused, and the edits that follow must do nothing on a line without points.
  EXPECT_FALSE(l.line->SetPoints({}));
  l.line->Offset(5, 5);
  l.line->SetRect(Rect(0, 0, 10, 10));
  l.line->RemoveBreakPoint(0, 0);
  EXPECT_TRUE(l.line->GetPoints().empty());
}

TEST(LineBase, HitTestsByKindAndZoom) {
  // All four control points lie on the x axis, so the curve is straight and the y of a test point
  // is its distance.
  const PointArray flat{{0, 0}, {33, 0}, {66, 0}, {100, 0}};
  const PointArray square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  // Polylines hit up to 3 away at either zoom, while the reach of a curve grows from 2 at 100 % to
  // 5 at 50 %. A grip reaches 3 to each side of its point, so (102, 2) hits although it lies
  // beyond the end.
  const struct {
    const char* name;
    PointArray points;
    int kind;
    int zoom;
    Point p;
    bool hit;
  } cases[] = {
      {"3 beside a segment", {{0, 0}, {100, 0}}, LineAttributes::kKindPolyline, 100, {50, 3}, true},
      {"4 beside a segment", {{0, 0}, {100, 0}}, LineAttributes::kKindPolyline, 100, {50, 4}, false},
      {"4 beside a segment at 50 %", {{0, 0}, {100, 0}}, LineAttributes::kKindPolyline, 50, {50, 4}, false},
      {"beyond a segment's end", {{0, 0}, {100, 0}}, LineAttributes::kKindPolyline, 100, {104, 0}, false},
      {"on a grip beyond the end", {{0, 0}, {100, 0}}, LineAttributes::kKindPolyline, 100, {102, 2}, true},
      {"curve 2 away at 100 %", flat, LineAttributes::kKindCurve, 100, {50, 2}, true},
      {"curve 3 away at 100 %", flat, LineAttributes::kKindCurve, 100, {50, 3}, false},
      {"curve 5 away at 50 %", flat, LineAttributes::kKindCurve, 50, {50, 5}, true},
      {"curve 6 away at 50 %", flat, LineAttributes::kKindCurve, 50, {50, 6}, false},
      {"curve of three points as a polyline",
       {{0, 0}, {50, 0}, {100, 0}},
       LineAttributes::kKindCurve,
       50,
       {50, 3},
       true},
      {"inside a polygon", square, LineAttributes::kKindPolygon, 100, {50, 50}, true},
      {"inside a closed outline", square, LineAttributes::kKindClosedOutline, 100, {50, 50}, false},
      {"on a closed outline", square, LineAttributes::kKindClosedOutline, 100, {100, 50}, true},
  };
  for (const auto& c : cases) {
    LineInLayer l(c.points, c.kind);
    l.zoom.SetPercent(c.zoom);
    EXPECT_EQ(l.line->ContainsPoint(c.p.x, c.p.y), c.hit) << c.name;
  }
}

TEST(LineBase, HandlesOnlyOfSelectedLines) {
  LineInLayer l({{0, 0}, {100, 0}, {100, 100}});
  EXPECT_EQ(l.line->HitTestHandle(0, 0), -1);
  l.line->SetSelected(1);
  // Points are tested before segments: (1, 1) is close to both and reports the point. The handle
  // of a point is the first point handle plus its index.
  EXPECT_EQ(l.line->HitTestHandle(1, 1), LineBase::kFirstPointHandle);
  EXPECT_EQ(l.line->HitTestHandle(101, 99), LineBase::kFirstPointHandle + 2);
  EXPECT_EQ(l.line->HitTestHandle(50, 2), LineBase::kOnLineHandle);
  EXPECT_EQ(l.line->HitTestHandle(50, 50), -1);
}

TEST(LineBase, PointEditsMarkTheLineEdited) {
  LineInLayer l({{0, 0}, {100, 0}, {100, 100}});
  l.line->SetSelected(1);
  // Refused: the first point, and points past the end.
  l.line->RemoveBreakPoint(0, 0);
  // Index 3 is one past the last of three points, and -1 lies before the first.
  l.line->MovePoint(5, 5, 3);
  l.line->MovePoint(5, 5, -1);
  // The place is too far from both segments, so no point is added and the line doesn't count as
  // edited.
  EXPECT_FALSE(l.line->AddBreakPoint(50, 50));
  EXPECT_EQ(l.line->GetPoints(), (PointArray{{0, 0}, {100, 0}, {100, 100}}));
  EXPECT_EQ(l.line->GetAttributes().Get(F::Edited), 0);

  // The new point is put onto the segment, so (50, 2) becomes (50, 0), and goes between the ends
  // of that segment.
  EXPECT_TRUE(l.line->AddBreakPoint(50, 2));
  EXPECT_EQ(l.line->GetPoints(), (PointArray{{0, 0}, {50, 0}, {100, 0}, {100, 100}}));
  EXPECT_EQ(l.line->GetAttributes().Get(F::Edited), 1);
  // Removal goes by place and not by index: (101, 1) is close enough to the point at (100, 0).
  l.line->RemoveBreakPoint(101, 1);
  EXPECT_EQ(l.line->GetPoints(), (PointArray{{0, 0}, {50, 0}, {100, 100}}));
  // The first two arguments are distances: (100, 100) moves to (103, 98). That is 53 and 98 away
  // from the previous point (50, 0), too far to align.
  l.line->MovePoint(3, -2, 2);
  l.line->AlignPointToPrevious(2);
  EXPECT_EQ(l.line->GetPoints().back(), Point(103, 98));
  // Now x is 53, only 3 away from the previous point's 50, so aligning pulls x to 50 and leaves y
  // alone.
  l.line->MovePoint(-50, 0, 2);
  l.line->AlignPointToPrevious(2);
  EXPECT_EQ(l.line->GetPoints().back(), Point(50, 98));
}

TEST(LineBase, FirstPointOfAPolygonSnapsToTheLast) {
  // The first point of a polygon has the last one as its neighbour. It is 3 and 2 away from it, so
  // both coordinates snap.
  LineInLayer l({{3, 52}, {50, 0}, {0, 50}}, LineAttributes::kKindPolygon);
  l.line->AlignPointToPrevious(0);
  EXPECT_EQ(l.line->GetPoints().front(), Point(0, 50));
  // The last two points are just 3 apart in y, which would snap on a polygon, but points of a
  // curve are not aligned.
  LineInLayer curve({{3, 52}, {50, 0}, {0, 50}, {0, 53}}, LineAttributes::kKindCurve);
  curve.line->AlignPointToPrevious(3);
  EXPECT_EQ(curve.line->GetPoints().back(), Point(0, 53));
}

TEST(LineBase, GeometryOfThePoints) {
  LineInLayer l({{10, 10}, {10, 50}});
  // A vertical line has no width, so the rectangle is made one unit wide.
  EXPECT_EQ(l.line->GetRect(), Rect(10, 10, 11, 50));
  l.line->GetPoints() = {{0, 0}, {100, 50}};
  // The argument 1 asks for a closed outline, which repeats the first point at the end.
  EXPECT_EQ(l.line->GetPointBuffer(1), (PointArray{{0, 0}, {100, 50}, {0, 0}}));
  EXPECT_EQ(l.line->GetScaledPoints(Rect(0, 0, 50, 100)), (PointArray{{0, 0}, {50, 100}}));
  l.line->SetRect(Rect(100, 100, 120, 120));
  EXPECT_EQ(l.line->GetPoints(), (PointArray{{60, 85}, {160, 135}}));
  PointArray curve;
  l.line->GetCurvePoints(curve);
  EXPECT_TRUE(curve.empty());
}

TEST(LineBase, DrawsPolylinesCurvesAndArrowHeads) {
  LineInLayer l({{0, 0}, {100, 0}, {100, 50}});
  l.line->GetAttributes().Set(F::StartArrow, 2);
  // The end arrow is there by default. Its triangle has the tip on the last point and reaches 8
  // back and 4 to each side; the start arrow is drawn after it.
  EXPECT_EQ(Draw(*l.line), (QStringList{"LineTo 0,0 100,0", "LineTo 100,0 100,50", "Polygon 100,50 96,42 104,42",
                                        "Polygon 0,0 0,-4 8,0 0,4"}));

  LineInLayer curve({{0, 0}, {0, 50}, {50, 50}, {50, 100}}, LineAttributes::kKindCurve);
  curve.line->GetAttributes().Set(F::EndArrow, 0);
  EXPECT_EQ(Draw(*curve.line), (QStringList{"PolyBezier 0,0 0,50 50,50 50,100"}));
  // A Bezier curve needs one point plus three for each piece, so with three points left the line
  // is drawn as straight segments.
  curve.line->GetPoints().pop_back();
  EXPECT_EQ(Draw(*curve.line), (QStringList{"LineTo 0,0 0,50", "LineTo 0,50 50,50"}));
}

TEST(LineBase, DashedLinesOfWidthOneDrawWithAWidthZeroPen) {
  LineInLayer l({{0, 0}, {100, 0}});
  l.line->GetAttributes().Set(F::EndArrow, 0);
  l.line->GetStyle().penStyle = 1;
  RecordingDC dc;
  l.line->Draw(&dc);
  ASSERT_EQ(dc.Records().size(), 1u);
  EXPECT_EQ(dc.Records()[0].pen, (Pen{PenStyle::Dash, 0, RGB(0, 0, 0)}));
  // With pen style 5 nothing at all is drawn.
  l.line->GetStyle().penStyle = 5;
  EXPECT_TRUE(Draw(*l.line).isEmpty());
}

TEST(LineBase, PolygonsDrawShadowStackedFramesAndFace) {
  LineInLayer l({{0, 0}, {100, 0}, {100, 50}}, LineAttributes::kKindPolygon);
  StyleAttributes& style = l.line->GetStyle();
  style.flags = StyleAttributes::kFrameRight | StyleAttributes::kFrameBottom | StyleAttributes::kShadow;
  style.frameDepth = 1;
  // The shadow is drawn first, moved by 3 for a frame depth of 1, so that the face covers it.
  EXPECT_EQ(Draw(*l.line), (QStringList{"Polygon 3,3 103,3 103,53", "Polygon 0,0 100,0 100,50"}));

  style.flags |= StyleAttributes::kStackedFrames;
  style.frameDepth = 2;
  style.fillPattern = 5;
  RecordingDC dc;
  l.line->Draw(&dc);
  // Depth 2 moves the shadow by 6. The stacked frames follow from the back, at 6 and then 3, so
  // the first two calls have the same points and the face comes last.
  EXPECT_EQ(test::DrawCalls(dc), (QStringList{"Polygon 6,6 106,6 106,56", "Polygon 6,6 106,6 106,56",
                                              "Polygon 3,3 103,3 103,53", "Polygon 0,0 100,0 100,50"}));
  EXPECT_EQ(dc.Records()[0].brush.style, BrushStyle::Solid);
  // The fill pattern shows on the face, in the last record, while the shadow in the first one
  // stays solid.
  EXPECT_EQ(dc.Records()[3].brush, Brush::Hatch(HatchStyle::Cross, RGB(255, 255, 128)));

  l.line->GetAttributes().Set(F::Kind, LineAttributes::kKindClosedOutline);
  // The flags are still set, but a closed outline draws neither shadow nor frames, only one
  // polyline that returns to its first point.
  EXPECT_EQ(Draw(*l.line), (QStringList{"Polyline 0,0 100,0 100,50 0,0"}));
}

TEST(LineBase, GripsAreRedOnTheCurrentObject) {
  LineInLayer l({{0, 0}, {100, 0}});
  RecordingDC dc;
  l.line->DrawSelection(&dc);
  l.selection.SelectObject(l.line, 0);
  l.line->DrawSelection(&dc);
  // Two points give two grips for each call: the first pair is black, the second red because the
  // line has become the current object.
  ASSERT_EQ(dc.Records().size(), 4u);
  EXPECT_EQ(test::DrawCalls(dc)[1], "Rectangle 97,-3,103,3");
  EXPECT_EQ(dc.Records()[0].brush, Brush::Solid(RGB(0, 0, 0)));
  EXPECT_EQ(dc.Records()[2].brush, Brush::Solid(RGB(255, 0, 0)));
}
