/*
 * Draws a sample box with its connection points and lets the user pick one, or drag an exact
 * position along a side. m_points holds the side points, the centre and one exact point for each
 * mode, and a resize computes it anew. Painting and a mouse press both place the current mode's
 * exact point from the stored percentage. A press on a point selects it and starts a drag; moves
 * then write a new percentage through m_exact until the release.
 */
#include "windows/view/connection_point_preview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace vorrel {

namespace {

// Marks an empty slot in m_points; painting and hit testing skip a point whose x is -1.
constexpr Point kNoPoint{-1, -1};
constexpr int kPreviewMarginX = 40;
constexpr int kPreviewMarginY = 35;
constexpr int kPointHalf = 5;
constexpr int kArrowDepth = 5;
constexpr int kArrowHalfWidth = 5;
// The outgoing line stops this short of the window edge.
constexpr int kEdgeGap = 2;

enum SideOfBox { kTopSide, kRightSide, kBottomSide, kLeftSide, kNoSide };

// Relies on three points to a side, in the order of SideOfBox: 0 to 2 top, 3 to 5 right, 6 to 8
// bottom, 9 to 11 left. Point 7 gives 7 / 3 = 2, the bottom. The centre and other numbers give
// kNoSide.
SideOfBox SideOfPoint(int point) { return point >= 0 && point < 12 ? static_cast<SideOfBox>(point / 3) : kNoSide; }

QPoint ToQt(Point p) { return {p.x, p.y}; }

}  // namespace

ConnectionPointPreview::ConnectionPointPreview(QWidget* parent) : QWidget(parent) {
  m_points.fill(kNoPoint);
  // The least size, 120 by 100, leaves a box of 40 by 30 inside the margins.
  setMinimumSize(2 * kPreviewMarginX + 40, 2 * kPreviewMarginY + 30);
}

void ConnectionPointPreview::ComputePoints() {
  m_client = Rect(0, 0, width(), height());
  m_box = m_client;
  m_box.DeflateRect(kPreviewMarginX, kPreviewMarginY);
  const int l = m_box.left;
  const int t = m_box.top;
  const int r = m_box.right;
  const int b = m_box.bottom;
  const int w = m_box.Width();
  const int h = m_box.Height();
  // The points run clockwise from the top left, so the bottom goes right to left and the left side
  // upwards; SideOfPoint depends on this order. In a window of 240 by 170 the box spans 40 to 200
  // and 35 to 135, which puts point 0 at (80, 35) and point 8 at (80, 135).
  m_points = {Point(l + w / 4, t),     Point(l + w / 2, t),     Point(l + 3 * w / 4, t),
              Point(r, t + h / 4),     Point(r, t + h / 2),     Point(r, t + 3 * h / 4),
              Point(l + 3 * w / 4, b), Point(l + w / 2, b),     Point(l + w / 4, b),
              Point(l, t + 3 * h / 4), Point(l, t + h / 2),     Point(l, t + h / 4),
              m_box.CenterPoint(),     kNoPoint,                kNoPoint};
}

void ConnectionPointPreview::SetSides(int incoming, int outgoing) {
  // The clamp keeps both numbers usable as indexes into m_points.
  m_incoming = std::clamp(incoming, 0, kCentrePoint);
  m_outgoing = std::clamp(outgoing, 0, kCentrePoint);
}

void ConnectionPointPreview::SetMode(int mode) {
  m_mode = mode == kOutgoingMode ? kOutgoingMode : kIncomingMode;
  // Both exact points are emptied, even when the mode stays the same; mousePressEvent calls this
  // just for that.
  m_points[kIncomingExactPoint] = kNoPoint;
  m_points[kOutgoingExactPoint] = kNoPoint;
}

bool ConnectionPointPreview::GetAttachment(Point& out) const {
  const int p = ExactPosition();
  const int w = m_box.Width();
  const int h = m_box.Height();
  // The percentage counts from the left or top end and is applied as an offset from the middle.
  // With the box from 40 to 200, 25 gives 40 + 80 - 40 = 80, and 50 gives the middle, 120. The
  // centre has no side, so the result is false and out stays untouched.
  const int x = m_box.left + w / 2 + w * (p - 50) / 100;
  const int y = m_box.top + h / 2 + h * (p - 50) / 100;
  switch (SideOfPoint(GetSide(m_mode))) {
    case kTopSide: out = {x, m_box.top}; return true;
    case kRightSide: out = {m_box.right, y}; return true;
    case kBottomSide: out = {x, m_box.bottom}; return true;
    case kLeftSide: out = {m_box.left, y}; return true;
    default: return false;
  }
}

void ConnectionPointPreview::PlaceExactPoint() {
  Point attachment;
  if (GetAttachment(attachment))
    m_points[m_mode == kIncomingMode ? kIncomingExactPoint : kOutgoingExactPoint] = attachment;
}

// The inverse of GetAttachment: the mouse is held to the side's extent, then turned into a
// percentage. With the box from 40 to 200, x = 120 gives 80 * 100 / 160 = 50, and x = 300 counts
// as 200 and gives 100. The divisor is at least 1, so a box of no width or height causes no
// division by zero.
void ConnectionPointPreview::DragTo(Point p) {
  if (!m_exact) return;
  switch (SideOfPoint(GetSide(m_mode))) {
    case kTopSide:
    case kBottomSide:
      *m_exact = (std::clamp(p.x, m_box.left, m_box.right) - m_box.left) * 100 / std::max(1, m_box.Width());
      break;
    case kRightSide:
    case kLeftSide:
      *m_exact = (std::clamp(p.y, m_box.top, m_box.bottom) - m_box.top) * 100 / std::max(1, m_box.Height());
      break;
    default:
      return;
  }
  // kDragPosition takes the place of both point numbers, telling the receiver that a position
  // moved and no new point was picked.
  emit PointPicked(kDragPosition, kDragPosition);
  update();
}

