/*
 * Covers the connector line object itself: its state when new, reading and writing its record at
 * several file versions, its geometry, hit tests, curve points, text placement and saved route.
 * Old records are built byte by byte by helpers, and the reading helper sets the file version that
 * decides how the bytes are understood. Lines are mostly made through a fixture, because box
 * lookup, visibility and the goto test depend on the boxes and on the list that holds the line.
 * Other tests set box properties directly on the fake layer object behind a box.
 */
#include "engine/model/connector_line.h"

#include "engine/model/default_object_formats.h"
#include "engine/model/geometry_print.h"
#include "engine/model/layer_fixture.h"
#include "engine/model/object_format.h"
#include "engine/platform/archive.h"
#include "support/file_version_guard.h"

#include <gtest/gtest.h>

using namespace vorrel;
using test::FakeLayer;
using test::FileVersionGuard;
using F = LineAttributes::Field;

namespace {

// The 12-byte attribute record of older files: line colour 8, fill colour 3,
// font 2, text colour 9; W4 pen style 1, width 2, kind 2, arrow size 1; W6
// start arrow 3, text byte 2, text alignment 1, visible; W8 end arrow 16,
// shown; W10 incoming side 9, outgoing side 3.
void WriteLegacyAttributes(Archive& ar) {
  for (int b : {8, 3, 2, 9}) ar.WriteUInt8(static_cast<quint8>(b));
  // The words follow the four bytes, so W4 to W10 are byte offsets. Their fields are packed from
  // the low bits up: 0x1221 read by nibbles gives 1, 2, 2, 1, and 0x1C80 is incoming side 9
  // shifted by 7 plus outgoing side 3 shifted by 11.
  for (int w : {0x1221, 0x8C03, 0x0110, 0x1C80}) ar.WriteUInt16(static_cast<quint16>(w));
}

// The optional parts of an old record. They have to match the version it is read at, or the later
// fields are taken from the wrong bytes.
struct OldRecord {
  bool twoEndBlocks = false;
  bool probabilities = false;
  bool positions = false;
};

// A line record as files before 6314 hold it: route (10, 20)-(30, 20), end
// points (1, 2) and (3, 4), level 4, text "Yes", boxes 0 and 1.
QByteArray OldLineRecord(OldRecord form) {
  Archive ar;
  WriteLegacyAttributes(ar);
  // The point count stands right behind the 12 attribute bytes, at offset 12, where the point
  // count test overwrites it.
  ar.WriteInt32(2);
  for (int v : {10, 20, 30, 20}) ar.WriteInt32(v);
  for (int v : {1, 2, 3, 4}) ar.WriteInt32(v);
  // With two blocks the start point comes from the first and the end point from the second: the
  // line gets 1,2 and 7,8, while 3,4 and 5,6 are passed over.
  if (form.twoEndBlocks)
    for (int v : {5, 6, 7, 8}) ar.WriteInt32(v);
  ar.WriteUInt8(4);
  if (form.probabilities) {
    ar.WriteUInt8(60);
    ar.WriteUInt8(2);
  }
  if (form.positions) {
    ar.WriteUInt8(30);
    ar.WriteUInt8(70);
  }
  ar.WriteCountedString(QStringLiteral("Yes"));
  // The two box indexes are the last 8 bytes, which the test for bad indexes relies on when it
  // replaces them.
  ar.WriteInt32(0);
  ar.WriteInt32(1);
  return ar.Data();
}

struct LineFixture : test::LineLayerFixture {
  // The order of these two members matters: a becomes box 0 and b box 1, the numbers the records
  // refer to.
  Box* a = boxes.AddBox(100, 100);
  Box* b = boxes.AddBox(100, 200);

  // Reads one record into a line of the connector list at a version.
  ConnectorLine* Read(const QByteArray& bytes, int version) {
    FileVersionGuard scope(version);
    // The line is put into the list without boxes before it is read, since the stored box indexes
    // are looked up through its layer.
    ConnectorLine* line = Connect(lines, nullptr, nullptr);
    Archive in(bytes);
    ConnectorLine::ReadConnectorLine(in, *line);
    // Bytes left over would mean that a field of this version was skipped.
    EXPECT_TRUE(in.AtEnd()) << version;
    return line;
  }
};

}  // namespace

