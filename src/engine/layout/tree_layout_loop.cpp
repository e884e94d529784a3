// Loop styles 33 to 38: a LOOP box with its body as first child and, as
// second, its UNTIL box or the step after the loop; the body below the LOOP
// box (33 to 36) or beside it (37 left, 38 right).

#include "engine/layout/tree_layout.h"
#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/cluster_styles.h"
#include "engine/routing/level_channels.h"

namespace vorrel {

LayoutTask TreeLayout::BeginLoop(Box* box, Box*& body, Box*& after) {
  body = after = nullptr;
  if (!box->IsExpanded()) {
    co_await PlaceCollapsed(box);
    co_return;
  }
  Box* first = box->GetFirstChild();
  if (!first) {
    co_await LayoutChildren(box);
    co_return;
  }
  Box* second = first->GetNextSibling();
  // A lone UNTIL child is both the body and what follows it.
  if (!second && first->GetBoxType() == kBoxTypeLoopUntil) second = first;
  if (!second) {
    co_await LayoutChildren(box);
    co_return;
  }
  body = first;
  after = second;
}

LayoutTask TreeLayout::PlaceLoop(Box* box) {
  Box* body = nullptr;
  Box* after = nullptr;
  co_await BeginLoop(box, body, after);
  if (!body) co_return;
  AddLevelSpan(box, after);
  co_await LayoutBox(body);
  PlaceOverBranches(box);
  co_await AlignWithFirstChild(box);
  AddLevelSpan(box, after);
}

LayoutTask TreeLayout::PlaceLoopSide(Box* box) {
  Box* body = nullptr;
  Box* after = nullptr;
  co_await BeginLoop(box, body, after);
  if (!body) co_return;
  const int level = box->GetLayoutLevel();
  AddLevelSpan(box, after);
  if (body == after) {
    co_await LayoutBox(body);
    PlaceOverBranches(box);
  } else if (box->GetFormat().GetShapeType() == kLoopSideLeft) {
    co_await LayoutBox(body);
    m_levels->JoinLevels(level, level + 1);
    AddLevelSpan(box, after);
    PlaceBeside(box);
    m_levels->JoinLevels(level, level + 1);
  } else {
    // The body right of the LOOP box.
    PlaceBeside(box);
    AddLevelSpan(box, after);
    m_levels->JoinLevels(level + 1, level);
    co_await LayoutBox(body);
  }
  co_await AlignWithFirstChild(box);
  AddLevelSpan(box, after);
}

}  // namespace vorrel
