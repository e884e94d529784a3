#include "engine/layout/layout_engine.h"

#include "engine/layout/subtree_walk.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/cluster_styles.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/model/title_box_collection.h"

#include <algorithm>

namespace vorrel {

namespace {

int DirectionOf(const Box* box) { return box->GetFormat().Get(BoxFormat::Field::Orientation); }

int EngineStyleOf(const Box* box) { return box->GetFormat().GetShapeType(); }

void SwapHalfSize(Box* box) {
  const Size half = box->GetHalfSize();
  box->SetHalfSize({half.cy, half.cx});
}

}  // namespace

LayoutEngine::LayoutEngine() = default;

LayoutEngine::~LayoutEngine() = default;

BoxList* LayoutEngine::GetBoxList() const { return m_model ? m_model->GetBoxList() : nullptr; }

int LayoutEngine::GetContentTop() const {
  const TitleBoxCollection* titles = m_model ? m_model->GetTitleBoxes() : nullptr;
  return titles ? titles->GetContentTop() : kContentTopWithoutTitle;
}

Size LayoutEngine::GetSpacing() const {
  return m_model ? m_model->GetSpacing() : Size(DiagramModel::kDefaultSpacing, DiagramModel::kDefaultSpacing);
}

void LayoutEngine::BindModel(DiagramModel* model) {
  m_model = model;
  m_levels.SetModel(model);
  m_routes.SetModel(model);
  m_routes.SetChannels(&m_levels);
  m_assigner.BindModel(model);
  m_tree.BindModel(model);
}

void LayoutEngine::SetStartBox(Box* box) {
  m_startBox = box;
  m_startPoint = box ? box->GetCenter() : Point();
}

// --- Collection.

void LayoutEngine::Prepare() {
  BoxList* list = GetBoxList();
  if (!list) return;
  list->RebuildIndex(1);
  m_heads.clear();
  for (Box* head = m_model->GetRootBox()->GetFirstChild(); head; head = head->GetNextSibling()) m_heads.push_back(head);
  RecordClusterRects();
  RecordHeadCentres();
  m_levels.Free();
  m_assigner.FillTable();
  m_tree.FillTable();
  const Size spacing = GetSpacing();
  m_tree.SetSpacing(spacing.cx, spacing.cy, m_model->GetGotoLineDistance().cx / 2);
  m_tree.SetLevelTable(&m_levels);
  // Hand-edited routes are kept relative to their boxes before the boxes move.
  m_routes.InitStyleTable();
  LineList* connectors = OutgoingLines::GetConnectorList(m_model);
  if (connectors && m_placementMemo) connectors->SetLinkMemo(&m_placementMemo->GetLinkMemo());
  m_routes.RebuildLines();
  if (connectors) connectors->SetLinkMemo(nullptr);
  m_routes.SaveEditedLines();
  list->ResetForLayout();
}

void LayoutEngine::RecordClusterRects() {
  // Back to the centres before the last run's pagination pushed boxes off
  // the page breaks.
  GetBoxList()->RestoreCentres();
  m_clusterRects.clear();
  const int contentTop = GetContentTop();
  const bool wasSideways = IsSideways(m_model->GetPreviousDirection());
  for (Box* head : m_heads) {
    // A head never placed has no place to go back to, and the run reads its
    // bounds nowhere: the boxes of a new diagram are not walked for them.
    const bool placed = head->GetCenter() != Point();
    const Rect r = head == m_startBox || !placed ? Rect() : GetVisibleSubtreeBounds(head);
    m_clusterRects.push_back(r);
    if (r.IsRectEmpty()) continue;
    // A cluster that does not start at the content top stands where the
    // user put it and goes back there after the run.
    const int edge = wasSideways ? r.left : r.top;
    if (edge != contentTop && head->GetClusterMove() == Point()) head->SetClusterMove(head->GetCenter());
  }
}

void LayoutEngine::RecordHeadCentres() {
  m_oldHeadCentres.clear();
  m_newHeadCentres.clear();
  for (Box* head : m_heads) {
    m_oldHeadCentres.push_back(head->GetCenter());
    // A head never placed: what its children carry is stale.
    if (head->GetCenter() == Point()) {
      for (Box* c = head->GetFirstChild(); c; c = c->GetNextSibling()) c->ResetMoves();
    }
  }
}

// --- The run.

void LayoutEngine::Run() {
  BoxList* list = GetBoxList();
  if (!list || m_heads.empty()) return;
  // The lines the box tree implies were made again by Prepare, and nothing
  // since has changed the tree or what is shown.
  // Branch boxes that carry only their label keep no size of their own.
  list->UpdateLabelOnlyBranches();
  AssignLevels();
  m_levels.Allocate();
  m_levels.AllocateBounds();
  list->RebuildIndex(0);
  m_lines = m_placementMemo ? &m_placementMemo->GetOutgoingLines() : &m_ownLines;
  m_lines->Build(m_model);
  LineList* connectors = OutgoingLines::GetConnectorList(m_model);
  m_linesSeparateOverlaps = connectors && connectors->AnySeparatesOverlaps();
  m_tree.SetOutgoingLines(m_lines);
  // Counted once: every cluster compares with the count of the last run.
  m_boxesDeleted = list->HasDeletedBoxes();
  m_hasNewBoxes = false;
  list->SetScopeAll(0);
  for (const ListElement* e : list->GetIndexArray()) {
    if (static_cast<const Box*>(e)->HasState(Box::kNewBox)) {
      m_hasNewBoxes = true;
      break;
    }
  }
  m_scopes.clear();
  for (std::size_t i = 0; i < m_heads.size(); ++i) {
    const int first = m_heads[i]->GetPosition();
    const int last = i + 1 < m_heads.size() ? m_heads[i + 1]->GetPosition() : list->GetCount();
    const bool valid = list->GetAt(first) == m_heads[i] && first <= last && last <= list->GetCount();
    m_scopes.push_back(valid ? Scope{first, last} : Scope{});
  }
  m_markedScope = {};
  list->SaveBoxRects();
  for (std::size_t i = 0; i < m_heads.size(); ++i) LayoutHead(i);
  MarkScope({});
  PlaceClusters();
  SeparateOverlappingClusters();
  RouteUntilLines();
  RouteClusterStep();
  ShiftIntoView();
  ShiftWithAnchoredObjects();
  ApplyAutomaticPagination();
  RunFixUps();
}

void LayoutEngine::AssignLevels() {
  LevelMemo* memo = m_placementMemo ? &m_placementMemo->GetLevelMemo() : nullptr;
  if (memo && memo->Replay(*GetBoxList(), m_model->GetRootBox())) return;
  m_assigner.AssignAll();
  if (memo) memo->Record(*GetBoxList());
}

void LayoutEngine::MarkScope(const Scope& scope) {
  BoxList* list = GetBoxList();
  list->SetScopeOfRange(m_markedScope.first, m_markedScope.last, false);
  list->SetScopeOfRange(scope.first, scope.last, true);
  m_markedScope = scope;
}

void LayoutEngine::LayoutHead(std::size_t index) {
  Box* head = m_heads[index];
  const Scope& scope = m_scopes[index];
  MarkScope(scope);
  const int direction = DirectionOf(head);
  // A sideways cluster is laid out as if it ran top to bottom.
  if (IsSideways(direction)) ForEachInScope(scope, SwapHalfSize);
  const int style = EngineStyleOf(head);
  if (IsFishboneStyle(style))
    ForEachInScope(scope, [style](Box* b) { b->GetFormat().Set(BoxFormat::Field::ShapeNumber, style); });
  // The new cluster starts right of everything placed so far.
  m_levels.SpreadMax(-1, -1);
  for (int level = 0; level < m_levels.GetCount(); ++level) m_levels.GetLevel(level)->bottom = 0;
  ForEachInScope(scope, [this](Box* b) {
    if (LevelRecord* level = m_levels.GetLevelOf(b)) level->bottom = std::max(level->bottom, b->GetHalfSize().cy);
  });
  PlaceLevels(head, scope);
  PlaceCluster(head, scope);
  m_newHeadCentres.push_back(head->GetCenter());
  GetBoxList()->SaveBoxRectsInRange(scope.first, scope.last);
  RouteScope(head);
  // Locked boxes below new boxes keep their place: once, when the layout
  // starts, not again for every later cluster.
  if (m_hasNewBoxes && index == 0) GetBoxList()->KeepLockedBoxesAboveNewBoxes();
  if (head == m_startBox) KeepStartBoxInPlace(head);
  ApplyUserOffsets(scope);
  CompleteClusterRoutes();
  SpreadClusterGotoLines();
  RememberCentres(scope);
  ApplyDirection(head, scope);
}

void LayoutEngine::PlaceLevels(Box* head, const Scope& scope) {
  if (IsFishboneStyle(EngineStyleOf(head))) {
    PlaceBoneLevels(head);
    return;
  }
  m_levels.PlaceLevels();
  // Boxes hang from their level's top line. The same walk picks the
  // decision heads and rows-of-two boxes whose rows line up afterwards:
  // hanging a box changes nothing that picks them.
  std::vector<Box*> decisions;
  std::vector<Box*> columnPairs;
  ForEachInScope(scope, [&](Box* b) {
    if (const LevelRecord* level = m_levels.GetLevelOf(b))
      b->SetCenter({b->GetCenter().x, level->top + b->GetHalfSize().cy});
    if (b->GetBoxType() == kBoxTypeIfHead) decisions.push_back(b);
    if (b->IsVisible() && EngineStyleOf(b) == kStyleRowsOfTwo && b->IsExpanded()) columnPairs.push_back(b);
  });
  AlignDecisionRows(decisions);
  AlignColumnPairs(columnPairs);
}

void LayoutEngine::PlaceCluster(Box* head, const Scope& scope) {
  // Only a layer's single cluster: the placement of a later one reads the
  // contours that the one before it left behind.
  if (!m_placementMemo || m_heads.size() != 1) {
    m_tree.LayoutCluster(head);
    SeparateOverlappingBoxes(scope);
    return;
  }
  const Size spacing = GetSpacing();
  const PlacementMemo::Cluster cluster{head,       scope.first, scope.last, spacing.cx, spacing.cy,
                                       m_model->GetGotoLineDistance().cx / 2};
  BoxList& list = *GetBoxList();
  if (m_placementMemo->Replay(cluster, list, *m_lines, m_levels)) return;
  m_tree.LayoutCluster(head);
  SeparateOverlappingBoxes(scope);
  m_placementMemo->Record(list, m_levels);
}

void LayoutEngine::AlignDecisionRows(const std::vector<Box*>& decisions) {
  for (Box* box : decisions) {
    if (box->CountBranchChildren() > 2) continue;
    // Branches on the decision's own row share one centre line with it.
    int y = box->GetCenter().y;
    bool any = false;
    for (Box* c = box->FindChild(1); c; c = c->FindNextSibling(1)) {
      if (!c->IsVisible() || c->GetLayoutLevel() != box->GetLayoutLevel()) continue;
      y = std::max(y, c->GetCenter().y);
      any = true;
    }
    if (!any) continue;
    box->SetCenter({box->GetCenter().x, y});
    for (Box* c = box->FindChild(1); c; c = c->FindNextSibling(1)) {
      if (c->IsVisible() && c->GetLayoutLevel() == box->GetLayoutLevel()) c->SetCenter({c->GetCenter().x, y});
    }
  }
}

void LayoutEngine::AlignColumnPairs(const std::vector<Box*>& columnPairs) {
  for (Box* box : columnPairs) {
    if (box->CountUnflaggedChildren() <= 1) continue;
    for (Box* c = box->FindFirstUnflaggedChild(); c; c = c->FindNextUnflaggedSibling()) {
      Box* partner = c->FindNextUnflaggedSibling();
      if (!partner) break;
      const int y = std::max(c->GetCenter().y, partner->GetCenter().y);
      c->SetCenter({c->GetCenter().x, y});
      partner->SetCenter({partner->GetCenter().x, y});
      c = partner;
    }
  }
}

void LayoutEngine::PlaceBoneLevels(Box* head) {
  MeasureBoneLevels(head);
  AlignBones(head);
  RunBranchLabelPass(head);
}

void LayoutEngine::RunBranchLabelPass(Box* head) {
  // A label box without a size would leave its label under the rib that
  // ends at it; once sized, the levels are measured around it.
  Size size = Box::kDefaultHalfSize;
  if (IsSideways(DirectionOf(head))) size = {size.cy, size.cx};
  if (GetBoxList()->SizeEmptyLabelBoxes(head, size) == 0) return;
  MeasureBoneLevels(head);
  AlignBones(head);
}

void LayoutEngine::MeasureBoneLevels(Box* head) {
  // Every bone's subtree, with the head, gets level tops of its own; the
  // placement stacks the bones afterwards.
  for (Box* c = head->GetFirstChild(); c; c = c->GetNextSibling()) {
    std::vector<Box*> measured{head};
    Box::WalkSubtree(c, [&measured](Box* b) {
      measured.push_back(b);
      return true;
    });
    for (int level = 0; level < m_levels.GetCount(); ++level) m_levels.GetLevel(level)->bottom = 0;
    for (Box* b : measured) {
      if (LevelRecord* level = m_levels.GetLevelOf(b)) level->bottom = std::max(level->bottom, b->GetHalfSize().cy);
    }
    m_levels.PlaceLevels();
    for (Box* b : measured) {
      if (const LevelRecord* level = m_levels.GetLevelOf(b))
        b->SetCenter({b->GetCenter().x, level->top + b->GetHalfSize().cy});
    }
  }
}

void LayoutEngine::AlignBones(Box* head) {
  Box* previous = nullptr;
  for (Box* c = head->GetFirstChild(); c; previous = c, c = c->GetNextSibling()) {
    if (!previous || c->GetLayoutLevel() != previous->GetLayoutLevel()) continue;
    const int y = std::max(c->GetCenter().y, previous->GetCenter().y);
    c->SetCenter({c->GetCenter().x, y});
    previous->SetCenter({previous->GetCenter().x, y});
  }
}

void LayoutEngine::RememberCentres(const Scope& scope) {
  // The centres in the cluster's own frame, before it is turned: the next
  // run compares Absolute locks with them in the same frame.
  GetBoxList()->SetLaidOutCount(GetBoxList()->GetCount());
  ForEachInScope(scope, [](Box* b) { b->TakeMoveSnapshot(); });
}

// --- After the clusters.

void LayoutEngine::FitTablesToMembers() {
  if (DeploymentTableList* tables = m_model ? m_model->GetDeploymentTables() : nullptr) tables->FitAllToMembers();
}

void LayoutEngine::RunFixUps() {
  BoxList* list = GetBoxList();
  LineList* connectors = OutgoingLines::GetConnectorList(m_model);
  LineList* gotos = OutgoingLines::GetGotoList(m_model);
  if (connectors) {
    connectors->ClipEndsToShapes();
    // Lines into hidden boxes run on along the line that leaves the box.
    connectors->JoinThroughHiddenBoxes();
  }
  if (gotos) {
    gotos->ClipEndsToShapes();
    if (list->GetGotoLogic()) gotos->HideFlowAtGotoSources();
  }
  list->ClearNewBoxBits();
  FinishRoutes();
  MoveAnchoredObjects();
  FitTablesToMembers();
  m_model->SetPreviousDirection(m_model->GetDiagramDirection());
  list->ClearRotatedFlags();
  list->NumberBoxes();
  // The GOTO step left every box in scope when there were GOTO lines.
  m_allInScope = gotos && gotos->GetCount() > 0;
  // What follows writes only the routes' points and jumps, after the last
  // step that reads them to place a box. The next layout routes every line
  // afresh from its boxes and attributes (not from its points, end points,
  // channel or jumps) and runs these passes itself; only a hand-edited
  // route is carried over, relative to its boxes, and these passes can
  // change one (cut, spread), so a layer with one is finished at once.
  if (m_boxPlacesOnly && m_routes.GetEditedLines().empty() && m_routes.GetEditedGotoLines().empty()) {
    m_lineShapesPending = true;
    // The boxes end out of scope, as the spreading leaves them.
    if (!m_allInScope) list->SetScopeAll(0);
    return;
  }
  FinishLineShapes();
}

void LayoutEngine::FinishPendingRoutes() {
  if (!m_lineShapesPending) return;
  m_lineShapesPending = false;
  FinishLineShapes();
}

void LayoutEngine::FinishLineShapes() {
  BoxList* list = GetBoxList();
  LineList* connectors = OutgoingLines::GetConnectorList(m_model);
  LineList* gotos = OutgoingLines::GetGotoList(m_model);
  // The lines routed after the clusters (into UNTIL boxes, GOTO lines
  // across clusters, lines joined through hidden boxes) are spread too.
  ClearBlockedRoutes();
  if (!m_allInScope) list->SetScopeAll(1);
  SpreadGotoLines();
  if (!m_allInScope) list->SetScopeAll(0);
  ClearExtraPoints();
  // Crossings of each line list with itself and with the other.
  if (connectors) {
    connectors->RecomputeJumpPoints();
  } else if (gotos) {
    gotos->ClearJumpPoints();
  }
  if (gotos) gotos->AddCrossings(nullptr);
}

}  // namespace vorrel