TEST(ConnectorLine, NewLineIsAVisibleTreeLineWithoutProbability) {
  test::LineLayerFixture f;
  Box* a = f.boxes.AddBox(0, 0);
  Box* b = f.boxes.AddBox(0, 100);
  ConnectorLine line(a, b, &f.boxes);
  EXPECT_EQ(line.GetKind(), kConnectorLineKind);
  EXPECT_TRUE(line.IsVisible());
  EXPECT_TRUE(line.IsNew());
  EXPECT_TRUE(line.HasFlag(ConnectorLine::kTreeLine));
  EXPECT_EQ(line.GetProbability(), 100);
  EXPECT_EQ(line.GetProbabilityGroup(), 0);
  EXPECT_EQ(line.GetSavedRoutePosition(), -1);

  FakeLayer::Of(b).visible = false;
  ConnectorLine toHidden(a, b, &f.boxes);
  // A hidden or absent end box makes the line invisible, but its own shown setting stays on, so
  // the two answers differ here.
  EXPECT_FALSE(toHidden.IsVisible());
  EXPECT_TRUE(toHidden.IsShown());
  EXPECT_FALSE(ConnectorLine(a, nullptr, &f.boxes).IsVisible());
}

TEST(ConnectorLine, ReadsTheCurrentRecordAndWritesItBackUnchanged) {
  LineFixture f;
  Archive ar;
  // Common part: level 3, no rich text, fill, text format and style records.
  ar.WriteUInt8(3);
  ar.WriteInt32(0);
  FillInfo fill;
  fill.colour1 = 12;
  fill.Write(ar);
  TextStyle text;
  text.fontIndex = 1;
  text.Write(ar);
  StyleAttributes style;
  style.lineColor = 8;
  style.Write(ar);
  // Attributes with their length, a curve of three points, end points,
  // probability 40 in group 3, the text and both boxes.
  ar.WriteInt32(8);
  ar.WriteRaw("\x32\x32\x33\x00\xcc\x00\x00\x02", 8);
  ar.WriteInt32(3);
  for (int v : {0, 0, 0, 50, 80, 50}) ar.WriteInt32(v);
  for (int v : {100, 100, 100, 200}) ar.WriteInt32(v);
  ar.WriteUInt8(40);
  ar.WriteUInt8(3);
  ar.WriteCountedString(QStringLiteral("No"));
  // The indexes run against the order of the boxes, start 1 and end 0, so mixing up the two ends
  // would show.
  ar.WriteInt32(1);
  ar.WriteInt32(0);

  ConnectorLine* line = f.Read(ar.Data(), kCurrentFileVersion);
  EXPECT_EQ(line->GetLayer(), 3);
  EXPECT_EQ(line->GetFill().colour1, 12);
  EXPECT_EQ(line->GetTextStyle().fontIndex, 1);
  EXPECT_EQ(line->GetStyle().lineColor, 8);
  EXPECT_EQ(line->GetAttributes().GetKind(), LineAttributes::kKindCurve);
  EXPECT_EQ(line->GetPoints(), (PointArray{{0, 0}, {0, 50}, {80, 50}}));
  EXPECT_EQ(line->GetEndPoint(1), Point(100, 200));
  EXPECT_EQ(line->GetProbability(), 40);
  EXPECT_EQ(line->GetProbabilityGroup(), 3);
  EXPECT_EQ(line->GetText(), "No");
  EXPECT_EQ(line->GetStartBox(), f.b);
  EXPECT_EQ(line->GetEndBox(), f.a);

  Archive out;
  ConnectorLine::WriteConnectorLine(out, *line);
  // Compared as hex, so a failure prints both records in readable form.
  EXPECT_EQ(out.Data().toHex(), ar.Data().toHex());
}

