// The last look at every route of a layout, in the diagram's own frame:
// a route that still passes through a box it does not join (the rules
// work in one frame and know only their own cluster, and the steps after
// them move segments) keeps its two end segments and takes the clear way
// between them that the grid search finds. A fishbone rib keeps its slant
// unless the slant runs through a box.

#include "engine/routing/route_pass.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/line_list.h"
#include "engine/model/prefetch_walk.h"
#include "engine/model/rect_grid.h"
#include "engine/model/route_geometry.h"
#include "engine/routing/axis_slab_index.h"
#include "engine/routing/clear_way_finder.h"
#include "engine/routing/rect_split_tree.h"
#include "engine/routing/route_obstacle_memo.h"
#include "engine/routing/squeezed_axes.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <utility>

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

// The route is read from its first point or, reversed, from its last.
bool LeaveBox(const PointArray& points, bool reversed, const Rect* box, int clearance, Leg& leg) {
  const std::size_t n = points.size();
  const auto route = [&](std::size_t i) { return reversed ? points[n - 1 - i] : points[i]; };
  std::size_t i = 1;
  while (i < n && box && HoldsPoint(*box, route(i))) ++i;
  if (i >= n) return false;
  const Point a = route(i - 1);
  const Point b = route(i);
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
  const auto kept = static_cast<std::ptrdiff_t>(i);
  if (reversed) {
    leg.kept.assign(points.rbegin(), points.rbegin() + kept);
  } else {
    leg.kept.assign(points.begin(), points.begin() + kept);
  }
  return leg.at != a || i > 1;
}

// The visible boxes of the layer, their slabs for the segments along an
// axis and for single points, a tree of their bounds halved by place for
// slanted segments, and a grid over them for everything else. The tree and
// the grid are built on first use: most passes find every route clear and
// never ask for them. The grid files the boxes as the squeezed map of the
// plane places them, so that boxes in narrow columns far apart do not make
// its cells as tall as a column, and what it hands out is tested against
// the boxes themselves. The slabs may be those a memo made of earlier
// rectangles: the boxes that moved since by the memo's offset are then
// looked for where the segment less the offset is, and those that changed
// otherwise one by one.
struct VisibleBoxes {
  std::vector<Rect> rects;
  const AxisSlabIndex* slabs = nullptr;
  const RouteObstacleMemo* memo = nullptr;

  VisibleBoxes(BoxList* boxes, RouteObstacleMemo* kept) {
    const std::vector<ListElement*>& all = boxes->GetIndexArray();
    rects.reserve(all.size());
    for (const ListElement* e : all) {
      const auto* box = static_cast<const Box*>(e);
      if (!box->IsVisible()) continue;
      const Rect r = box->GetRect();
      if (r.Width() > 0 && r.Height() > 0) rects.push_back(r);
    }
    if (kept) {
      kept->StartCheck(rects);
      slabs = &kept->GetIndex();
      memo = kept;
    } else {
      m_ownSlabs.emplace(rects);
      slabs = &*m_ownSlabs;
    }
  }

  // The boxes that meet the area, touching edges counted, until visit
  // answers true; whether it did.
  template <class Visit>
  bool AnyNear(const Rect& area, const Visit& visit) {
    return Grid().ForEachNear(m_squeezed.Map(area),
                              [&](std::size_t n) { return RectsMeet(rects[n], area) && visit(rects[n]); });
  }

  // The boxes that meet the area, in near, which is emptied first.
  void Near(const Rect& area, std::vector<Rect>& near) {
    near.clear();
    AnyNear(area, [&near](const Rect& r) {
      near.push_back(r);
      return false;
    });
  }

