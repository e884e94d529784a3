/*
 * Turns mouse and arrow-key input into edits of one diagram layer. A press stores the hit code and
 * press point, moves after a short delay build outlines in device pixels, and a release converts
 * the travelled distance into a change of the model. Press and release points are in diagram units
 * while the drag corners and feedback are in device units, so values crossing between them go
 * through the controller's zoom. The model is edited from the press and release points, not from
 * the outlines, which serve display only. Creating, gluing and break-point edits share the armed
 * tool, and Reset returns all of it to the pointer tool.
 */
#include "engine/view/mouse_tracker.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_geometry.h"
#include "engine/model/cursor_table_data.h"
#include "engine/model/deployment_table.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_line.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/line_attributes.h"
#include "engine/model/line_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/picture_list.h"
#include "engine/model/selection.h"
#include "engine/model/title_box_collection.h"
#include "engine/platform/cdc.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/tick_clock.h"
#include "engine/platform/view_window.h"
#include "engine/platform/window_messages.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"

#include <algorithm>
#include <cstdlib>

namespace vorrel {

namespace {

bool g_snapToGrid = false;

// The text a new free text object shows until the user types.
constexpr const char* kNewFreeText = "Type\r\nTEXT";
// The outlines of the dragged objects.
constexpr COLORREF kFeedbackColor = RGB(64, 64, 64);
// Band tools span the diagram's height, but never more than this.
constexpr int kMaxBandHeight = 3200;

// CreateObject branches on this: these four tools produce a FreeLine through CreateLine, and
// whatever else reaches it becomes a FreeShape.
bool IsLineTool(int tool) {
  return tool == MouseTracker::kFreeLineTool || tool == MouseTracker::kFreeArcTool ||
         tool == MouseTracker::kFreePolylineTool || tool == MouseTracker::kFreePolygonTool;
}

bool IsBandTool(int tool) { return tool >= MouseTracker::kFirstBandTool && tool <= MouseTracker::kLastBandTool; }

// These tools gather points over several clicks. OnButtonUp therefore keeps them armed, and
// OnDoubleClick is what finishes the object.
bool IsPointTool(int tool) { return tool == MouseTracker::kFreePolylineTool || tool == MouseTracker::kFreePolygonTool; }

// The free-shape type each shape tool draws.
FreeShapeType ShapeTypeOfTool(int tool) {
  switch (tool) {
    case MouseTracker::kFreeTextTool:
      return FreeShapeType::Text;
    case MouseTracker::kFreeRoundRectTool:
      return FreeShapeType::RoundedRectangle;
    case MouseTracker::kFreeEllipseTool:
    case MouseTracker::kMarkedEllipseTool:
      return FreeShapeType::Ellipse;
    case MouseTracker::kPictureTool:
      return FreeShapeType::Picture;
    default:
      return FreeShapeType::Rectangle;
  }
}

// Accepts null, so callers can pass the current object unchecked. GetCursor relies on this answer
// for its static_cast to DeploymentTable.
bool IsDeploymentTable(const DiagramObject* object) { return object && object->GetKind() == kDeploymentTableKind; }

// Lets a drag run in any direction: corners (50, 20) and (10, 60) give left 10, top 20, right 50,
// bottom 60.
Rect Normalized(Point a, Point b) {
  Rect r(a.x, a.y, b.x, b.y);
  r.NormalizeRect();
  return r;
}

}  // namespace

MouseTracker::~MouseTracker() = default;

bool MouseTracker::IsSnapToGrid() { return g_snapToGrid; }
void MouseTracker::SetSnapToGrid(bool on) { g_snapToGrid = on; }

// Setting the same view again keeps a running drag and the armed tool. A different one clears both
// through Reset.
void MouseTracker::SetView(ViewWindow* view) {
  if (view == m_view) return;
  // The old view may be going away: it is not called back.
  m_view = nullptr;
  Reset();
  m_view = view;
}

void MouseTracker::SetModel(DiagramModel* model) {
  if (model == m_model) return;
  // Reset runs while the old model is still set, so outlines and points gathered from the old
  // layer are gone before the new one is used. It also disarms the tool.
  Reset();
  m_model = model;
}

// Only stores the tool. Collected points and a running drag stay as they are until Reset.
void MouseTracker::SetTool(int tool) { m_tool = tool; }

DiagramObject* MouseTracker::GetCurrentObject() const {
  return m_controller ? m_controller->GetSelection().GetCurrentObject() : nullptr;
}

bool MouseTracker::IsSnapping() const { return g_snapToGrid && m_model; }

// Needs a model. Call it only after IsSnapping returned true, which includes that check.
Point MouseTracker::Snap(Point p) const { return m_model->GetPageGrid().SnapToGrid(p.x, p.y); }

// Without a controller there is no zoom, and the conversions return their input unchanged.
Point MouseTracker::ToDevice(Point p) const {
  if (m_controller) m_controller->GetZoom().PointToDevice(p);
  return p;
}

Rect MouseTracker::ToDevice(const Rect& r) const {
  Rect scaled = r;
  if (m_controller) m_controller->GetZoom().ScaleRect(scaled);
  return scaled;
}

Point MouseTracker::ToLogical(Point p) const {
  if (m_controller) m_controller->GetZoom().PointToLogical(p);
  return p;
}

void MouseTracker::RecordUndo(int action, int oldValue, ObjectList* target, int x, int y) {
  if (m_controller) m_controller->RecordUndo(action, oldValue, target, x, y, -1, QString());
}

void MouseTracker::InvalidateView() const {
  if (m_view) m_view->InvalidateRect(kWholeViewRect, true);
}

void MouseTracker::UpdatePageExtent() const {
  if (m_controller) m_controller->UpdatePageExtent();
}

// --- Pressing, moving and releasing.

int MouseTracker::OnButtonDown(int x, int y) {
  // A press during a drag must not restart it. With the polyline and polygon tools the drag goes
  // on between clicks, so here the later points come from the releases alone.
  if (m_dragging) return m_hit;
  m_hit = GetCurrentObject() ? m_controller->GetSelection().HitTestHandles(x, y) : kNoHit;
  Point p(x, y);
  if (IsSnapping()) p = Snap(p);
  // The pointer keeps the press as received, which the click rule measures
  // from; a drawing tool starts its object on the grid.
  m_pressPoint = IsToolArmed() ? p : Point(x, y);
  // The polyline and polygon tools build their line from this list, and a plain line uses its
  // press and release entries. Shapes and arcs use m_pressPoint and m_currentPoint instead.
  m_points.Add(m_pressPoint.x, m_pressPoint.y);
  m_pressTime = GetTickCount();
  m_pressed = true;
  // A release without a move in between spans nothing.
  m_dragCorner = m_previousCorner = ToDevice(m_pressPoint);
  // These tools act on the press itself. Text is created with both corners on the same point, so
  // CreateShape gives it the minimum size.
  if (m_tool == kFreeTextTool) {
    m_currentPoint = p;
    CreateObject(QString());
  } else if (m_tool == kGlueTool) {
    Glue(p.x, p.y);
  } else if (m_tool == kAddBreakPointTool || m_tool == kRemoveBreakPointTool) {
    ChangeBreakPoint(p.x, p.y);
  }
  return m_hit;
}

void MouseTracker::OnMouseMove(int flags, int x, int y) {
  // A running drag also follows moves without the button, which the rubber line of the polyline
  // and polygon tools needs between clicks.
  if (!(flags & kLeftButtonFlag) && !m_dragging) return;
  if (m_dragging) {
    const Point corner(x, y);
    // Repeated moves to the same pixel are dropped, which avoids needless repaints. The remaining
    // code works on the step since the last move, so the outlines accumulate the travelled
    // distance.
    if (corner == m_dragCorner) return;
    Point delta = corner - m_dragCorner;
    m_dragCorner = corner;
    if (m_hit == kMoveHit) {
      m_feedbackBounds.OffsetRect(delta.x, delta.y);
      for (Rect& r : m_feedbackRects) r.OffsetRect(delta.x, delta.y);
      for (Rect& r : m_secondFeedbackRects) r.OffsetRect(delta.x, delta.y);
      m_feedbackLines.OffsetAll(delta.x, delta.y);
    } else {
      delta = ConstrainDelta(delta);
      const DiagramObject* current = GetCurrentObject();
      if (!current) {
        for (Rect& r : m_feedbackRects) r.InflateRect(-delta.x, -delta.y);
      } else if (current->IsRectObject()) {
        ResizeFeedback(delta.x, delta.y, GripForConstraint());
      }
      // Only the first feedback line is touched, because CollectFeedback copies just the current
      // line when a point is dragged. Hit 11, for example, moves point 2.
      if (m_hit >= kFirstPointHit) m_feedbackLines.MoveFirstLinePoint(m_hit - kFirstPointHit, delta.x, delta.y);
    }
    DrawFeedback();
    return;
  }
  // Until the drag starts, each move overwrites the flags and both corners, so the rubber band
  // begins where the drag starts and not at the press. The flags must be stored before StartDrag,
  // since CollectFeedback reads the Control bit from them.
  m_dragFlags = flags;
  m_dragCorner = m_previousCorner = {x, y};
  m_laneGripKind = -1;
  m_laneRectGrip = -1;
  // A press on a lane border of a deployment table is remembered here, because CollectFeedback
  // then outlines that part instead of the whole table, and the constraint follows the part's edge
  // instead of the hit code.
  if (auto* table = dynamic_cast<DeploymentTable*>(GetCurrentObject())) {
    const int cursor = table->GetPartCursor(m_hit);
    if (cursor == kLaneBorderCursor1 || cursor == kLaneBorderCursor2) m_laneGripKind = cursor;
  }
  StartDrag();
  if (m_dragging) DrawFeedback();
}

void MouseTracker::StartDrag() {
  if (m_dragging || !m_pressed) return;
  if (GetTickCount() - m_pressTime < kDragDelayMs) return;
  // The outlines are collected before m_dragging is set and before the view is told to begin, so
  // the first feedback paint already finds them complete.
  m_feedbackBounds = CollectFeedback();
  Rect clip = m_view ? m_view->GetClientRect() : Rect();
  if (m_hit == kMoveHit && !m_feedbackBounds.IsRectEmpty()) {
    // The dragged objects cannot be pulled past the view's left and top edge.
    const Point scroll = m_view ? m_view->GetScrollPosition() : Point();
    // The grab offset inside the bounds is kept free at the edge. With client left and scroll at
    // 0, a corner at x = 50 and bounds starting at 40, clip.left becomes 11. A pointer at 11 puts
    // the outline's left edge at 1. The max never widens the client area.
    clip.left = std::max(clip.left, clip.left + m_dragCorner.x - m_feedbackBounds.left - scroll.x + 1);
    clip.top = std::max(clip.top, clip.top + m_dragCorner.y - m_feedbackBounds.top - scroll.y + 1);
  }
  BeginDrag();
  if (m_view) m_view->BeginDragFeedback(clip);
  // One press starts at most one drag; the next needs a new OnButtonDown.
  m_pressed = false;
  m_pressTime = 0;
}

void MouseTracker::BeginDrag() { m_dragging = true; }

// Selected objects go to the first list and subtree boxes that only come along go to the second. A
// move shifts both, while a resize changes only the first.
void MouseTracker::AddFeedbackRect(const Rect& deviceRect, bool selected) {
  (selected ? m_feedbackRects : m_secondFeedbackRects).push_back(deviceRect);
  m_feedbackBounds.UnionRect(m_feedbackBounds, deviceRect);
}

// Points are scaled here so that PaintFeedback can draw the copy as it is. Only the kind is
// carried over, as painting merely chooses between a curve and a polyline.
void MouseTracker::CopyLineForFeedback(const LineBase& line) {
  auto* copy = new FreeLine();
  PointArray points = line.GetPoints();
  for (Point& p : points) p = ToDevice(p);
  copy->SetPoints(points);
  copy->GetAttributes().Set(LineAttributes::Field::Kind, line.GetAttributes().GetKind());
  m_feedbackLines.AddLine(copy);
  m_feedbackBounds.UnionRect(m_feedbackBounds, copy->GetRect());
}

Rect MouseTracker::CollectFeedback() {
  m_feedbackBounds = Rect();
  m_feedbackRects.clear();
  m_secondFeedbackRects.clear();
  m_feedbackLines.RemoveAll();
  DiagramObject* current = GetCurrentObject();
  // With a tool armed nothing is collected, and PaintFeedback falls through to drawing the tool's
  // own shape from the two drag corners.
  if (!m_model || IsToolArmed() || !current) return m_feedbackBounds;
  ObjectList* list = current->GetOwnerList();
  if (!list) return m_feedbackBounds;
  m_feedbackBounds = ToDevice(current->GetRect());
  if (current->IsRectObject()) {
    auto* boxes = dynamic_cast<BoxList*>(list);
    // Selected boxes take their subtrees along unless Control is held. MoveSelection applies the
    // same rule, so the outlines match what the release will move.
    const bool takeSubtrees = boxes && !(m_dragFlags & kControlFlag);
    if (takeSubtrees) boxes->MarkSelectedSubtrees();
    auto* table = m_laneGripKind >= 0 ? dynamic_cast<DeploymentTable*>(current) : nullptr;
    for (DiagramObject* o = list->First(); o; o = list->Next()) {
      if (!o->IsVisible() || o->IsHidden()) continue;
      if (!(o->IsSelected() || (takeSubtrees && o->GetSubtreeFlag()))) continue;
      if (boxes && !o->IsSelected()) {
        const auto* box = static_cast<const RectObject*>(o);
        // A relatively locked box that is not itself selected gets no outline of its own.
        if (box->GetPositionLock() == kLockRelative) continue;
      }
      Rect r = o->GetRect();
      if (table && o == current) {
        r = table->GetPartTrackRect(m_hit);
        // GripForConstraint uses this edge from now on, so it has to be set before the first delta
        // of the drag is constrained.
        m_laneRectGrip = table->GetTrackedEdge();
      }
      AddFeedbackRect(ToDevice(r), o->IsSelected());
    }
    // The loop moves the list's own cursor, so it is put back to -1 afterwards. Code called inside
    // such a loop must not step the same list.
    list->SetPosition(-1);
  } else if (auto* line = dynamic_cast<LineBase*>(current)) {
    if (m_hit == kMoveHit) {
      for (DiagramObject* o = list->First(); o; o = list->Next()) {
        if (o->IsSelected()) CopyLineForFeedback(*static_cast<LineBase*>(o));
      }
      list->SetPosition(-1);
    } else {
      CopyLineForFeedback(*line);
    }
  }
  return m_feedbackBounds;
}

void MouseTracker::DrawFeedback() {
  if (m_dragging && m_view) m_view->UpdateDragFeedback();
}

// Gives the four Bezier points of an S-shaped curve with level ends. The rectangle (0, 0, 100, 40)
// yields (0, 0), (50, 0), (50, 40), (100, 40). Callers pass the corners unnormalized, so the curve
// keeps the direction of the drag.
void MouseTracker::ArcPoints(const Rect& r, Point (&out)[4]) {
  const int half = r.Width() / 2;
  out[0] = {r.left, r.top};
  out[1] = {r.left + half, r.top};
  out[2] = {r.right - half, r.bottom};
  out[3] = {r.right, r.bottom};
}

void MouseTracker::PaintFeedback(CDC& dc) const {
  if (!m_dragging) return;
  const Pen oldPen = dc.SelectObject(Pen{PenStyle::Dot, 1, RGB(0, 0, 0)});
  const Brush oldBrush = dc.SelectObject(Brush::Null());
  // The order of the branches matters: outlines of objects come first, then copied lines, then the
  // shape of the armed tool, and last a plain band for selecting.
  if (!m_feedbackRects.empty() || !m_secondFeedbackRects.empty()) {
    // Every outline in one thin solid stroke: a drag of many boxes repaints
    // on every mouse move, and dotted strokes cost many times more.
    dc.SelectObject(Pen{PenStyle::Solid, 0, kFeedbackColor});
    std::vector<Point> outlines;
    outlines.reserve(5 * (m_feedbackRects.size() + m_secondFeedbackRects.size()));
    for (const auto* rects : {&m_feedbackRects, &m_secondFeedbackRects}) {
      for (const Rect& r : *rects) {
        // Right and bottom lie just outside the rectangle, so the stroke is drawn one pixel
        // further in.
        const int right = r.right - 1;
        const int bottom = r.bottom - 1;
        outlines.insert(outlines.end(),
                        {{r.left, r.top}, {right, r.top}, {right, bottom}, {r.left, bottom}, {r.left, r.top}});
      }
    }
    // Each outline is five points, the first repeated to close it. Two rectangles give ten points
    // and the counts {5, 5}.
    const std::vector<int> counts(outlines.size() / 5, 5);
    dc.PolyPolyline(outlines, counts);
  } else if (m_feedbackLines.FirstLine()) {
    for (FreeLine* line = m_feedbackLines.FirstLine(); line; line = FreeLineList::NextLine(line)) {
      const PointArray& points = line->GetPoints();
      if (line->GetAttributes().GetKind() == LineAttributes::kKindCurve && points.size() == 4) {
        dc.PolyBezier(points);
      } else {
        dc.Polyline(points);
      }
    }
  } else if (m_tool == kFreeLineTool || IsPointTool(m_tool)) {
    dc.MoveTo(m_previousCorner);
    dc.LineTo(m_dragCorner);
  } else if (m_tool == kFreeArcTool) {
    Point arc[4];
    ArcPoints(Rect(m_previousCorner.x, m_previousCorner.y, m_dragCorner.x, m_dragCorner.y), arc);
    dc.PolyBezier(arc);
  } else {
    Rect r = Normalized(m_previousCorner, m_dragCorner);
    if (IsBandTool(m_tool)) {
      // Bands run across the whole diagram, the vertical ones no higher
      // than the cap.
      Point total;
      if (m_model) {
        m_model->GetPageGrid().GetTotalWidthHeight(&total.x, &total.y);
        total = ToDevice(total);
      }
      // The first and third band tools run down, the others across.
      if ((m_tool - kFirstBandTool) % 2 == 0) {
        r.top = 0;
        r.bottom = std::min(total.y, kMaxBandHeight);
      } else {
        r.left = 0;
        r.right = total.x;
      }
    }
    dc.DrawFocusRect(r);
  }
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
}

int MouseTracker::GripForConstraint() const {
  return m_laneGripKind == kLaneBorderCursor1 || m_laneGripKind == kLaneBorderCursor2 ? m_laneRectGrip : m_hit;
}

// Edge grips lose the axis they cannot move, and signs are flipped so that a positive part means
// inward. Dragging the bottom-right grip 4 by (10, 6) gives (-10, -6); the top-left grip 0 needs
// no flip. Apply it once per delta, since a second pass would turn the signs back. Move and
// line-point hits pass unchanged.
Point MouseTracker::ConstrainDelta(Point delta) const {
  const int grip = GripForConstraint();
  if (grip == 1 || grip == 5) delta.x = 0;
  if (grip == 3 || grip == 7) delta.y = 0;
  if (grip == 4) delta = -delta;
  if (grip == 5 || grip == 6) delta.y = -delta.y;
  if (grip == 2 || grip == 3) delta.x = -delta.x;
  return delta;
}

// Expects a delta that ConstrainDelta has already treated. For a box, (-10, -6) inflates each side
// by 10 and 6, so the outline becomes 20 wider and 12 higher.
void MouseTracker::ResizeFeedback(int dx, int dy, int grip) {
  const DiagramObject* current = GetCurrentObject();
  if (current && current->GetKind() == kBoxKind) {
    // Boxes grow and shrink about their centre.
    for (Rect& r : m_feedbackRects) r.InflateRect(-dx, -dy);
    return;
  }
  for (Rect& r : m_feedbackRects) RectObject::MoveEdgesByHandle(r, {dx, dy}, grip, kMinShapeSize);
}

int MouseTracker::OnButtonUp(int flags, int x, int y) {
  // A glue press that met no box leaves its tool armed for another try. Without this exit the
  // release would reach the IsToolArmed branch and create a shape.
  if (!m_model || m_tool == kGlueTool) return 0;
  const Point received(x, y);
  Point p(x, y);
  if (IsSnapping()) p = Snap(p);
  m_points.Add(p.x, p.y);
  if (IsPointTool(m_tool)) {
    // The next rubber segment starts at the corner just placed. Tool and drag stay active until
    // the double-click.
    m_previousCorner = m_dragCorner;
    return 0;
  }
  m_currentPoint = p;
  if (IsBandTool(m_tool)) {
    Reset();
    MessageBeep();
    return 0;
  }
  if (IsToolArmed()) {
    CreateObject(QString());
    return 0;
  }
  // The distance is measured on unsnapped points, so snapping cannot turn a click into a move.
  // Travel of (1, 1) sums to 2 and is a click, (2, 1) sums to 3 and is not. Nudges skip the test,
  // or a one-pixel nudge would be discarded.
  if (flags != kNudgeFlags) {
    const Point moved = received - m_pressPoint;
    if (std::abs(moved.x) + std::abs(moved.y) < kClickDistance) {
      Reset();
      return 0;
    }
  }
  int result = 0;
  if (m_hit == kNoHit) {
    Rect band = Normalized(m_previousCorner, m_dragCorner);
    // The band was tracked in device pixels, while the model selects in diagram units.
    m_controller->GetZoom().RectToLogical(band);
    m_model->SelectBoxesInRect(band);
  } else if (m_hit == kMoveHit) {
    result = MoveSelection();
  } else {
    result = ResizeSelection();
  }
  Reset();
  // A result of 1 leaves the refresh to the caller's new layout; otherwise the page extent and the
  // view are updated here.
  if (result == 0) {
    UpdatePageExtent();
    InvalidateView();
  }
  return result;
}

int MouseTracker::OnDoubleClick() {
  int finished = 0;
  if (IsPointTool(m_tool)) {
    // Must come before Reset, which empties the collected points and disarms the tool.
    CreateObject(QString());
    finished = 1;
  }
  Reset();
  return finished;
}

void MouseTracker::ReleaseDrag() {
  if (!m_dragging) return;
  // Cleared before the view is called, so a repaint from within that call draws no feedback.
  m_dragging = false;
  if (m_view) m_view->EndDragFeedback();
}

// The press point, current point, drag corners and drag flags are left as they were; the next
// press or anchor call replaces those it needs. Disarming the tool here makes each drawing tool
// good for one object.
void MouseTracker::Reset() {
  ReleaseDrag();
  m_feedbackRects.clear();
  m_secondFeedbackRects.clear();
  m_feedbackLines.RemoveAll();
  m_feedbackBounds = Rect();
  m_points.RemoveAll();
  m_hit = kNoHit;
  m_pressTime = 0;
  m_pressed = false;
  m_nudging = 0;
  m_laneGripKind = -1;
  m_laneRectGrip = -1;
  m_tool = kPointerTool;
}

// --- What a drag does to the model.

int MouseTracker::MoveSelection() {
  DiagramObject* current = GetCurrentObject();
  if (!current) return 1;
  ObjectList* list = current->GetOwnerList();
  if (!list) return 1;
  Point delta = ConstrainDelta(m_currentPoint - m_pressPoint);
  if (IsSnapping()) {
    Rect r = current->GetRect();
    r.OffsetRect(delta.x, delta.y);
    const Point topLeft(r.left, r.top);
    // Only the current object's top-left corner is put on the grid, and the rest of the selection
    // shifts by the same amount, keeping its arrangement. On a grid of 10 with rounding to the
    // nearest line, a left edge at 23 and a delta of 15 give 38, which snaps to 40, so the delta
    // becomes 17.
    delta += Snap(topLeft) - topLeft;
  }
  const int subtreesToo = (m_dragFlags & kControlFlag) ? 0 : 1;
  // The box list carries the subtrees that are marked; a release before the
  // drag showed its feedback has marked none yet.
  auto* boxes = dynamic_cast<BoxList*>(list);
  if (boxes && subtreesToo) boxes->MarkSelectedSubtrees();
  list->MoveSelectedBy(delta.x, delta.y, subtreesToo);
  int action = kUndoMoveFree;
  if (dynamic_cast<TitleBoxCollection*>(list)) {
    action = kUndoMoveTitle;
  } else if (list == m_model->GetBoxList()) {
    action = kUndoMoveBox;
  } else if (list == m_model->GetDeploymentTables()) {
    action = kUndoMoveTable;
  }
  const auto* shape = dynamic_cast<const FreeShape*>(current);
  // The step carries the reversed offset, so it can be recorded after the move. Description labels
  // are moved without an undo step.
  if (!shape || !shape->IsDescriptionLabel()) RecordUndo(action, subtreesToo, list, -delta.x, -delta.y);
  return 1;
}

int MouseTracker::ResizeSelection() {
  DiagramObject* current = GetCurrentObject();
  if (!current) return 0;
  ObjectList* list = current->GetOwnerList();
  const Point delta = ConstrainDelta(m_currentPoint - m_pressPoint);
  if (current->IsRectObject()) {
    current->ClearSubObjects();
    const auto* shape = dynamic_cast<const FreeShape*>(current);
    if (shape && shape->IsDescriptionLabel()) return 0;
    if (current->GetKind() == kBoxKind) {
      // No offset is passed for a resize, so the step is recorded while the old size is still in
      // the model. The same order holds for the other edits below.
      RecordUndo(kUndoSizeBox, -1, list, 0, 0);
      // The delta carries the signs that grow the box's feedback about its
      // centre; the half size changes by the same amount.
      return list ? list->ResizeSelected(-delta.x, -delta.y) : 0;
    }
    RecordUndo(IsDeploymentTable(current) ? kUndoResizeTable : kUndoSizeFree, -1, list, 0, 0);
    if (auto* shapes = dynamic_cast<ShapeList*>(list)) shapes->ResizeSelectedByHandle(delta, m_hit);
    return 0;
  }
  if (auto* line = dynamic_cast<LineBase*>(current); line && m_hit >= kFirstPointHit) {
    // Hit codes from kFirstPointHit upwards carry the point index, so hit 12 is point 3.
    const int n = m_hit - kFirstPointHit;
    RecordUndo(kUndoEditVertex, -1, nullptr, 0, 0);
    line->MovePoint(delta.x, delta.y, n);
    line->AlignPointToPrevious(n);
  }
  return 0;
}

// --- Creating objects.

void MouseTracker::SetAnchorPoints(Point pressPoint, Point currentPoint) {
  m_pressPoint = pressPoint;
  m_currentPoint = currentPoint;
}

void MouseTracker::CreateObject(const QString& path) {
  if (!m_model) return;
  if (IsLineTool(m_tool)) {
    CreateLine();
  } else {
    CreateShape(path);
  }
  // Reset follows creation because both creators read the armed tool, and CreateLine also reads
  // the collected points. Without a model the early return leaves the tool armed.
  Reset();
  UpdatePageExtent();
  InvalidateView();
}

void MouseTracker::CreateLine() {
  FreeLineList* lines = GetFreeLines(m_model);
  if (!lines) return;
  PointArray points;
  if (m_tool == kFreeArcTool) {
    Point arc[4];
    ArcPoints(Rect(m_pressPoint.x, m_pressPoint.y, m_currentPoint.x, m_currentPoint.y), arc);
    points.assign(std::begin(arc), std::end(arc));
  } else {
    for (ObjectRefEntry* e = m_points.FirstEntry(); e; e = m_points.NextEntry()) {
      const auto [x, y] = e->GetPair();
      points.emplace_back(x, y);
    }
    m_points.SetPosition(-1);
    points = SimplifyPoints(points);
  }
  // A line needs two points; a press without a drag gives a point only.
  if (points.size() < 2) return;
  auto* line = new FreeLine();
  line->SetPoints(points);
  const int kind = m_tool == kFreeArcTool       ? LineAttributes::kKindCurve
                   : m_tool == kFreePolygonTool ? LineAttributes::kKindPolygon
                                                : LineAttributes::kKindPolyline;
  line->GetAttributes().Set(LineAttributes::Field::Kind, kind);
  lines->AddLine(line);
  line->ApplyDefaultFormat();
  RecordUndo(kUndoCreateFreeObject, kFreeLineKind, lines, 0, 0);
}

void MouseTracker::CreateShape(const QString& path) {
  FreeShapeList* shapes = GetFreeShapes(m_model);
  if (!shapes) return;
  Rect r = Normalized(m_pressPoint, m_currentPoint);
  // The minimum size extends right and down from the press. A click at (100, 50) gives a shape
  // from (100, 50) to (110, 60).
  if (r.Width() < kMinShapeSize) r.right = r.left + kMinShapeSize;
  if (r.Height() < kMinShapeSize) r.bottom = r.top + kMinShapeSize;
  const FreeShapeType type = ShapeTypeOfTool(m_tool);
  int pictureId = 0;
  if (type == FreeShapeType::Picture) {
    const QString file = path.isEmpty() && m_view ? m_view->ChoosePictureFile() : path;
    pictureId = file.isEmpty() ? 0 : m_model->GetPictureList().LoadFromFile(file);
    // Without a loaded picture nothing has been created yet, so leaving here needs no clean-up.
    if (pictureId <= 0) return;
  }
  auto* shape = new FreeShape(r);
  shapes->AddShape(shape);
  shape->SetShapeType(type);
  shape->ApplyDefaultFormat();
  if (type == FreeShapeType::Text) shape->SetText(QString::fromLatin1(kNewFreeText));
  if (type == FreeShapeType::Picture) {
    // The picture must be set before FitToPicture, which sizes the shape by it.
    shape->SetPictureIndex(pictureId);
    shape->FitToPicture();
  }
  shape->UpdateTextLayout();
  RecordUndo(kUndoCreateFreeObject, kFreeShapeKind, shapes, 0, 0);
}

// --- Gluing and break points.

void MouseTracker::Glue(int x, int y) {
  BoxList* boxes = m_model ? m_model->GetBoxList() : nullptr;
  Box* box = boxes ? boxes->FindBoxAt(x, y) : nullptr;
  DiagramObject* current = GetCurrentObject();
  if (!current) {
    Reset();
    return;
  }
  // A miss keeps the tool armed so that the user can click again, whereas having nothing selected
  // disarms it.
  if (!box) return;
  ObjectList* list = current->GetOwnerList();
  RecordUndo(kUndoGlueObject, -1, list, 0, 0);
  const Point centre = box->GetCenter();
  if (list) list->AttachSelectedTo(boxes->IndexOf(box), centre.x, centre.y);
  Reset();
  current->Invalidate(m_view);
}

void MouseTracker::ChangeBreakPoint(int x, int y) {
  auto* line = dynamic_cast<LineBase*>(GetCurrentObject());
  if (line && line->ContainsPoint(x, y)) {
    RecordUndo(kUndoEditVertex, -1, nullptr, 0, 0);
    if (m_tool == kAddBreakPointTool) {
      line->AddBreakPoint(x, y);
    } else {
      line->RemoveBreakPoint(x, y);
    }
  }
  InvalidateView();
  // Reset must run on a miss too. A break-point tool still armed at the release would make
  // OnButtonUp create a default rectangle. The undo step is recorded only when the point lies on
  // the line.
  Reset();
}

// --- Nudging with the arrow keys.

void MouseTracker::OnNudgeKey(int key, int flags) {
  const DiagramObject* current = GetCurrentObject();
  if (!current || current->GetKind() == kConnectorLineKind || !m_model) {
    Reset();
    return;
  }
  // The first key builds a drag from the origin (0, 0), so m_dragCorner holds the total
  // displacement in device pixels. Three Right keys without snapping give (3, 0). The flags are
  // set before CollectFeedback because it decides about subtrees from them.
  if (!m_dragging) {
    Reset();
    m_hit = kMoveHit;
    m_pressPoint = {0, 0};
    m_points.Add(0, 0);
    m_dragFlags = flags;
    m_pressTime = GetTickCount() - (kDragDelayMs + 1);
    m_dragCorner = m_pressPoint;
    CollectFeedback();
    BeginDrag();
    if (m_view) m_view->BeginDragFeedback(m_view->GetClientRect());
    OnMouseMove(kLeftButtonFlag, m_dragCorner.x, m_dragCorner.y);
  }
  m_nudging = 1;
  Point step(1, 1);
  if (IsSnapping()) {
    const Size spacing = m_model->GetPageGrid().GetGridSpacing();
    step = ToDevice(Point(spacing.cx, spacing.cy));
  }
  Point next = m_dragCorner;
  switch (key) {
    case kKeyLeft:
      next.x -= step.x;
      break;
    case kKeyUp:
      next.y -= step.y;
      break;
    case kKeyRight:
      next.x += step.x;
      break;
    case kKeyDown:
      next.y += step.y;
      break;
    default:
      break;
  }
  // An unknown key leaves the corner unchanged, and OnMouseMove then ignores the call.
  OnMouseMove(kLeftButtonFlag, next.x, next.y);
}

int MouseTracker::OnNudgeEnd() {
  if (!m_dragging) return 0;
  // The press point is (0, 0), so the converted corner is itself the distance to move in diagram
  // units.
  const Point p = ToLogical(m_dragCorner);
  return OnButtonUp(kNudgeFlags, p.x, p.y);
}

// --- The cursor.

void MouseTracker::PostDataTip(int marker, int boxNumber) const {
  PostMessage(dynamic_cast<MessageTarget*>(m_view), kMsgDataTip, static_cast<WPARAM>(marker), boxNumber);
}

TrackerCursor MouseTracker::GetCursor(int x, int y) {
  if (!m_model) return {};
  if (IsToolArmed()) {
    const TrackerCursor notAllowed{TrackerCursor::kMain, kNotAllowedCursor};
    DiagramObject* current = GetCurrentObject();
    if (m_tool == kGlueTool) {
      BoxList* boxes = m_model->GetBoxList();
      if (!boxes || !boxes->FindBoxAt(x, y)) return notAllowed;
    } else if (m_tool == kAddBreakPointTool) {
      if (current && !current->ContainsPoint(x, y)) return notAllowed;
    } else if (m_tool == kRemoveBreakPointTool) {
      const int grip = m_controller ? m_controller->GetSelection().HitTestHandles(x, y) : kNoHit;
      if (grip == kNoHit || grip == kMoveHit) return notAllowed;
    } else if (m_tool == kMarkedRectangleTool) {
      return {TrackerCursor::kTool, kFreeRectangleTool};
    } else if (m_tool == kMarkedEllipseTool) {
      return {TrackerCursor::kTool, kFreeEllipseTool};
    }
    return {TrackerCursor::kTool, m_tool};
  }
  if (DiagramObject* current = GetCurrentObject()) {
    // While a press is held its hit code decides, so the cursor does not change when the pointer
    // leaves the grip during a drag.
    const int grip = m_hit != kNoHit ? m_hit : current->HitTestHandle(x, y);
    if (grip != kNoHit) {
      if (grip > kMoveHit && IsDeploymentTable(current)) {
        const int cursor = static_cast<DeploymentTable*>(current)->GetPartCursor(grip);
        return {TrackerCursor::kMain, cursor};
      }
      // All line points share one cursor entry: grip 12 is reduced to kFirstPointHit, which is 9.
      return {TrackerCursor::kGrip, std::min(grip, kFirstPointHit)};
    }
  }
  int marker = kNoMarker;
  BoxList* boxes = m_model->GetBoxList();
  if (Box* box = boxes ? boxes->HitTestMarkers(x, y, marker) : nullptr) {
    PostDataTip(marker, boxes->IndexOf(box));
    return {TrackerCursor::kMain, kMarkerCursor};
  }
  // Sent when neither a grip nor a marker is under the point, so that the view learns the pointer
  // is off the markers. Over a grip no message is posted.
  PostDataTip(0, 0);
  return {};
}

}  // namespace vorrel
