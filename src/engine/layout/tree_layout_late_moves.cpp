// Boxes deep in a subtree that moves again and again keep their moves in
// the order's table until something may read them (see tree_layout.h).

#include "engine/layout/tree_layout.h"
#include "engine/model/box.h"
#include "engine/model/level_channels.h"

#include <algorithm>
#include <climits>

namespace vorrel {

namespace {
// In a build with checks a frozen box stands this far right of its place
// (Thaw puts it back from the table), so that a read of it that no thaw
// came before moves something in every layout test that reaches it.
#ifdef NDEBUG
constexpr int kFrozenOffPlace = 0;
#else
constexpr int kFrozenOffPlace = 1 << 26;
#endif
}  // namespace

void TreeLayout::Freeze(int index, Box* box) {
  RunBox& run = m_runBoxes[static_cast<std::size_t>(index)];
  run.x = box->GetCenter().x;
  run.halfWidth = box->GetHalfSize().cx;
  run.alternation = box->GetAlternation();
  run.frozen = true;
  if (kFrozenOffPlace != 0) box->OffsetXQuietly(kFrozenOffPlace);
  m_frozen.push_back(index);
  for (std::size_t i = static_cast<std::size_t>(index) + 1; i < m_frozenCounts.size(); i += i & (~i + 1))
    ++m_frozenCounts[i];
}

void TreeLayout::Thaw() {
  SettleBand();
  if (m_frozen.empty()) return;
  for (const int index : m_frozen) {
    RunBox& run = m_runBoxes[static_cast<std::size_t>(index)];
    Box* box = m_runs.At(index);
    box->OffsetXQuietly(run.x - box->GetCenter().x);
    box->SetAlternationValue(run.alternation);
    run.frozen = false;
  }
  m_frozen.clear();
  std::fill(m_frozenCounts.begin(), m_frozenCounts.end(), 0);
}

bool TreeLayout::AnyFrozenIn(int first, int end) const {
  const auto before = [this](int index) {
    int count = 0;
    for (auto i = static_cast<std::size_t>(index); i > 0; i -= i & (~i + 1)) count += m_frozenCounts[i];
    return count;
  };
  return before(end) > before(first);
}

void TreeLayout::ThawIfAnyFrozen(const std::vector<Box*>& boxes) {
  if (m_frozen.empty()) return;
  for (const Box* box : boxes) {
    const int index = m_runs.IndexOf(box);
    if (index >= 0 && m_runBoxes[static_cast<std::size_t>(index)].frozen) {
      Thaw();
      return;
    }
  }
}

void TreeLayout::ThawSubtree(const Box* box) {
  if (m_frozen.empty() || !box) return;
  const int index = m_runs.IndexOf(box);
  if (index >= 0 && AnyFrozenIn(index, m_runs.EndOf(index))) Thaw();
}

// --- The moving band.

void TreeLayout::IndexLevelsForBand() {
  const int count = m_runs.GetCount();
  const int levels = m_levels->GetCount();
  const auto at = [](auto& v, int i) -> auto& { return v[static_cast<std::size_t>(i)]; };
  m_bandable = true;
  m_deepestBelow.resize(static_cast<std::size_t>(count));
  m_levelBoxStart.assign(static_cast<std::size_t>(levels) + 1, 0);
  m_spreadReach.assign(static_cast<std::size_t>(levels), -1);
  for (int i = 0; i < count; ++i) {
    const RunBox& run = at(m_runBoxes, i);
    at(m_deepestBelow, i) = run.level;
    // A spread that runs up from its box, or from a box outside the table,
    // is not followed: no band then.
    if (run.spreadEnd >= 0 && (run.spreadEnd <= run.level || run.level < 0 || run.level >= levels)) m_bandable = false;
    if (run.level < 0 || run.level >= levels) continue;
    ++at(m_levelBoxStart, run.level + 1);
    at(m_spreadReach, run.level) = std::max(at(m_spreadReach, run.level), run.spreadEnd);
  }
  // Children come after their parents in the order.
  for (int i = count - 1; i > 0; --i)
    if (const int parent = at(m_runBoxes, i).parent; parent >= 0)
      at(m_deepestBelow, parent) = std::max(at(m_deepestBelow, parent), at(m_deepestBelow, i));
  for (int level = 0; level < levels; ++level) {
    at(m_levelBoxStart, level + 1) += at(m_levelBoxStart, level);
    if (level > 0) at(m_spreadReach, level) = std::max(at(m_spreadReach, level), at(m_spreadReach, level - 1));
  }
  m_levelBoxes.resize(static_cast<std::size_t>(m_levelBoxStart.back()));
  std::vector<int> filled(m_levelBoxStart.begin(), m_levelBoxStart.end() - 1);
  for (int i = 0; i < count; ++i)
    if (const int level = at(m_runBoxes, i).level; level >= 0 && level < levels) at(m_levelBoxes, at(filled, level)++) = i;
  m_bandAlive = false;
  m_bandOffset = 0;
  m_bandBoxes.clear();
  m_outsideBand.resize(static_cast<std::size_t>(count) + 1);
  for (int i = 0; i <= count; ++i) at(m_outsideBand, i) = i;
}

int TreeLayout::NextOutsideBand(int index) {
  std::vector<int>& next = m_outsideBand;
  while (next[static_cast<std::size_t>(index)] != index) {
    int& link = next[static_cast<std::size_t>(index)];
    link = next[static_cast<std::size_t>(link)];
    index = link;
  }
  return index;
}

bool TreeLayout::KeepsBand(int first, int end, int dx, bool freeze) {
  if (!m_bandAlive) return false;
  // Written back by the level table when something else touched its levels.
  if (!m_levels->HasBand()) {
    SettleBand();
    return false;
  }
  if (m_bandMinIndex >= first && m_bandMaxIndex < end && freeze && dx >= 0) return true;
  // A subtree beside the band has no box on its levels.
  if (m_bandMaxIndex < first || m_bandMinIndex >= end) return false;
  SettleBand();
  return false;
}

void TreeLayout::SettleBand() {
  if (!m_bandAlive) return;
  for (const int index : m_bandBoxes) {
    RunBox& run = m_runBoxes[static_cast<std::size_t>(index)];
    const int moved = m_bandOffset - run.bandBase;
    run.x += moved;
    if (run.alternation != 0) run.alternation += moved;
    m_outsideBand[static_cast<std::size_t>(index)] = index;
  }
  m_bandBoxes.clear();
  m_bandAlive = false;
  m_bandOffset = 0;
  m_levels->SettleBand();
}

bool TreeLayout::ReplayBandLevels(const std::vector<int>& boxes, int first, int end, bool fromTable,
                                  std::vector<int>& edges) {
  edges.assign(static_cast<std::size_t>(end - first), INT_MIN);
  if (fromTable)
    for (int level = first; level < end; ++level) edges[static_cast<std::size_t>(level - first)] = m_levels->GetFilledRightEdge(level);
  struct Spread {
    int after;
    int from;
    int to;
  };
  std::vector<Spread> pending;
  // As LevelChannels::SpreadMax does it; a spread whose levels hold nothing
  // yet would not move with the boxes.
  const auto spread = [&](const Spread& s) {
    const int low = std::min(s.from, s.to);
    const int high = std::max(s.from, s.to);
    if (low < first || high > end) return false;
    int widest = 0;
    for (int level = low; level < high; ++level) widest = std::max(widest, edges[static_cast<std::size_t>(level - first)]);
    if (widest <= 1 && low < high) return false;
    for (int level = low; level < high; ++level) edges[static_cast<std::size_t>(level - first)] = widest;
    return true;
  };
  for (const int index : boxes) {
    for (; !pending.empty() && pending.back().after <= index; pending.pop_back())
      if (!spread(pending.back())) return false;
    const RunBox& run = m_runBoxes[static_cast<std::size_t>(index)];
    int& edge = edges[static_cast<std::size_t>(run.level - first)];
    edge = std::max(edge, run.x + run.halfWidth);
    if (run.spreadEnd >= 0) pending.push_back({m_runs.EndOf(index), run.level, run.spreadEnd});
  }
  for (; !pending.empty(); pending.pop_back())
    if (!spread(pending.back())) return false;
  return true;
}

void TreeLayout::GrowBand(int first, int end) {
  if (!m_bandable) return;
  if (m_bandAlive && !m_levels->HasBand()) {
    SettleBand();
    return;
  }
  const int levels = m_levels->GetCount();
  const int bottom = m_bandAlive ? m_bandFirstLevel : std::min(m_deepestBelow[static_cast<std::size_t>(first)] + 1, levels);
  // Up from there while every box of a level is a frozen box of the subtree
  // (the subtree's head and its children never are).
  int top = bottom;
  for (; top > 0; --top) {
    const int level = top - 1;
    const int from = m_levelBoxStart[static_cast<std::size_t>(level)];
    const int to = m_levelBoxStart[static_cast<std::size_t>(level) + 1];
    if (from == to || m_levelBoxes[static_cast<std::size_t>(from)] < first || m_levelBoxes[static_cast<std::size_t>(to) - 1] >= end)
      break;
    bool frozen = true;
    for (int k = from; k < to && frozen; ++k) {
      const RunBox& run = m_runBoxes[static_cast<std::size_t>(m_levelBoxes[static_cast<std::size_t>(k)])];
      frozen = run.frozen && run.alternation >= 0;
    }
    if (!frozen || m_levels->GetFilledRightEdge(level) == LevelChannels::kNoBound) break;
  }
  // No spread of a box above may reach into it.
  while (top < bottom && top > 0 && m_spreadReach[static_cast<std::size_t>(top) - 1] > top) ++top;
  if (top >= bottom) return;
  std::vector<int> boxes(m_levelBoxes.begin() + m_levelBoxStart[static_cast<std::size_t>(top)],
                         m_levelBoxes.begin() + m_levelBoxStart[static_cast<std::size_t>(bottom)]);
  std::sort(boxes.begin(), boxes.end());
  // The edges must be just what the boxes and their spreads give, and stay
  // so when those are applied again: then a shift by dx moves each by dx.
  std::vector<int> fresh;
  if (!ReplayBandLevels(boxes, top, bottom, false, fresh)) return;
  for (int level = top; level < bottom; ++level)
    if (fresh[static_cast<std::size_t>(level - top)] != m_levels->GetFilledRightEdge(level)) return;
  std::vector<int> again;
  if (!ReplayBandLevels(boxes, top, bottom, true, again) || again != fresh) return;
  for (const int index : boxes) {
    RunBox& run = m_runBoxes[static_cast<std::size_t>(index)];
    run.bandBase = m_bandOffset;
    m_outsideBand[static_cast<std::size_t>(index)] = index + 1;
    m_bandBoxes.push_back(index);
  }
  m_bandMinIndex = m_bandAlive ? std::min(m_bandMinIndex, boxes.front()) : boxes.front();
  m_bandMaxIndex = m_bandAlive ? std::max(m_bandMaxIndex, boxes.back()) : boxes.back();
  m_levels->JoinBand(top, bottom);
  m_bandFirstLevel = top;
  m_bandAlive = true;
}

}  // namespace vorrel
