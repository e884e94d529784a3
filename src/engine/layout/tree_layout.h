#pragma once

// Gives every box of a cluster its x in the canonical top-to-bottom frame,
// after the levels are set and every box has the y of its level. Bottom-up:
// a box's children are placed first, then the box. Every level remembers
// its right edge; a box goes to the midpoint of its children but never
// closer than the horizontal spacing to its level's right edge, and a box
// that has to move takes its placed subtree along. Each box is placed by
// the handler of its cluster style from a table of 44.
//
// The handlers are coroutines (see layout_task.h): laying out a child is
// co_await LayoutBox(child).

#include "engine/layout/layout_task.h"
#include "engine/layout/level_contours.h"
#include "engine/layout/level_edge_runs.h"
#include "engine/layout/subtree_walk.h"
#include "engine/platform/geometry.h"

#include <array>
#include <utility>
#include <vector>

namespace vorrel {

class Box;
class BoxList;
class DiagramModel;
class LevelChannels;
class OutgoingLines;
struct LevelRecord;

class TreeLayout {
 public:
  static constexpr int kStyleCount = 44;

  void BindModel(DiagramModel* model) { m_model = model; }
  // The level table; the contours are sized to it when the layout starts.
  void SetLevelTable(LevelChannels* levels) { m_levels = levels; }
  void SetOutgoingLines(const OutgoingLines* lines) { m_lines = lines; }
  // Horizontal and vertical spacing, and half the horizontal GOTO line
  // distance (the room the trunk styles leave for their trunk lines).
  void SetSpacing(int horizontal, int vertical, int halfGotoDistance);
  void FillTable();

  // LayoutBox on a cluster's head, run to its end.
  void LayoutCluster(Box* head);

 private:
  using Handler = LayoutTask (TreeLayout::*)(Box*);

  // Whether no level the cluster's boxes stand on holds anything yet; notes
  // those levels.
  bool StandsOnEmptyLevels(Box* head);
  // The placed cluster moved left until its leftmost box stands the spacing
  // from the left side, when it stands further.
  void MoveBackToTheLeftSide(Box* head);

  // --- Dispatch and the shared operations (tree_layout.cpp).
  LayoutTask LayoutBox(Box* box);
  // The handler of a style whose placement reads boxes deeper than its
  // children: nothing below it is moved late (see Freeze).
  LayoutTask LayOutWithoutLateMoves(Handler handler, Box* box);
  void PlaceOnLevel(Box* box);
  // x at middle, or the spacing right of the level's edge when it would
  // come closer.
  int ClearOfEdge(const Box* box, int middle, int edge) const;
  void PlaceWithDefaultStyle(Box* box);
  LayoutTask LayoutChildren(Box* box);
  void PlaceAssistants(Box* box);
  void AddLevelSpan(Box* box, Box* other);
  void ShiftSubtree(Box* box, int dx);
  // The cluster's pre-order and what a shift reads of each box in it.
  void BuildRuns();
  // --- Late moves (tree_layout_late_moves.cpp). Under GOTO logic the rest
  // of a flow moves whole with every decision above it, and writing each of
  // its boxes every time is most of what the layout of such a flow costs.
  // A box that a shift moves below the children of the shifted subtree's
  // head is read by no handler of the flows, decisions and loops above it,
  // which read their own children and grandchildren only: it is frozen, its
  // centre x and alternation kept in the order's table (the shifts and the
  // level table read them there), and written back to the box when anything
  // else may read it: a set of boxes measured, marked or moved together, a
  // subtree laid out or measured, and the end of the cluster. While a
  // handler of any other style runs, nothing is frozen.
  void Freeze(int index, Box* box);
  void Thaw();
  bool AnyFrozenIn(int first, int end) const;
  void ThawIfAnyFrozen(const std::vector<Box*>& boxes);
  void ThawSubtree(const Box* box);
  // The moving band: the lower part of a flow that moves whole with every
  // decision above it, kept with the level table's band (see LevelChannels)
  // by one offset, its boxes frozen with the offset they joined at. A shift
  // of a subtree that holds all of it moves it by that offset alone, when
  // its edges are known to move by just as much: all boxes on its levels
  // are its own, no spread of a box above reaches into it, and its edges
  // are those its own boxes and spreads give (nothing else widened them)
  // and stay so when those are applied again. Anything else that touches
  // it writes it back first.
  // The per-level tables below, made with the order's table.
  void IndexLevelsForBand();
  // Whether the shift of the subtree at first to end moves the band by its
  // offset; writes it back when the shift touches it otherwise.
  bool KeepsBand(int first, int end, int dx, bool freeze);
  // Levels above the band (or the subtree's deepest ones) join it when they
  // hold only frozen boxes of the subtree and pass the checks above.
  void GrowBand(int first, int end);
  // The edges the boxes at the levels from first to end give from nothing
  // (start false) or from the table's edges, their spreads applied as a
  // shift applies them; false when one reaches outside those levels or
  // spreads nothing but unfilled levels.
  bool ReplayBandLevels(const std::vector<int>& boxes, int first, int end, bool fromTable, std::vector<int>& edges);
  // The band's boxes written back to the order's table, and its levels to
  // the level table.
  void SettleBand();
  // The index after index that is not in the band.
  int NextOutsideBand(int index);
  // The same through the links, for a box the cluster's order does not hold.
  void ShiftSubtreeByLinks(Box* box, int dx);
  // One box of a shifted subtree moved, and its level's edge with it.
  void ShiftOneBox(Box* box, int dx);
  void ShiftChildren(Box* box, int dx);
  void SpreadBranchChannels(Box* box);
  // The level below the branch channels of the box, -1 for a leaf.
  static int BranchChannelEnd(const Box* box);
  int ChildrenMidpoint(Box* box);
  int BranchMidpoint(Box* box);
  void PlaceOverBranches(Box* box);
  LayoutTask AlignWithFirstChild(Box* box);
  void ShiftBranches(Box* box, int dx);
  // The subtrees BranchMidpoint measures: a loop's body and the branches.
  void ShiftBranchSubtrees(Box* box, int dx);
  // Sets of boxes that move together: the visible boxes strictly between a
  // and b in list order, or a box and its visible descendants.
  std::vector<Box*> MarkBoxesBetween(Box* a, Box* b);
  std::vector<Box*> MarkSubtreeBoxes(Box* box);
  void OffsetMarked(const std::vector<Box*>& marked, int dx);
  // Far contour of marked boxes, near contour of a subtree.
  void BuildFarBounds(const std::vector<Box*>& marked);
  void BuildNearBounds(const std::vector<Box*>& flagged);
  // The level of the end box of the first connector line leaving the box
  // whose end box passes the test; -1 when there is none.
  template <typename Test>
  int FirstLineEndLevel(const Box* box, Test test) const;

