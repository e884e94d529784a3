// Locked inner boxes brought back to their fixed points after a rebuild.
// Moving each of them as the only selected box walks the whole list several
// times per box; the direct form here gives the same boxes the same moves,
// marks and flags while walking only the cluster each move carries, so a
// layer of many locked boxes is restored in time proportional to the sum
// of its clusters.

#include "document/diagram_model.h"
#include "model/box_line_links.h"
#include "model/box_list.h"
#include "model/selection.h"

#include <QHash>

#include <algorithm>

namespace vorrel {

namespace {
bool ByListPosition(const Box* a, const Box* b) { return a->GetPosition() < b->GetPosition(); }

// The move flag that FlagSubtreeForMove gave an earlier box of the cluster
// reaches a later locked, visible descendant of it.
bool HasFlaggedAncestorBelow(const Box* box, const Box* top) {
  for (const Box* p = box->GetParent(); p && p != top; p = p->GetParent())
    if (p->GetMoveFlag()) return true;
  return false;
}
}  // namespace

std::vector<Box*> BoxList::CollectMovedCluster(Box* box) {
  std::vector<Box*> cluster{box};
  if (m_gotoLogic) {
    cluster.clear();
    Box::WalkSubtree(box, [&cluster](Box* b) {
      cluster.push_back(b);
      return true;
    });
  } else {
    // A box is marked when it is visible, follows the marked box in the
    // list and its parent was marked before it was reached.
    for (std::size_t i = 0; i < cluster.size(); ++i) {
      const Box* parent = cluster[i];
      for (Box* c = parent->GetFirstChild(); c; c = c->GetNextSibling())
        if (c->IsVisible() && c->GetPosition() > parent->GetPosition()) cluster.push_back(c);
    }
  }
  std::sort(cluster.begin(), cluster.end(), ByListPosition);
  return cluster;
}

bool BoxList::MoveLockedInnerBoxes(const std::vector<Box*>& inner) {
  DiagramModel* model = GetModel();
  Selection* selection = model ? model->GetSelection() : nullptr;
  if (selection && selection->GetCurrentObject()) return false;
  for (ListElement* e = GetFirst(); e; e = e->GetNext())
    if (static_cast<Box*>(e)->IsSelected()) return false;

  RebuildIndex(0);
  ClearSubtreeMarks();
  ClearMoveFlags();
  SetMarkAll(0);
  // The lines whose end box follows its start box, by start box.
  std::vector<std::pair<Box*, Box*>> following;
  if (BoxLineLinks* gotoLines = BoxLineLinks::GotoLines(model)) following = gotoLines->GetEndFollowingLines();
  QMultiHash<const Box*, int> followingByStart;
  for (int i = 0; i < static_cast<int>(following.size()); ++i) {
    const auto& [start, end] = following[static_cast<std::size_t>(i)];
    if (start && end && end->IsTopLevel()) followingByStart.insert(start, i);
  }

  std::vector<Box*> moved;
  std::vector<int> lines;
  for (std::size_t n = 0; n < inner.size(); ++n) {
    Box* box = inner[n];
    // Every move starts from unmarked boxes; the last move leaves its marks.
    for (Box* b : moved) b->SetMark(0);
    moved.clear();
    if (n + 1 == inner.size()) {
      // The line ends follow the boxes as they stood before the last move.
      for (BoxLineLinks* links : {BoxLineLinks::ConnectorLines(model), BoxLineLinks::GotoLines(model)})
        if (links) links->UpdateEndPoints();
    }
    m_moved = 1;
    // Through the selection, only a visible box becomes selected.
    if (selection && !box->IsVisible()) continue;

    const std::vector<Box*> cluster = CollectMovedCluster(box);
    for (Box* b : cluster) b->SetState(Box::kSubtreeMark, true);
    const Size offset = model ? model->GetFixedPointOffset(box, 0) : Size();
    int dx = offset.cx;
    int dy = offset.cy;
    Rect bounds;
    for (const Box* b : cluster) {
      if (b->IsVisible() && b->GetPositionLock() != kLockAbsolute && !b->IsHeldByLockedAncestor())
        bounds.UnionRect(bounds, b->GetRect());
    }
    if (!bounds.IsRectEmpty()) {
      bounds.OffsetRect(dx, dy);
      if (bounds.top < 0) dy -= bounds.top;
      if (bounds.left < 0) dx -= bounds.left;
    }

    box->SetSelected(1);
    for (Box* b : cluster) {
      if (b == box) {
        b->MoveBy(dx, dy, 1);
        b->SetFixedPoint(b->GetCenter());
        moved.push_back(b);
      } else if (b->GetPositionLock() != kLockAbsolute) {
        b->Offset(dx, dy);
      } else if (!b->GetMoveFlag() && (m_gotoLogic || !HasFlaggedAncestorBelow(b, box))) {
        // An Absolute box stays on the page while its cluster moves.
        const Point back = b->RotateDelta(-dx, -dy);
        b->AddFixedClusterMove(back.x, back.y);
        b->SetMoveFlag(1);
      }
    }
    lines.clear();
    for (const Box* b : cluster)
      for (auto it = followingByStart.constFind(b); it != followingByStart.cend() && it.key() == b; ++it)
        lines.push_back(it.value());
    std::sort(lines.begin(), lines.end());
    for (int i : lines) {
      Box* end = following[static_cast<std::size_t>(i)].second;
      if (end->IsSelected()) continue;
      end->MoveBy(dx, dy, 1);
      moved.push_back(end);
    }
    box->SetSelected(0);
    for (Box* b : cluster) {
      b->SetMoveFlag(0);
      b->SetState(Box::kSubtreeMark, false);
    }
  }
  RebuildTreeBounds();
  // The frame and the view hear once that nothing is selected.
  if (selection) selection->SelectObject(nullptr, 0);
  return true;
}

}  // namespace vorrel
