/*
 * Holds the state of a connector between two boxes and the work on its route that needs no
 * drawing. The route in m_points is kept apart from m_endPoints, which straight lines use and
 * which EndsMovedIn compares with the box centres. Whatever depends on the boxes is asked of the
 * LineLayer found through the owning list, so a line outside a list has no layer and falls back to
 * defaults. ClipEndsToShapes moves the ends onto the box outlines and remembers the result for the
 * next pass. ReadConnectorLine and WriteConnectorLine share one field order for current records.
 */
#include "engine/model/connector_line.h"

#include "engine/model/connector_geometry.h"
#include "engine/model/default_object_formats.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_geometry.h"
#include "engine/model/line_layer.h"
#include "engine/model/line_list.h"
#include "engine/model/object_format.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/platform/slot_pool.h"
#include "engine/platform/stored_geometry.h"
#include "engine/util/cached_downcast.h"

#include <span>
#include <utility>

namespace vorrel {

namespace {

// Versions of the stored line record.
constexpr int kFirstVersionWithCurrentRecord = 6314;  // common part and sized attributes
constexpr int kFirstVersionWithProbabilities = 6304;
constexpr int kFirstVersionWithPositionBytes = 6310;  // up to 6313 only
constexpr int kFirstVersionWithOneEndBlock = 6292;

// Box types and shapes that close a loop.
constexpr int kLoopBoxType = 6;
constexpr int kUntilBoxType = 7;
constexpr int kFirstLoopShape = 37;
constexpr int kLastLoopShape = 38;
// Start box shapes whose lines are always orthogonal routes.
constexpr int kFirstOrthogonalShape = 39;
constexpr int kLastOrthogonalShape = 43;

// Smallest bytes a point takes in the stream.
constexpr int kStoredPointSize = 8;

// Never destroyed: a line may still be deleted while the program ends.
SlotPool& ConnectorLineSlots() {
  static SlotPool* const pool = new SlotPool(sizeof(ConnectorLine), alignof(ConnectorLine));
  return *pool;
}

}  // namespace

void* ConnectorLine::operator new(std::size_t size) { return ConnectorLineSlots().Take(size); }

void ConnectorLine::operator delete(void* p, std::size_t size) noexcept { ConnectorLineSlots().Give(p, size); }

ConnectorLine::ConnectorLine() {
  SetKind(kConnectorLineKind);
  Reset();
  MarkNew();
}

ConnectorLine::ConnectorLine(Box* start, Box* end, const LineLayer* layer) : ConnectorLine() {
  m_startBox = start;
  m_endBox = end;
  const bool visible = start && end && (!layer || (layer->IsVisible(start) && layer->IsVisible(end)));
  if (!visible) SetVisible(false);
}

ConnectorLine::~ConnectorLine() = default;

void ConnectorLine::SetStartBox(Box* box) {
  m_startBox = box;
  BoxesChanged();
}

void ConnectorLine::SetEndBox(Box* box) {
  m_endBox = box;
  BoxesChanged();
}

void ConnectorLine::BoxesChanged() {
  // A line without an owner, or owned by something other than a LineList, has no lookup to
  // refresh: the cast gives null and nothing happens.
  if (auto* list = dynamic_cast<LineList*>(GetOwner())) list->OnLineBoxesChanged();
}

// Keeps the route, the jump points, the saved route, the attributes and the new and obsolete
// marks; a caller that wants an empty route also has to call ClearRoute.
void ConnectorLine::Reset() {
  m_startBox = nullptr;
  m_endBox = nullptr;
  BoxesChanged();
  SetFlag(kTreeLine, true);
  m_probability = kNoProbability;
  m_probabilityGroup = 0;
  m_endPoints[0] = m_endPoints[1] = Point();
  ResetRouteState();
}

void ConnectorLine::ResetRouteState() {
  SetFlag(kRoutedByLayout, false);
  m_channelStart = m_channelEnd = Point();
}

void ConnectorLine::SetRouteState(const RouteState& state) {
  m_channelStart = state.channelStart;
  m_channelEnd = state.channelEnd;
  SetFlag(kRoutedByLayout, state.routedByLayout);
}

const LineLayer* ConnectorLine::GetLineLayer() const {
  const LineList* list = CachedDowncast<LineList>(GetOwner());
  return list ? list->GetLineLayer() : nullptr;
}

bool ConnectorLine::StartsAtOrthogonalShape() const {
  const LineLayer* layer = GetLineLayer();
  const int shape = layer && m_startBox ? layer->GetShapeNumber(m_startBox) : 0;
  return shape >= kFirstOrthogonalShape && shape <= kLastOrthogonalShape;
}

Rect ConnectorLine::GetRect() const { return GetRectIn(GetLineLayer()); }

Rect ConnectorLine::GetRectIn(const LineLayer* layer) const {
  // Asked of every line after each layout: the end centres are bounded
  // beside the route rather than appended to a copy of it.
  Point centres[2];
  std::size_t count = 0;
  if (layer && m_startBox) centres[count++] = layer->GetCenter(m_startBox);
  if (layer && m_endBox) centres[count++] = layer->GetCenter(m_endBox);
  return GetPointsRect(m_points, std::span<const Point>(centres, count));
}

bool ConnectorLine::StartsBeforeOriginIn(const LineLayer* layer) const {
  // A point lies left of or above the origin when either coordinate has its
  // sign bit set, and so does the two or-ed together.
  const auto beforeOrigin = [](Point p) { return (p.x | p.y) < 0; };
  for (const Point& p : m_points) {
    if (beforeOrigin(p)) return true;
  }
  bool anyCentre = false;
  for (const Box* box : {m_startBox, m_endBox}) {
    if (!layer || !box) continue;
    if (beforeOrigin(layer->GetCenter(box))) return true;
    anyCentre = true;
  }
  // With nothing to bound, the rectangle is the sweep of no points, which
  // reaches far past the origin.
  return m_points.empty() && !anyCentre;
}

int ConnectorLine::HitTestHandle(int x, int y) const {
  if (m_attributes.GetKind() != LineAttributes::kKindPolyline) return -1;
  const int handle = LineBase::HitTestHandle(x, y);
  return handle == kOnLineHandle ? -1 : handle;
}

bool ConnectorLine::ContainsPoint(int x, int y) const {
  const Point p(x, y);
  const int kind = m_attributes.GetKind();
  if (kind == LineAttributes::kKindStraight) return HitTestSegment(m_endPoints[0], m_endPoints[1], p);
  // The plain curve kind is tested as a polyline when the start box's shape forces an orthogonal
  // route; the reversed kind has no such exception.
  const bool curve =
      kind == LineAttributes::kKindCurveReversed || (kind == LineAttributes::kKindCurve && !StartsAtOrthogonalShape());
  // A curve needs two inner route points; with fewer it is the polyline it draws as.
  if (curve && m_points.size() >= 4) {
    PointArray control;
    GetCurvePoints(control);
    const Point c[4] = {control[0], control[1], control[2], control[3]};
    return HitTestCurve(c, p, GetZoomPercent());
  }
  return FindHitSegment(m_points, p) >= 0;
}

void ConnectorLine::Offset(int dx, int dy) {
  LineBase::Offset(dx, dy);
  // For other lines the channel members need not be a position to move: FindNextVerticalSegment,
  // for one, leaves a y range in the channel start.
  if (IsRoutedByLayout()) {
    m_channelStart.Offset(dx, dy);
    m_channelEnd.Offset(dx, dy);
  }
  m_endPoints[0].Offset(dx, dy);
  m_endPoints[1].Offset(dx, dy);
}

void ConnectorLine::ApplyFormat(const ObjectFormat& format) {
  format.ApplyLineTo(m_attributes);
  format.ApplyStyleTo(m_style);
  format.ApplyTextTo(m_textFormat);
  format.ApplyFillTo(m_fill);
}

void ConnectorLine::GetCurvePoints(PointArray& out) const {
  out.clear();
  const int n = GetPointCount();
  if (n < 2) return;
  const Point p0 = m_points[1];
  const Point p3 = m_points[static_cast<std::size_t>(n - 2)];
  const int dx = (p3.x - p0.x) / 2;
  const int dy = (p3.y - p0.y) / 2;
  const LineLayer* layer = GetLineLayer();
  const int orientation = layer && m_startBox ? layer->GetOrientation(m_startBox) : 0;
  const bool vertical = orientation == 0 || orientation == 2;
  const bool reversed = m_attributes.GetKind() == LineAttributes::kKindCurveReversed;
  // A vertical orientation and the reversed kind cancel each other out. With p0 at (0,0) and p3 at
  // (100,60) the control points are (50,0) and (100,30) in the first case, (0,30) and (50,60) in
  // the second. A missing layer or start box counts as orientation 0, thus as vertical.
  if (vertical != reversed) {
    out = {p0, {p0.x + dx, p0.y}, {p3.x, p3.y - dy}, p3};
  } else {
    out = {p0, {p0.x, p0.y + dy}, {p3.x - dx, p3.y}, p3};
  }
}

// c is the sum of a coordinate and its mirror image, twice the position of the axis: with c = 200,
// y 30 becomes 170 and 100 stays. A second call with the same c restores the line. Channel and
// jump points are not mirrored.
void ConnectorLine::MirrorVertically(int c) {
  for (Point& p : m_points) p.y = c - p.y;
  for (Point& p : m_endPoints) p.y = c - p.y;
}

void ConnectorLine::MirrorHorizontally(int c) {
  for (Point& p : m_points) p.x = c - p.x;
  for (Point& p : m_endPoints) p.x = c - p.x;
}

void ConnectorLine::Transpose() {
  for (Point& p : m_points) std::swap(p.x, p.y);
  for (Point& p : m_endPoints) std::swap(p.x, p.y);
}

void ConnectorLine::ClipEndsToShapes() {
  const LineLayer* layer = GetLineLayer();
  if (layer) ClipEndsToShapes(layer, layer->GetOutlineStamp());
}

void ConnectorLine::ClipEndsToShapes(const LineLayer* layer, quint64 outlineStamp) {
  if (!layer) return;
  // The key is taken before any clipping, from the points as routing left them. Only points that
  // the clipping reads go in, so the inner points of a longer route may move without making the
  // remembered result stale.
  ClipInputs inputs;
  inputs.layer = layer;
  inputs.boxes[0] = m_startBox;
  inputs.boxes[1] = m_endBox;
  const std::size_t n = m_points.size();
  inputs.routeSize = static_cast<int>(n);
  if (n > 1) {
    inputs.points[0] = m_points[0];
    inputs.points[1] = m_points[1];
    inputs.points[2] = m_points[n - 2];
    inputs.points[3] = m_points[n - 1];
  }
  inputs.points[4] = m_endPoints[0];
  inputs.points[5] = m_endPoints[1];
  ClippedEnds* memo = &m_clippedEnds;
  const bool sameRoute = memo->valid && memo->inputs == inputs;
  // Routing puts most lines back where they were; while nothing that the
  // outlines depend on has changed anywhere, not even the boxes are read.
  if (sameRoute && outlineStamp != 0 && memo->outlineStamp == outlineStamp) {
    TakeClippedEnds();
    return;
  }
  const Box* start = nullptr;
  LineEndOutlines outlines;
  // Also hands back the box whose outline clips the start, which may differ from m_startBox. When
  // known is false the clipping runs and nothing is remembered.
  const bool known = layer->GetEndOutlines(m_startBox, m_endBox, &start, &outlines);
  if (known && sameRoute && memo->outlines == outlines) {
    // The outlines proved equal under a new stamp, so storing it lets the next pass take the short
    // way above.
    memo->outlineStamp = outlineStamp;
    TakeClippedEnds();
    return;
  }
  // The start goes first, and the end is then clipped against the already clipped start point; on
  // a route of two points m_points[n - 2] is that point as well, so swapping the two blocks can
  // change the result.
  if (start) {
    if (n > 1) m_points[0] = layer->ClipToOutline(start, m_points[0], m_points[1]);
    m_endPoints[0] = layer->ClipToOutline(start, m_endPoints[0], m_endPoints[1]);
  }
  if (m_endBox) {
    if (n > 1) m_points[n - 1] = layer->ClipToEndOutline(m_endBox, m_points[n - 1], m_points[n - 2]);
    m_endPoints[1] = layer->ClipToEndOutline(m_endBox, m_endPoints[1], m_endPoints[0]);
  }
  memo->valid = known;
  if (!known) return;
  memo->inputs = inputs;
  memo->outlines = outlines;
  memo->outlineStamp = outlineStamp;
  memo->points[0] = n > 1 ? m_points[0] : Point();
  memo->points[1] = n > 1 ? m_points[n - 1] : Point();
  memo->points[2] = m_endPoints[0];
  memo->points[3] = m_endPoints[1];
}

void ConnectorLine::TakeClippedEnds() {
  const std::size_t n = m_points.size();
  if (n > 1) {
    m_points[0] = m_clippedEnds.points[0];
    m_points[n - 1] = m_clippedEnds.points[1];
  }
  m_endPoints[0] = m_clippedEnds.points[2];
  m_endPoints[1] = m_clippedEnds.points[3];
}

bool ConnectorLine::EndsMovedIn(const LineLayer* layer) const {
  // A missing layer or box stands at the origin, where Reset puts the end points, so a line just
  // reset does not count as moved.
  const auto centre = [layer](const Box* box) { return layer && box ? layer->GetCenter(box) : Point(); };
  return centre(m_endBox) != m_endPoints[1] || centre(m_startBox) != m_endPoints[0];
}

bool ConnectorLine::IsGotoLine() const {
  const DiagramModel* model = GetModel();
  // The test of GetOwnerList keeps a line outside any list from matching an empty GOTO slot, as
  // two null pointers would compare equal.
  return model && GetOwnerList() && model->GetObjectList(DiagramModel::kGotoLineSlot) == GetOwnerList();
}

void ConnectorLine::ApplyGotoStyle() { ApplyFormat(IsGotoLine() ? DefaultGotoLineFormat() : DefaultLineFormat()); }

bool ConnectorLine::ClosesLoopIn(const LineLayer* layer) const {
  if (!layer || !m_startBox || !m_endBox) return false;
  const int startType = layer->GetBoxType(m_startBox);
  const int endType = layer->GetBoxType(m_endBox);
  if ((startType == kLoopBoxType && endType == kUntilBoxType) ||
      (startType == kUntilBoxType && endType == kLoopBoxType))
    return true;
  const int shape = layer->GetShapeNumber(m_endBox);
  // The strict comparison leaves out a line from a LOOP head to itself; the pair above counts in
  // either direction and whatever the order of the boxes.
  return endType == kLoopBoxType && layer->GetBoxIndex(m_endBox) < layer->GetBoxIndex(m_startBox) &&
         shape >= kFirstLoopShape && shape <= kLastLoopShape;
}

void ConnectorLine::AddCrossingsWith(ConnectorLine* other) {
  if (!other || !IsVisible() || !other->IsVisible() || m_points.empty()) return;
  if (m_attributes.GetKind() != LineAttributes::kKindPolyline ||
      other->m_attributes.GetKind() != LineAttributes::kKindPolyline)
    return;
  // Each call tests horizontal segments of its own line against vertical ones of the other, so a
  // crossing becomes a jump only on the line that runs horizontally there, and both calls are
  // needed.
  AddCrossingPoints(other->m_points);
  other->AddCrossingPoints(m_points);
}

bool ConnectorLine::AddCrossingPoints(const PointArray& otherRoute) {
  return vorrel::AddCrossingPoints(m_points, otherRoute, m_jumpPoints);
}

// pos is the cursor: the index of the second point of the last segment found. A caller starting at
// 1 skips the route's first segment, one starting at 0 or below gets it too, and the last segment
// is left out either way. With six points and pos 1, k runs from 2 to 4. At the end pos becomes
// -1, from which another call would start over.
int ConnectorLine::FindNextVerticalSegment(int& pos, Point& a, Point& b) {
  const int n = GetPointCount();
  for (int k = qMax(pos + 1, 1); k <= n - 2; ++k) {
    const Point p = m_points[static_cast<std::size_t>(k - 1)];
    const Point q = m_points[static_cast<std::size_t>(k)];
    if (!IsVerticalSegment(p.x, p.y, q.x, q.y)) continue;
    pos = k;
    a = p;
    b = q;
    // Not a point: x takes the smaller y and y the larger. This overwrites the channel start of a
    // layout route too; a caller that still needs it can keep it with GetRouteState.
    m_channelStart = {qMin(a.y, b.y), qMax(a.y, b.y)};
    return k;
  }
  pos = -1;
  return -1;
}

void ConnectorLine::ShiftVerticalSegment(int x, int y1, int y2, int d) {
  Point a, b;
  for (int pos = 1; FindNextVerticalSegment(pos, a, b) >= 0;) {
    const int lo = qMin(a.y, b.y);
    const int hi = qMax(a.y, b.y);
    // Ranges that merely touch count here: with y1 = 10 and y2 = 20, a segment from 20 to 40 is
    // moved. y1 must not exceed y2.
    if (a.x != x || y2 < lo || hi < y1) continue;
    m_points[static_cast<std::size_t>(pos - 1)].x += d;
    m_points[static_cast<std::size_t>(pos)].x += d;
    return;
  }
}

bool ConnectorLine::OverlapsVerticalSegment(Point& a, Point& b, bool extend) {
  Point p, q;
  for (int pos = 1; FindNextVerticalSegment(pos, p, q) >= 0;) {
    const int lo = qMin(p.y, q.y);
    const int hi = qMax(p.y, q.y);
    // Strict on both sides, so ranges that only touch do not overlap, unlike in
    // ShiftVerticalSegment. a.y must not be greater than b.y.
    if (p.x != a.x || !(b.y > lo && hi > a.y)) continue;
    if (extend) {
      // A range of 10 to 30 that meets a segment of 20 to 50 grows to 10 to 50. The search stops
      // at the first overlap, so later segments are not merged in.
      a.y = qMin(a.y, lo);
      b.y = qMax(b.y, hi);
    }
    return true;
  }
  return false;
}

Rect ConnectorLine::PlaceTextRect(const Rect& text) const {
  const bool atEnd = m_attributes.Get(LineAttributes::Field::TextEnd) != 0;
  const Point from = m_endPoints[atEnd ? 1 : 0];
  const Point toward = m_endPoints[atEnd ? 0 : 1];
  const Box* box = atEnd ? m_endBox : m_startBox;
  const LineLayer* layer = GetLineLayer();
  Point exit = from;
  if (layer && box) exit = atEnd ? layer->ClipToEndOutline(box, from, toward) : layer->ClipToOutline(box, from, toward);
  return PlaceTextBesideLine(exit, toward, text, m_attributes.Get(LineAttributes::Field::TextAlignment));
}

ConnectorLine::RarelyUsed& ConnectorLine::GetRarelyUsed() const {
  if (!m_rarelyUsed) m_rarelyUsed = std::make_unique<RarelyUsed>();
  return *m_rarelyUsed;
}

void ConnectorLine::SaveRoute() {
  RarelyUsed& rare = GetRarelyUsed();
  rare.savedRoutePosition = GetPosition();
  rare.savedRoute = m_points;
}

void ConnectorLine::ClearSavedRoute() {
  if (!m_rarelyUsed) return;
  m_rarelyUsed->savedRoutePosition = -1;
  m_rarelyUsed->savedRoute.clear();
}

const PointArray& ConnectorLine::GetSavedRoute() const {
  static const PointArray kNone;
  return m_rarelyUsed ? m_rarelyUsed->savedRoute : kNone;
}

// Boxes go out as their index in the layer, -1 for none. A change of the order here needs the same
// change in what ReadConnectorLine does for current versions.
void ConnectorLine::WriteConnectorLine(Archive& ar, const ConnectorLine& line) {
  line.WriteCommon(ar);
  line.m_attributes.WriteLineAttributes(ar);
  ar.WriteInt32(line.GetPointCount());
  for (const Point& p : line.m_points) ar.WritePoint(p);
  ar.WritePoint(line.m_endPoints[0]);
  ar.WritePoint(line.m_endPoints[1]);
  ar.WriteUInt8(line.m_probability);
  ar.WriteUInt8(line.m_probabilityGroup);
  ar.WriteCountedString(line.m_text);
  const LineLayer* layer = line.GetLineLayer();
  ar.WriteInt32(layer && line.m_startBox ? layer->GetBoxIndex(line.m_startBox) : -1);
  ar.WriteInt32(layer && line.m_endBox ? layer->GetBoxIndex(line.m_endBox) : -1);
}

// The line must already be in its list when it is read: without a layer both box indices are read
// and dropped, and the line ends up with no boxes.
void ConnectorLine::ReadConnectorLine(Archive& ar, ConnectorLine& line) {
  const int version = GetFileVersion();
  if (version >= kFirstVersionWithCurrentRecord) {
    line.ReadCommon(ar);
    line.m_attributes.ReadLineAttributes(ar);
  } else {
    using L = LegacyLineAttributes::Field;
    const LegacyLineAttributes legacy = LineAttributes::ReadLegacyLineAttributes(ar);
    line.m_attributes.FromLegacy(legacy);
    line.m_style.lineColor = static_cast<quint8>(legacy.Get(L::LineColor));
    line.m_style.fillColor = static_cast<quint8>(legacy.Get(L::FillColor));
    line.m_style.penStyle = static_cast<quint8>(legacy.Get(L::LineStyle));
    line.m_style.lineWidth = static_cast<quint8>(legacy.Get(L::LineWidth));
    line.m_textFormat.fontIndex = legacy.Get(L::TextFont);
    line.m_textFormat.colourIndex = static_cast<quint8>(legacy.Get(L::TextColor));
    line.m_textFormat.alignment = static_cast<quint8>(legacy.Get(L::TextByte));
  }
  if (version < LineAttributes::kKindCodesVersion) line.m_attributes.RemapKind();

  const qint32 n = ar.ReadInt32();
  // The count comes from the stream, so it is checked against the stored size of a point before
  // the resize takes memory for it.
  ar.CheckCount(n, kStoredPointSize);
  line.m_points.resize(static_cast<std::size_t>(n));
  for (Point& p : line.m_points) p = ReadBoundedPoint(ar);
  line.m_endPoints[0] = ReadBoundedPoint(ar);
  line.m_endPoints[1] = ReadBoundedPoint(ar);
  // These records hold two pairs of end points. The first point of the second pair is read only to
  // move on in the stream; the other one replaces end point 1.
  if (version < kFirstVersionWithOneEndBlock) {
    ReadBoundedPoint(ar);
    line.m_endPoints[1] = ReadBoundedPoint(ar);
  }
  if (version < kFirstVersionWithCurrentRecord) line.SetLayer(ar.ReadUInt8());
  if (version >= kFirstVersionWithProbabilities) {
    line.m_probability = ar.ReadUInt8();
    line.m_probabilityGroup = ar.ReadUInt8();
  }
  // Only versions 6310 to 6313 have these two bytes at this place; reading them for version 6314
  // would eat into the text that follows.
  if (version >= kFirstVersionWithPositionBytes && version < kFirstVersionWithCurrentRecord) {
    line.m_attributes.Set(LineAttributes::Field::IncomingPosition, ar.ReadUInt8());
    line.m_attributes.Set(LineAttributes::Field::OutgoingPosition, ar.ReadUInt8());
  }
  line.m_text = ar.ReadCountedString();
  const qint32 start = ar.ReadInt32();
  const qint32 end = ar.ReadInt32();
  const LineLayer* layer = line.GetLineLayer();
  line.m_startBox = layer && start != -1 ? layer->GetBoxAt(start) : nullptr;
  line.m_endBox = layer && end != -1 ? layer->GetBoxAt(end) : nullptr;
  // The box members were set directly, without the setters, so the list is told here, once for
  // both.
  line.BoxesChanged();
}

}  // namespace vorrel