// What a version does not store gets a default: probability 100 in group 0 and both positions 50.
// The stored kind is 2 in each record, but at 6291 it is read by the older numbering and becomes
// 1.
TEST(ConnectorLine, ReadsTheRecordsOfOlderVersions) {
  const struct {
    const char* name;
    int version;
    OldRecord form;
    int kind;
    Point end1;
    int probability;
    int group;
    int incoming;
    int outgoing;
  } cases[] = {
      {"6313: level, probabilities and positions", 6313, {false, true, true}, 2, {3, 4}, 60, 2, 30, 70},
      {"6311: positions", 6311, {false, true, true}, 2, {3, 4}, 60, 2, 30, 70},
      {"6309: probabilities only", 6309, {false, true, false}, 2, {3, 4}, 60, 2, 50, 50},
      {"6303: no probabilities", 6303, {false, false, false}, 2, {3, 4}, 100, 0, 50, 50},
      {"6291: old kinds and two end blocks", 6291, {true, false, false}, 1, {7, 8}, 100, 0, 50, 50},
  };
  for (const auto& c : cases) {
    // A new fixture for each case keeps the boxes at index 0 and 1 and the list free of earlier
    // lines.
    LineFixture f;
    const ConnectorLine* line = f.Read(OldLineRecord(c.form), c.version);
    const LineAttributes& a = line->GetAttributes();
    EXPECT_EQ(a.GetKind(), c.kind) << c.name;
    EXPECT_EQ(a.Get(F::ArrowSize), 1) << c.name;
    EXPECT_EQ(a.Get(F::StartArrow), 3) << c.name;
    EXPECT_EQ(a.Get(F::EndArrow), 16) << c.name;
    EXPECT_EQ(a.Get(F::TextAlignment), 1) << c.name;
    EXPECT_EQ(a.Get(F::IncomingSide), 9) << c.name;
    EXPECT_EQ(a.Get(F::OutgoingSide), 3) << c.name;
    EXPECT_TRUE(a.IsVisible() && a.IsShown()) << c.name;
    EXPECT_EQ(a.Get(F::IncomingPosition), c.incoming) << c.name;
    EXPECT_EQ(a.Get(F::OutgoingPosition), c.outgoing) << c.name;
    // From here on the values come from the same attribute record but end up in the line's style
    // and text style.
    EXPECT_EQ(line->GetStyle().lineColor, 8) << c.name;
    EXPECT_EQ(line->GetStyle().fillColor, 3) << c.name;
    EXPECT_EQ(line->GetStyle().penStyle, 1) << c.name;
    EXPECT_EQ(line->GetStyle().lineWidth, 2) << c.name;
    EXPECT_EQ(line->GetTextStyle().fontIndex, 2) << c.name;
    EXPECT_EQ(line->GetTextStyle().colourIndex, 9) << c.name;
    // The text style takes the record's text byte, 2, which is separate from the line's own text
    // alignment, 1, checked above.
    EXPECT_EQ(line->GetTextStyle().alignment, 2) << c.name;
    EXPECT_EQ(line->GetLayer(), 4) << c.name;
    EXPECT_EQ(line->GetPoints(), (PointArray{{10, 20}, {30, 20}})) << c.name;
    EXPECT_EQ(line->GetEndPoint(0), Point(1, 2)) << c.name;
    EXPECT_EQ(line->GetEndPoint(1), c.end1) << c.name;
    EXPECT_EQ(line->GetProbability(), c.probability) << c.name;
    EXPECT_EQ(line->GetProbabilityGroup(), c.group) << c.name;
    EXPECT_EQ(line->GetText(), "Yes") << c.name;
    EXPECT_EQ(line->GetStartBox(), f.a) << c.name;
    EXPECT_EQ(line->GetEndBox(), f.b) << c.name;
  }
}

TEST(ConnectorLine, StoredBoxIndexOutsideTheBoxListMeansNoBox) {
  LineFixture f;
  QByteArray bytes = OldLineRecord({false, true, true});
  Archive patch;
  patch.WriteInt32(7);
  patch.WriteInt32(-1);
  // With two boxes in the list, 7 lies beyond its end and -1 before its start.
  bytes.replace(bytes.size() - 8, 8, patch.Data());
  const ConnectorLine* line = f.Read(bytes, 6313);
  EXPECT_EQ(line->GetStartBox(), nullptr);
  EXPECT_EQ(line->GetEndBox(), nullptr);

  // Outside any layer there is no box list to look in.
  FileVersionGuard scope(6313);
  // The bytes are intact and name boxes 0 and 1, so the missing layer alone leaves the pointers
  // null.
  ConnectorLine loose;
  Archive in(OldLineRecord({false, true, true}));
  ConnectorLine::ReadConnectorLine(in, loose);
  EXPECT_EQ(loose.GetStartBox(), nullptr);
}

