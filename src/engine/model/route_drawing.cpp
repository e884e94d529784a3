/*
 * Draws a route as legs with plain, chamfered or rounded corners, and with small jumps at listed
 * points of horizontal legs. DrawRoute simplifies the points, then strings the legs together
 * itself or leaves them to DrawCorners; both can draw a leg through DrawSegmentWithJumps, which
 * calls DrawJump for each jump it accepts. The device's current position links the steps: each
 * starts where the one before left it.
 */
#include "engine/model/route_drawing.h"

#include "engine/model/connector_geometry.h"
#include "engine/platform/cdc.h"

#include <QtGlobal>

#include <cstdlib>

namespace vorrel {

// Draws the line up to the jump, then the jump, and ends on the line at its far side. xa is the
// side reached first, the right one for a line drawn leftwards. A style without a case gives a
// straight line.
void DrawJump(CDC& dc, int x, int y, int direction, int style) {
  int xa = x - kJumpHalfWidth;
  int xb = x + kJumpHalfWidth;
  if (direction < 0) {
    std::swap(xa, xb);
    // The arcs run counter-clockwise, so a line drawn leftwards takes the
    // other arc to stay on the same side.
    if (style == kJumpArcAbove) style = kJumpArcBelow;
    else if (style == kJumpArcBelow) style = kJumpArcAbove;
  }
  const Rect square(x - kJumpHalfWidth, y - kJumpHalfWidth, x + kJumpHalfWidth, y + kJumpHalfWidth);
  // Relies on the order of the style codes: those below the line start at kJumpArcBelow.
  const int yj = style >= kJumpArcBelow ? y + kJumpHeight : y - kJumpHeight;
  dc.LineTo({xa, y});
  switch (style) {
    case kJumpArcAbove:
      dc.Arc(square, {xb, y}, {xa, y});
      // Arc leaves the current position alone, so it is moved to the far side here; the closing
      // LineTo then has no length.
      dc.MoveTo({xb, y});
      break;
    case kJumpArcBelow:
      dc.Arc(square, {xa, y}, {xb, y});
      dc.MoveTo({xb, y});
      break;
    case kJumpBridgeAbove:
    case kJumpBridgeBelow:
      dc.LineTo({xa, yj});
      dc.LineTo({xb, yj});
      break;
    case kJumpPeakAbove:
    case kJumpPeakBelow:
      dc.LineTo({x, yj});
      break;
    default:
      break;
  }
  dc.LineTo({xb, y});
}

void DrawSegmentWithJumps(CDC& dc, Point to, const PointArray& jumps, int style) {
  const Point from = dc.GetCurrentPosition();
  if (from.x != to.x) {
    const int low = qMin(from.x, to.x);
    const int high = qMax(from.x, to.x);
    const int direction = from.x < to.x ? 1 : -1;
    const auto visit = [&](const Point& j) {
      // The list may hold jumps of other legs too: only those at exactly this line's y and within
      // its span count.
      if (j.x < low || j.x > high || j.y != from.y) return;
      if (std::abs(j.x - low) <= kJumpEndClearance || std::abs(j.x - high) <= kJumpEndClearance) return;
      DrawJump(dc, j.x, from.y, direction, style);
    };
    // The jumps of a line are taken to be listed by rising x. A line drawn leftwards walks them
    // backwards, or it would double back on itself between jumps.
    if (direction > 0) {
      for (auto it = jumps.begin(); it != jumps.end(); ++it) visit(*it);
    } else {
      for (auto it = jumps.rbegin(); it != jumps.rend(); ++it) visit(*it);
    }
  }
  dc.LineTo(to);
}

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

// Which way the inside of a turn lies, seen from the corner.
enum Quadrant { kUpRight = 1, kUpLeft = 2, kDownLeft = 3, kDownRight = 4 };

void DrawCorners(CDC& dc, const PointArray& p, int corners, const PointArray& jumps, int jumpStyle, int zoomPercent) {
  // How far the leg runs on into the arc, so that no gap shows between
  // the two at the zooms where the arc's ends round away from the leg.
  const int s = zoomPercent > 100 || zoomPercent <= 80 ? 2 : 1;
  const int m = static_cast<int>(p.size());
  dc.MoveTo(p[0]);
  for (int i = 1; i <= m - 2; ++i) {
    const Point d1 = p[i] - p[i - 1];
    const Point d2 = p[i + 1] - p[i];
    const int l1 = std::abs(d1.x) + std::abs(d1.y);
    const int l2 = std::abs(d2.x) + std::abs(d2.y);
    // For axis-parallel legs the dot product is zero only at a right angle, so a straight run or a
    // turn back keeps its plain point.
    const bool square = d1.x * d2.x + d1.y * d2.y != 0 || d1 == Point() || d2 == Point();
    const bool tooShort = (i == 1 && l1 < kEndCornerLeg) || (i > 1 && l1 < kInnerCornerLeg) ||
                          (i < m - 2 && l2 < kInnerCornerLeg) || (i == m - 2 && l2 < kEndCornerLeg);
    if (square || tooShort) {
      DrawSegmentWithJumps(dc, p[i], jumps, jumpStyle);
      continue;
    }
    const Point q = p[i];
    // The middle of the two neighbours, seen from the corner, lies inside the turn. The points
    // (0,0), (100,0), (100,60) give v = -50 and w = 30, which is down left, as y grows downwards.
    const int v = (p[i - 1].x + p[i + 1].x) / 2 - q.x;
    const int w = (p[i - 1].y + p[i + 1].y) / 2 - q.y;
    const Quadrant quadrant = w < 0 ? (v >= 0 ? kUpRight : kUpLeft) : (v < 0 ? kDownLeft : kDownRight);
    const int r = kCornerRadius;
    // From a to b is the counter-clockwise way round the arc that Arc needs, whichever way the
    // route runs; arrivesAtA tells which of the two the route meets first. In the example above it
    // comes from the left and so meets b.
    Point a, b;
    Rect box;
    bool arrivesAtA;
    switch (quadrant) {
      case kUpRight:
        a = {q.x, q.y - r}, b = {q.x + r, q.y}, box = Rect(q.x, q.y - 2 * r, q.x + 2 * r, q.y);
        arrivesAtA = p[i - 1].x < p[i + 1].x;
        break;
      case kUpLeft:
        a = {q.x - r, q.y}, b = {q.x, q.y - r}, box = Rect(q.x - 2 * r, q.y - 2 * r, q.x, q.y);
        arrivesAtA = p[i - 1].x < p[i + 1].x;
        break;
      case kDownLeft:
        a = {q.x, q.y + r}, b = {q.x - r, q.y}, box = Rect(q.x - 2 * r, q.y, q.x, q.y + 2 * r);
        arrivesAtA = p[i + 1].x < p[i - 1].x;
        break;
      case kDownRight:
      default:
        a = {q.x + r, q.y}, b = {q.x, q.y + r}, box = Rect(q.x, q.y, q.x + 2 * r, q.y + 2 * r);
        arrivesAtA = p[i + 1].x < p[i - 1].x;
        break;
    }
    const Point entry = arrivesAtA ? a : b;
    const Point exit = arrivesAtA ? b : a;
    if (corners == kCornersRound) {
      const Point reach = d1.x != 0 ? Point(s * Sign(d1.x), 0) : Point(0, s * Sign(d1.y));
      DrawSegmentWithJumps(dc, entry + reach, jumps, jumpStyle);
      // The arc ends of this quadrant round one unit off the legs.
      const Point shift = quadrant == kUpLeft ? Point(0, 1) : Point();
      dc.Arc(box, a + shift, b + shift);
      // Close the gap the arc leaves before the outgoing leg.
      switch (quadrant) {
        case kUpRight:
          dc.MoveTo({b.x - s, b.y});
          dc.LineTo(b);
          break;
        case kDownLeft:
          dc.MoveTo(a);
          dc.LineTo({a.x, a.y + s});
          break;
        case kDownRight:
          dc.MoveTo({b.x, b.y - s});
          dc.LineTo(b);
          break;
        case kUpLeft:
          break;
      }
      // The arc and the gap strokes do not end where the route leaves the corner, and the next leg
      // starts from the current position.
      dc.MoveTo(exit);
    } else {
      DrawSegmentWithJumps(dc, entry, jumps, jumpStyle);
      DrawSegmentWithJumps(dc, exit, jumps, jumpStyle);
    }
  }
  dc.LineTo(p[m - 1]);
}

}  // namespace

void DrawRoute(CDC& dc, const PointArray& route, int corners, const PointArray& jumps, int jumpStyle, int zoomPercent) {
  const PointArray p = SimplifyPoints(route);
  if (p.empty()) return;
  // Two points have no corner to shape; DrawCorners reads a neighbour on both sides of each
  // corner.
  if (p.size() > 2 && (corners == kCornersRound || corners == kCornersChamfer)) {
    DrawCorners(dc, p, corners, jumps, jumpStyle, zoomPercent);
    return;
  }
  dc.MoveTo(p[0]);
  const bool jumping = !jumps.empty() && jumpStyle != kJumpNone;
  for (std::size_t i = 1; i < p.size(); ++i) {
    if (jumping) DrawSegmentWithJumps(dc, p[i], jumps, jumpStyle);
    else dc.LineTo(p[i]);
  }
}

}  // namespace vorrel
