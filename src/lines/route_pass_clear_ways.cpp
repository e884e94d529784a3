// The last look at every route of a layout, in the diagram's own frame:
// a route that still passes through a box it does not join (the rules
// work in one frame and know only their own cluster, and the steps after
// them move segments) keeps its two end segments and takes the clear way
// between them that the grid search finds. A fishbone rib keeps its slant
// unless the slant runs through a box.

#include "lines/route_pass.h"

#include "lines/axis_slab_index.h"
#include "lines/clear_way_finder.h"
#include "lines/connector_line.h"
#include "lines/line_list.h"
#include "lines/route_geometry.h"
#include "model/box_list.h"
#include "model/rect_grid.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace vorrel {

namespace {

Point Unit(Point from, Point to) { return {(to.x > from.x) - (to.x < from.x), (to.y > from.y) - (to.y < from.y)}; }

bool IsOrthogonal(const PointArray& route) {
  for (std::size_t i = 1; i < route.size(); ++i)
    if (route[i].x != route[i - 1].x && route[i].y != route[i - 1].y) return false;
  return true;
}

int Length(Point a, Point b) { return std::abs(b.x - a.x) + std::abs(b.y - a.y); }

// The start of a route up to where it has left the box it starts in (if
// any) by a clearance: the points kept, the point the way goes on from and
// the direction it arrives there in.
struct Leg {
  PointArray kept;
  Point at;
  Point direction;
};

bool LeaveBox(const PointArray& route, const Rect* box, int clearance, Leg& leg) {
  std::size_t i = 1;
  while (i < route.size() && box && HoldsPoint(*box, route[i])) ++i;
  if (i >= route.size()) return false;
  const Point a = route[i - 1];
  const Point b = route[i];
  leg.direction = Unit(a, b);
  Point exit = a;
  if (box && HoldsPoint(*box, a)) {
    if (leg.direction.x > 0) exit.x = box->right;
    if (leg.direction.x < 0) exit.x = box->left;
    if (leg.direction.y > 0) exit.y = box->bottom;
    if (leg.direction.y < 0) exit.y = box->top;
  }
  const int step = std::min(clearance, Length(exit, b));
  leg.at = exit + Point(leg.direction.x * step, leg.direction.y * step);
  leg.kept.assign(route.begin(), route.begin() + static_cast<std::ptrdiff_t>(i));
  return leg.at != a || i > 1;
}

// The visible boxes of the layer, a grid over them and their slabs for the
// segments along an axis.
struct VisibleBoxes {
  std::vector<Rect> rects;
  RectGrid grid;
  std::optional<AxisSlabIndex> slabs;

  explicit VisibleBoxes(BoxList* boxes) {
    for (const Box* box : boxes->GetBoxes())
      if (box->IsVisible() && box->GetRect().Width() > 0 && box->GetRect().Height() > 0)
        rects.push_back(box->GetRect());
    grid.Build(rects.size(), [this](std::size_t n) { return rects[n]; });
    slabs.emplace(rects);
  }

  // The boxes that meet the area, touching edges counted.
  std::vector<Rect> Near(const Rect& area) {
    std::vector<Rect> near;
    grid.ForEachNear(area, [&](std::size_t n) {
      near.push_back(rects[n]);
      return false;
    });
    return near;
  }

  // The box that holds p, if any.
  const Rect* Holding(Point p) {
    const Rect* found = nullptr;
    grid.ForEachNear({p.x, p.y, p.x, p.y}, [&](std::size_t n) {
      if (HoldsPoint(rects[n], p)) found = &rects[n];
      return found != nullptr;
    });
    return found;
  }

  // Whether a segment of the route passes through a box that holds
  // neither of the route's ends.
  bool Blocks(const PointArray& route) {
    const Point first = route.front();
    const Point last = route.back();
    bool blocked = false;
    for (std::size_t i = 1; i < route.size() && !blocked; ++i) {
      const Point a = route[i - 1];
      const Point b = route[i];
      const auto through = [&](std::size_t n) {
        const Rect& r = rects[n];
        return !HoldsPoint(r, first) && !HoldsPoint(r, last) && PassesThroughInside(r, a, b);
      };
      // A segment along an axis passes through the inside only of boxes
      // whose open span across it holds it.
      if (slabs->IsFiled() && a.x == b.x && a.y != b.y) {
        blocked = slabs->ForEachAcrossX(a.x, std::min(a.y, b.y), std::max(a.y, b.y), through);
      } else if (slabs->IsFiled() && a.y == b.y && a.x != b.x) {
        blocked = slabs->ForEachAcrossY(a.y, std::min(a.x, b.x), std::max(a.x, b.x), through);
      } else {
        const Rect area{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        blocked = grid.ForEachNear(area, through);
      }
    }
    return blocked;
  }
};

}  // namespace

void RoutePass::ClearBlockedRoutes() {
  BoxList* boxes = Boxes();
  if (!boxes) return;
  CopySpacing();
  VisibleBoxes visible(boxes);
  if (visible.rects.empty()) return;
  const int clearance = std::max(2, std::min(m_spacing.cx, m_spacing.cy) / 2);
  ClearWayMemo ways;
  Rect all = visible.rects.front();
  for (const Rect& r : visible.rects) all.UnionRect(all, r);
  for (LineList* list : {ConnectorLines(), GotoLines()}) {
    if (!list) continue;
    list->RebuildIndex(0);
    for (ListElement* e : list->GetIndexArray()) {
      auto* line = static_cast<ConnectorLine*>(e);
      if (!line || !line->IsVisible() || line->IsEdited()) continue;
      PointArray& route = line->GetPoints();
      if (route.size() < 2 || !visible.Blocks(route)) continue;
      // A slanted rib through a box gives way to an orthogonal route out of
      // its start box across and into its end box along the other axis.
      const PointArray ends =
          IsOrthogonal(route) ? route : PointArray{route.front(), {route.back().x, route.front().y}, route.back()};
      // The way starts and ends a clearance out of the end boxes.
      Leg start;
      Leg end;
      PointArray reversed(ends.rbegin(), ends.rend());
      if (!LeaveBox(ends, visible.Holding(route.front()), clearance, start) ||
          !LeaveBox(reversed, visible.Holding(route.back()), clearance, end))
        continue;
      const ClearWayEnds between{start.at, start.direction, end.at, -end.direction};
      // Nearby boxes first; the whole diagram when they shut every way.
      PointArray way;
      for (const int margin : {8 * clearance, 32 * clearance, -1}) {
        Rect window;
        if (margin < 0) {
          window = all;
          window.InflateRect(2 * clearance, 2 * clearance);
        } else {
          window = {std::min(between.from.x, between.to.x), std::min(between.from.y, between.to.y),
                    std::max(between.from.x, between.to.x), std::max(between.from.y, between.to.y)};
          window.InflateRect(margin, margin);
        }
        way = ways.Find(visible.Near(window), between, clearance, window);
        if (!way.empty()) break;
      }
      if (way.empty()) continue;
      PointArray cleared = start.kept;
      cleared.insert(cleared.end(), way.begin(), way.end());
      cleared.insert(cleared.end(), end.kept.rbegin(), end.kept.rend());
      KeepCornerPoints(cleared);
      if (cleared.size() >= 2 && !visible.Blocks(cleared)) route = cleared;
    }
  }
}

}  // namespace vorrel
