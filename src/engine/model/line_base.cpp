/*
 * Edits, hit-tests and paints a line from one shared point array, with the kind in its attributes
 * choosing the polyline, closed or curve treatment. Draw hands the closed kinds to DrawClosed and
 * paints open lines itself, arrow heads last. Hit testing builds up from ContainsPoint through
 * HitTestHandle to RemoveBreakPoint, so a click resolves to the same point in each. Bounds are
 * worked out from the points at every call, so an edit has no cached rectangle to refresh. Drawing
 * puts the previous pen and brush back before it returns.
 */
#include "engine/model/line_base.h"

#include "engine/model/arrow_table.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_geometry.h"
#include "engine/model/object_colors.h"
#include "engine/model/selection.h"
#include "engine/model/view_zoom.h"
#include "engine/platform/cdc.h"
#include "engine/util/palette.h"

namespace vorrel {

PenStyle LineBase::PenStyleOf(int code) {
  // InsideFrame serves as the upper bound, so a pen style added after it would draw solid until
  // this constant moves too.
  constexpr int kLastPenStyle = static_cast<int>(PenStyle::InsideFrame);
  return code >= 0 && code <= kLastPenStyle ? static_cast<PenStyle>(code) : PenStyle::Solid;
}

bool LineBase::SetPoints(const PointArray& points) {
  if (points.empty()) return false;
  m_points = points;
  return true;
}

PointArray LineBase::GetPointBuffer(int extra) const {
  if (m_points.empty()) return {};
  PointArray buffer = m_points;
  buffer.resize(m_points.size() + static_cast<std::size_t>(qMax(extra, 0)));
  // Only an extra of exactly 1 closes the figure: three points become four, the last equal to the
  // first. For larger values the added entries stay as resize made them.
  if (extra == 1) buffer.back() = m_points.front();
  return buffer;
}

PointArray LineBase::GetScaledPoints(const Rect& target) const { return ScalePoints(m_points, GetRect(), target); }

void LineBase::ScalePointsInto(PointArray& out, const Rect& target) const { out = GetScaledPoints(target); }

void LineBase::GetCurvePoints(PointArray& out) const {
  out.clear();
  if (m_points.size() == 4) out = m_points;
}

Rect LineBase::GetRect() const { return GetPointsRect(m_points); }

// The qualifier reaches the free function; unqualified, the name would find this member, which
// takes other arguments.
Rect LineBase::GetEffectRect(int n) const { return vorrel::GetEffectRect(GetRect(), m_style.flags, n); }

void LineBase::Offset(int dx, int dy) {
  for (Point& p : m_points) p.Offset(dx, dy);
}

void LineBase::SetRect(const Rect& r) {
  if (m_points.empty()) return;
  // Only the centre of r matters, its size is ignored. With the line centred on (10, 10) and r on
  // (25, 5), every point shifts by (15, -5).
  const Point shift = r.CenterPoint() - GetRect().CenterPoint();
  Offset(shift.x, shift.y);
}

void LineBase::MovePoint(int dx, int dy, int n) {
  if (n < 0 || n >= GetPointCount()) return;
  MarkEdited();
  m_points[static_cast<std::size_t>(n)].Offset(dx, dy);
  // The hook runs after the point has moved, so an override sees the new position.
  if (n == 0) OnFirstPointMoved(dx, dy);
}

void LineBase::AlignPointToPrevious(int n) {
  if (m_attributes.GetKind() == LineAttributes::kKindCurve) return;
  // Point 0 of a polygon snaps to the last point; on other kinds it is its own reference and stays
  // put.
  SnapPointToNeighbour(m_points, n, m_attributes.GetKind() == LineAttributes::kKindPolygon);
}

bool LineBase::AddBreakPoint(int x, int y) {
  if (!InsertPointOnSegment(m_points, {x, y})) return false;
  MarkEdited();
  return true;
}

void LineBase::RemoveBreakPoint(int x, int y) {
  const int n = HitTestHandle(x, y) - kFirstPointHandle;
  // Misses drop out here as well as point 0: no hit is -1 and gives -10, the bare line is 8 and
  // gives -1.
  if (n < 1 || n >= GetPointCount()) return;
  m_points.erase(m_points.begin() + n);
  MarkEdited();
}

int LineBase::HitTestHandle(int x, int y) const {
  if (!IsSelected() || !ContainsPoint(x, y)) return -1;
  const int grip = FindPointGrip(m_points, {x, y});
  return grip >= 0 ? kFirstPointHandle + grip : kOnLineHandle;
}

bool LineBase::ContainsPoint(int x, int y) const {
  const Point p(x, y);
  // Grips count for every kind, selected or not. HitTestHandle asks this method first, so without
  // this test a grip corner lying off the stroke could not be picked.
  if (FindPointGrip(m_points, p) >= 0) return true;
  const int kind = m_attributes.GetKind();
  // A curve needs four control points; with fewer it is the polyline it draws as.
  if (kind == LineAttributes::kKindCurve && m_points.size() >= 4) {
    PointArray control;
    GetCurvePoints(control);
    if (control.size() != 4) return false;
    const Point c[4] = {control[0], control[1], control[2], control[3]};
    // Below 100 percent zoom the tolerance grows in proportion; at 50 percent it doubles.
    return HitTestCurve(c, p, GetZoomPercent());
  }
  if (kind == LineAttributes::kKindPolygon) return PolygonContainsPoint(m_points, p);
  return FindHitSegment(m_points, p) >= 0;
}

int LineBase::GetZoomPercent() const {
  const DiagramModel* model = GetModel();
  const ViewZoom* zoom = model ? model->GetZoom() : nullptr;
  return zoom ? zoom->GetPercent() : 100;
}

bool LineBase::IsCurrentObject() const {
  const DiagramModel* model = GetModel();
  const Selection* selection = model ? model->GetSelection() : nullptr;
  return selection && selection->GetCurrentObject() == this;
}

void LineBase::DrawGrips(CDC& dc, const PointArray& points) {
  const Brush old = dc.SelectObject(Brush::Solid(GetPaletteColor(IsCurrentObject() ? kPaletteRed : kPaletteBlack)));
  for (const Point& p : points) dc.Rectangle(GetPointGripRect(p.x, p.y));
  dc.SelectObject(old);
}

void LineBase::DrawSelection(CDC* dc) {
  if (dc) DrawGrips(*dc, m_points);
}

void LineBase::Draw(CDC* dc) {
  if (!dc || m_points.empty()) return;
  const int kind = m_attributes.GetKind();
  if (kind == LineAttributes::kKindPolygon || kind == LineAttributes::kKindClosedOutline) {
    DrawClosed(*dc);
    return;
  }
  const PenStyle style = PenStyleOf(m_style.penStyle);
  // Leaving here skips the arrow heads too, whereas a closed figure with a null pen still gets its
  // fill.
  if (style == PenStyle::Null) return;
  // A one-wide pen that is not solid is drawn at width 0 so that its
  // pattern shows.
  const int width = style != PenStyle::Solid && m_style.lineWidth == 1 ? 0 : m_style.lineWidth;
  const Pen old = dc->SelectObject(Pen{style, width, GetLineDrawColor(m_style.lineColor)});
  // A curve needs four control points; with fewer it draws as a polyline.
  if (kind == LineAttributes::kKindPolyline || kind == LineAttributes::kKindStraight || m_points.size() < 4) {
    dc->MoveTo(m_points.front());
    for (std::size_t i = 1; i < m_points.size(); ++i) dc->LineTo(m_points[i]);
  } else {
    const PointArray buffer = GetPointBuffer(0);
    // Lines with fewer than four points took the branch above, so four can be read here.
    dc->PolyBezier(std::span<const Point>(buffer.data(), 4));
  }
  DrawArrowHeads(*dc);
  dc->SelectObject(old);
}

void LineBase::DrawArrowHeads(CDC& dc) {
  const int startArrow = m_attributes.Get(LineAttributes::Field::StartArrow);
  const int endArrow = m_attributes.Get(LineAttributes::Field::EndArrow);
  if (m_points.size() < 2 || (startArrow == 0 && endArrow == 0)) return;
  const int size = m_attributes.Get(LineAttributes::Field::ArrowSize);
  const Brush old = dc.SelectObject(Brush::Solid(GetDrawColor(m_style.fillColor)));
  const std::size_t n = m_points.size();
  // Stored arrow codes are one higher than the style passed on, 0 meaning no arrow. The
  // neighbouring point is passed with the tip to give the direction.
  if (endArrow != 0) DrawArrowHead(dc, m_points[n - 1], m_points[n - 2], endArrow - 1, size);
  if (startArrow != 0) DrawArrowHead(dc, m_points[0], m_points[1], startArrow - 1, size);
  dc.SelectObject(old);
}

void LineBase::DrawClosed(CDC& dc) {
  const int kind = m_attributes.GetKind();
  const bool polygon = kind == LineAttributes::kKindPolygon;
  const quint8 flags = m_style.flags;
  const int frames = m_style.frameDepth & 0x0F;
  const PenStyle style = PenStyleOf(m_style.penStyle);
  const Pen pen =
      style == PenStyle::Null ? Pen::Null() : Pen{style, m_style.lineWidth, GetLineDrawColor(m_style.lineColor)};
  const int pattern = m_style.fillPattern;
  const COLORREF fillColour = GetDrawColor(m_style.fillColor);
  // Patterns 1 to 6 become hatch styles 0 to 5; other values, and closed outlines, get a solid
  // brush.
  const Brush fill = polygon && pattern >= 1 && pattern <= 6
                         ? Brush::Hatch(static_cast<HatchStyle>(pattern - 1), fillColour)
                         : Brush::Solid(fillColour);
  const Pen oldPen = dc.SelectObject(pen);
  const Brush oldBrush = dc.SelectObject(Brush::Solid(GetDrawColor(m_style.shadowColor)));
  // The shadow goes first, while its brush is selected, so that the frames and the face paint over
  // it. With two frames it is offset by 6.
  if (polygon && (flags & StyleAttributes::kShadow)) dc.Polygon(GetScaledPoints(GetEffectRect(frames * 3)));
  dc.SelectObject(fill);
  // Gradient fills wait for the shared fill painter; until then the stacked
  // frames and the face take the fill brush.
  if (polygon && (flags & StyleAttributes::kStackedFrames)) {
    // Deepest frame first: a depth of 2 draws at 6, then 3, and the face follows at 0, each
    // covering part of the one behind.
    for (int d = frames; d >= 1; --d) dc.Polygon(GetScaledPoints(GetEffectRect(d * 3)));
  }
  if (polygon) {
    dc.Polygon(m_points);
  } else {
    dc.Polyline(GetPointBuffer(1));
  }
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
}

}  // namespace vorrel