  LevelRecord* LevelOf(const Box* box);
  int RightEdgeOf(int level);
  // A box placed right of its level's right edge by the spacing.
  void PlaceBeside(Box* box);
  Rect SubtreeRect(const Box* box);

  // --- Tree styles 1 to 8 (tree_layout_tree_styles.cpp).
  LayoutTask PlaceStaggered(Box* box);
  LayoutTask PlaceStaggeredChild(Box* c);
  LayoutTask PlaceRowsOfTwo(Box* box);
  LayoutTask PlaceStacked(Box* box);
  LayoutTask PlaceStackedRight(Box* box);
  LayoutTask PlaceLeafRuns(Box* box);
  LayoutTask PlaceLeafRun(Box* c, Box*& next);
  Box* AlignLeafRun(Box* c);
  // A leaf by the style 0 handler, any other box by its own style.
  LayoutTask LayOutChild(Box* c);
  // Collapsed boxes and boxes of one regular child, for the styles 2 to 5,
  // 7 and 8; done when it has placed the box already.
  LayoutTask BeginListStyle(Box* box, bool& done);
  // The box's level and the levels of its stacked children.
  struct ListLevels {
    int level;
    int first;
    int end;
  };
  ListLevels SpreadListLevels(Box* box);

  // --- Decision styles 9 to 20 (tree_layout_decision.cpp).
  // A decision's continuation child and its first and second branch box.
  struct Decision {
    Box* next = nullptr;
    Box* first = nullptr;
    Box* second = nullptr;
  };
  LayoutTask PlaceCollapsed(Box* box);
  // The shared start and end of the decision styles around the handler of
  // the style's pair.
  LayoutTask PlaceDecision(Box* box);
  LayoutTask PlaceDecisionBelow(Box* box, const Decision& d);
  LayoutTask PlaceDecisionBeside(Box* box, const Decision& d);
  LayoutTask PlaceDecisionSecondBeside(Box* box, const Decision& d);
  LayoutTask PlaceDecisionFirstBeside(Box* box, const Decision& d);
  LayoutTask PlaceDecisionOverFirst(Box* box, const Decision& d);
  LayoutTask PlaceDecisionOverSecond(Box* box, const Decision& d);
  // d over the laid-out branch c, c's subtree pushed right when d would
  // come too close to its level's right edge.
  void PlaceAbove(Box* d, Box* c, bool cover);
  void SpaceBranches(Box* box, const Decision& d, const SavedContour& saved, const std::vector<Box*>& flagged);
  void CompactFirstSide(Box* box, const Decision& d, const SavedContour& saved, const std::vector<Box*>& flagged,
                        int gap, bool withDecision);
  // The right edges of the levels from first on, as far as the flagged
  // subtree reaches (its deepest level) and beyond while they are set.
  SavedContour SaveContour(int first, int deepest);
  // Moves the marked side toward the flagged subtree until the contours
  // stand limit apart (h when the tightest gap is not the gap measured).
  void Compact(const SavedContour& saved, const std::vector<Box*>& marked, const std::vector<Box*>& flagged,
               int level, int gap, int limit);
  std::vector<Box*> FirstBranchSide(Box* d, Box* first, Box* second);