TEST(ConnectorLine, PointCountMustFitTheStream) {
  for (qint32 count : {1000, -1}) {
    LineFixture f;
    QByteArray bytes = OldLineRecord({});
    Archive patch;
    patch.WriteInt32(count);
    // A count of 1000 asks for more points than there are bytes left, and -1 is no count at all.
    // Either has to be refused with an exception, before the rest of the record is read from the
    // wrong place.
    bytes.replace(12, 4, patch.Data());
    FileVersionGuard scope(6303);
    ConnectorLine line;
    Archive in(bytes);
    EXPECT_THROW(ConnectorLine::ReadConnectorLine(in, line), ArchiveError) << count;
  }
}

TEST(ConnectorLine, GeometryOfRouteBoxesAndEnds) {
  LineFixture f;
  ConnectorLine* line = f.Connect(f.lines, f.a, f.b, {{100, 110}, {100, 150}, {160, 150}, {160, 190}});
  // The route covers y 110 to 190; the box centres at 100 and 200 widen it. The line's own end
  // points, not yet set here, do not count.
  EXPECT_EQ(line->GetRect(), Rect(100, 100, 160, 200));
  line->GetPoints() = {{100, 150}};
  // A rectangle without width is made 1 wide, so 100 becomes 100 to 101.
  EXPECT_EQ(line->GetRect(), Rect(100, 100, 101, 200));

  line->SetEndPoint(0, {100, 100});
  line->SetEndPoint(1, {100, 200});
  EXPECT_FALSE(line->EndsMoved());
  // Moving the box leaves the line's stored end point behind, and that difference is what counts
  // as moved.
  FakeLayer::Of(f.b).center = {120, 200};
  EXPECT_TRUE(line->EndsMoved());

  line->GetPoints() = {{10, 30}, {40, 30}};
  // Mirroring takes each coordinate from the given extent: y 30 becomes 70, and the end point's y
  // 200 becomes -100.
  line->MirrorVertically(100);
  EXPECT_EQ(line->GetPoints(), (PointArray{{10, 70}, {40, 70}}));
  EXPECT_EQ(line->GetEndPoint(1), Point(100, -100));
  line->MirrorHorizontally(100);
  EXPECT_EQ(line->GetPoints(), (PointArray{{90, 70}, {60, 70}}));
  line->Transpose();
  EXPECT_EQ(line->GetPoints(), (PointArray{{70, 90}, {70, 60}}));
  // Both mirrorings together took 100,100 to 0,0, which swapping x and y leaves in place.
  EXPECT_EQ(line->GetEndPoint(0), Point(0, 0));
}

TEST(ConnectorLine, OffsetMovesChannelPointsOnlyOfLayoutRoutes) {
  LineFixture f;
  ConnectorLine* line = f.Connect(f.lines, f.a, f.b, {{0, 0}, {0, 10}});
  line->SetChannelStart(5, 5);
  line->SetChannelEnd(6, 6);
  line->GetJumpPoints() = {{1, 1}};
  line->Offset(10, 20);
  EXPECT_EQ(line->GetPoints(), (PointArray{{10, 20}, {10, 30}}));
  EXPECT_EQ(line->GetEndPoint(0), Point(10, 20));
  // The route and the end points have moved by 10,20, but channel and jump points stay until the
  // layout flag is set.
  EXPECT_EQ(line->GetChannelStart(), Point(5, 5));
  EXPECT_EQ(line->GetJumpPoints(), (PointArray{{1, 1}}));
  line->SetFlag(ConnectorLine::kRoutedByLayout, true);
  line->Offset(1, 1);
  EXPECT_EQ(line->GetChannelStart(), Point(6, 6));
  EXPECT_EQ(line->GetChannelEnd(), Point(7, 7));
  // Clears the layout flag and the channel points together, so no old channel is left for a later
  // repair to use.
  line->ResetRouteState();
  EXPECT_FALSE(line->IsRoutedByLayout());
  EXPECT_EQ(line->GetChannelEnd(), Point(0, 0));
}

