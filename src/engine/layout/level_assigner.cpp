/*
 * Works out the layout level, or row, of the boxes under the root. AssignAll numbers them by
 * generation, then runs a handler chosen by box style from the heads downwards, and the handlers
 * move children before awaiting their tasks. SetLevel only notes in m_pending the shift owed to a
 * listed box's subtree, and Settle hands it down one generation at a time. Handlers that stack
 * siblings finish one child before DeepestBetween or MaxSubtreeLevel measures where the next may
 * start.
 */
#include "engine/layout/level_assigner.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/cluster_styles.h"
#include "engine/model/diagram_model.h"

#include <algorithm>
#include <climits>

namespace vorrel {

namespace {

// Assistant styles from this one on put the assistants two per level.
constexpr int kFirstPairedAssistantStyle = 4;

// Gives Assign a task to return for a null box, so a missing branch can be awaited like any other.
LayoutTask Done() { co_return; }

bool IsLeaf(const Box* box) { return box->GetFirstChild() == nullptr; }

int LevelStyleOf(const Box* box) { return box->GetFormat().GetShapeType(); }

template <typename Fn>
void ForRegularChildren(Box* box, Fn fn) {
  for (Box* c = box->FindFirstUnflaggedChild(); c; c = c->FindNextUnflaggedSibling()) fn(c);
}

}  // namespace

void LevelAssigner::FillTable() {
  const auto set = [this](int first, int last, Handler handler) {
    for (int style = first; style <= last; ++style) m_table[static_cast<std::size_t>(style)] = handler;
  };
  set(kStyleTree, kStyleTree, &LevelAssigner::Generic);
  set(kStyleStaggered, kStyleStaggered, &LevelAssigner::Staggered);
  set(kStyleRowsOfTwo, kStyleRowsOfTwoLoose, &LevelAssigner::RowsOfTwo);
  set(kStyleStacked, kStyleStackedRight, &LevelAssigner::Stacked);
  set(kStyleLeafRuns, kStyleLeafRuns, &LevelAssigner::LeafRuns);
  set(kStyleStackedUnder, kStyleStackedRightOver, &LevelAssigner::Stacked);
  set(9, 10, &LevelAssigner::DecisionBelow);
  set(11, 12, &LevelAssigner::DecisionBeside);
  set(13, 14, &LevelAssigner::DecisionSecondBeside);
  set(15, 16, &LevelAssigner::DecisionFirstBeside);
  set(17, 20, &LevelAssigner::DecisionBelow);
  set(kFirstCaseStyle, 26, &LevelAssigner::Case);
  set(27, kLastCaseStyle, &LevelAssigner::Staircase);
  set(kFirstLoopStyle, kLoopSideRight, &LevelAssigner::Loop);
  set(kFishboneStyle, kFishboneBottomOnly, &LevelAssigner::Fishbone);
}

void LevelAssigner::AssignAll() {
  if (!m_model) return;
  m_list = m_model->GetBoxList();
  if (!m_list) return;
  if (!m_table[0]) FillTable();
  // m_pending and m_reach are indexed by list position, so positions must be fresh before the
  // arrays are sized.
  m_list->RebuildIndex(0);
  m_pending.assign(static_cast<std::size_t>(m_list->GetCount()), 0);
  m_reach.assign(m_pending.size(), -1);
  Box* root = m_model->GetRootBox();
  MarkWholeShifts(root);
  // The root at -1: every box its generation, heads 0.
  root->SetLayoutLevel(-1);
  Box::WalkSubtree(root, [](Box* b) {
    for (Box* c = b->GetFirstChild(); c; c = c->GetNextSibling()) c->SetLayoutLevel(b->GetLayoutLevel() + 1);
    return true;
  });
  for (Box* head = root->GetFirstChild(); head; head = head->GetNextSibling()) {
    if (IsFishboneStyle(LevelStyleOf(head))) head->SetAlternation(1);
    Assign(head).Run();
  }
  // Handlers stop at hidden or collapsed boxes, so shifts may still be owed there; they are paid
  // out down to the leaves.
  SettleSubtree(root);
}

// Settling and the choice of handler happen at the call, the handler's body runs only when
// awaited. Callers therefore set the box's level before calling Assign. A style outside the table
// uses entry 0.
LayoutTask LevelAssigner::Assign(Box* box) {
  if (!box) return Done();
  Settle(box);
  const int style = LevelStyleOf(box);
  const Handler handler = m_table[static_cast<std::size_t>(style >= 0 && style < kStyleCount ? style : 0)];
  return (this->*handler)(box);
}

// --- Levels that move with their subtree.

int LevelAssigner::SlotOf(const Box* box) const {
  if (!m_list) return -1;
  const int position = box->GetPosition();
  // A position counts only if the list holds this very box there; otherwise the box would use
  // another one's pending shift.
  if (position < 0 || position >= static_cast<int>(m_pending.size()) || m_list->GetAt(position) != box) return -1;
  return position;
}

int* LevelAssigner::PendingOf(const Box* box) {
  const int slot = SlotOf(box);
  return slot < 0 ? nullptr : &m_pending[static_cast<std::size_t>(slot)];
}

// Marks a box that is a leaf, or whose first child is visible and whose children are all listed
// and marked. One failing box therefore clears the mark of its listed ancestors too.
void LevelAssigner::MarkWholeShifts(Box* root) {
  m_shiftsWhole.assign(m_pending.size(), 0);
  const std::vector<Box*> order = Box::SubtreeInPreOrder(root);
  // Children before their parents.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Box* b = *it;
    const int slot = SlotOf(b);
    if (slot < 0) continue;
    bool whole = !b->GetFirstChild() || b->GetFirstChild()->IsVisible();
    for (Box* c = b->GetFirstChild(); c && whole; c = c->GetNextSibling()) {
      const int below = SlotOf(c);
      whole = below >= 0 && m_shiftsWhole[static_cast<std::size_t>(below)];
    }
    m_shiftsWhole[static_cast<std::size_t>(slot)] = whole;
  }
}

