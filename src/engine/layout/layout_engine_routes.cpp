// Where the layout hands the lines to the route pass: the order of one
// relayout is rebuild and keep the edited routes (Prepare), per cluster
// route its lines, repair those the user's offsets moved and spread the
// ones that overlap or come into one box side together; after all clusters
// the lines into UNTIL boxes again and the GOTO lines left over, and last
// the edited routes back, the late lines spread and every route cut down
// to its corners.

#include "engine/layout/layout_engine.h"

#include "engine/model/box_list.h"
#include "engine/model/corner_route_memo.h"
#include "engine/model/line_list.h"

#include <vector>

namespace vorrel {

// The lines that start in the cluster are those the table of lines by start
// box names; only where it cannot is every line of the layer offered, which
// would cost the whole layer for every cluster.
void LayoutEngine::RouteScope(Box* /*head*/) {
  // A layer's single cluster placed as the last time is routed as the last
  // time too, unless something the routing reads has changed.
  RouteMemo* memo = m_placementMemo && m_heads.size() == 1 ? &m_placementMemo->GetRouteMemo() : nullptr;
  if (memo && memo->Matches(*m_model, m_levels)) {
    m_routes.RepeatGotoStarts();
    memo->Restore(*m_model);
    return;
  }
  std::vector<ConnectorLine*> lines;
  if (m_lines->GetConnectorsInScope(GetBoxList(), m_markedScope.first, m_markedScope.last, lines)) {
    m_routes.RouteConnectorLines(lines);
  } else {
    m_routes.RouteConnectorLines();
  }
  if (m_lines->GetGotosInScope(GetBoxList(), m_markedScope.first, m_markedScope.last, lines)) {
    m_routes.RouteGotoLines(lines);
  } else {
    m_routes.RouteGotoLines();
  }
  if (memo) memo->Record(*m_model);
}

void LayoutEngine::RouteScopeLines() {
  // The lines CollectScopeLines found for the cluster just before: the
  // repair neither adds lines nor moves a box in or out of scope.
  if (m_scopeLinesKnown) {
    m_routes.RepairMovedLines(m_scopeConnectors);
    m_routes.RepairMovedGotoLines(m_scopeGotos);
  } else {
    m_routes.RepairMovedLines();
    m_routes.RepairMovedGotoLines();
  }
}

void LayoutEngine::CollectScopeLines(const Scope& scope) {
  BoxList* list = GetBoxList();
  m_scopeLinesKnown = m_lines->GetConnectorsInScope(list, scope.first, scope.last, m_scopeConnectors) &&
                      m_lines->GetGotosInScope(list, scope.first, scope.last, m_scopeGotos);
}

void LayoutEngine::CompleteClusterRoutes() {
  LineList* connectors = OutgoingLines::GetConnectorList(m_model);
  if (!connectors) return;
  if (m_scopeLinesKnown) {
    connectors->SeparateOverlappingLines(m_scopeConnectors, m_linesSeparateOverlaps);
  } else {
    connectors->SeparateOverlappingLines();
  }
}

void LayoutEngine::RouteUntilLine(ConnectorLine* line) { m_routes.RouteLineUnlessWorse(line); }

void LayoutEngine::RouteClusterStep() { m_routes.RouteRemainingGotoLines(); }

void LayoutEngine::FinishRoutes() { m_routes.RestoreEditedLines(); }

void LayoutEngine::ClearBlockedRoutes() {
  m_routes.SetObstacleMemo(m_placementMemo ? &m_placementMemo->GetRouteMemo().GetObstacles() : nullptr);
  m_routes.ClearBlockedRoutes();
}

void LayoutEngine::SpreadGotoLines() {
  if (LineList* gotos = OutgoingLines::GetGotoList(m_model)) gotos->SpreadGotoLines();
}

void LayoutEngine::SpreadClusterGotoLines() {
  LineList* gotos = OutgoingLines::GetGotoList(m_model);
  if (!gotos) return;
  if (m_scopeLinesKnown) {
    gotos->SpreadGotoLines(m_scopeGotos, m_scopeConnectors);
  } else {
    gotos->SpreadGotoLines();
  }
}

void LayoutEngine::ClearExtraPoints() {
  // Most routes of a window's relayout are the ones the route memo put
  // back, moved with their boxes, and cut as they were the last time.
  CornerRouteMemo* memo = m_placementMemo ? &m_placementMemo->GetRouteMemo().GetCorners() : nullptr;
  if (memo) memo->StartPass();
  for (LineList* lines : {OutgoingLines::GetConnectorList(m_model), OutgoingLines::GetGotoList(m_model)}) {
    if (lines) lines->ClearExtraPoints(memo);
  }
  if (memo) memo->FinishPass();
}

}  // namespace vorrel