TEST(ConnectorLine, HitTestsByKindAndStartShape) {
  LineFixture f;
  ConnectorLine* line = f.Connect(f.lines, f.a, f.b, {{0, 0}, {0, 20}, {100, 80}, {100, 100}});
  line->SetSelected(1);
  // Orthogonal routes: grips, and the line itself gives no handle.
  EXPECT_EQ(line->HitTestHandle(1, 19), LineBase::kFirstPointHandle + 1);
  EXPECT_EQ(line->HitTestHandle(0, 10), -1);
  // The curve bulges away from the straight inner segment.
  line->GetAttributes().Set(F::Kind, LineAttributes::kKindCurve);
  // Drawn as a curve, the line offers no grip at a route point that gave one above.
  EXPECT_EQ(line->HitTestHandle(1, 19), -1);
  // Halfway along the curve with control points 0,20 50,20 100,50 100,80 lies 68.75,38.75, while
  // 50,50 is the middle of the straight segment between its ends.
  EXPECT_TRUE(line->ContainsPoint(68, 38));
  EXPECT_FALSE(line->ContainsPoint(50, 50));
  FakeLayer::Of(f.a).shape = 40;
  EXPECT_FALSE(line->ContainsPoint(68, 38));
  EXPECT_TRUE(line->ContainsPoint(50, 50));
  line->GetAttributes().Set(F::Kind, LineAttributes::kKindCurveReversed);
  // Shape 40 is still set but does not bring the route back for the reversed kind.
  EXPECT_FALSE(line->ContainsPoint(50, 50));
  // With fewer than four points a curve is the polyline it draws as.
  line->GetPoints().pop_back();
  EXPECT_TRUE(line->ContainsPoint(50, 50));
  EXPECT_FALSE(line->ContainsPoint(68, 38));
  // Straight lines run between their end points, whatever the route.
  line->GetAttributes().Set(F::Kind, LineAttributes::kKindStraight);
  line->SetEndPoint(0, {0, 200});
  line->SetEndPoint(1, {100, 200});
  // Two units beside the line still count as a hit.
  EXPECT_TRUE(line->ContainsPoint(50, 202));
  EXPECT_FALSE(line->ContainsPoint(0, 10));
  EXPECT_EQ(line->HitTestHandle(0, 200), -1);
}

// The two middle control points decide whether the curve leaves sideways or downwards. With a
// start box of orientation 0 or 2 the normal curve goes sideways first, to 50,20; with orientation
// 1 it goes down first, to 0,50. The reversed kind swaps this. The halfway values are x 50 between
// 0 and 100 and y 50 between 20 and 80.
TEST(ConnectorLine, CurveControlPointsFollowOrientationAndKind) {
  LineFixture f;
  ConnectorLine* line = f.Connect(f.lines, f.a, f.b, {{0, 0}, {0, 20}, {100, 80}, {100, 100}});
  const struct {
    int orientation;
    int kind;
    PointArray control;
  } cases[] = {
      {0, LineAttributes::kKindCurve, {{0, 20}, {50, 20}, {100, 50}, {100, 80}}},
      {2, LineAttributes::kKindCurve, {{0, 20}, {50, 20}, {100, 50}, {100, 80}}},
      {1, LineAttributes::kKindCurve, {{0, 20}, {0, 50}, {50, 80}, {100, 80}}},
      {0, LineAttributes::kKindCurveReversed, {{0, 20}, {0, 50}, {50, 80}, {100, 80}}},
      {3, LineAttributes::kKindCurveReversed, {{0, 20}, {50, 20}, {100, 50}, {100, 80}}},
  };
  for (const auto& c : cases) {
    FakeLayer::Of(f.a).orientation = c.orientation;
    line->GetAttributes().Set(F::Kind, c.kind);
    PointArray control;
    line->GetCurvePoints(control);
    EXPECT_EQ(control, c.control) << c.orientation << " " << c.kind;
  }
}