  // The box that holds p, if any. Where several hold it, the one the grid
  // over the boxes' own bounds hands out first, as it always was.
  const Rect* Holding(Point p) {
    const Rect* found = nullptr;
    bool several = false;
    const Rect at{p.x, p.y, p.x, p.y};
    Grid().ForEachNear(m_squeezed.Map(at), [&](std::size_t n) {
      if (!HoldsPoint(rects[n], p)) return false;
      several = found != nullptr;
      found = &rects[n];
      return several;
    });
    if (!several) return found;
    if (!m_plainGrid.IsBuilt()) m_plainGrid.Build(rects.size(), [this](std::size_t n) { return rects[n]; });
    found = nullptr;
    m_plainGrid.ForEachNear(at, [&](std::size_t n) {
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
      // whose open span across it holds it; a segment of no length only of
      // boxes that hold it inside their open span, which are among those
      // across its x at its y.
      if (slabs->IsFiled() && (a.x == b.x || a.y == b.y)) {
        blocked = AnyOnAxis(a, b, through);
      } else if (a.x == b.x || a.y == b.y) {
        const Rect area{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        blocked = Grid().ForEachNear(m_squeezed.Map(area), through);
      } else {
        // A slanted segment may run the length of the diagram beside a
        // diagonal row of boxes, its area holding most of them.
        if (!m_splitTree.IsBuilt()) m_splitTree.Build(rects);
        blocked = m_splitTree.ForEachNearSegment(a, b, through);
      }
    }
    return blocked;
  }

 private:
  // Whether through holds for a box that a segment along an axis (or of no
  // length) may pass through.
  template <class Through>
  bool AnyOnAxis(Point a, Point b, const Through& through) const {
    const auto across = [this](Point from, Point to, const auto& visit) {
      return from.x == to.x ? slabs->ForEachAcrossX(from.x, std::min(from.y, to.y), std::max(from.y, to.y), visit)
                            : slabs->ForEachAcrossY(from.y, std::min(from.x, to.x), std::max(from.x, to.x), visit);
    };
    if (!memo) return across(a, b, through);
    using Standing = RouteObstacleMemo::Standing;
    const auto standingThrough = [&](Standing standing) {
      return [&, standing](std::size_t n) { return memo->GetStanding(n) == standing && through(n); };
    };
    if (across(a, b, standingThrough(Standing::kStayed))) return true;
    if (memo->AnyShifted()) {
      const Point shift = memo->GetShift();
      if (across(a - shift, b - shift, standingThrough(Standing::kShifted))) return true;
    }
    const std::vector<std::uint32_t>& otherwise = memo->GetChangedOtherwise();
    return std::any_of(otherwise.begin(), otherwise.end(), through);
  }

  std::optional<AxisSlabIndex> m_ownSlabs;
  RectGrid& Grid() {
    if (m_grid.IsBuilt()) return m_grid;
    // A stretch between the boxes is cut to the size of a cell, twice a
    // typical box, as the grid makes its cells.
    qint64 widths = 0;
    qint64 heights = 0;
    for (const Rect& r : rects) {
      widths += r.Width();
      heights += r.Height();
    }
    const auto count = static_cast<qint64>(std::max<std::size_t>(1, rects.size()));
    m_squeezed.Build(rects, Size(static_cast<int>(std::min<qint64>(2 * widths / count, 1 << 30)),
                                 static_cast<int>(std::min<qint64>(2 * heights / count, 1 << 30))));
    m_grid.Build(rects.size(), [this](std::size_t n) { return m_squeezed.Map(rects[n]); });
    return m_grid;
  }

  SqueezedAxes m_squeezed;
  RectGrid m_grid;
  // The grid over the boxes' own bounds, for a point that several hold.
  RectGrid m_plainGrid;
  // The boxes halved by place, for slanted segments.
  RectSplitTree m_splitTree;
};

// The window of nearby boxes a search between the ends looks in first.
Rect NearWindow(const ClearWayEnds& ends, int margin) {
  Rect window{std::min(ends.from.x, ends.to.x), std::min(ends.from.y, ends.to.y), std::max(ends.from.x, ends.to.x),
              std::max(ends.from.y, ends.to.y)};
  window.InflateRect(margin, margin);
  return window;
}

// The way the last line of a head took. A head's lines come in together,
// and where its children stand in a column (or a row) each line runs
// through the siblings before its end and searches a way past all of them:
// a search that grows with the column, once for every child. The next
// sibling's line leaves the head the same way and ends one step further
// along the column, and its window of nearby boxes is the last one grown by
// that step. Where the boxes that come into the window bring no edge across
// the column that the window did not hold (siblings as wide as those
// before), the search would see the same runs beside the column and find
// the same way with its last run along the column stretched by the step;
// that way is taken when it is clear.
class SiblingWay {
 public:
  explicit SiblingWay(VisibleBoxes& visible, int margin) : m_visible(visible), m_margin(margin) {}

  // The earlier way stretched to the line's end; empty when the line does
  // not follow on from it.
  PointArray Stretched(const Box* head, const Leg& start, const ClearWayEnds& ends) {
    if (!m_head || head != m_head || start.kept != m_start.kept || ends.from != m_ends.from ||
        ends.fromDirection != m_ends.fromDirection || ends.toDirection != m_ends.toDirection)
      return {};
    const Point step = ends.to - m_ends.to;
    if ((step.x == 0) == (step.y == 0)) return {};
    const Point along = Unit({}, step);
    // The end moves away from the start, so the window only grows.
    if ((ends.to.x - ends.from.x) * along.x + (ends.to.y - ends.from.y) * along.y <= 0) return {};
    const std::size_t k = LastRunAlong(along);
    if (k >= m_way.size()) return {};
    const Rect window = NearWindow(ends, m_margin);
    if (!BringsNoNewEdge(window, along)) return {};
    m_window = window;
    m_ends = ends;
    for (std::size_t i = k + 1; i < m_way.size(); ++i) m_way[i] += step;
    return m_way;
  }

  // A way the search found in the near window, with the boxes it saw.
  void Keep(const Box* head, const Leg& start, const ClearWayEnds& ends, const std::vector<Rect>& seen,
            PointArray way) {
    m_head = head;
    m_start = start;
    m_ends = ends;
    m_way = std::move(way);
    m_window = NearWindow(ends, m_margin);
    m_xEdges.clear();
    m_yEdges.clear();
    for (const Rect& r : seen) {
      m_xEdges.insert({r.left, r.right});
      m_yEdges.insert({r.top, r.bottom});
    }
  }
  void Forget() { m_head = nullptr; }

 private:
  // The index of the last run of the way along the direction, or past the
  // end when the last run on that axis runs against it.
  std::size_t LastRunAlong(Point along) const {
    if (m_way.size() < 2) return m_way.size();
    for (std::size_t k = m_way.size() - 1; k-- > 0;) {
      const Point run = Unit(m_way[k], m_way[k + 1]);
      if (run == Point() || (run.x == 0) != (along.x == 0)) continue;
      return run == along ? k : m_way.size();
    }
    return m_way.size();
  }

  bool BringsNoNewEdge(const Rect& window, Point along) {
    Rect grown = window;
    if (along.y > 0) grown.top = m_window.bottom;
    if (along.y < 0) grown.bottom = m_window.top;
    if (along.x > 0) grown.left = m_window.right;
    if (along.x < 0) grown.right = m_window.left;
    if (window.left > m_window.left || window.top > m_window.top || window.right < m_window.right ||
        window.bottom < m_window.bottom)
      return false;
    const std::set<int>& edges = along.x == 0 ? m_xEdges : m_yEdges;
    return !m_visible.AnyNear(grown, [&](const Rect& r) {
      return along.x == 0 ? !edges.contains(r.left) || !edges.contains(r.right)
                          : !edges.contains(r.top) || !edges.contains(r.bottom);
    });
  }

  VisibleBoxes& m_visible;
  const int m_margin;
  const Box* m_head = nullptr;
  Leg m_start;
  ClearWayEnds m_ends{};
  PointArray m_way;
  Rect m_window;
  // The edges across the column (left and right) and across the row (top
  // and bottom) of the boxes in the window.
  std::set<int> m_xEdges;
  std::set<int> m_yEdges;
};

}  // namespace

void RoutePass::ClearBlockedRoutes() {
  BoxList* boxes = Boxes();
  if (!boxes) return;
  CopySpacing();
  VisibleBoxes visible(boxes, m_obstacleMemo);
  if (visible.rects.empty()) return;
  const int clearance = std::max(2, std::min(m_spacing.cx, m_spacing.cy) / 2);
  ClearWayMemo ways;
  const int nearMargin = 8 * clearance;
  SiblingWay sibling(visible, nearMargin);
  // The bounds of every box, for the last search of a way: made when a
  // route first needs it, as nearly every route is clear.
  std::optional<Rect> all;
  // The lines in the order they are checked, for the memo.
  std::size_t checked = 0;
  // Filled anew for every blocked line, and kept out here so that they
  // keep their room from one line to the next.
  PointArray slanted;
  Leg start;
  Leg end;
  PointArray cleared;
  std::vector<Rect> seen;
  // One line: its route left as it is when clear, or given a clear way.
  const auto clearLine = [&](ConnectorLine* line) {
    const std::size_t n = checked++;
    if (!line || !line->IsVisible() || line->IsEdited() || line->GetPoints().size() < 2) {
      if (m_obstacleMemo) m_obstacleMemo->NoteNotClear(n);
      return;
    }
    PointArray& route = line->GetPoints();
    if (m_obstacleMemo && m_obstacleMemo->IsKnownClear(n, route)) return;
    if (!visible.Blocks(route)) {
      if (m_obstacleMemo) m_obstacleMemo->NoteClear(n, route);
      return;
    }
    if (m_obstacleMemo) m_obstacleMemo->NoteNotClear(n);
    // A slanted rib through a box gives way to an orthogonal route out of
    // its start box across and into its end box along the other axis.
    const bool orthogonal = IsOrthogonal(route);
    if (!orthogonal) slanted = {route.front(), {route.back().x, route.front().y}, route.back()};
    const PointArray& ends = orthogonal ? route : slanted;
    // The way starts and ends a clearance out of the end boxes.
    if (!LeaveBox(ends, false, visible.Holding(route.front()), clearance, start) ||
        !LeaveBox(ends, true, visible.Holding(route.back()), clearance, end))
      return;
    const ClearWayEnds between{start.at, start.direction, end.at, -end.direction};
    // The route with the way between its kept ends, in cleared; false when
    // it still passes through a box.
    const auto clearedBy = [&](const PointArray& way) {
      cleared.assign(start.kept.begin(), start.kept.end());
      cleared.insert(cleared.end(), way.begin(), way.end());
      cleared.insert(cleared.end(), end.kept.rbegin(), end.kept.rend());
      KeepCornerPoints(cleared);
      return cleared.size() >= 2 && !visible.Blocks(cleared);
    };
    // Only the lines from a head to its own children follow on.
    const Box* head =
        line->GetEndBox() && line->GetEndBox()->GetParent() == line->GetStartBox() ? line->GetStartBox() : nullptr;
    PointArray way = sibling.Stretched(head, start, between);
    if (way.empty() || !clearedBy(way)) {
      sibling.Forget();
      // Nearby boxes first; the whole diagram when they shut every way.
      for (const int margin : {nearMargin, 32 * clearance, -1}) {
        Rect window;
        if (margin < 0) {
          if (!all) {
            all = visible.rects.front();
            for (const Rect& r : visible.rects) all->UnionRect(*all, r);
          }
          window = *all;
          window.InflateRect(2 * clearance, 2 * clearance);
        } else {
          window = NearWindow(between, margin);
        }
        visible.Near(window, seen);
        way = ways.Find(seen, between, clearance, window);
        if (way.empty()) continue;
        if (margin == nearMargin) sibling.Keep(head, start, between, seen, way);
        break;
      }
      if (way.empty()) return;
      if (!clearedBy(way)) {
        sibling.Forget();
        return;
      }
    }
    route.assign(cleared.begin(), cleared.end());
  };
  for (LineList* list : {ConnectorLines(), GotoLines()}) {
    if (!list) continue;
    list->RebuildIndex(0);
    // The routes live apart from their lines: each line and then its
    // route are asked for ahead of their turn.
    ForEachFetchingAhead(
        list->GetIndexArray(), false,
        [](const ListElement* e) {
          if (e) static_cast<const ConnectorLine*>(e)->PrefetchClipMembers();
        },
        [](const ListElement* e) {
          if (e) static_cast<const ConnectorLine*>(e)->PrefetchClipRoute();
        },
        [&](ListElement* e) { clearLine(static_cast<ConnectorLine*>(e)); });
  }
  if (m_obstacleMemo) m_obstacleMemo->FinishCheck(checked);
}

}  // namespace vorrel
