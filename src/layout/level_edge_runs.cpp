/*
 * Keeps right edges in a map from a run's first level to its edge, and places boxes against those
 * runs between Load and Store. The runs cover level 0 up to the count without gaps, so the run
 * holding a level is the one before upper_bound. Store expects a table that still has the count
 * Load saw.
 */
#include "layout/level_edge_runs.h"

#include "model/box.h"
#include "model/diagram_model.h"
#include "model/level_channels.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace vorrel {

void LevelEdgeRuns::Load(LevelChannels& levels) {
  m_runs.clear();
  m_count = levels.GetCount();
  const DiagramModel* model = levels.GetModel();
  m_spacing = model ? model->GetSpacing().cx : DiagramModel::kDefaultSpacing;
  for (int level = 0; level < m_count; ++level) {
    const int edge = levels.GetLevel(level)->rightEdge;
    // Only a change of edge starts a run: edges 0, 0, 50, 50, 20 become 0:0, 2:50, 4:20.
    if (m_runs.empty() || std::prev(m_runs.end())->second != edge) m_runs.emplace_hint(m_runs.end(), level, edge);
  }
}

void LevelEdgeRuns::Store(LevelChannels& levels) const {
  for (auto it = m_runs.begin(); it != m_runs.end(); ++it) {
    const int end = std::next(it) == m_runs.end() ? m_count : std::next(it)->first;
    for (int level = it->first; level < end; ++level) levels.GetLevel(level)->rightEdge = it->second;
  }
}

int LevelEdgeRuns::RightEdgeOf(int level) const {
  if (level < 0 || level >= m_count) return 0;
  return std::prev(m_runs.upper_bound(level))->second;
}

// Splitting changes no level's edge: 0:0, 2:50, 4:20 split at 3 only gains 3:50.
std::map<int, int>::iterator LevelEdgeRuns::SplitAt(int level) {
  if (level >= m_count) return m_runs.end();
  auto it = m_runs.upper_bound(level);
  auto run = std::prev(it);
  if (run->first == level) return run;
  return m_runs.emplace_hint(it, level, run->second);
}

void LevelEdgeRuns::Assign(int start, int end, int edge) {
  if (start >= end) return;
  // Split at the end first: splitting at the start keeps that run's place.
  auto last = SplitAt(end);
  auto first = SplitAt(start);
  first->second = edge;
  // Drops the runs that began inside the range. Equal neighbours are not joined, which costs an
  // entry but changes no edge.
  m_runs.erase(std::next(first), last);
}

void LevelEdgeRuns::SpreadMax(int first, int last) {
  // The same range as the table's: -1 opens either end, a reversed range
  // is turned round, and the largest edge is never below 0.
  int start = first == -1 ? 0 : first;
  int end = last == -1 ? m_count : last;
  if (start > end) {
    start = last;
    end = first;
  }
  end = std::min(end, m_count);
  start = std::max(start, 0);
  if (start >= end) return;
  int widest = 0;
  // The run holding the start may begin before it, and its edge counts too.
  auto it = std::prev(m_runs.upper_bound(start));
  for (; it != m_runs.end() && it->first < end; ++it) widest = std::max(widest, it->second);
  Assign(start, end, widest);
}

void LevelEdgeRuns::SetRange(int first, int last, int value) {
  if (first > last) std::swap(first, last);
  Assign(std::max(std::min(first, m_count), 0), std::min(last, m_count), value);
}

void LevelEdgeRuns::PlaceRightOf(Box* box) {
  const int level = box->GetLayoutLevel();
  if (level < 0 || level >= m_count) return;
  box->SetCenterX(RightEdgeOf(level) + m_spacing + box->GetHalfSize().cx);
  const int right = box->GetCenter().x + box->GetHalfSize().cx;
  // Cuts this one level out of its run; the levels around it keep their edge.
  if (right > RightEdgeOf(level)) Assign(level, level + 1, right);
}

}  // namespace vorrel
