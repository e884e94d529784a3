#pragma once

// The tree placement of the layout engine: gives every box of a cluster its
// x in the top-to-bottom frame, children before their parent, through a
// table of placement routines indexed by the box's cluster style. Every
// level remembers in the level table how far it is filled; a box never
// comes closer than the horizontal spacing to that edge, and a box that has
// to move takes its placed subtree along.
//
// So far the routines of the CASE styles and the shared operations they
// use; every other style is placed by the generic routine.

#include <array>
#include <cstddef>

namespace vorrel {

class Box;
class DiagramModel;
class LevelChannels;

class TreeLayout {
 public:
  static constexpr int kStyleCount = 44;

  TreeLayout();
  virtual ~TreeLayout() = default;
  TreeLayout(const TreeLayout&) = delete;
  TreeLayout& operator=(const TreeLayout&) = delete;

  // The layer whose lines and spacing the placement reads; takes over its
  // spacing.
  void BindModel(DiagramModel* model);
  void SetLevelTable(LevelChannels* levels) { m_channels = levels; }
  // Horizontal and vertical spacing, and half the horizontal GOTO line
  // distance.
  void SetSpacing(int horizontal, int vertical, int halfGotoDistance);
  // The placement routine of every cluster style.
  void FillTable();

  // LayoutBox on a cluster's head.
  void LayoutCluster(Box* head) { LayoutBox(head); }
  // Places the box and its subtree by the routine of its cluster style.
  virtual void LayoutBox(Box* box);

  // The generic placement: the children in turn, the box over them.
  void LayoutChildren(Box* box);
  // A box whose children are not shown: one spacing right of its level.
  void PlaceLeaf(Box* box);
  // Keeps the levels between the box and the target (or, without one, the
  // end of the box's first line downwards) equally wide.
  void AddLevelSpan(Box* box, Box* target);
  // Lays out the box's continuation child and lines the two up.
  void AlignWithFirstChild(Box* box);
  // Puts the box over its branches, pushing them right first when the box
  // would come too close to its level's right edge.
  void CentreOverChildren(Box* box);
  void ShiftChildren(Box* box, int offset);
  void ShiftSubtree(Box* box, int dx);
  void ShiftBranches(Box* box, int dx);

  // CASE clusters: the head over one branch (styles 21 to 23), over or
  // beside the row of branches (24 to 26), or over a staircase (27 to 32).
  void PlaceCaseCentred(Box* box);
  void PlaceCaseOver(Box* box);
  void PlaceCaseStepped(Box* box);

 private:
  using Handler = void (TreeLayout::*)(Box*);

  static std::size_t SubtreeDepth(Box* box);
  void Dispatch(Box* box);
  // The checks all CASE routines begin with; false when the box has been
  // placed by them already.
  bool StartCase(Box* box, Box*& join, int& branches);
  void PlaceOnLevel(Box* box);
  int ChildrenMidpoint(const Box* box) const;
  // The branch through which the head of a centred or stepped CASE
  // cluster is placed, counted from 1.
  static int TargetBranch(int style, int branches);
  // Lays a branch out, as wide as the head when it is the target branch.
  void LayoutBranch(Box* head, Box* branch, bool target);

  std::array<Handler, kStyleCount> m_handlers{};
  LevelChannels* m_channels = nullptr;
  DiagramModel* m_model = nullptr;
  int m_nesting = 0;
  int m_horizontalSpacing = 23;
  int m_verticalSpacing = 23;
};

}  // namespace vorrel