void ConnectionPointPreview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ComputePoints();
}

void ConnectionPointPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::white);
  painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
  painter.setBrush(kBoxColour);
  painter.drawRect(QRect(m_box.left, m_box.top, m_box.Width(), m_box.Height()));

  const QColor colour = m_mode == kIncomingMode ? kIncomingColour : kOutgoingColour;
  Point at;
  if (GetAttachment(at)) {
    // Placed anew at each paint, so the square follows a percentage changed from elsewhere.
    m_points[m_mode == kIncomingMode ? kIncomingExactPoint : kOutgoingExactPoint] = at;
    // Per side: the outward direction, the window edge out there.
    int dx = 0;
    int dy = 0;
    int edge = 0;
    switch (SideOfPoint(GetSide(m_mode))) {
      case kTopSide: dy = -1; edge = m_client.top; break;
      // The right and bottom of m_client lie one past the last pixel, hence the 1 taken off.
      case kRightSide: dx = 1; edge = m_client.right - 1; break;
      case kBottomSide: dy = 1; edge = m_client.bottom - 1; break;
      default: dx = -1; edge = m_client.left; break;
    }
    const auto along = [&](Point from, int distance) { return Point(from.x + dx * distance, from.y + dy * distance); };
    const auto edgePoint = [&](int inset) {
      return dx != 0 ? Point(edge - dx * inset, at.y) : Point(at.x, edge - dy * inset);
    };
    // A triangle whose tip is at tip and whose base lies depth behind it.
    const auto arrow = [&](Point tip, int towardX, int towardY) {
      const Point base(tip.x - towardX * kArrowDepth, tip.y - towardY * kArrowDepth);
      QPolygon triangle;
      // Swapping the direction's x and y gives the line across the arrow. Pointing down with the
      // tip at (80, 35), the base is at (80, 30) and its corners at (75, 30) and (85, 30).
      triangle << ToQt(tip) << QPoint(base.x - towardY * kArrowHalfWidth, base.y - towardX * kArrowHalfWidth)
               << QPoint(base.x + towardY * kArrowHalfWidth, base.y + towardX * kArrowHalfWidth);
      painter.drawPolygon(triangle);
    };
    painter.setPen(QPen(colour, 1));
    painter.setBrush(colour);
    if (m_mode == kIncomingMode) {
      // The line ends at the arrow's base, so that the tip alone touches the box.
      painter.drawLine(ToQt(edgePoint(0)), ToQt(along(at, kArrowDepth)));
      arrow(at, -dx, -dy);
    } else {
      const Point end = edgePoint(kEdgeGap);
      painter.drawLine(ToQt(at), ToQt(end));
      arrow(end, dx, dy);
    }
  }

  const int exactIndex = m_mode == kIncomingMode ? kIncomingExactPoint : kOutgoingExactPoint;
  const bool exactSet = m_points[static_cast<std::size_t>(exactIndex)].x != -1;
  painter.setPen(Qt::black);
  for (int i = 0; i < kPointCount; ++i) {
    const Point p = m_points[static_cast<std::size_t>(i)];
    if (p.x == -1 || p.y == -1) continue;
    // With a side chosen, the exact point was placed above and is the one coloured. After a press
    // on the centre that slot is empty, so the centre itself is coloured once the button is up.
    const bool marked = i == exactIndex || (i == GetSide(m_mode) && !m_captured && !exactSet);
    painter.setBrush(marked ? colour : QColor(Qt::white));
    painter.drawRect(QRect(p.x - kPointHalf, p.y - kPointHalf, 2 * kPointHalf, 2 * kPointHalf));
  }
}

void ConnectionPointPreview::mousePressEvent(QMouseEvent* event) {
  if (m_captured || event->button() != Qt::LeftButton) return;
  emit EditReadOnly(false);
  // Done before the search, so that the exact square can be hit as well.
  PlaceExactPoint();
  const QPoint pos = event->position().toPoint();
  for (int i = 0; i < kPointCount; ++i) {
    Rect square(m_points[static_cast<std::size_t>(i)], m_points[static_cast<std::size_t>(i)]);
    square.InflateRect(kPointHalf, kPointHalf);
    if (m_points[static_cast<std::size_t>(i)].x == -1 || !square.PtInRect(Point(pos.x(), pos.y()))) continue;
    // The first match wins: at 50 percent the exact square covers a side's middle point, and the
    // lower-numbered middle point is taken. A hit on an exact square keeps the side and just
    // starts the drag.
    if (i <= kCentrePoint) (m_mode == kIncomingMode ? m_incoming : m_outgoing) = i;
    if (i == kCentrePoint) {
      SetMode(m_mode);
      emit EditReadOnly(true);
    }
    emit PointPicked(m_incoming, m_outgoing);
    emit Modified();
    update();
    m_captured = true;
    // Qt lets only a visible widget grab the mouse, so m_captured tracks the drag by itself and
    // the release checks who holds the grab.
    if (isVisible()) grabMouse();
    return;
  }
}

void ConnectionPointPreview::mouseMoveEvent(QMouseEvent* event) {
  if (!m_captured) return;
  const QPoint pos = event->position().toPoint();
  DragTo(Point(pos.x(), pos.y()));
}

void ConnectionPointPreview::mouseReleaseEvent(QMouseEvent*) {
  if (!m_captured) return;
  m_captured = false;
  if (mouseGrabber() == this) releaseMouse();
  emit PointPicked(kDragPosition, kDragPosition);
  update();
}

}  // namespace vorrel
