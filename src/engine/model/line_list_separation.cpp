// Lines that run on top of each other are pulled apart: vertical segments
// that share a channel are spread sideways, and a line's first horizontal
// leg that lies on another line's last one moves up while the other moves
// down. Only route points change; routes stay orthogonal.

#include "engine/model/line_list.h"

#include "engine/model/box.h"
#include "engine/model/connector_line.h"
#include "engine/model/routing_neighbours.h"

#include <algorithm>
#include <utility>

namespace vorrel {

namespace {

bool SeparatesOverlaps(const ConnectorLine* line) {
  return line->GetAttributes().Get(LineAttributes::Field::SeparateOverlaps) != 0;
}

bool ShiftsEndLegs(const ConnectorLine* line) {
  return line->GetAttributes().Get(LineAttributes::Field::ShiftEndLegs) != 0;
}

std::vector<ConnectorLine*> IndexedLines(LineList& list) {
  list.RebuildIndex(0);
  std::vector<ConnectorLine*> lines;
  lines.reserve(list.GetIndexArray().size());
  for (ListElement* e : list.GetIndexArray())
    if (e) lines.push_back(static_cast<ConnectorLine*>(e));
  return lines;
}

// Whether line's first horizontal leg, below its start box, can lie on
// other lines' last legs: the lines whose legs SeparateEndLegs compares.
bool LeavesAlongEndLeg(ConnectorLine* line) {
  const PointArray& p = line->GetPoints();
  if (!ShiftsEndLegs(line) || !line->IsInScope() || p.size() <= 3) return false;
  return p[1].y > line->GetStartBox()->GetRect().bottom && p[1].y == p[2].y;
}

// Moves line's first leg up and every last leg of lines on it down.
void ShiftEndLegsOn(ConnectorLine* line, const std::vector<ConnectorLine*>& lines, int shift) {
  PointArray& p = line->GetPoints();
  const int y = p[1].y;
  const int qx = std::min(p[1].x, p[2].x);
  const int sx = std::max(p[1].x, p[2].x);
  bool moved = false;
  for (ConnectorLine* other : lines) {
    if (other == line) continue;
    PointArray& o = other->GetPoints();
    const std::size_t m = o.size();
    if (m <= 3) continue;
    Point& u = o[m - 3];
    Point& v = o[m - 2];
    if (u.y != y || v.y != y) continue;
    if (std::max(u.x, v.x) < qx || sx < std::min(u.x, v.x)) continue;
    u.y += shift;
    v.y += shift;
    moved = true;
  }
  if (moved) {
    p[1].y -= shift;
    p[2].y -= shift;
  }
}

}  // namespace

bool LineList::AnySeparatesOverlaps() {
  const std::vector<ListElement*>& lines = GetIndexArray();
  return std::any_of(lines.begin(), lines.end(),
                     [](ListElement* e) { return e && SeparatesOverlaps(static_cast<ConnectorLine*>(e)); });
}

void LineList::SeparateOverlappingLines(std::span<ConnectorLine* const> scopeLines, bool anySeparates) {
  if (anySeparates) {
    // A group may take lines of any cluster; each line that asks for it
    // has its segments looked at again.
    SeparateOverlappingLines();
    return;
  }
  // Without lines that separate overlaps nothing joins a group, and only
  // lines that start in scope move end legs: they are the ones to find,
  // in list order, as the walk over the whole list takes them.
  const int shift = GetRoutingDistances(GetModel()).legShift;
  std::vector<ConnectorLine*> lines;
  for (ConnectorLine* line : InListOrder(scopeLines)) {
    if (!LeavesAlongEndLeg(line)) continue;
    if (lines.empty()) lines = IndexedLines(*this);
    ShiftEndLegsOn(line, lines, shift);
  }
}

std::vector<ConnectorLine*> LineList::InListOrder(std::span<ConnectorLine* const> lines) {
  const std::vector<ListElement*>& index = GetIndexArray();
  std::vector<ConnectorLine*> inList;
  inList.reserve(lines.size());
  // Lines gathered from a table by start box mostly come in list order,
  // each once: then they need neither sorting nor thinning out.
  bool ascending = true;
  int last = -1;
  for (ConnectorLine* line : lines) {
    const int position = line ? line->GetPosition() : -1;
    if (position >= 0 && static_cast<std::size_t>(position) < index.size() &&
        index[static_cast<std::size_t>(position)] == line) {
      ascending = ascending && position > last;
      last = position;
      inList.push_back(line);
    }
  }
  if (ascending) return inList;
  const auto byPosition = [](const ConnectorLine* a, const ConnectorLine* b) {
    return a->GetPosition() < b->GetPosition();
  };
  if (!std::is_sorted(inList.begin(), inList.end(), byPosition)) std::sort(inList.begin(), inList.end(), byPosition);
  inList.erase(std::unique(inList.begin(), inList.end()), inList.end());
  return inList;
}

void LineList::SeparateOverlappingLines() {
  const std::vector<ConnectorLine*> lines = IndexedLines(*this);
  const int spacing = GetRoutingDistances(GetModel()).parallelSpacing;
  for (ConnectorLine* line : lines) line->SetMark(0);
  std::vector<ConnectorLine*> group;
  for (ConnectorLine* line : lines) {
    if (line->IsMarked() || !SeparatesOverlaps(line)) continue;
    Point a;
    Point b;
    CollectOverlapGroup(line, group, a, b);
    if (group.size() < 2) continue;
    ComputeOverlapRanks(group);
    for (ConnectorLine* member : group) {
      int d = spacing * member->GetOverlapRank();
      // Away from the box the line runs to.
      const Box* end = member->GetEndBox();
      if (end && a.x < end->GetCenter().x) d = -d;
      member->ShiftVerticalSegment(a.x, a.y, b.y, d);
    }
  }
  SeparateEndLegs();
}

void LineList::CollectOverlapGroup(ConnectorLine* line, std::vector<ConnectorLine*>& group, Point& a, Point& b) {
  group.clear();
  line->SetMark(1);
  group.push_back(line);
  const std::vector<ConnectorLine*> lines = IndexedLines(*this);
  const auto joins = [&](ConnectorLine* other) {
    return other != line && !other->IsMarked() && other->IsInScope() && SeparatesOverlaps(other) &&
           other->OverlapsVerticalSegment(a, b, true);
  };
  int pos = 1;
  while (line->FindNextVerticalSegment(pos, a, b) > 0) {
    if (a.y > b.y) std::swap(a.y, b.y);
    for (ConnectorLine* other : lines) {
      if (!joins(other)) continue;
      other->SetMark(1);
      group.push_back(other);
    }
    if (group.size() > 1) break;
  }
  if (group.size() == 1) {
    group.clear();
    return;
  }
  // The range grew with every line that joined; lines that meet only the
  // grown range join now.
  for (ConnectorLine* other : lines) {
    if (!joins(other)) continue;
    other->SetMark(1);
    group.push_back(other);
  }
}

void LineList::ComputeOverlapRanks(const std::vector<ConnectorLine*>& group) {
  for (ConnectorLine* member : group) member->SetOverlapRank(0);
  // The segment search left each member's segment range in its channel start.
  for (std::size_t i = 0; i < group.size(); ++i) {
    const Point ri = group[i]->GetChannelStart();
    for (std::size_t j = i + 1; j < group.size(); ++j) {
      const Point rj = group[j]->GetChannelStart();
      if (!(rj.x < ri.y && ri.x < rj.y)) continue;
      ConnectorLine* higher = rj.x < ri.x ? group[j] : group[i];
      higher->SetOverlapRank(higher->GetOverlapRank() + 1);
    }
  }
}

void LineList::SeparateEndLegs() {
  const std::vector<ConnectorLine*> lines = IndexedLines(*this);
  const int shift = GetRoutingDistances(GetModel()).legShift;
  for (ConnectorLine* line : lines) {
    if (LeavesAlongEndLeg(line)) ShiftEndLegsOn(line, lines, shift);
  }
}

}  // namespace vorrel
