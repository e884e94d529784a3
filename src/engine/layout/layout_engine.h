#pragma once

// Places every box of one layer. The children of the layer's root box are
// heads; a head with its subtree is a cluster. Each cluster is laid out by
// its style in a canonical top-to-bottom frame, turned into the direction
// stored on its head, moved by the offsets the user gave boxes and clusters
// by hand and put back where it stood before the run; then the whole
// diagram is shifted into positive coordinates and, when asked, pushed off
// page breaks. The engine lives for one relayout and keeps nothing between
// runs but what it writes into the boxes and the box list, and the
// placement it leaves in a memo it is handed.
//
// BindModel, SetStartBox (optional), Prepare, Run, in this order.

#include "engine/layout/level_assigner.h"
#include "engine/layout/outgoing_lines.h"
#include "engine/layout/placement_memo.h"
#include "engine/layout/tree_layout.h"
#include "engine/model/box_list.h"
#include "engine/platform/geometry.h"
#include "engine/routing/level_channels.h"
#include "engine/routing/route_pass.h"

#include <vector>

namespace vorrel {

class Box;
class BoxList;
class ConnectorLine;
class DiagramModel;

class LayoutEngine {
 public:
  LayoutEngine();
  ~LayoutEngine();
  LayoutEngine(const LayoutEngine&) = delete;
  LayoutEngine& operator=(const LayoutEngine&) = delete;

  void BindModel(DiagramModel* model);
  // The box the user acted on, or null; a head given here keeps its place.
  void SetStartBox(Box* box);
  // Where a window keeps the last placement between its relayouts; not
  // owned, null for none.
  void SetPlacementMemo(PlacementMemo* memo) { m_placementMemo = memo; }
  // For a caller that reads where the boxes stand and then mostly lays the
  // layer out again: Run leaves the passes that only finish the routes once
  // the boxes are placed to that next layout (see RunFixUps), and
  // FinishPendingRoutes runs them when there is none.
  void SetBoxPlacesOnly(bool only) { m_boxPlacesOnly = only; }
  // Collects where the clusters stand and clears the boxes for placement.
  void Prepare();
  void Run();
  // The passes a Run for box places left out, as it would have run them;
  // nothing when it left none out.
  void FinishPendingRoutes();

 private:
  // Positions [first, last) of the box list: a head and the boxes after it
  // up to the next head.
  struct Scope {
    int first = 0;
    int last = 0;
  };

  // --- Collection (layout_engine.cpp).
  void RecordClusterRects();
  void RecordHeadCentres();

  // Every box's layout level, or the memo's when nothing the assignment
  // reads has changed.
  void AssignLevels();

  // --- One cluster (layout_engine.cpp).
  void LayoutHead(std::size_t index);
  void MarkScope(const Scope& scope);
  void PlaceLevels(Box* head, const Scope& scope);
  // The tree placement of the cluster with its overlaps taken apart, or the
  // memo's when nothing they read has changed.
  void PlaceCluster(Box* head, const Scope& scope);
  void PlaceBoneLevels(Box* head);
  // The decision heads and the rows-of-two boxes whose rows line up, picked
  // by PlaceLevels in the walk that hangs the boxes from their levels.
  void AlignDecisionRows(const std::vector<Box*>& decisions);
  void AlignColumnPairs(const std::vector<Box*>& columnPairs);
  void AlignBones(Box* head);
  void RememberCentres(const Scope& scope);
  // Boxes of the cluster on top of each other move apart
  // (layout_engine_overlaps.cpp).
  void SeparateOverlappingBoxes(const Scope& scope);
  // Calls fn for every box of the scope, in position order; a template so
  // that the per-box calls of a large layout inline rather than go through
  // a type-erased wrapper.
  template <class Fn>
  void ForEachInScope(const Scope& scope, Fn&& fn) {
    BoxList* list = GetBoxList();
    for (int position = scope.first; position < scope.last; ++position) fn(list->GetAt(position));
  }

