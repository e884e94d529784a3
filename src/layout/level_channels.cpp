/*
 * Finds each box's record by its layout level, sets the box right of that record's right edge and
 * moves the edge out to the box. Allocate sizes the table from the model's boxes; the half heights
 * must then be measured into bottom before PlaceLevels turns them into stacked bands. The range
 * operations level, raise or set the right edges of several levels at once, so that boxes placed
 * later keep clear of whatever spans them.
 */
#include "layout/level_channels.h"

#include "document/diagram_model.h"
#include "model/box.h"
#include "model/box_list.h"

#include <algorithm>
#include <new>
#include <utility>

namespace vorrel {

namespace {
// A deepest level of 4 gives 14 records, levels 0 to 13.
constexpr int kExtraLevels = 10;
}

LevelRecord* LevelChannels::GetLevel(int level) {
  if (level < 0 || level >= GetCount()) return nullptr;
  return &m_levels[static_cast<std::size_t>(level)];
}

LevelRecord* LevelChannels::GetLevelOf(const Box* box) { return box ? GetLevel(box->GetLayoutLevel()) : nullptr; }

Point LevelChannels::GetLevelExtent(const Box* box) {
  const LevelRecord* level = GetLevelOf(box);
  return level ? Point(level->rightEdge, level->extentY) : Point();
}

// Swapping with an empty vector gives the memory back, which clear() need not do. Pointers from
// GetLevel dangle afterwards.
void LevelChannels::Free() { std::vector<LevelRecord>().swap(m_levels); }

void LevelChannels::Allocate() {
  Free();
  BoxList* list = m_model ? m_model->GetBoxList() : nullptr;
  if (!list || list->GetCount() == 0) return;
  int largest = 0;
  for (Box* box : list->GetBoxes()) largest = std::max(largest, box->GetLayoutLevel());
  try {
    m_levels.assign(static_cast<std::size_t>(largest) + kExtraLevels, LevelRecord());
  } catch (const std::bad_alloc&) {
    Free();
  }
}

int LevelChannels::HorizontalSpacing() const {
  return m_model ? m_model->GetSpacing().cx : DiagramModel::kDefaultSpacing;
}

// Reads bottom as a half height and overwrites it with the band's lower edge, so every call needs
// fresh measurements. With top 67, half height 20 and spacing 30 the band runs from 67 to 107 and
// the next starts at 137.
void LevelChannels::PlaceLevels() {
  if (m_levels.empty()) return;
  const int direction = m_model ? m_model->GetDiagramDirection() : 0;
  const int vertical = m_model ? m_model->GetSpacing().cy : DiagramModel::kDefaultSpacing;
  int y = (direction == 0 || direction == 2) ? kDefaultContentTop : HorizontalSpacing();
  for (LevelRecord& level : m_levels) {
    const int height = 2 * level.bottom;
    level.top = y;
    level.bottom = y + height;
    y += vertical + height;
  }
}

void LevelChannels::ExtendToBox(const Box* box) {
  if (LevelRecord* level = GetLevelOf(box)) level->rightEdge = std::max(level->rightEdge, box->GetRect().right);
}

void LevelChannels::PlaceRightOf(Box* box) {
  const LevelRecord* level = GetLevelOf(box);
  if (!level) return;
  box->SetCenterX(level->rightEdge + HorizontalSpacing() + box->GetHalfSize().cx);
  ExtendToBox(box);
}

void LevelChannels::JoinLevels(int a, int b) {
  LevelRecord* first = GetLevel(a);
  LevelRecord* second = GetLevel(b);
  if (!first || !second) return;
  if (first->rightEdge <= second->rightEdge)
    first->rightEdge = second->rightEdge;
  else
    second->rightEdge = first->rightEdge;
}

int LevelChannels::SpreadMax(int first, int last) {
  int start = first == -1 ? 0 : first;
  int end = last == -1 ? GetCount() : last;
  if (start > end) {
    start = last;
    end = first;
  }
  // The strict comparison below keeps the first of equal edges: 40, 90, 90 on levels 2 to 4 all
  // become 90 and 3 is returned. With no edge above 0 the range's start is returned.
  int result = start;
  end = std::min(end, GetCount());
  start = std::max(start, 0);
  int largest = 0;
  for (int level = start; level < end; ++level) {
    if (m_levels[static_cast<std::size_t>(level)].rightEdge > largest) {
      largest = m_levels[static_cast<std::size_t>(level)].rightEdge;
      result = level;
    }
  }
  for (int level = start; level < end; ++level) m_levels[static_cast<std::size_t>(level)].rightEdge = largest;
  return result;
}

// The lower box's own level is left out, and edges only rise.
void LevelChannels::RaiseRange(const Box* upper, const Box* lower) {
  if (!upper || !lower) return;
  const int edge = lower->GetRect().right;
  const int end = std::min(lower->GetLayoutLevel(), GetCount());
  for (int level = std::max(upper->GetLayoutLevel(), 0); level < end; ++level) {
    LevelRecord& record = m_levels[static_cast<std::size_t>(level)];
    record.rightEdge = std::max(record.rightEdge, edge);
  }
}

// Unlike in SpreadMax, -1 opens nothing here: (0, -1) is swapped to (-1, 0), limited to (0, 0) and
// reported empty.
bool LevelChannels::ClampRange(int& first, int& last) const {
  if (first > last) std::swap(first, last);
  first = std::max(first, 0);
  last = std::min(last, GetCount());
  return first < last;
}

void LevelChannels::AddToRange(int first, int last, int delta) {
  if (!ClampRange(first, last)) return;
  for (int level = first; level < last; ++level) m_levels[static_cast<std::size_t>(level)].rightEdge += delta;
}

void LevelChannels::SetRange(int first, int last, int value) {
  if (!ClampRange(first, last)) return;
  for (int level = first; level < last; ++level) m_levels[static_cast<std::size_t>(level)].rightEdge = value;
}

}  // namespace vorrel
