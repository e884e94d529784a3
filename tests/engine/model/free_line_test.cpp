/*
 * Exercises free lines from construction to drawing: points from the tracker, kind-dependent
 * default formats, the place of their text, the number of their anchor box and the areas they
 * invalidate. Lines are added through the fixture's model, then drawn into a RecordingDC or
 * invalidated on a RecordingView, and the recorded calls are compared. The default formats are
 * shared beyond one test, so a test that edits them has to put them back.
 */
#include "engine/model/free_line.h"

#include "engine/model/default_object_formats.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/object_format.h"
#include "engine/model/object_ref_list.h"
#include "engine/model/view_zoom.h"
#include "engine/platform/recording_dc.h"
#include "engine/util/palette.h"
#include "free_objects_fixture.h"
#include "test_objects.h"

namespace vorrel {
namespace {

using test::FreeObjectsTest;

TEST_F(FreeObjectsTest, ANewLineTakesTheTrackersPointsAndHangsOnNothing) {
  ObjectRefList points;
  points.Add(1, 2);
  points.Add(30, 40);
  const FreeLine line(points);
  EXPECT_EQ(line.GetKind(), kFreeLineKind);
  EXPECT_EQ(line.GetPoints(), (PointArray{{1, 2}, {30, 40}}));
  EXPECT_FALSE(line.IsAnchored());
}

TEST_F(FreeObjectsTest, PolygonsTakeThePolygonDefaultsAndOtherKindsTheLineDefaults) {
  const ObjectFormat savedLine = DefaultFreeLineFormat();
  const ObjectFormat savedPolygon = DefaultFreePolygonFormat();
  DefaultFreeLineFormat().text.margin = 11;
  DefaultFreePolygonFormat().text.margin = 12;
  for (int kind = LineAttributes::kKindPolyline; kind <= LineAttributes::kKindClosedOutline; ++kind) {
    FreeLine* line = AddLine({{0, 0}, {10, 10}}, kind);
    line->SetText(QStringLiteral("t"));
    line->UpdateTextLayout();
    line->ApplyDefaultFormat();
    // The two margins differ only to show which default was applied: 12 for the polygon, 11 for
    // each other kind.
    EXPECT_EQ(line->GetTextFormat()->margin, kind == LineAttributes::kKindPolygon ? 12 : 11) << kind;
    EXPECT_EQ(line->GetAttributes().GetKind(), kind);
    EXPECT_EQ(line->GetPoints(), (PointArray{{0, 0}, {10, 10}}));
    // The laid-out text stays.
    EXPECT_FALSE(line->GetSubObjects().IsEmpty());
  }
  DefaultFreeLineFormat() = savedLine;
  DefaultFreePolygonFormat() = savedPolygon;
}

TEST_F(FreeObjectsTest, OnlyAPolygonDrawsItsTextInsideItsPoints) {
  for (const int kind : {LineAttributes::kKindPolygon, LineAttributes::kKindPolyline}) {
    FreeLine* line = AddLine({{0, 0}, {200, 0}, {200, 100}, {0, 100}}, kind);
    line->SetText(QStringLiteral("abc"));
    RecordingDC dc;
    line->Draw(&dc);
    int texts = 0;
    for (const DrawRecord& r : dc.Records()) {
      if (r.op != DrawOp::TextOut) continue;
      ++texts;
      EXPECT_TRUE(Rect(0, 0, 200, 100).PtInRect(r.points.at(0)));
    }
    // A polygon yields one text starting within 0,0,200,100; a polyline with the same points and
    // text yields none.
    EXPECT_EQ(texts, kind == LineAttributes::kKindPolygon ? 1 : 0) << kind;
  }
}

TEST_F(FreeObjectsTest, AnchoredLinesShowTheirBoxNumberBesideTheirFirstPoint) {
  AddBox({0, 0})->SetNumber(12);
  FreeLine* line = AddLine({{50, 60}, {80, 90}});
  line->AttachTo(0, 0, 0);
  SetAnchorNumberOption(&model, 1);
  RecordingDC dc;
  line->Draw(&dc);
  ASSERT_EQ(dc.Records().back().op, DrawOp::TextOut);
  EXPECT_EQ(dc.Records().back().text, QStringLiteral("12"));
  // The number stands two units left of and two below the first point: 50 - 2, 60 + 2.
  EXPECT_EQ(dc.Records().back().points.at(0), Point(48, 62));
}

TEST_F(FreeObjectsTest, InvalidatingALineInvalidatesItsGripsAsTheViewShowsThem) {
  ViewZoom zoom;
  zoom.SetPercent(200);
  model.SetZoom(&zoom);
  FreeLine* line = AddLine({{10, 10}, {50, 20}});
  test::RecordingView view;
  view.scroll = {5, 5};
  line->Invalidate(&view);
  line->Invalidate(nullptr);
  // The zoom is local to this test while the model outlives it, so the pointer is cleared.
  model.SetZoom(nullptr);
  Rect first = DiagramObject::GetPointGripRect(10, 10);
  // Scaling comes before the scroll shift, because the scroll of 5 is in view units and must not
  // be doubled by the 200 percent. The first point's grip gets a wider border, 12 instead of 2.
  zoom.ScaleRect(first);
  first.OffsetRect(-5, -5);
  first.InflateRect(12, 12);
  Rect second = DiagramObject::GetPointGripRect(50, 20);
  zoom.ScaleRect(second);
  second.OffsetRect(-5, -5);
  second.InflateRect(2, 2);
  EXPECT_EQ(view.invalidated, (std::vector<Rect>{first, second}));
}

}  // namespace
}  // namespace vorrel