TEST(ConnectorLine, ClipsItsEndsAtTheBoxOutlines) {
  LineFixture f;
  ConnectorLine* line = f.Connect(f.lines, f.a, f.b, {{100, 100}, {100, 150}, {100, 200}});
  line->SetEndPoint(0, {100, 100});
  line->SetEndPoint(1, {100, 200});
  line->ClipEndsToShapes();
  // The boxes reach 10 above and below their centres, so the ends move from 100 to 110 and from
  // 200 to 190.
  EXPECT_EQ(line->GetPoints(), (PointArray{{100, 110}, {100, 150}, {100, 190}}));
  EXPECT_EQ(line->GetEndPoint(0), Point(100, 110));
  EXPECT_EQ(line->GetEndPoint(1), Point(100, 190));

  // A hidden start box clips at its parent.
  Box* parent = f.boxes.AddBox(100, 60);
  FakeLayer::Of(f.a).hidden = true;
  FakeLayer::Of(f.a).parent = &FakeLayer::Of(parent);
  line->GetPoints() = {{100, 60}, {100, 150}};
  line->ClipEndsToShapes();
  // The parent stands at y 60 and ends at 70, so the route starts there and not at the hidden
  // box's edge.
  EXPECT_EQ(line->GetPoints().front(), Point(100, 70));
}

TEST(ConnectorLine, KnowsWhetherItIsAGotoLine) {
  LineFixture f;
  ConnectorLine* connector = f.Connect(f.lines, f.a, f.b);
  ConnectorLine* gotoLine = f.Connect(f.gotoLines, f.a, f.b);
  EXPECT_FALSE(connector->IsGotoLine());
  EXPECT_TRUE(gotoLine->IsGotoLine());
  EXPECT_FALSE(ConnectorLine().IsGotoLine());

  // The default formats are shared by the whole program, so they are saved here and put back
  // before the checks.
  const ObjectFormat savedLine = DefaultLineFormat();
  const ObjectFormat savedGoto = DefaultGotoLineFormat();
  DefaultLineFormat().line[kLineCorners] = 1;
  DefaultGotoLineFormat().line[kLineCorners] = 2;
  DefaultGotoLineFormat().style[2] = 8;  // line colour
  // The goto test goes by the list that holds the line, and each line takes the default format of
  // its own sort. The different corner values tell which one was used.
  connector->ApplyGotoStyle();
  gotoLine->ApplyGotoStyle();
  DefaultLineFormat() = savedLine;
  DefaultGotoLineFormat() = savedGoto;
  EXPECT_EQ(connector->GetAttributes().Get(F::Corners), 1);
  EXPECT_EQ(gotoLine->GetAttributes().Get(F::Corners), 2);
  EXPECT_EQ(gotoLine->GetStyle().lineColor, 8);
  EXPECT_EQ(connector->GetStyle().lineColor, 40);
}

// A loop head of type 6 and an until box of type 7 close a loop in either direction, whatever the
// shape. From another box, a line closes a loop when it ends at a type 6 box of shape 37 or 38
// that stands earlier in the list.
TEST(ConnectorLine, ClosesLoopsBetweenLoopHeadsAndUntilBoxes) {
  const struct {
    const char* name;
    int startType, endType, endShape;
    bool endFirst;
    bool closes;
  } cases[] = {
      {"LOOP head to UNTIL", 6, 7, 0, false, true},
      {"UNTIL to LOOP head", 7, 6, 0, false, true},
      {"back to an earlier loop drawn as a loop", 0, 6, 37, true, true},
      {"back to an earlier loop of shape 38", 0, 6, 38, true, true},
      {"back to an earlier loop of another shape", 0, 6, 12, true, false},
      {"on to a later loop", 0, 6, 37, false, false},
      {"plain boxes", 0, 0, 37, true, false},
  };
  for (const auto& c : cases) {
    test::LineLayerFixture f;
    Box* first = f.boxes.AddBox(0, 0);
    Box* second = f.boxes.AddBox(0, 100);
    // The order in which the boxes were added decides which is earlier, so the case swaps their
    // roles instead of moving them.
    Box* start = c.endFirst ? second : first;
    Box* end = c.endFirst ? first : second;
    FakeLayer::Of(start).type = c.startType;
    FakeLayer::Of(end).type = c.endType;
    FakeLayer::Of(end).shape = c.endShape;
    EXPECT_EQ(f.Connect(f.lines, start, end)->ClosesLoop(), c.closes) << c.name;
  }
  test::LineLayerFixture f;
  EXPECT_FALSE(f.Connect(f.lines, f.boxes.AddBox(0, 0), nullptr)->ClosesLoop());
}

