// Where lines cross: found by one sweep over the segments instead of by
// testing every pair of lines, which a layer of thousands of routed lines
// could not afford after every layout.

#include "lines/line_list.h"

#include "lines/connector_line.h"

#include <algorithm>
#include <map>

namespace vorrel {

namespace {

struct Horizontal {
  int y;
  int x1;  // x1 < x2; the crossing x lies strictly between them
  int x2;
  int owner;
};

struct Vertical {
  int x;
  int y1;  // y1 < y2; the crossing y lies strictly between them
  int y2;
  int owner;
};

// Lines that take part: visible orthogonal routes. Segments are the inner
// ones, from route point 1 to route point n - 2, as the jumps are drawn.
bool Crosses(const ConnectorLine* line) {
  return line->IsVisible() && line->GetAttributes().GetKind() == LineAttributes::kKindPolyline &&
         !line->GetPoints().empty();
}

void CollectSegments(const ConnectorLine* line, int owner, std::vector<Horizontal>& hs, std::vector<Vertical>& vs) {
  const PointArray& p = line->GetPoints();
  const int n = static_cast<int>(p.size());
  for (int i = 2; i <= n - 2; ++i) {
    const Point a = p[static_cast<std::size_t>(i - 1)];
    const Point b = p[static_cast<std::size_t>(i)];
    if (a.y == b.y && a.x != b.x) hs.push_back({a.y, std::min(a.x, b.x), std::max(a.x, b.x), owner});
    if (a.x == b.x && a.y != b.y) vs.push_back({a.x, std::min(a.y, b.y), std::max(a.y, b.y), owner});
  }
}

}  // namespace

void LineList::AddCrossingJumps(const std::vector<ConnectorLine*>& own, const std::vector<ConnectorLine*>& others) {
  // Owners 0 .. own - 1 are this list's lines, the rest the other list's.
  std::vector<ConnectorLine*> lines;
  std::vector<Horizontal> hs;
  std::vector<Vertical> vs;
  const auto take = [&](ConnectorLine* line) {
    const int owner = static_cast<int>(lines.size());
    lines.push_back(line);
    if (Crosses(line)) CollectSegments(line, owner, hs, vs);
  };
  for (ConnectorLine* line : own) take(line);
  for (ConnectorLine* line : others) take(line);
  const int ownCount = static_cast<int>(own.size());

  // Sweep from left to right: a horizontal segment is open from just after
  // x1 to just before x2; at one x, segments end, then verticals look for
  // the open horizontals strictly inside their span, then segments begin.
  enum Kind { kEnd = 0, kVertical = 1, kBegin = 2 };
  struct Event {
    int x;
    int kind;
    int index;
  };
  std::vector<Event> events;
  events.reserve(2 * hs.size() + vs.size());
  for (std::size_t i = 0; i < hs.size(); ++i) {
    events.push_back({hs[i].x1, kBegin, static_cast<int>(i)});
    events.push_back({hs[i].x2, kEnd, static_cast<int>(i)});
  }
  for (std::size_t i = 0; i < vs.size(); ++i) events.push_back({vs[i].x, kVertical, static_cast<int>(i)});
  std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    if (a.x != b.x) return a.x < b.x;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.index < b.index;
  });
  std::multimap<int, int> open;  // y -> horizontal
  std::vector<std::multimap<int, int>::iterator> where(hs.size());
  for (const Event& e : events) {
    if (e.kind == kBegin) {
      where[static_cast<std::size_t>(e.index)] = open.emplace(hs[static_cast<std::size_t>(e.index)].y, e.index);
      continue;
    }
    if (e.kind == kEnd) {
      open.erase(where[static_cast<std::size_t>(e.index)]);
      continue;
    }
    const Vertical& v = vs[static_cast<std::size_t>(e.index)];
    for (auto it = open.upper_bound(v.y1); it != open.end() && it->first < v.y2; ++it) {
      const Horizontal& h = hs[static_cast<std::size_t>(it->second)];
      if (h.owner == v.owner) continue;
      // The other list's lines do not cross each other here.
      if (h.owner >= ownCount && v.owner >= ownCount) continue;
      PointArray& jumps = lines[static_cast<std::size_t>(h.owner)]->GetJumpPoints();
      const Point p(v.x, h.y);
      if (std::find(jumps.begin(), jumps.end(), p) == jumps.end()) jumps.push_back(p);
    }
  }
}

}  // namespace vorrel
