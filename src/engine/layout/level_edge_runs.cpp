/*
 * Holds one unbroken stretch of a level table as a map of equal-edge runs, so that spreading or
 * setting a range replaces runs rather than single levels. Load has to come first; later calls
 * read further levels as they need them, and no changed edge reaches the table until Store.
 * Another Load drops whatever was not stored.
 */
#include "engine/layout/level_edge_runs.h"

#include "engine/model/box.h"
#include "engine/model/diagram_model.h"
#include "engine/routing/level_channels.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace vorrel {

void LevelEdgeRuns::Load(LevelChannels& levels, int first, int last) {
  m_runs.clear();
  m_levels = &levels;
  m_count = levels.GetCount();
  m_first = m_end = 0;
  const DiagramModel* model = levels.GetModel();
  m_spacing = model ? model->GetSpacing().cx : DiagramModel::kDefaultSpacing;
  first = std::max(first, 0);
  last = std::min(last, m_count);
  if (first < last) Cover(first, last);
}

void LevelEdgeRuns::Store() const {
  for (auto it = m_runs.begin(); it != m_runs.end(); ++it) {
    const int end = std::next(it) == m_runs.end() ? m_end : std::next(it)->first;
    for (int level = it->first; level < end; ++level) m_levels->SetRightEdge(level, it->second);
  }
}

void LevelEdgeRuns::Cover(int start, int end) {
  if (m_runs.empty()) {
    m_first = m_end = start;
  }
  // Each level read is a run of its own; the spreads merge them.
  for (int level = std::min(start, m_first); level < m_first; ++level)
    m_runs.emplace(level, m_levels->GetLevel(level)->rightEdge);
  // Starts at the old end rather than at start, so a gap is read too and the stretch stays
  // unbroken: with levels 0 to 2 read, Cover(6, 7) reads 6, 5, 4 and 3.
  for (int level = std::max(end, m_end) - 1; level >= m_end; --level)
    m_runs.emplace(level, m_levels->GetLevel(level)->rightEdge);
  m_first = std::min(m_first, start);
  m_end = std::max(m_end, end);
}

int LevelEdgeRuns::RightEdgeOf(int level) {
  if (level < 0 || level >= m_count) return 0;
  Cover(level, level + 1);
  return std::prev(m_runs.upper_bound(level))->second;
}

std::map<int, int>::iterator LevelEdgeRuns::SplitAt(int level) {
  if (level >= m_end) return m_runs.end();
  auto it = m_runs.upper_bound(level);
  auto run = std::prev(it);
  if (run->first == level) return run;
  return m_runs.emplace_hint(it, level, run->second);
}

void LevelEdgeRuns::Assign(int start, int end, int edge) {
  if (start >= end) return;
  Cover(start, end);
  // Split at the end first: splitting at the start keeps that run's place.
  auto last = SplitAt(end);
  // With runs 0:50 and 3:80 over levels 0 to 7, Assign(2, 5, 90) adds 5:80 and 2:50, sets the
  // latter to 90 and erases 3, leaving 0:50, 2:90, 5:80.
  auto first = SplitAt(start);
  first->second = edge;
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
  Cover(start, end);
  int widest = 0;
  // The run holding start may begin before it, hence the step back.
  auto it = std::prev(m_runs.upper_bound(start));
  for (; it != m_runs.end() && it->first < end; ++it) widest = std::max(widest, it->second);
  Assign(start, end, widest);
}

void LevelEdgeRuns::SetRange(int first, int last, int value) {
  if (first > last) std::swap(first, last);
  // Unlike in SpreadMax, -1 opens no end here: it is clamped, so (-1, 4) sets levels 0 to 3.
  Assign(std::max(std::min(first, m_count), 0), std::min(last, m_count), value);
}

void LevelEdgeRuns::PlaceRightOf(Box* box) {
  const int level = box->GetLayoutLevel();
  if (level < 0 || level >= m_count) return;
  box->SetCenterX(RightEdgeOf(level) + m_spacing + box->GetHalfSize().cx);
  const int right = box->GetCenter().x + box->GetHalfSize().cx;
  // The edge only grows: with edge 100, spacing 20 and half width 30 the centre goes to 150 and
  // the edge to 180.
  if (right > RightEdgeOf(level)) Assign(level, level + 1, right);
}

}  // namespace vorrel
