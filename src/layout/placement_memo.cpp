/*
 * Remembers what the placement of one cluster read and what it left behind, so that the same
 * placement can be written back instead of worked out again. Replay gathers the inputs as a flat
 * row of numbers plus a snapshot of the levels, and compares both with the kept ones. After a miss
 * the cluster has to be placed and then passed to Record, which keeps the inputs Replay gathered
 * before the placement changed them.
 */
#include "layout/placement_memo.h"

#include "layout/outgoing_lines.h"
#include "model/box.h"
#include "model/box_list.h"
#include "model/connector_line.h"

#include <cstring>

namespace vorrel {

namespace {

// The first relayout after boxes are built clears their new-box marks, which
// the placement never reads: left out, the first drag finds the placement
// of the open still valid.
qint64 StateRead(const Box* b) { return b->GetState() & ~Box::kNewBox; }

// Addresses serve as numbers to compare and are never turned back into pointers.
qint64 Identity(const void* p) { return static_cast<qint64>(reinterpret_cast<quintptr>(p)); }

// The zeroed buffer gives the bytes beyond the format the same value at every reading, and the
// assert stops the build if a format outgrows it.
void AddFormat(std::vector<qint64>& out, const BoxFormat& format) {
  const auto& bytes = format.GetBytes();
  qint64 packed[2] = {0, 0};
  static_assert(sizeof(bytes) <= sizeof(packed));
  std::memcpy(packed, bytes.data(), sizeof(bytes));
  out.push_back(packed[0]);
  out.push_back(packed[1]);
}

}  // namespace

// On false m_levelsRead may still hold an older snapshot; m_readable keeps Record from using it.
bool PlacementMemo::ReadInputs(const Cluster& cluster, BoxList& list, const OutgoingLines& lines,
                               const LevelChannels& levels) {
  m_cluster = cluster;
  m_reading.clear();
  const int count = list.GetCount();
  if (!cluster.head || cluster.first < 0 || cluster.first >= cluster.last || cluster.last > count) return false;
  // The placement follows the head's links: every box it can reach must be
  // one of the positions read below.
  bool inside = true;
  Box::WalkSubtree(cluster.head, [&](Box* b) {
    const int position = b->GetPosition();
    // A stored position counts only if the list holds this very box there. After the first stray
    // box the walk goes down no further.
    if (position < cluster.first || position >= cluster.last || list.GetAt(position) != b) inside = false;
    return inside;
  });
  if (!inside) return false;
  // A box takes 12 values, 2 for its format and 1 for its line count; the other 5 leave room for a
  // line's three.
  m_reading.reserve(static_cast<std::size_t>(cluster.last - cluster.first) * 20 + 8);
  m_reading.insert(m_reading.end(), {Identity(cluster.head), cluster.first, cluster.last, count, cluster.across,
                                     cluster.down, cluster.gotoHalfDistance});
  for (int position = cluster.first; position < cluster.last; ++position) {
    const Box* b = list.GetAt(position);
    const Point c = b->GetCenter();
    const Size h = b->GetHalfSize();
    m_reading.insert(m_reading.end(), {Identity(b), Identity(b->GetParent()), Identity(b->GetFirstChild()),
                                       Identity(b->GetNextSibling()), c.x, c.y, h.cx, h.cy, b->GetLayoutLevel(),
                                       b->GetAlternation(), StateRead(b), b->GetPosition()});
    AddFormat(m_reading, b->GetFormat());
    // A leaf's lines reach the levels of the boxes they end at.
    const auto outgoing = lines.GetConnectors(b);
    // The count goes before the lines, so that values of one box cannot pass for those of the
    // next.
    m_reading.push_back(static_cast<qint64>(outgoing.size()));
    for (const ConnectorLine* line : outgoing) {
      const Box* end = line->GetEndBox();
      m_reading.insert(m_reading.end(), {Identity(end), end ? end->GetLayoutLevel() : 0,
                                         end ? Identity(end->GetParent()) : 0});
    }
  }
  m_levelsRead = levels.TakeSnapshot();
  return true;
}

bool PlacementMemo::Replay(const Cluster& cluster, BoxList& list, const OutgoingLines& lines, LevelChannels& levels) {
  // Read even when nothing is recorded yet, because Record needs this reading.
  m_readable = ReadInputs(cluster, list, lines, levels);
  if (!m_readable || !m_recorded || m_reading != m_inputs || m_levelsRead != m_levelsBefore) return false;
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
  // The old buffer goes back to m_reading, whose memory the next reading uses again.
  m_inputs.swap(m_reading);
  m_levelsBefore = std::move(m_levelsRead);
  m_placed.clear();
  m_placed.reserve(static_cast<std::size_t>(m_cluster.last - m_cluster.first));
  for (int position = m_cluster.first; position < m_cluster.last; ++position) {
    const Box* b = list.GetAt(position);
    m_placed.push_back({b->GetCenter(), b->GetHalfSize(), b->GetAlternation(), b->GetState(), b->GetFormat()});
  }
  m_levelsAfter = levels.TakeSnapshot();
  m_recorded = true;
  // A reading is recorded once; another Record without a new Replay clears the memo.
  m_readable = false;
}

void PlacementMemo::Clear() {
  m_recorded = false;
  m_readable = false;
  m_inputs.clear();
  m_reading.clear();
  m_placed.clear();
  m_levelsBefore = {};
  m_levelsAfter = {};
  m_levelsRead = {};
}

}  // namespace vorrel
