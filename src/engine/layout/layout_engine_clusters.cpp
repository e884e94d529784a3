// The layout engine's steps that move whole clusters: the user's offsets,
// the turn into a cluster's direction, the way back to where a cluster
// stood, and the shifts of the whole diagram.

#include "engine/layout/layout_engine.h"
#include "engine/layout/subtree_walk.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/cluster_styles.h"
#include "engine/model/connector_line.h"
#include "engine/model/deployment_table.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"

#include <algorithm>
#include <utility>

namespace vorrel {

namespace {

// Where the leftmost anchored free object starts after the diagram moved
// for it.
constexpr int kAnchoredObjectMargin = 5;

int ClusterDirectionOf(const Box* box) { return box->GetFormat().Get(BoxFormat::Field::Orientation); }

Point Transposed(Point p) { return {p.y, p.x}; }

// A move of the diagram seen in the frame of a cluster of the direction.
Point InFrame(Point d, int direction) {
  switch (direction) {
    case kBottomToTop:
      return {d.x, -d.y};
    case kLeftToRight:
      return {d.y, d.x};
    case kRightToLeft:
      return {d.y, -d.x};
    default:
      return d;
  }
}

}  // namespace

template <typename Fn>
void LayoutEngine::ForEachLineFrom(const Box* box, Fn fn) {
  for (ConnectorLine* line : m_lines->GetConnectors(box)) fn(line);
  for (ConnectorLine* line : m_lines->GetGotos(box)) fn(line);
}

void LayoutEngine::MoveSubtree(Box* box, Point d) {
  if (d == Point()) return;
  ForEachMarkedInSubtree(box, [&](Box* b) {
    if (b->IsVisible()) b->Offset(d.x, d.y);
    ForEachLineFrom(b, [d](ConnectorLine* line) { line->Offset(d.x, d.y); });
  });
}

void LayoutEngine::KeepStartBoxInPlace(Box* head) {
  const Point centre = head->GetCenter();
  Point d = m_startPoint - centre;
  const int direction = m_model->GetDiagramDirection();
  if (IsSideways(direction)) d = Transposed(m_startPoint - Transposed(centre));
  if (direction == kRightToLeft || direction == kBottomToTop)
    d.y = d.y - GetVisibleSubtreeBounds(head).Height() + 2 * head->GetHalfSize().cy;
  head->SetClusterMove(d);
}

void LayoutEngine::ApplyUserOffsets(const Scope& scope) {
  ForEachInScope(scope, [this](Box* box) {
    if (!box->IsVisible()) return;
    const int lock = box->GetPositionLock();
    if (lock != kLockOff) {
      box->SetClusterMove(box->GetFixedClusterMove());
      box->SetBoxMove(box->GetFixedBoxMove());
    }
    MoveSubtree(box, box->GetClusterMove());
    const Point own = box->GetBoxMove();
    if (own != Point()) box->Offset(own.x, own.y);
    // After a deletion an Absolute lock brings its cluster back to where the
    // last layout left it.
    if (m_boxesDeleted && lock == kLockAbsolute) {
      const Point d = box->GetMoveSnapshot().center - box->GetCenter();
      if (d != Point()) {
        box->SetClusterMove(d);
        MoveSubtree(box, d);
        box->AddFixedClusterMove(d.x, d.y);
      }
    }
  });
  GetBoxList()->SaveBoxRectsInRange(scope.first, scope.last);
  CollectScopeLines(scope);
  RouteScopeLines();
}

void LayoutEngine::ApplyDirection(Box* head, const Scope& scope) {
  const int direction = ClusterDirectionOf(head);
  ForEachInScope(scope, [direction](Box* b) { b->GetFormat().Set(BoxFormat::Field::Orientation, direction); });
  if (direction == kBottomToTop) {
    MirrorVertical(head);
    return;
  }
  if (!IsSideways(direction)) return;
  ForEachInScope(scope, [this](Box* b) {
    const Size half = b->GetHalfSize();
    b->SetHalfSize({half.cy, half.cx});
    b->SetCenter(Transposed(b->GetCenter()));
    ForEachLineFrom(b, [](ConnectorLine* line) { line->Transpose(); });
  });
  if (direction != kRightToLeft) return;
  const Rect bounds = GetVisibleSubtreeBounds(head);
  const int sum = bounds.left + bounds.right;
  ForEachMarkedInSubtree(head, [&](Box* b) {
    if (b->IsVisible()) b->SetCenterX(sum - b->GetCenter().x);
    ForEachLineFrom(b, [sum](ConnectorLine* line) { line->MirrorHorizontally(sum); });
  });
}

void LayoutEngine::MirrorVertical(Box* head) {
  const Rect bounds = GetVisibleSubtreeBounds(head);
  const int sum = bounds.top + bounds.bottom;
  ForEachMarkedInSubtree(head, [&](Box* b) {
    if (b->IsVisible()) b->SetCenter({b->GetCenter().x, sum - b->GetCenter().y});
    ForEachLineFrom(b, [sum](ConnectorLine* line) { line->MirrorVertically(sum); });
  });
}

void LayoutEngine::PlaceClusters() {
  DeploymentTableList* tables = m_model->GetDeploymentTables();
  for (std::size_t i = 0; i < m_heads.size(); ++i) {
    Box* head = m_heads[i];
    const Point old = m_oldHeadCentres[i];
    // A new cluster stays where its own layout put it.
    if (old == Point()) continue;
    const Rect r = GetVisibleSubtreeBounds(head);
    Point d = old - head->GetCenter();
    Rect moved = r;
    moved.OffsetRect(d);
    if (moved.left < 0) d.x -= moved.left;
    if (moved.top < 0) d.y -= moved.top;
    const Rect& recorded = m_clusterRects[i];
    if (head->HasState(Box::kRotated) && !recorded.IsRectEmpty()) {
      // A turned cluster keeps its top-left corner.
      moved = r;
      moved.OffsetRect(d);
      if (moved != recorded) {
        d.x += recorded.left - moved.left;
        d.y += recorded.top - moved.top;
      }
    }
    if (tables && tables->ContainsBox(head)) {
      if (const auto* table = dynamic_cast<const DeploymentTable*>(tables->GetCurrent())) {
        const Rect& lanes = table->GetLanesRect();
        moved = r;
        moved.OffsetRect(d);
        if (moved.left < lanes.left) d.x += lanes.left - moved.left;
        if (moved.top < lanes.top) d.y += lanes.top - moved.top;
      }
    }
    MoveSubtree(head, d);
    head->SetClusterMove(m_newHeadCentres[i] - head->GetCenter());
  }
}

void LayoutEngine::RouteUntilLines() {
  LineList* connectors = OutgoingLines::GetConnectorList(m_model);
  if (!connectors) return;
  // The route pass routes only lines whose start box is in scope, and its
  // rules work in the frame every cluster is laid out in: the clusters that
  // run top to bottom are put in scope for this step.
  // A cluster's boxes are a run of the list: each run is put in or out of
  // scope at once, not box by box with a notice for every box.
  const auto markUpright = [this](bool on) {
    for (std::size_t i = 0; i < m_heads.size(); ++i) {
      if (ClusterDirectionOf(m_heads[i]) == kTopToBottom)
        GetBoxList()->SetScopeOfRange(m_scopes[i].first, m_scopes[i].last, on);
    }
  };
  const auto isUntilLine = [](const ListElement* e) {
    const auto* line = static_cast<const ConnectorLine*>(e);
    return line && line->GetEndBox() && line->GetEndBox()->GetBoxType() == kBoxTypeLoopUntil;
  };
  connectors->RebuildIndex(0);
  const std::vector<ListElement*> lines = connectors->GetIndexArray();
  // Without lines into UNTIL boxes no box is put in scope: the step only
  // takes the upright clusters out of scope, as it always ends. Which box a
  // line ends at does not depend on the scope.
  if (std::none_of(lines.begin(), lines.end(), isUntilLine)) {
    markUpright(false);
    return;
  }
  markUpright(true);
  for (ListElement* e : lines) {
    if (isUntilLine(e)) RouteUntilLine(static_cast<ConnectorLine*>(e));
  }
  markUpright(false);
}

Rect LayoutEngine::GetContentBounds() { return GetContentBounds(GetBoxList()->GetBounds()); }

Rect LayoutEngine::GetContentBounds(const Rect& boxBounds) {
  Rect bounds = boxBounds;
  for (LineList* lines : {OutgoingLines::GetConnectorList(m_model), OutgoingLines::GetGotoList(m_model)}) {
    if (lines) bounds.UnionRect(bounds, lines->GetBoundingRect());
  }
  return bounds;
}

bool LayoutEngine::ContentStartsBeforeOrigin(const Rect& boxBounds) {
  if (boxBounds.left < 0 || boxBounds.top < 0) return true;
  for (LineList* lines : {OutgoingLines::GetConnectorList(m_model), OutgoingLines::GetGotoList(m_model)}) {
    if (lines && lines->BoundsStartBeforeOrigin()) return true;
  }
  return false;
}

void LayoutEngine::ShiftIntoView() {
  // Most layouts leave nothing left of or above the origin, which a look at
  // every line finds more quickly than the bounds of all the lines. The
  // boxes' bounds serve both questions: a large layer's boxes do not stay
  // in the cache from one walk over them to the next.
  const Rect boxBounds = GetBoxList()->GetBounds();
  if (!ContentStartsBeforeOrigin(boxBounds)) return;
  const Rect bounds = GetContentBounds(boxBounds);
  const int dx = bounds.left < 0 ? GetSpacing().cx / 2 - bounds.left : 0;
  const int dy = bounds.top < 0 ? -bounds.top : 0;
  if (dx != 0 || dy != 0) ShiftAll(dx, dy);
}

void LayoutEngine::ShiftWithAnchoredObjects() {
  MoveAnchoredObjects();
  // Anchored free objects beyond the top or left edge: the whole diagram
  // moves so that the leftmost starts a little right of the edge.
  const Point corner = GetAnchoredTopLeft();
  if (corner != Point()) ShiftAll(kAnchoredObjectMargin - corner.x, -corner.y);
}

void LayoutEngine::ShiftAll(int dx, int dy) {
  for (Box* box : GetBoxList()->GetBoxes()) box->Offset(dx, dy);
  for (LineList* lines : {OutgoingLines::GetConnectorList(m_model), OutgoingLines::GetGotoList(m_model)}) {
    if (lines) lines->OffsetLines(dx, dy, false);
  }
  for (Box* head : m_heads) head->SetClusterMove(head->GetClusterMove() + InFrame({dx, dy}, ClusterDirectionOf(head)));
}

}  // namespace vorrel
