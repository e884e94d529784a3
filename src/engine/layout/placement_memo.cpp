#include "engine/layout/placement_memo.h"

#include "engine/layout/outgoing_lines.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"

namespace vorrel {

namespace {

// The first relayout after boxes are built clears their new-box marks, and a
// rebuild from the script that changes nothing (the Editor's, after an
// open) marks the top-level boxes whose moves a later rebuild resets: the
// placement reads neither mark. Left out, the first drag finds the
// placement of the open still valid.
qint64 StateRead(const Box* b) { return b->GetState() & ~(Box::kNewBox | Box::kResetMovesOnRebuild); }

}  // namespace

bool PlacementMemo::ReadInputs(const Cluster& cluster, BoxList& list, const OutgoingLines& lines,
                               const LevelChannels& levels) {
  m_cluster = cluster;
  const int count = list.GetCount();
  if (!cluster.head || cluster.first < 0 || cluster.first >= cluster.last || cluster.last > count) return false;
  const std::vector<ListElement*>& index = list.GetIndexArray();
  const auto at = [&index](int position) { return static_cast<const Box*>(index[static_cast<std::size_t>(position)]); };
  m_inputs.Begin(static_cast<std::size_t>(cluster.last - cluster.first) * 20 + 8);
  m_inputs.Add({InputRecord::Identity(cluster.head), cluster.first, cluster.last, count, cluster.across, cluster.down,
                cluster.gotoHalfDistance});
  for (int position = cluster.first; position < cluster.last; ++position) {
    const Box* b = at(position);
    const Point c = b->GetCenter();
    const Size h = b->GetHalfSize();
    m_inputs.Add({InputRecord::Identity(b), InputRecord::Identity(b->GetParent()),
                  InputRecord::Identity(b->GetFirstChild()), InputRecord::Identity(b->GetNextSibling()), c.x, c.y, h.cx,
                  h.cy, b->GetLayoutLevel(), b->GetAlternation(), StateRead(b), b->GetPosition()});
    m_inputs.AddBytes(b->GetFormat().GetBytes());
    // A leaf's lines reach the levels of the boxes they end at.
    const auto outgoing = lines.GetConnectors(b);
    m_inputs.Add({static_cast<qint64>(outgoing.size())});
    for (const ConnectorLine* line : outgoing) {
      const Box* end = line->GetEndBox();
      m_inputs.Add({InputRecord::Identity(end), end ? end->GetLayoutLevel() : 0,
                    end ? InputRecord::Identity(end->GetParent()) : 0});
    }
  }
  m_levelsRead = levels.TakeSnapshot();
  // The placement follows the head's links: every box it can reach must be
  // one of the positions read. Only such a reading is kept, and one equal
  // to it names the same head and boxes at the same positions with the
  // same links, which reach the same boxes: only another is walked.
  if (m_recorded && m_inputs.Matches()) return true;
  bool inside = true;
  Box::WalkSubtree(cluster.head, [&](Box* b) {
    const int position = b->GetPosition();
    if (position < cluster.first || position >= cluster.last || at(position) != b) inside = false;
    return inside;
  });
  return inside;
}

bool PlacementMemo::Replay(const Cluster& cluster, BoxList& list, const OutgoingLines& lines, LevelChannels& levels) {
  m_readable = ReadInputs(cluster, list, lines, levels);
  if (!m_readable || !m_recorded || !m_inputs.Matches() || m_levelsRead != m_levelsBefore) return false;
  for (int position = cluster.first; position < cluster.last; ++position) {
    Box* b = list.GetAt(position);
    const PlacedBox& placed = m_placed[static_cast<std::size_t>(position - cluster.first)];
    b->SetCenter(placed.center);
    b->SetHalfSize(placed.halfSize);
    b->SetAlternationValue(placed.alternation);
    b->GetFormat() = placed.format;
    // The one mark the placement sets and clears.
    b->SetState(Box::kLayoutWork, (placed.state & Box::kLayoutWork) != 0);
  }
  levels.RestoreSnapshot(m_levelsAfter);
  ++m_replays;
  return true;
}

void PlacementMemo::Record(BoxList& list, const LevelChannels& levels) {
  if (!m_readable) {
    Clear();
    return;
  }
  m_inputs.Keep();
  m_levelsBefore = std::move(m_levelsRead);
  m_placed.clear();
  m_placed.reserve(static_cast<std::size_t>(m_cluster.last - m_cluster.first));
  for (int position = m_cluster.first; position < m_cluster.last; ++position) {
    const Box* b = list.GetAt(position);
    m_placed.push_back({b->GetCenter(), b->GetHalfSize(), b->GetAlternation(), b->GetState(), b->GetFormat()});
  }
  m_levelsAfter = levels.TakeSnapshot();
  m_recorded = true;
  m_readable = false;
}

void PlacementMemo::Clear() {
  m_recorded = false;
  m_readable = false;
  m_inputs.Forget();
  m_placed.clear();
  m_levelsBefore = {};
  m_levelsAfter = {};
  m_levelsRead = {};
}

}  // namespace vorrel
