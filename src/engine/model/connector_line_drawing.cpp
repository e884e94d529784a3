// How a connector line paints itself: pen and path highlight, straight,
// curved and orthogonal forms, arrow heads, text, grips and repainting.

#include "engine/model/connector_line.h"

#include "engine/model/arrow_table.h"
#include "engine/model/connector_geometry.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_drawing_reach.h"
#include "engine/model/line_layer.h"
#include "engine/model/object_colors.h"
#include "engine/model/route_drawing.h"
#include "engine/model/view_zoom.h"
#include "engine/platform/cdc.h"
#include "engine/platform/view_window.h"
#include "engine/util/drawing_globals.h"
#include "engine/util/palette.h"
#include "engine/util/preferences.h"

namespace vorrel {

namespace {

// How far repainting reaches beyond a grip, and beyond a segment's grips.
constexpr int kGripRepaintMargin = 2;
constexpr int kSegmentRepaintMargin = 5;

// Black lines may carry a colour of their own in the style record's copy.
COLORREF LineColorOf(const StyleAttributes& style) {
  if (style.lineColor == kPaletteBlack) return style.GetRgb(StyleAttributes::kLineRgb);
  return GetLineDrawColor(style.lineColor);
}

}  // namespace

// A straight line has its grips at the stored end points, whatever corners m_points still holds.
PointArray ConnectorLine::GripPoints() const {
  if (m_attributes.GetKind() == LineAttributes::kKindStraight) return {m_endPoints[0], m_endPoints[1]};
  return m_points;
}

Rect ConnectorLine::DrawingReach() const {
  const int pass = PrintPass();
  // The stored reach counts only for the pass that computed it; another pass number computes it
  // afresh.
  if (pass != 0 && m_rarelyUsed && m_rarelyUsed->printReachPass == pass) return m_rarelyUsed->printReach;
  Rect reach = GetRect();
  reach.InflateRect(kLineCullMargin, kLineCullMargin);
  // Only a print pass asks again; the screen's drawing keeps nothing.
  if (pass != 0) {
    RarelyUsed& rare = GetRarelyUsed();
    rare.printReach = reach;
    rare.printReachPass = pass;
  }
  return reach;
}

// The line itself comes first, then the arrow heads and the text, so that these lie on top of it.
void ConnectorLine::Draw(CDC* dc) {
  if (!dc || !IsVisible()) return;
  // A line that does not meet the clip is skipped.
  if (CullsOutsideClip() && !dc->RectVisible(DrawingReach())) return;
  const PenStyle style = PenStyleOf(m_style.penStyle);
  // Leaving here also skips the arrow heads and the text, not just the line.
  if (style == PenStyle::Null) return;
  // Width 1 becomes 0 for a pen that is not solid; a dashed line of width 3 keeps 3 and a solid
  // one of width 1 keeps 1.
  Pen pen{style, style != PenStyle::Solid && m_style.lineWidth == 1 ? 0 : m_style.lineWidth, LineColorOf(m_style)};
  const LineLayer* layer = GetLineLayer();
  // The highlight replaces colour and width but keeps the pen style. DrawArrowHeads builds its own
  // pen from the line's style, so the heads do not take the path colour.
  if (HasFlag(kPathMark) && layer && layer->IsPathDisplayOn()) {
    pen.color = GetLineDrawColor(GetPreferences().analysis.pathColor);
    pen.width = kPathPenWidth;
  }
  const Pen old = dc->SelectObject(pen);
  int kind = m_attributes.GetKind();
  // Curves at such a shape fall back to the polyline form, while a straight line stays straight.
  if (StartsAtOrthogonalShape() && kind > LineAttributes::kKindStraight)
    kind = LineAttributes::kKindPolyline;
  const std::size_t n = m_points.size();
  if (kind == LineAttributes::kKindStraight) {
    dc->MoveTo(m_endPoints[0]);
    dc->LineTo(m_endPoints[1]);
  } else if ((kind == LineAttributes::kKindCurve || kind == LineAttributes::kKindCurveReversed) && n >= 4) {
    dc->MoveTo(m_points[0]);
    dc->LineTo(m_points[1]);
    dc->MoveTo(m_points[n - 2]);
    dc->LineTo(m_points[n - 1]);
    PointArray control;
    GetCurvePoints(control);
    DrawPolylineAA2(dc, control, kSmoothCurve);
  } else {
    // Curves of fewer than four points draw as the route they have.
    DrawRoute(*dc);
  }
  dc->SelectObject(old);
  DrawArrowHeads(*dc);
  DrawText(*dc);
}

void ConnectorLine::DrawRoute(CDC& dc) {
  // Printing draws the route as at 100 percent, independent of the zoom set on screen.
  const int zoom = RenderMode() == kRenderPrint ? 100 : GetZoomPercent();
  vorrel::DrawRoute(dc, m_points, m_attributes.Get(LineAttributes::Field::Corners), m_jumpPoints,
                    m_attributes.Get(LineAttributes::Field::JumpStyle), zoom);
}

// An arrow value of 0 means no head; other values are passed on less one, so 3 selects index 2.
void ConnectorLine::DrawArrowHeads(CDC& dc) {
  const int startArrow = m_attributes.Get(LineAttributes::Field::StartArrow);
  const int endArrow = m_attributes.Get(LineAttributes::Field::EndArrow);
  const LineLayer* layer = GetLineLayer();
  // An empty route suppresses the heads even for a straight line, which takes their positions from
  // its end points.
  if (m_points.empty() || (startArrow == 0 && endArrow == 0) || !layer || !m_endBox) return;
  // An end box that is not visible or has no width drops both heads, the one at the start
  // included.
  if (!layer->IsVisible(m_endBox) || layer->GetHalfSize(m_endBox).cx == 0) return;
  const bool straight = m_attributes.GetKind() == LineAttributes::kKindStraight;
  // A route needs a second point to give its ends a direction.
  if (!straight && m_points.size() < 2) return;
  const COLORREF fill = m_style.fillColor == kPaletteBlack ? m_style.GetRgb(StyleAttributes::kSecondFillRgb)
                                                           : GetDrawColor(m_style.fillColor);
  // The outline is one unit wide however thick the line is.
  const Pen oldPen = dc.SelectObject(Pen{PenStyleOf(m_style.penStyle), 1, LineColorOf(m_style)});
  const Brush oldBrush = dc.SelectObject(Brush::Solid(fill));
  const int size = m_attributes.Get(LineAttributes::Field::ArrowSize);
  const std::size_t n = m_points.size();
  if (endArrow != 0) {
    // The tip comes first, then the neighbouring point that gives the direction. With five points
    // the end head has its tip at index 4 and points away from index 3.
    if (straight) DrawArrowHead(dc, m_endPoints[1], m_endPoints[0], endArrow - 1, size);
    else DrawArrowHead(dc, m_points[n - 1], m_points[n - 2], endArrow - 1, size);
  }
  if (startArrow != 0) {
    if (straight) DrawArrowHead(dc, m_endPoints[0], m_endPoints[1], startArrow - 1, size);
    else DrawArrowHead(dc, m_points[0], m_points[1], startArrow - 1, size);
  }
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
}

Rect ConnectorLine::GetTextRect(const Rect& text) const {
  if (m_attributes.GetKind() == LineAttributes::kKindStraight) return PlaceTextRect(text);
  return PlaceRouteText(m_points, text, m_attributes.Get(LineAttributes::Field::TextAlignment),
                        m_attributes.Get(LineAttributes::Field::TextEnd) != 0);
}

void ConnectorLine::DrawText(CDC& dc) {
  if (m_text.isEmpty() || m_points.empty()) return;
  // The layout is built on demand and must exist before the widest line and total height are read
  // for the placement below.
  if (m_subObjects.IsEmpty()) UpdateTextLayout();
  const Rect place = GetTextRect(Rect(0, 0, m_subObjects.GetWidestLine(), m_subObjects.GetTotalHeight()));
  const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
  m_subObjects.Draw(&dc, place, *this);
  dc.SetBkMode(oldMode);
}

void ConnectorLine::DrawSelection(CDC* dc) {
  if (!dc) return;
  const Brush old = dc->SelectObject(Brush::Solid(GetPaletteColor(kPaletteBlack)));
  for (const Point& p : GripPoints()) dc->Rectangle(GetPointGripRect(p.x, p.y));
  dc->SelectObject(old);
}

// Invalidates one rectangle per grip, or with segments set one per pair of neighbouring grips, in
// the view's coordinates.
void ConnectorLine::InvalidateGrips(ViewWindow* view, int margin, bool segments) {
  if (!view) return;
  const DiagramModel* model = GetModel();
  const ViewZoom* zoom = model ? model->GetZoom() : nullptr;
  const Point scroll = view->GetScrollPosition();
  Rect previous;
  bool first = true;
  for (const Point& p : GripPoints()) {
    Rect square = GetPointGripRect(p.x, p.y);
    // The order matters: the scroll offset is subtracted from already zoomed coordinates, and the
    // margin is added last so that it keeps its size at every zoom.
    if (zoom) zoom->ScaleRect(square);
    square.OffsetRect(-scroll.x, -scroll.y);
    square.InflateRect(margin, margin);
    Rect area = square;
    // The union of two neighbouring squares covers the segment between them; the first grip has no
    // predecessor and stands alone.
    if (segments && !first) area.UnionRect(square, previous);
    view->InvalidateRect(area, true);
    // Keeps the bare square, not the union, or each area would grow to take in all earlier
    // segments.
    previous = square;
    first = false;
  }
}

void ConnectorLine::Invalidate(ViewWindow* view) { InvalidateGrips(view, kGripRepaintMargin, false); }

// A straight line's grips are its two ends, so the area between them is its
// one segment, as for the corners of a routed line.
void ConnectorLine::InvalidateSegments(ViewWindow* view) { InvalidateGrips(view, kSegmentRepaintMargin, true); }

}  // namespace vorrel
