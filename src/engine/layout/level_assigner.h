#pragma once

// Gives every box of a layer its layout level, the row of the canonical
// top-to-bottom layout it stands in: the tree generation, changed per
// cluster style by a table of 44 handlers (children on one row, staggered,
// two per row, stacked, decisions and loops whose continuation stands below
// their branches, fishbone generations one under the other).

#include "engine/layout/layout_task.h"

#include <array>
#include <vector>

namespace vorrel {

class Box;
class BoxList;
class DiagramModel;

class LevelAssigner {
 public:
  static constexpr int kStyleCount = 44;

  void BindModel(DiagramModel* model) { m_model = model; }
  void FillTable();
  // Levels from the depth under the root box (heads 0), then every head by
  // its style; fishbone heads first number their generations 1, 0, 1 ...
  void AssignAll();

 private:
  using Handler = LayoutTask (LevelAssigner::*)(Box*);

  // The box's handler, by its style; 0 outside the table.
  LayoutTask Assign(Box* box);

  LayoutTask Generic(Box* box);
  LayoutTask Staggered(Box* box);
  LayoutTask RowsOfTwo(Box* box);
  LayoutTask Stacked(Box* box);
  LayoutTask LeafRuns(Box* box);
  LayoutTask DecisionBelow(Box* box);
  LayoutTask DecisionBeside(Box* box);
  LayoutTask DecisionSecondBeside(Box* box);
  LayoutTask DecisionFirstBeside(Box* box);
  LayoutTask Case(Box* box);
  LayoutTask Staircase(Box* box);
  LayoutTask Loop(Box* box);
  LayoutTask Fishbone(Box* box);

  // Decisions: the branches named stand beside the decision on its level,
  // the others below it at their depth.
  LayoutTask PlaceBranchesBeside(Box* box, bool firstBeside, bool secondBeside);
  void AssistantsFirst(Box* box);
  LayoutTask ContinuationOnly(Box* box);
  LayoutTask ContinuationBelow(Box* box);

  // Setting a box's level moves its whole subtree along (every descendant
  // its parent's level + 1). The descendants take the move when their
  // parent is treated or read, so that a chain of thousands of boxes is not
  // walked once for every decision in it.
  void SetLevel(Box* box, int level);
  // Hands the box's pending move on to its children.
  void Settle(Box* box);
  void SettleSubtree(Box* box);
  // The box's index into the per-box tables, -1 for a box outside the list.
  int SlotOf(const Box* box) const;
  int* PendingOf(const Box* box);
  // Marks the boxes whose whole subtree a level shift reaches: every box
  // below them that has children shows its first child (a shift stops at a
  // hidden first child).
  void MarkWholeShifts(Box* root);

  // The largest level of the visible boxes strictly between a and c in
  // list order; INT_MIN when there is none.
  int DeepestBetween(Box* a, Box* c);
  // The largest level of the box and its visible descendants. A fishbone
  // asks it of every child after the child's subtree is assigned; from then
  // on that subtree only moves as a whole, so the answer is kept, as a
  // distance below the box, and later walks from above stop at the box
  // instead of going down a chain of thousands again.
  int MaxSubtreeLevel(Box* box);

  DiagramModel* m_model = nullptr;
  BoxList* m_list = nullptr;
  std::array<Handler, kStyleCount> m_table{};
  std::vector<int> m_pending;
  // Per box: whether a level shift moves its whole subtree, and the depth
  // of its subtree below it once measured (-1 before).
  std::vector<char> m_shiftsWhole;
  std::vector<int> m_reach;
};

}  // namespace vorrel
