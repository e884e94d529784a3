#include "engine/layout/level_contours.h"

#include "engine/model/box.h"

#include <algorithm>

namespace vorrel {

namespace {

// A decision head's deeper branch children take part in its contour by
// their centres: the lines down to them leave the head there.
template <typename Fn>
void ForDeeperBranches(const Box* box, int level, Fn fn) {
  if (!box->IsPlainBox()) return;
  for (const Box* c = box->FindChild(1); c; c = c->FindNextSibling(1)) {
    if (c->GetLayoutLevel() > level) fn(c->GetCenter().x);
  }
}

}  // namespace

int LevelContours::Bounds::Get(int level) const {
  if (level < 0 || level >= static_cast<int>(values.size())) return kNone;
  if (level >= tailStart) return tailValue;
  return values[static_cast<std::size_t>(level)];
}

void LevelContours::Bounds::Set(int level, int value) {
  const int count = static_cast<int>(values.size());
  if (level < 0 || level >= count) return;
  if (level >= tailStart) {
    // Rare: a single level inside the run; the run becomes single levels.
    for (int l = tailStart; l < count; ++l) {
      if (values[static_cast<std::size_t>(l)] == kNone) written.push_back(l);
      values[static_cast<std::size_t>(l)] = tailValue;
    }
    lastWritten = count - 1;
    tailStart = INT_MAX;
    tailValue = kNone;
  }
  int& slot = values[static_cast<std::size_t>(level)];
  if (slot == kNone) written.push_back(level);
  slot = value;
  lastWritten = std::max(lastWritten, level);
}

void LevelContours::Bounds::Clear() {
  for (int level : written) values[static_cast<std::size_t>(level)] = kNone;
  written.clear();
  lastWritten = -1;
  tailStart = INT_MAX;
  tailValue = kNone;
}

void LevelContours::Bounds::CarryDown(int level) {
  if (level >= tailStart) return;  // the levels below hold its bound already
  const int value = Get(level);
  for (int l : written) {
    if (l > level) values[static_cast<std::size_t>(l)] = kNone;
  }
  lastWritten = std::min(lastWritten, level);
  tailStart = level + 1;
  tailValue = value;
}

void LevelContours::Allocate(int count) {
  for (Bounds* b : {&m_near, &m_far}) {
    b->values.assign(static_cast<std::size_t>(std::max(count, 0)), kNone);
    b->written.clear();
    b->lastWritten = -1;
    b->tailStart = INT_MAX;
    b->tailValue = kNone;
  }
}

void LevelContours::AddFarBox(const Box* box, int lineEnd) {
  const int level = box->GetLayoutLevel();
  if (level < 0 || level >= GetCount()) return;
  m_far.Set(level, std::max(m_far.Get(level), box->GetRect().right));
  ForDeeperBranches(box, level, [&](int x) { m_far.Set(level, std::max(m_far.Get(level), x)); });
  if (box->GetFirstChild() || lineEnd < 0) return;
  const int bound = m_far.Get(level);
  const int end = std::min(lineEnd, GetCount());
  for (int l = level + 1; l < end; ++l) m_far.Set(l, std::max(m_far.Get(l), bound));
}

void LevelContours::BeginNear() {
  m_near.Clear();
  m_deepest = 0;
  m_deepestLeft = 0;
}

void LevelContours::AddNearBox(const Box* box) {
  const int level = box->GetLayoutLevel();
  if (level < 0 || level >= GetCount()) return;
  const int left = box->GetRect().left;
  const int near = m_near.Get(level);
  m_near.Set(level, near == kNone ? left : std::min(near, left));
  // The far contour is carried down below a LOOP box: its return line runs
  // along the left of everything under it.
  if (box->IsLoop() && level + 1 < GetCount() && m_far.Get(level + 1) == kNone) m_far.CarryDown(level);
  if (level > m_deepest)
    m_deepestLeft = left;
  else if (level == m_deepest)
    m_deepestLeft = std::min(m_deepestLeft, left);
  m_deepest = std::max(m_deepest, level);
  ForDeeperBranches(box, level, [&](int x) { m_near.Set(level, std::min(m_near.Get(level), x)); });
}

void LevelContours::EndNear() {
  for (int level = m_deepest + 1; level < GetCount(); ++level) {
    if (m_far.Get(level) == kNone) break;
    if (level >= m_far.tailStart) {
      // The far bound stays the same down to the last level, and so does
      // the near one.
      m_near.tailStart = level;
      m_near.tailValue = m_deepestLeft;
      break;
    }
    m_near.Set(level, m_deepestLeft);
  }
}

void LevelContours::LoadFar(const SavedContour& saved) {
  m_far.Clear();
  int level = saved.first;
  for (const int edge : saved.edges) {
    if (edge != kNone) m_far.Set(level, edge);
    ++level;
  }
  for (; level < saved.runEnd; ++level) m_far.Set(level, saved.runMax);
}

int LevelContours::MinGap(int level) const {
  const int count = GetCount();
  int l = std::max(level, 0);
  while (l < count && m_far.Get(l) < 0) {
    if (l >= m_far.tailStart) return 0;
    // Nothing was written below the last written level but the run.
    l = (l > m_far.lastWritten && m_far.tailStart < count) ? std::max(l + 1, m_far.tailStart) : l + 1;
    if (l > m_far.lastWritten && m_far.tailStart >= count) return 0;
  }
  if (l >= count) return 0;
  int gap = kNoGap;
  for (; l < count; ++l) {
    const int near = m_near.Get(l);
    const int far = m_far.Get(l);
    if (near == kNone || far == kNone) break;
    gap = std::min(gap, near - far);
    if (l >= m_near.tailStart && l >= m_far.tailStart) break;  // the same from here on
  }
  return gap < kNoGap ? gap : 0;
}

}  // namespace vorrel
