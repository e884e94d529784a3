/*
 * Sizes, places and paints the two lettered figures of a page break. SetSize has to come before
 * ComputeMarkers, which reads the marker size. ComputeMarkers has to run again before each Draw,
 * because Draw shifts the first marker in place and repeated calls would push it further off.
 */
#include "engine/model/line_connector.h"

#include "engine/platform/cdc.h"

#include <array>

namespace vorrel {

void LineConnector::SetSize(int sizeCode) {
  int extent = kSmallMarker;
  if (sizeCode == kMedium) extent = kMediumMarker;
  if (sizeCode == kLarge) extent = kLargeMarker;
  markerSize = {extent, extent};
}

void LineConnector::ComputeMarkers() {
  const int w = markerSize.cx;
  const int h = markerSize.cy;
  const int x = point.x;
  const int y = point.y;
  auto at = [w, h](int left, int top) { return Rect(left, top, left + w, top + h); };
  switch (side) {
    case kLeft:
      // With a medium marker h / 2 is 16, so a point at (100, 200) gives (100, 184)-(133, 217)
      // here and (67, 184)-(100, 217) for the second; the two meet at the edge.
      firstMarker = at(x, y - h / 2);
      secondMarker = at(x - w, y - h / 2);
      break;
    case kRight:
      firstMarker = at(x - w, y - h / 2);
      secondMarker = at(x, y - h / 2);
      break;
    case kTop:
      firstMarker = at(x - w / 2, y);
      secondMarker = at(x - w / 2, y - h);
      break;
    case kBottom:
      firstMarker = at(x - w / 2, y - h);
      secondMarker = at(x - w / 2, y);
      break;
    default:
      firstMarker = secondMarker = Rect();
      break;
  }
}

void LineConnector::Draw(CDC& dc, QChar letter) {
  // The side indexes kNudge below, so values outside 0 to 3 must be turned away first.
  if (side < kLeft || side > kBottom) return;
  static constexpr std::array<Point, 4> kNudge{Point(kFirstMarkerNudge, 0), Point(-kFirstMarkerNudge, 0),
                                               Point(0, kFirstMarkerNudge), Point(0, -kFirstMarkerNudge)};
  firstMarker.OffsetRect(kNudge[static_cast<std::size_t>(side)]);
  DrawFigure(dc, firstMarker);
  DrawFigure(dc, secondMarker);
  const QString text(letter);
  const Size extent = dc.GetTextExtent(text);
  // The rectangles are read after the nudge, so the first letter moves with its figure. A letter 8
  // wide in a marker of 22 starts 7 from the left.
  for (const Rect& marker : {firstMarker, secondMarker}) {
    const int x = marker.left + (marker.Width() - extent.cx) / 2;
    const int y = marker.top + (marker.Height() - extent.cy) / 2 - kLetterRaise;
    dc.TextOut(x, y, text);
  }
}

void LineConnector::DrawFigure(CDC& dc, const Rect& r) const {
  if (shape == kCircle) {
    dc.Ellipse(r);
    return;
  }
  if (shape == kSquare) {
    dc.Rectangle(r);
    return;
  }
  // A tag: a rectangle with one pointed end, the point towards the side's
  // edge of the first marker.
  const int w2 = r.Width() / 2;
  const int h2 = r.Height() / 2;
  std::array<Point, 5> corners;
  // The corners depend on the side alone, so both tags of a pair point the same way.
  switch (side) {
    case kLeft:
      corners = {Point(r.left, r.top + h2), Point(r.left + w2, r.bottom), Point(r.right, r.bottom),
                 Point(r.right, r.top), Point(r.left + w2, r.top)};
      break;
    case kRight:
      corners = {Point(r.right, r.top + h2), Point(r.right - w2, r.top), Point(r.left, r.top), Point(r.left, r.bottom),
                 Point(r.right - w2, r.bottom)};
      break;
    case kTop:
      corners = {Point(r.left + w2, r.top), Point(r.left, r.top + h2), Point(r.left, r.bottom),
                 Point(r.right, r.bottom), Point(r.right, r.top + h2)};
      break;
    // Draw has already rejected other sides, so this case is the bottom edge.
    default:
      corners = {Point(r.left + w2, r.bottom), Point(r.right, r.top + h2), Point(r.right, r.top), Point(r.left, r.top),
                 Point(r.left, r.top + h2)};
      break;
  }
  dc.Polygon(corners);
}

}  // namespace vorrel
