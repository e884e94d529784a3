/*
 * Keeps a box as a centre and a half size, and draws, hit-tests, moves and resizes it. Methods
 * that change the geometry end in Moved or go through one that does, which raises a version shared
 * by all boxes and tells the owning list. Eight numbered grips around the rectangle link the
 * parts: GetGripRect places them, DrawSelection paints them, HitTestHandle gives their number and
 * ResizeByHandle takes it.
 */
#include "engine/model/rect_object.h"

#include "engine/model/diagram_model.h"
#include "engine/model/object_colors.h"
#include "engine/model/picture.h"
#include "engine/model/picture_list.h"
#include "engine/model/selection.h"
#include "engine/model/view_zoom.h"
#include "engine/platform/cdc.h"
#include "engine/platform/view_window.h"
#include "engine/util/object_list_base.h"
#include "engine/util/palette.h"

namespace vorrel {

namespace {

constexpr int kGripHalf = 3;
// How far a handle test reaches beyond the rectangle.
constexpr int kHandleReach = 6;
// Title-collection boxes draw their grips and focus further out.
constexpr int kTitleBoxGripOffset = 3;
constexpr int kTitleBoxFocusMargin = 3;
// Added before the zoom and so scaled with it; the next margin is added afterwards and keeps its
// size on screen.
constexpr int kTitleBoxInvalidateMargin = 5;
constexpr int kInvalidateMargin = 6;

struct GripDirection {
  int dx;
  int dy;
};
// Clockwise from the top left: 0, 2, 4 and 6 are corners, 1 and 5 the top and bottom middles, 3
// and 7 the sides. The handle tests in resizing rest on this order.
constexpr GripDirection kGripDirections[RectObject::kGripCount] = {
    {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};

}  // namespace

RectObject::RectObject(int cx, int cy, int halfWidth, int halfHeight)
    : m_center(cx, cy), m_halfSize(halfWidth, halfHeight) {}

RectObject::RectObject(const RectObject& other)
    : DiagramObject(), m_center(other.m_center), m_halfSize(other.m_halfSize) {}

RectObject::RectObject(const Rect& r) : m_center(r.CenterPoint()) {
  m_halfSize = {m_center.x - r.left, m_center.y - r.top};
}

void RectObject::Moved() {
  s_geometryVersion.fetch_add(1, std::memory_order_relaxed);
  // Told only once the new geometry is in place; a box outside a list has no owner.
  if (ObjectListBase* owner = GetOwner()) owner->ElementMoved(this);
}

Rect RectObject::GetRect() const { return StoredRect(); }

bool RectObject::IntersectsRect(const Rect& r) const {
  Rect overlap;
  return overlap.IntersectRect(GetRect(), r);
}

void RectObject::Offset(int dx, int dy) {
  m_center.Offset(dx, dy);
  Moved();
}

void RectObject::SetRect(const Rect& r) {
  m_halfSize = {r.Width() / 2, r.Height() / 2};
  // A rectangle from 10 to 15 gets a half size of 2 and centre 12: the left stays, and the odd
  // unit is lost on the right.
  m_center = r.TopLeft() + Point(m_halfSize.cx, m_halfSize.cy);
  Moved();
}

Rect RectObject::GetGripRect(int n) const {
  if (n < 0 || n >= kGripCount) return {};
  const int e = GetKind() == kTitleBoxKind ? kTitleBoxGripOffset : 0;
  const Point c = GetCenter();
  const GripDirection d = kGripDirections[n];
  Rect grip(-kGripHalf, -kGripHalf, kGripHalf, kGripHalf);
  // The grip sits just outside the edge: centre (100, 100) and half size (50, 20) put grip 0 at
  // (44, 74) to (50, 80), touching the box's corner.
  grip.OffsetRect(c.x + (m_halfSize.cx + e + kGripHalf) * d.dx, c.y + (m_halfSize.cy + e + kGripHalf) * d.dy);
  return grip;
}

int RectObject::GetGripColorIndex() const {
  if (GetKind() == kTitleBoxKind) return kPaletteWhite;
  const DiagramModel* model = GetModel();
  const Selection* selection = model ? model->GetSelection() : nullptr;
  if (selection && selection->GetCurrentObject() == this) return kPaletteRed;
  return kPaletteBlack;
}

void RectObject::DrawSelection(CDC* dc) {
  if (!dc || IsHidden()) return;
  const Brush oldBrush = dc->SelectObject(Brush::Solid(GetPaletteColor(GetGripColorIndex())));
  for (int grip = 0; grip < kGripCount; ++grip) {
    const Rect r = GetGripRect(grip);
    if (!r.IsRectEmpty()) dc->Rectangle(r);
  }
  dc->SelectObject(oldBrush);
  Rect focus = GetRect();
  if (GetKind() == kTitleBoxKind) focus.InflateRect(kTitleBoxFocusMargin, kTitleBoxFocusMargin);
  dc->DrawFocusRect(focus);
}

bool RectObject::ShowsFramedPicture() const {
  DiagramModel* model = GetModel();
  if (!model) return false;
  const Picture* picture = model->GetPictureList().FindById(m_pictureIndex);
  // Pictures read from files are image files as well.
  return picture && picture->GetKind() != kImageFilePicture && picture->GetKind() != kImageFileReadPicture;
}

void RectObject::DrawBorderRect(CDC* dc) const {
  if (!dc) return;
  const int grow = m_style.lineWidth / 2 + 1;
  Rect r = GetRect();
  r.InflateRect(grow, grow);
  if (ShowsFramedPicture()) {
    // With line width 3 the left grows by 2 and, for a framed picture, the right by 4.
    r.right += grow;
    r.bottom += grow;
  }
  const Pen oldPen = dc->SelectObject(Pen{PenStyleFromCode(m_style.penStyle), 1, GetLineDrawColor(m_style.lineColor)});
  const Brush oldBrush = dc->SelectObject(Brush::Solid(GetDrawColor(m_style.lineColor)));
  dc->Rectangle(r);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

int RectObject::HitTestHandle(int x, int y) const {
  if (!IsSelected()) return kNoHandle;
  const Rect r = GetRect();
  if (r.PtInRect({x, y})) return kInsideHandle;
  Rect reach = r;
  reach.InflateRect(kHandleReach, kHandleReach);
  if (!reach.PtInRect({x, y})) return kNoHandle;
  for (int grip = 0; grip < kGripCount; ++grip) {
    if (GetGripRect(grip).PtInRect({x, y})) return grip;
  }
  return kNoHandle;
}

void RectObject::Invalidate(ViewWindow* view) {
  const DiagramModel* model = GetModel();
  if (!view || !model) return;
  Rect r = GetRect();
  if (GetKind() == kTitleBoxKind) r.InflateRect(kTitleBoxInvalidateMargin, kTitleBoxInvalidateMargin);
  // Zoom first, then scroll: at double zoom, left 100 becomes 200, and a scroll of 50 brings it to
  // 150 in the window.
  if (const ViewZoom* zoom = model->GetZoom()) zoom->ScaleRect(r);
  const Point scroll = view->GetScrollPosition();
  r.OffsetRect(-scroll.x, -scroll.y);
  r.InflateRect(kInvalidateMargin, kInvalidateMargin);
  view->InvalidateRect(r, true);
}

void RectObject::MoveEdgesByHandle(Rect& r, Point delta, int handle, int minimum) {
  if (handle == 0 || handle == 1 || handle == 2) {
    r.top += delta.y;
    // The dragged edge stops at the minimum and the opposite one stays: from 0 to 50 with minimum
    // 20, the top goes no further than 30.
    if (r.Height() < minimum) r.top = r.bottom - minimum;
  }
  if (handle == 4 || handle == 5 || handle == 6) {
    // Bottom and right subtract, so a delta of -10 makes the box 10 larger.
    r.bottom -= delta.y;
    if (r.Height() < minimum) r.bottom = r.top + minimum;
  }
  if (handle == 0 || handle == 6 || handle == 7) {
    r.left += delta.x;
    if (r.Width() < minimum) r.left = r.right - minimum;
  } else {
    // The middle grips of the top and bottom edges fall here as well; the
    // mouse tracker passes deltas with the signs these rules expect.
    r.right -= delta.x;
    if (r.Width() < minimum) r.right = r.left + minimum;
  }
}

void RectObject::ResizeByHandle(Point delta, int handle) {
  Rect r = GetRect();
  const int oldLeft = r.left;
  const int oldTop = r.top;
  MoveEdgesByHandle(r, delta, handle);
  m_halfSize = {r.Width() / 2, r.Height() / 2};
  // Comes before the centre is worked out, which has to use the final half size.
  if (handle == 0 || handle == 2 || handle == 4 || handle == 6) FitToPicture();
  // The edge that did not move is the anchor. Dragging the left of 0 to 100 by 20 gives half size
  // 40 and centre 60, so the right stays at 100.
  m_center.x = r.left == oldLeft ? r.left + m_halfSize.cx : r.right - m_halfSize.cx;
  m_center.y = r.top == oldTop ? r.top + m_halfSize.cy : r.bottom - m_halfSize.cy;
  Moved();
}

void RectObject::KeepInPositiveArea() {
  const Rect r = GetRect();
  // Moves the edge to 1, not 0: left -5 is shifted by 6. An edge at 0 stays.
  if (r.left < 0) Offset(1 - r.left, 0);
  if (r.top < 0) Offset(0, 1 - r.top);
}

Rect RectObject::UniteWithRect(const Rect& r) {
  Rect united;
  united.UnionRect(GetRect(), r);
  SetRect(united);
  // The exact union is returned, while the stored half size rounds an odd side down.
  return united;
}

}  // namespace vorrel
