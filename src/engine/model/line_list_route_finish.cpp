// What the layout does to the routes of a whole layer once they are laid
// out: lines that come into one box side along one last segment are spread
// apart along that side, and every route keeps only its corner points.

#include "engine/model/line_list.h"

#include "engine/model/box.h"
#include "engine/model/connector_line.h"
#include "engine/model/corner_route_memo.h"
#include "engine/model/prefetch_walk.h"
#include "engine/model/route_geometry.h"
#include "engine/model/routing_neighbours.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

namespace vorrel {

namespace {

// Where a route comes into its box: the last point and the direction of
// the last segment (one of dx, dy is 0, the other -1 or 1).
using Approach = std::tuple<int, int, int, int>;

bool GetApproach(const ConnectorLine* line, Approach& approach) {
  const PointArray& p = line->GetPoints();
  if (p.size() < 2) return false;
  const Point a = p[p.size() - 2];
  const Point b = p.back();
  if ((a.x != b.x) == (a.y != b.y)) return false;
  approach = {b.x, b.y, (b.x > a.x) - (b.x < a.x), (b.y > a.y) - (b.y < a.y)};
  return true;
}

// Moves the last segment of the route sideways by d, across its own
// direction; the route stays orthogonal.
void ShiftLastSegment(PointArray& p, int d) {
  const std::size_t n = p.size();
  const bool vertical = p[n - 2].x == p[n - 1].x;
  const auto shifted = [&](Point q) { return vertical ? Point(q.x + d, q.y) : Point(q.x, q.y + d); };
  if (n == 2) {
    // A straight line from box to box: a jog halfway, so that its start
    // stays where it leaves its box.
    const Point mid((p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2);
    const Point bend = vertical ? Point(p[0].x, mid.y) : Point(mid.x, p[0].y);
    p = {p[0], bend, shifted(bend), shifted(p[1])};
    return;
  }
  const Point before = p[n - 3];
  const bool turns =
      vertical ? before.y == p[n - 2].y && before.x != p[n - 2].x : before.x == p[n - 2].x && before.y != p[n - 2].y;
  if (turns) {
    // The segment before runs across: it only grows or shrinks.
    p[n - 2] = shifted(p[n - 2]);
  } else {
    p.insert(p.begin() + static_cast<std::ptrdiff_t>(n - 1), shifted(p[n - 2]));
  }
  p.back() = shifted(p.back());
}

// Lines that take part: shown, with both boxes in scope.
bool Spreads(const ConnectorLine* line) {
  return line && line->IsVisible() && line->IsInScope() && line->GetEndBox()->HasState(Box::kInScope);
}

// The lines that take part, in collection order, each with where it
// comes in (both directions 0 where it has no last segment to go by).
class Arrivals {
 public:
  explicit Arrivals(std::size_t candidates) {
    m_lines.reserve(candidates);
    m_approaches.reserve(candidates);
  }
  // Takes down those of the lines, in their order, that take part. Which
  // do is asked in the one walk that also reads their routes: the lines of
  // a list too large for the cache would otherwise come from memory twice.
  // Each route lives apart from its line: the lines' members and then
  // their routes' ends are asked for ahead of their turn.
  template <typename T>
  void Collect(const std::vector<T*>& lines) {
    ForEachFetchingAhead(
        lines, false,
        [](const T* e) {
          if (e) static_cast<const ConnectorLine*>(e)->PrefetchRouteAndEnds();
        },
        [](const T* e) {
          if (e) static_cast<const ConnectorLine*>(e)->PrefetchClipRoute();
        },
        [this](T* e) {
          auto* line = static_cast<ConnectorLine*>(e);
          if (!Spreads(line)) return;
          m_lines.push_back(line);
          GetApproach(line, m_approaches.emplace_back());
        });
  }
  const std::vector<ConnectorLine*>& GetLines() const { return m_lines; }
  const std::vector<Approach>& GetApproaches() const { return m_approaches; }

 private:
  std::vector<ConnectorLine*> m_lines;
  std::vector<Approach> m_approaches;
};

// Lines that come into one place from one direction are spread apart
// across it, in the order in which their starts lie.
void SpreadArrivals(const Arrivals& arrivals, const DiagramModel* model);

}  // namespace

void LineList::SpreadGotoLines() {
  LineList* other = GetOtherList();
  RebuildIndex(0);
  if (other) other->RebuildIndex(0);
  Arrivals arrivals(GetIndexArray().size() + (other ? other->GetIndexArray().size() : 0));
  arrivals.Collect(GetIndexArray());
  if (other) arrivals.Collect(other->GetIndexArray());
  SpreadArrivals(arrivals, GetModel());
}

void LineList::SpreadGotoLines(std::span<ConnectorLine* const> own, std::span<ConnectorLine* const> others) {
  // The lines of both lists in the order of the walk above: this list's
  // first, each list in its own order.
  LineList* other = GetOtherList();
  const std::vector<ConnectorLine*> ownInList = InListOrder(own);
  const std::vector<ConnectorLine*> othersInList = other ? other->InListOrder(others) : std::vector<ConnectorLine*>();
  Arrivals arrivals(ownInList.size() + othersInList.size());
  arrivals.Collect(ownInList);
  arrivals.Collect(othersInList);
  SpreadArrivals(arrivals, GetModel());
}

namespace {

// The place a route comes in at as one number: x above y.
std::uint64_t PlaceKey(int x, int y) { return std::uint64_t(std::uint32_t(x)) << 32 | std::uint32_t(y); }

constexpr std::uint32_t kNoArrival = std::numeric_limits<std::uint32_t>::max();

// The lines that come in at one place, each place's lines in collection
// order, found through a table of places: nearly every line comes in at a
// place of its own, and only the places that two or more share are handed
// on. The groups touch only their own lines' last segments, so the order
// of the places does not matter.
class PlaceTable {
 public:
  explicit PlaceTable(std::size_t count) {
    std::size_t size = 16;
    while (size < 2 * count) size *= 2;
    m_mask = size - 1;
    m_slots.assign(size, Slot{});
    m_next.assign(count, kNoArrival);
  }
  void Add(std::uint64_t place, std::uint32_t arrival) {
    // Fibonacci hashing spreads the neighbouring places of a diagram.
    std::size_t at = static_cast<std::size_t>((place * 0x9E3779B97F4A7C15ull) >> 32) & m_mask;
    while (m_slots[at].first != kNoArrival && m_slots[at].place != place) at = (at + 1) & m_mask;
    Slot& slot = m_slots[at];
    if (slot.first == kNoArrival) {
      slot = {place, arrival, arrival};
      return;
    }
    if (slot.first == slot.last) m_shared.push_back(static_cast<std::uint32_t>(at));
    m_next[slot.last] = arrival;
    slot.last = arrival;
  }
  // Calls fn with the arrivals of every place that two or more share.
  template <class Fn>
  void ForEachSharedPlace(Fn fn) const {
    std::vector<std::uint32_t> group;
    for (const std::uint32_t at : m_shared) {
      group.clear();
      for (std::uint32_t a = m_slots[at].first; a != kNoArrival; a = m_next[a]) group.push_back(a);
      fn(group);
    }
  }