// The box moves at once, its subtree later: going from 2 to 5 adds 3 to the pending value, and a
// further move to 4 takes 1 off again, without a walk.
void LevelAssigner::SetLevel(Box* box, int level) {
  const int delta = level - box->GetLayoutLevel();
  box->SetLayoutLevel(level);
  if (delta == 0) return;
  if (int* pending = PendingOf(box)) {
    *pending += delta;
    return;
  }
  // A box outside the list: its subtree at once.
  SettleSubtree(box);
  // Owed shifts were cleared just before; left in place, they would later be added on top of these
  // fresh levels.
  Box::WalkSubtree(box, [](Box* b) {
    for (Box* c = b->GetFirstChild(); c; c = c->GetNextSibling()) c->SetLayoutLevel(b->GetLayoutLevel() + 1);
    return true;
  });
}

// Passes the owed shift to the children only: with 3 owed, a listed child at 4 goes to 7 and then
// owes 3 to its own children. The value is zeroed, so a second call does nothing.
void LevelAssigner::Settle(Box* box) {
  int* pending = PendingOf(box);
  if (!pending || *pending == 0) return;
  const int delta = std::exchange(*pending, 0);
  for (Box* c = box->GetFirstChild(); c; c = c->GetNextSibling()) {
    c->SetLayoutLevel(c->GetLayoutLevel() + delta);
    if (int* below = PendingOf(c))
      *below += delta;
    else
      Box::WalkSubtree(c, [c, delta](Box* b) {
        if (b != c) b->SetLayoutLevel(b->GetLayoutLevel() + delta);
        return true;
      });
  }
}

void LevelAssigner::SettleSubtree(Box* box) {
  Box::WalkSubtree(box, [this](Box* b) {
    Settle(b);
    return true;
  });
}

