// Where lines cross: found by one sweep over the segments instead of by
// testing every pair of lines, which a layer of thousands of routed lines
// could not afford after every layout.

#include "engine/model/line_list.h"

#include "engine/model/connector_line.h"
#include "engine/util/stable_radix_sort.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory_resource>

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

std::vector<ConnectorLine*> LineList::AddCrossingJumps(const std::vector<ConnectorLine*>& own,
                                                       const std::vector<ConnectorLine*>& others, bool clearFirst) {
  // Owners 0 .. own - 1 are this list's lines, the rest the other list's.
  std::vector<ConnectorLine*> lines;
  lines.reserve(own.size() + others.size());
  std::vector<Horizontal> hs;
  std::vector<Vertical> vs;
  // The lines given jumps, each once: of thousands of lines a few cross,
  // and only their jumps need sorting afterwards.
  std::vector<ConnectorLine*> jumped;
  const auto take = [&](ConnectorLine* line) {
    const int owner = static_cast<int>(lines.size());
    lines.push_back(line);
    PointArray& jumps = line->GetJumpPoints();
    if (clearFirst) {
      jumps.clear();
    } else if (!jumps.empty()) {
      jumped.push_back(line);
    }
    if (Crosses(line)) CollectSegments(line, owner, hs, vs);
  };
  for (ConnectorLine* line : own) take(line);
  for (ConnectorLine* line : others) take(line);
  const int ownCount = static_cast<int>(own.size());

  // Sweep from left to right: a horizontal segment is open from just after
  // x1 to just before x2; at one x, segments end, then verticals look for
  // the open horizontals strictly inside their span, then segments begin.
  // Each event is one number whose order is that of (x, kind, index), so
  // that the sort compares plain integers.
  enum Kind : std::uint64_t { kEnd = 0, kVertical = 1, kBegin = 2 };
  constexpr int kIndexBits = 30;
  constexpr std::uint64_t kIndexMask = (std::uint64_t{1} << kIndexBits) - 1;
  // A layer's segments number far fewer than the index field holds.
  if (hs.size() > kIndexMask || vs.size() > kIndexMask) return jumped;
  const auto event = [](int x, Kind kind, std::size_t index) {
    // x with its sign bit flipped orders as an unsigned number.
    const std::uint64_t ux = static_cast<std::uint32_t>(x) ^ 0x80000000u;
    return (ux << 32) | (kind << kIndexBits) | index;
  };
  std::vector<std::uint64_t> events;
  events.reserve(2 * hs.size() + vs.size());
  for (std::size_t i = 0; i < hs.size(); ++i) {
    events.push_back(event(hs[i].x1, kBegin, i));
    events.push_back(event(hs[i].x2, kEnd, i));
  }
  for (std::size_t i = 0; i < vs.size(); ++i) events.push_back(event(vs[i].x, kVertical, i));
  // The events of one kind come in by index, so a stable sort by x and kind
  // alone gives the order of the whole number: for a large layer's tens of
  // thousands of segments it is a sort by digits, linear in their number,
  // where a comparing sort costs more with every doubling. Below some
  // thousands the digits' tables and passes cost more than they save.
  constexpr std::size_t kFewEvents = 8192;
  if (events.size() < kFewEvents) {
    std::sort(events.begin(), events.end());
  } else {
    StableRadixSort(events, [](std::uint64_t e) { return e >> kIndexBits; });
  }
  // The open horizontals come and go once each: their nodes are taken from
  // one arena and given back together at the end.
  std::pmr::monotonic_buffer_resource arena;
  std::pmr::multimap<int, int> open(&arena);  // y -> horizontal
  std::vector<std::pmr::multimap<int, int>::iterator> where(hs.size());
  for (const std::uint64_t e : events) {
    const std::uint64_t kind = (e >> kIndexBits) & 3;
    const auto index = static_cast<std::size_t>(e & kIndexMask);
    if (kind == kBegin) {
      where[index] = open.emplace(hs[index].y, static_cast<int>(index));
      continue;
    }
    if (kind == kEnd) {
      open.erase(where[index]);
      continue;
    }
    const Vertical& v = vs[index];
    for (auto it = open.upper_bound(v.y1); it != open.end() && it->first < v.y2; ++it) {
      const Horizontal& h = hs[static_cast<std::size_t>(it->second)];
      if (h.owner == v.owner) continue;
      // The other list's lines do not cross each other here.
      if (h.owner >= ownCount && v.owner >= ownCount) continue;
      ConnectorLine* line = lines[static_cast<std::size_t>(h.owner)];
      PointArray& jumps = line->GetJumpPoints();
      const Point p(v.x, h.y);
      if (std::find(jumps.begin(), jumps.end(), p) != jumps.end()) continue;
      if (jumps.empty()) jumped.push_back(line);
      jumps.push_back(p);
    }
  }
  return jumped;
}

}  // namespace vorrel