  // --- Placing the clusters (layout_engine_clusters.cpp).
  void KeepStartBoxInPlace(Box* head);
  void ApplyUserOffsets(const Scope& scope);
  void ApplyDirection(Box* head, const Scope& scope);
  void MirrorVertical(Box* head);
  void PlaceClusters();
  // Clusters whose boxes meet the boxes of the clusters before them move
  // right past them (layout_engine_overlaps.cpp).
  void SeparateOverlappingClusters();
  void RouteUntilLines();
  void ShiftIntoView();
  // Whether any box or line lies left of or above the origin, the bounds
  // of the boxes given.
  bool ContentStartsBeforeOrigin(const Rect& boxBounds);
  void ShiftWithAnchoredObjects();
  // Boxes, both line lists and the heads' cluster moves, each move turned
  // into its head's frame.
  void ShiftAll(int dx, int dy);
  // The box's visible subtree and the lines that start in it.
  void MoveSubtree(Box* box, Point d);
  template <typename Fn>
  void ForEachLineFrom(const Box* box, Fn fn);
  Rect GetContentBounds();
  // The same, for the bounds of the boxes already known.
  Rect GetContentBounds(const Rect& boxBounds);

  // --- Pages (layout_engine_pagination.cpp).
  void ApplyAutomaticPagination();

  // --- After the clusters (layout_engine.cpp).
  void RunFixUps();
  // The fix-ups that only shape the routes: clear ways through boxes, lines
  // spread where they come in together, routes cut to their corners, jumps.
  void FinishLineShapes();

  // --- The line routing (layout_engine_routes.cpp).
  // The lines of the cluster just placed, from scratch.
  void RouteScope(Box* head);
  // The lines whose boxes the user's offsets moved, of those that
  // CollectScopeLines found.
  void RouteScopeLines();
  // Lines of the cluster that run on top of each other are spread apart.
  void CompleteClusterRoutes();
  void RouteUntilLine(ConnectorLine* line);
  // The GOTO lines that no cluster routed.
  void RouteClusterStep();
  // Hand-edited routes come back, shifted with their boxes.
  void FinishRoutes();
  // Routes still through a box they do not join take a clear way.
  void ClearBlockedRoutes();
  // Lines that come into one box side along one last segment are spread
  // apart along it: every line of the layer, or those of the cluster.
  void SpreadGotoLines();
  void SpreadClusterGotoLines();
  // The connector lines and the GOTO lines that start at the boxes of the
  // scope, from the lines gathered when the layout started: the passes
  // after each cluster take them instead of walking both whole lists, unless
  // the gathered lines no longer hold the list's.
  void CollectScopeLines(const Scope& scope);
  // Every route of both lists keeps only its corner points.
  void ClearExtraPoints();
  // Branch-label boxes of a fishbone that carry no size get one, and the
  // bones' levels are measured again around them.
  void RunBranchLabelPass(Box* head);
  void MeasureBoneLevels(Box* head);
  // Free shapes and free lines glued to boxes follow them
  // (layout_engine_anchors.cpp).
  void MoveAnchoredObjects();
  // The top-left corner over the glued free objects, no further right or
  // down than (0, 0).
  Point GetAnchoredTopLeft();
  // Deployment tables drop stale members and grow to hold the rest.
  void FitTablesToMembers();
  // Where the first level starts: below the title box, or here without one.
  static constexpr int kContentTopWithoutTitle = 67;
  int GetContentTop() const;

  BoxList* GetBoxList() const;
  Size GetSpacing() const;

  Point m_startPoint;
  Box* m_startBox = nullptr;
  std::vector<Box*> m_heads;
  std::vector<Scope> m_scopes;
  std::vector<Point> m_oldHeadCentres;
  std::vector<Point> m_newHeadCentres;
  std::vector<Rect> m_clusterRects;
  LevelAssigner m_assigner;
  TreeLayout m_tree;
  // The lines by start box: the placement memo's, kept between relayouts,
  // or, without one, this layout's own.
  OutgoingLines m_ownLines;
  OutgoingLines* m_lines = &m_ownLines;
  // What CollectScopeLines found for the cluster being laid out.
  std::vector<ConnectorLine*> m_scopeConnectors;
  std::vector<ConnectorLine*> m_scopeGotos;
  bool m_scopeLinesKnown = false;
  // Whether a connector line asks for its overlaps to be spread, asked
  // once per layout.
  bool m_linesSeparateOverlaps = false;
  DiagramModel* m_model = nullptr;
  LevelChannels m_levels;
  RoutePass m_routes;
  Scope m_markedScope;
  bool m_boxesDeleted = false;
  bool m_hasNewBoxes = false;
  PlacementMemo* m_placementMemo = nullptr;
  bool m_boxPlacesOnly = false;
  bool m_lineShapesPending = false;
  // Whether the GOTO step left every box in scope.
  bool m_allInScope = false;
};

}  // namespace vorrel