// Scans the list positions strictly between the two boxes, settling each box on the way; the
// levels are current only if parents are listed before their children. Hidden boxes do not count.
// INT_MIN means none was found, so callers take the maximum with a level of their own before
// adding 1.
int LevelAssigner::DeepestBetween(Box* a, Box* c) {
  int deepest = INT_MIN;
  const int first = a->GetPosition();
  const int last = c->GetPosition();
  if (m_list->GetAt(first) != a || m_list->GetAt(last) != c) return deepest;
  for (int position = first + 1; position < last; ++position) {
    Box* b = m_list->GetAt(position);
    Settle(b);
    if (b->IsVisible()) deepest = std::max(deepest, b->GetLayoutLevel());
  }
  return deepest;
}

// The depth is stored relative to the box, so it outlives a shift of the whole subtree: a box at 3
// reaching 6 stores 3, and once moved to 5 it yields 8. The subtree must be fully assigned first,
// as later changes inside it do not reset m_reach.
int LevelAssigner::MaxSubtreeLevel(Box* box) {
  int level = box->GetLayoutLevel();
  Box::WalkSubtree(box, [&](Box* b) {
    if (b != box && !b->IsVisible()) return false;
    // The walk settled b's parent, so b's own level is current.
    const int slot = SlotOf(b);
    if (slot >= 0 && m_reach[static_cast<std::size_t>(slot)] >= 0) {
      level = std::max(level, b->GetLayoutLevel() + m_reach[static_cast<std::size_t>(slot)]);
      return false;
    }
    Settle(b);
    level = std::max(level, b->GetLayoutLevel());
    return true;
  });
  // A subtree that a shift moves only in part would not keep its depth.
  const int slot = SlotOf(box);
  if (slot >= 0 && m_shiftsWhole[static_cast<std::size_t>(slot)])
    m_reach[static_cast<std::size_t>(slot)] = level - box->GetLayoutLevel();
  return level;
}

// --- Shared pieces.

void LevelAssigner::AssistantsFirst(Box* box) {
  Box* assistant = box->FindFirstAssistant();
  if (!assistant) return;
  const int style = box->GetFormat().Get(BoxFormat::Field::AssistantStyle);
  int level = box->GetLayoutLevel() + 1;
  int deepest = box->GetLayoutLevel();
  // Below a box at 0, three assistants get 1, 1, 2 with style 4 and 1, 2, 3 with a lower style;
  // the regular children then go to 3 or 4.
  for (int i = 0; assistant; assistant = assistant->FindNextAssistant(), ++i) {
    // The assistant alone; what hangs below it keeps its levels.
    assistant->SetLayoutLevel(level);
    deepest = std::max(deepest, level);
    if (style < kFirstPairedAssistantStyle || i % 2 == 1) ++level;
  }
  ForRegularChildren(box, [&](Box* c) { SetLevel(c, deepest + 1); });
}

LayoutTask LevelAssigner::ContinuationOnly(Box* box) {
  if (Box* next = box->FindChild(0)) {
    SetLevel(next, box->GetLayoutLevel() + 1);
    co_await Assign(next);
  }
}

// Needs the branches assigned already. For a box at 2 whose branches reach 5 the next box gets 6;
// with nothing visible in between it gets 3.
LayoutTask LevelAssigner::ContinuationBelow(Box* box) {
  if (Box* next = box->FindChild(0)) {
    SetLevel(next, 1 + std::max(box->GetLayoutLevel(), DeepestBetween(box, next)));
    co_await Assign(next);
  }
}

// --- Tree styles.

LayoutTask LevelAssigner::Generic(Box* box) {
  if (!box->IsVisible() || !box->IsExpanded()) co_return;
  AssistantsFirst(box);
  for (Box* c = box->FindFirstUnflaggedChild(); c; c = c->FindNextUnflaggedSibling()) co_await Assign(c);
}

LayoutTask LevelAssigner::Staggered(Box* box) {
  if (!box->IsVisible() || !box->IsExpanded()) co_return;
  AssistantsFirst(box);
  int i = 0;
  ForRegularChildren(box, [&](Box* c) {
    c->SetAlternationValue(i++ % 2);
    if (c->GetAlternation() == 1) SetLevel(c, c->GetLayoutLevel() + 1);
  });
  for (Box* c = box->FindFirstUnflaggedChild(); c; c = c->FindNextUnflaggedSibling()) {
    if (!IsLeaf(c)) co_await Assign(c);
  }
}