  // --- Case styles 21 to 32 (tree_layout_case.cpp).
  LayoutTask PlaceCaseCentred(Box* box);
  LayoutTask PlaceCaseOver(Box* box);
  LayoutTask PlaceCaseStepped(Box* box);
  LayoutTask LayoutCaseBranch(Box* head, Box* branch, bool target);
  LayoutTask BeginCase(Box* box, bool& done);

  // --- Loop styles 33 to 38 (tree_layout_loop.cpp).
  LayoutTask PlaceLoop(Box* box);
  LayoutTask PlaceLoopSide(Box* box);
  // Collapsed and childless loops; null body when the handler is done.
  LayoutTask BeginLoop(Box* box, Box*& body, Box*& after);

  // --- Fishbone styles 39 to 43 (tree_layout_fishbone.cpp).
  LayoutTask PlaceFishbone(Box* head);
  LayoutTask PlaceBone(Box* c, int level);
  LayoutTask PlaceBoneBranch(Box* q, int level);
  void StackBones(Box* head);
  // The deepest level of each box of the fishbone and its visible
  // descendants (Box::GetMaxSubtreeLevel), measured once for the whole
  // fishbone: the levels stay as assigned while it is placed, and every
  // bone and branch asks, down a chain as deep as the fishbone is long.
  void MeasureDeepestLevels(Box* head);
  int DeepestLevelOf(Box* box) const;

  DiagramModel* m_model = nullptr;
  LevelChannels* m_levels = nullptr;
  const OutgoingLines* m_lines = nullptr;
  BoxList* m_list = nullptr;
  LevelContours m_contours;
  // The cluster's boxes in pre-order, made at its first subtree shift.
  SubtreeRuns m_runs;
  Box* m_runsHead = nullptr;
  Box* m_clusterHead = nullptr;
  // The levels of the cluster's boxes, first and one past the last.
  std::pair<int, int> m_clusterLevels;
  // Per box of the order, its level and, for a style whose branch lines run
  // down beside its children, the level below its branch channels (-1 for
  // none); and the spreads of a shift waiting until their subtree has
  // moved: the index where it ends, and the levels to spread.
  // While a box is frozen (see Freeze), its centre x, half width and
  // alternation are kept here, and its parent's index tells whether a shift
  // may freeze it.
  // A box of the band keeps its x and alternation as they stood at the
  // band offset bandBase.
  struct RunBox {
    int level;
    int spreadEnd;
    int parent;
    int x = 0;
    int halfWidth = 0;
    int alternation = 0;
    int bandBase = 0;
    bool frozen = false;
  };
  std::vector<RunBox> m_runBoxes;
  // Per level, the indices of the cluster's boxes on it in order (the
  // boxes of level l from m_levelBoxStart[l] to m_levelBoxStart[l + 1]),
  // and the furthest level a spread of a box on it or above reaches.
  std::vector<int> m_levelBoxStart;
  std::vector<int> m_levelBoxes;
  std::vector<int> m_spreadReach;
  // Per box of the order, the deepest level of its subtree.
  std::vector<int> m_deepestBelow;
  // The band: its levels, the first and last index of its boxes, the boxes,
  // the offset, and per index the next one outside it (a box in it links
  // past itself).
  bool m_bandable = false;
  bool m_bandAlive = false;
  int m_bandFirstLevel = 0;
  int m_bandMinIndex = 0;
  int m_bandMaxIndex = 0;
  int m_bandOffset = 0;
  std::vector<int> m_bandBoxes;
  std::vector<int> m_outsideBand;
  // The frozen boxes' indices, and their count as a Fenwick tree over the
  // order, for whether a subtree holds any.
  std::vector<int> m_frozen;
  std::vector<int> m_frozenCounts;
  // Handlers running that read deeper than their grandchildren.
  int m_withoutLateMoves = 0;
  struct PendingSpread {
    int after;
    int first;
    int end;
  };
  std::vector<PendingSpread> m_spreadAfter;
  // The collapsed box placed with the default style for the moment, and its
  // own style.
  const Box* m_restyled = nullptr;
  int m_restyledFrom = 0;
  // By list position, the box measured there and its deepest level.
  std::vector<std::pair<const Box*, int>> m_deepestLevels;
  // The level table's right edges while a fishbone's bones are placed.
  LevelEdgeRuns m_boneEdges;
  std::array<Handler, kStyleCount> m_table{};
  int m_h = 23;
  int m_v = 23;
  int m_h2 = 11;
  int m_g2 = 6;
};

}  // namespace vorrel