 private:
  struct Slot {
    std::uint64_t place = 0;
    std::uint32_t first = kNoArrival;
    std::uint32_t last = kNoArrival;
  };
  std::size_t m_mask = 0;
  std::vector<Slot> m_slots;
  std::vector<std::uint32_t> m_next;
  std::vector<std::uint32_t> m_shared;
};

void SpreadArrivals(const Arrivals& arrivals, const DiagramModel* model) {
  // The lines grouped by where they come in, each group in collection
  // order; only where two lines share a place are their directions
  // compared.
  const std::vector<ConnectorLine*>& lines = arrivals.GetLines();
  const std::vector<Approach>& approaches = arrivals.GetApproaches();
  PlaceTable places(lines.size());
  for (std::uint32_t i = 0; i < approaches.size(); ++i) {
    const auto [x, y, dx, dy] = approaches[i];
    if (dx != 0 || dy != 0) places.Add(PlaceKey(x, y), i);
  }
  const RoutingDistances distances = GetRoutingDistances(model);
  const int offset = std::max(1, distances.legShift + distances.parallelSpacing);
  std::vector<ConnectorLine*> group;
  const auto spread = [&](const Approach& approach) {
    if (group.size() < 2) return;
    const auto [x, y, dx, dy] = approach;
    const bool vertical = dx == 0;
    // Along the side, in the order in which the lines' other ends lie.
    const auto along = [vertical](const ConnectorLine* line) {
      const Point p = line->GetPoints().front();
      return vertical ? p.x : p.y;
    };
    std::stable_sort(group.begin(), group.end(),
                     [&](const ConnectorLine* a, const ConnectorLine* b) { return along(a) < along(b); });
    const int n = static_cast<int>(group.size());
    int step = offset;
    int first = -((n - 1) * step) / 2;
    // The side of the box the lines come into bounds the spread.
    const Rect r = group.front()->GetEndBox()->GetRect();
    const int low = (vertical ? r.left : r.top) - (vertical ? x : y) + 1;
    const int high = (vertical ? r.right : r.bottom) - (vertical ? x : y) - 1;
    if (low <= 0 && high >= 0 && (high - low) / (n - 1) >= 1) {
      step = std::min(step, (high - low) / (n - 1));
      first = std::clamp(-((n - 1) * step) / 2, low, high - (n - 1) * step);
    }
    for (int k = 0; k < n; ++k) ShiftLastSegment(group[static_cast<std::size_t>(k)]->GetPoints(), first + k * step);
  };
  places.ForEachSharedPlace([&](const std::vector<std::uint32_t>& shared) {
    // The lines at one place, by the direction they come in from (one of
    // four), each direction's lines in collection order.
    bool taken[2][2] = {};
    for (std::size_t k = 0; k < shared.size(); ++k) {
      const Approach& approach = approaches[shared[k]];
      const int dx = std::get<2>(approach);
      const int dy = std::get<3>(approach);
      bool& seen = taken[dx != 0][dx + dy > 0];
      if (seen) continue;
      seen = true;
      group.clear();
      for (std::size_t m = k; m < shared.size(); ++m)
        if (approaches[shared[m]] == approach) group.push_back(lines[shared[m]]);
      spread(approach);
    }
  });
}

}  // namespace

void LineList::ClearExtraPoints(CornerRouteMemo* memo) {
  RebuildIndex(0);
  for (ListElement* e : GetIndexArray()) {
    auto* line = static_cast<ConnectorLine*>(e);
    if (!line) continue;
    PointArray& route = line->GetPoints();
    if (route.size() < 2) continue;
    if (memo) {
      memo->CutToCorners(route);
    } else {
      CutRouteToCorners(route);
    }
  }
}

}  // namespace vorrel