LayoutTask LevelAssigner::RowsOfTwo(Box* box) {
  if (!box->IsVisible() || !box->IsExpanded()) co_return;
  AssistantsFirst(box);
  Box* first = box->FindFirstUnflaggedChild();
  if (!first) co_return;
  int row = first->GetLayoutLevel();
  int i = 0;
  for (Box* c = first; c; c = c->FindNextUnflaggedSibling(), ++i) {
    // The third, fifth and so on open a new row: if the first pair stands on 2 and its subtrees
    // reach 4, the next pair gets 5. Hence each child is assigned before the next is placed.
    if (i >= 2 && i % 2 == 0) row = 1 + std::max(row, DeepestBetween(box, c));
    c->SetAlternationValue(i % 2);
    SetLevel(c, row);
    if (!IsLeaf(c)) co_await Assign(c);
  }
}

LayoutTask LevelAssigner::Stacked(Box* box) {
  if (!box->IsVisible() || !box->IsExpanded()) co_return;
  AssistantsFirst(box);
  Box* first = box->FindFirstUnflaggedChild();
  // The child's own level less one is the floor, so it never moves up: at 1, after a subtree
  // reaching 3, it gets 1 + max(0, 3) = 4.
  for (Box* c = first; c; c = c->FindNextUnflaggedSibling()) {
    // Each child below the whole subtree of the one before it.
    if (c != first) SetLevel(c, 1 + std::max(c->GetLayoutLevel() - 1, DeepestBetween(box, c)));
    if (!IsLeaf(c)) co_await Assign(c);
  }
}

LayoutTask LevelAssigner::LeafRuns(Box* box) {
  if (!box->IsVisible() || !box->IsExpanded()) co_return;
  AssistantsFirst(box);
  // Runs of two or more leaves in a row get a group number each.
  int group = 0;
  for (Box* c = box->GetFirstChild(); c;) {
    c->SetAlternationValue(0);
    Box* end = c;
    int length = 0;
    while (end && IsLeaf(end)) {
      end = end->GetNextSibling();
      ++length;
    }
    if (length >= 2) {
      ++group;
      for (Box* b = c; b != end; b = b->GetNextSibling()) b->SetAlternationValue(group);
      c = end;
    } else {
      c = c->GetNextSibling();
    }
  }
  // The leaves of a run one under the other.
  int k = 0;
  ForRegularChildren(box, [&](Box* c) {
    if (c->GetAlternation() == 0) {
      k = 0;
      return;
    }
    // A run of three leaves starting at 2 gets 2, 3 and 4.
    SetLevel(c, c->GetLayoutLevel() + k++);
  });
  for (Box* c = box->FindFirstUnflaggedChild(); c; c = c->FindNextUnflaggedSibling()) {
    if (c->GetAlternation() == 0 && !IsLeaf(c)) co_await Assign(c);
  }
}

// --- Decisions, cases and loops.

LayoutTask LevelAssigner::PlaceBranchesBeside(Box* box, bool firstBeside, bool secondBeside) {
  if (!box->IsExpanded()) {
    co_await ContinuationOnly(box);
    co_return;
  }
  if (box->CountBranchChildren() == 0) {
    if (!IsLeaf(box)) co_await Generic(box);
    co_return;
  }
  Box* first = nullptr;
  Box* second = nullptr;
  box->GetBranchBoxes(first, second);
  // A branch beside the decision shares its level. Both branches are finished before
  // ContinuationBelow measures how deep they reach.
  if (first && firstBeside) SetLevel(first, box->GetLayoutLevel());
  if (second && secondBeside) SetLevel(second, box->GetLayoutLevel());
  co_await Assign(first);
  co_await Assign(second);
  co_await ContinuationBelow(box);
}

LayoutTask LevelAssigner::DecisionBelow(Box* box) { return PlaceBranchesBeside(box, false, false); }

LayoutTask LevelAssigner::DecisionBeside(Box* box) { return PlaceBranchesBeside(box, true, true); }