TEST(ConnectorLine, ProbesVerticalInnerSegments) {
  LineFixture f;
  ConnectorLine* line = f.Connect(f.lines, f.a, f.b, {{0, 0}, {0, 10}, {10, 10}, {10, 30}, {20, 30}, {20, 50}});
  int pos = 1;
  Point a, b;
  // The search passes over the first and last segments. It returns the index of the found
  // segment's second point, 3, and also leaves it in pos, so the next call goes on from there.
  EXPECT_EQ(line->FindNextVerticalSegment(pos, a, b), 3);
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(a, Point(10, 10));
  EXPECT_EQ(b, Point(10, 30));
  // The search also has a side effect: it stores that second point as the channel start.
  EXPECT_EQ(line->GetChannelStart(), Point(10, 30));
  EXPECT_EQ(line->FindNextVerticalSegment(pos, a, b), -1);
  EXPECT_EQ(pos, -1);

  // Touching the segment's end: no overlap, but close enough to move.
  Point top(10, 30), bottom(10, 40);
  EXPECT_FALSE(line->OverlapsVerticalSegment(top, bottom, true));
  Point from(10, 25), to(10, 40);
  // These overlap between y 25 and 30, and both points are passed in to be changed: they come back
  // widened to the two ranges together, 10 to 40.
  EXPECT_TRUE(line->OverlapsVerticalSegment(from, to, true));
  EXPECT_EQ(from, Point(10, 10));
  EXPECT_EQ(to, Point(10, 40));
  // The range 30 to 40 touches the segment at 30, which is enough here. Both of its points move
  // from x 10 to 13, so the segment stays vertical.
  line->ShiftVerticalSegment(10, 30, 40, 3);
  EXPECT_EQ(line->GetPoints()[2], Point(13, 10));
  EXPECT_EQ(line->GetPoints()[3], Point(13, 30));

  ConnectorLine* shortLine = f.Connect(f.lines, f.a, f.b, {{0, 0}, {0, 10}, {10, 10}});
  pos = 1;
  // Its one vertical segment is the first, which the search passes over.
  EXPECT_EQ(shortLine->FindNextVerticalSegment(pos, a, b), -1);
}

TEST(ConnectorLine, PlacesTheTextOfAStraightLineWhereItLeavesItsBox) {
  LineFixture f;
  ConnectorLine* line = f.Connect(f.lines, f.a, f.b, {{0, 0}});
  line->GetAttributes().Set(F::Kind, LineAttributes::kKindStraight);
  line->GetAttributes().Set(F::TextAlignment, 1);
  line->SetEndPoint(0, {100, 100});
  line->SetEndPoint(1, {100, 200});
  // Leaves a (40 by 20 around (100, 100)) at its bottom edge, straight down.
  EXPECT_EQ(line->PlaceTextRect(Rect(0, 0, 20, 10)), Rect(90, 110, 110, 120));
  EXPECT_EQ(line->GetTextRect(Rect(0, 0, 20, 10)), Rect(90, 110, 110, 120));
  line->GetAttributes().Set(F::TextEnd, 1);
  line->GetAttributes().Set(F::TextAlignment, 2);
  // At the other end the line leaves b upwards from its top edge, y 190, so the text's bottom
  // stands there. Alignment 2 puts its left edge on the line at x 100.
  EXPECT_EQ(line->PlaceTextRect(Rect(0, 0, 20, 10)), Rect(100, 180, 120, 190));
}

TEST(ConnectorLine, SavesACopyOfItsRoute) {
  LineFixture f;
  f.Connect(f.lines, f.a, f.b);
  ConnectorLine* line = f.Connect(f.lines, f.b, f.a, {{1, 2}, {3, 4}});
  f.lines->RebuildIndex(1);
  line->SaveRoute();
  line->GetPoints().clear();
  // The line's place in the list, behind the one connected first; -1 stands for no saved route.
  EXPECT_EQ(line->GetSavedRoutePosition(), 1);
  EXPECT_EQ(line->GetSavedRoute(), (PointArray{{1, 2}, {3, 4}}));
  line->ClearSavedRoute();
  EXPECT_EQ(line->GetSavedRoutePosition(), -1);
  EXPECT_TRUE(line->GetSavedRoute().empty());
}