LayoutTask LevelAssigner::DecisionSecondBeside(Box* box) { return PlaceBranchesBeside(box, false, true); }

LayoutTask LevelAssigner::DecisionFirstBeside(Box* box) { return PlaceBranchesBeside(box, true, false); }

LayoutTask LevelAssigner::Case(Box* box) {
  if (box->GetChildCount() < 2) {
    co_await Generic(box);
    co_return;
  }
  if (!box->IsExpanded()) {
    co_await ContinuationOnly(box);
    co_return;
  }
  // The branches need no SetLevel: they keep their generation level, one below the box, along with
  // any shift the box passed on.
  for (Box* c = box->FindChild(1); c; c = c->FindNextSibling(1)) co_await Assign(c);
  co_await ContinuationBelow(box);
}

LayoutTask LevelAssigner::Staircase(Box* box) {
  if (box->GetChildCount() < 2) {
    co_await Generic(box);
    co_return;
  }
  const int style = LevelStyleOf(box);
  const bool downwards = style == 27 || style == 29 || style == 31;
  // Downwards the steps are 1, 2, 3. Otherwise the first branch is lowest: four children, one of
  // them the continuation, give 3, 2, 1.
  int step = downwards ? 1 : box->GetChildCount() - (box->FindChild(0) ? 1 : 0);
  for (Box* c = box->FindChild(1); c; c = c->FindNextSibling(1)) {
    SetLevel(c, box->GetLayoutLevel() + step);
    step += downwards ? 1 : -1;
    co_await Assign(c);
  }
  co_await ContinuationBelow(box);
}

LayoutTask LevelAssigner::Loop(Box* box) {
  if (!box->IsExpanded()) {
    co_await ContinuationOnly(box);
    co_return;
  }
  Box* body = box->GetFirstChild();
  if (!body) co_return;
  // The body comes first because its depth places the next sibling: a box at 1 with a body
  // reaching 4 puts it on 5.
  co_await Assign(body);
  // What follows the loop body stands below the whole body.
  if (Box* after = body->GetNextSibling()) {
    SetLevel(after, 1 + std::max(box->GetLayoutLevel(), DeepestBetween(box, after)));
    co_await Assign(after);
  }
}

// --- Fishbones.

LayoutTask LevelAssigner::Fishbone(Box* box) {
  if (!box->IsVisible()) co_return;
  // Level 0 counts as generation 0 whatever the alternation, so the 1 that AssignAll sets on a
  // fishbone head does not stack the head's children.
  const int generation = box->GetLayoutLevel() == 0 ? 0 : box->GetAlternation();
  if (!box->IsExpanded()) co_return;
  int deepest = 0;
  int previousDeepest = 0;
  bool first = true;
  for (Box* c = box->GetFirstChild(); c; c = c->GetNextSibling()) {
    // On alternate generations the children stand one under the other.
    if (generation == 1 && !first) SetLevel(c, 1 + previousDeepest);
    co_await Assign(c);
    if (generation == 1) {
      // Measured after the child's handler, which may itself have moved the child down to its
      // deepest row.
      previousDeepest = MaxSubtreeLevel(c);
      deepest = std::max(deepest, previousDeepest);
    }
    first = false;
  }
  // A box at 1 with three leaves has them on 2, 3 and 4, so deepest is 4; the leaves then move to
  // 1, 2 and 3 and the box to 4.
  if (generation == 1 && deepest > 0) {
    // The bone moves to the row of its last child, everything below it one
    // row up: handed down with the pending moves when the shift reaches the
    // whole subtree, else at once.
    const int slot = SlotOf(box);
    if (slot >= 0 && m_shiftsWhole[static_cast<std::size_t>(slot)]) {
      m_pending[static_cast<std::size_t>(slot)] -= 1;
    } else {
      SettleSubtree(box);
      box->ShiftSubtreeLevel(1);
    }
    // Set directly, since SetLevel would hand the box's own move down to its children as well.
    box->SetLayoutLevel(deepest);
  }
}

}  // namespace vorrel
