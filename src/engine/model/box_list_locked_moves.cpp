// Locked inner boxes brought back to their fixed points after a rebuild.
// Moving each of them as the only selected box walks the whole list several
// times per box; the direct form here gives the same boxes the same moves,
// marks and flags without going through the selection.
//
// A flow of many boxes is a chain as deep as it is long, so walking each
// moved box's cluster would cost the square of the chain. A cluster whose
// boxes below its head are all Absolute (every box of an imported layer is)
// needs no walk: those boxes stay on the page, and only their fixed cluster
// moves change. The heads' moves are summed down the tree once at the end
// (goto logic: every box below takes them) or given to the cluster
// children (otherwise: the boxes below those are held by them), and the
// lines that follow a cluster are found from a range of the tree's
// depth-first order. Other clusters are walked as before.

#include "engine/model/box_line_links.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/locked_ancestor_lookup.h"
#include "engine/model/selection.h"

#include <QHash>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <vector>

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

// The clusters as a forest over the list: a child belongs to its parent's
// cluster under goto logic always, otherwise when it is visible and
// follows the parent in the list (as CollectMovedCluster gathers them).
struct ClusterForest {
  std::vector<Box*> boxes;
  QHash<const Box*, int> index;
  std::vector<int> parent;
  // Depth-first order: the cluster of box i is order[enter[i] .. leave[i]].
  std::vector<int> order;
  std::vector<int> enter;
  std::vector<int> leave;
  // Box i's cluster holds, below box i, a box that is not Absolute.
  std::vector<char> movesOthers;
  bool complete = true;

  bool Carries(const Box* p, const Box* c, bool gotoLogic) const {
    return gotoLogic || (c->IsVisible() && c->GetPosition() > p->GetPosition());
  }

  template <typename Fn>
  void ForEachClusterChild(int i, bool gotoLogic, Fn fn) const {
    const Box* p = boxes[static_cast<std::size_t>(i)];
    for (Box* c = p->GetFirstChild(); c; c = c->GetNextSibling())
      if (Carries(p, c, gotoLogic)) fn(c);
  }

  ClusterForest(const std::vector<Box*>& list, bool gotoLogic) : boxes(list) {
    const int n = static_cast<int>(boxes.size());
    index.reserve(n);
    for (int i = 0; i < n; ++i) index.insert(boxes[static_cast<std::size_t>(i)], i);
    parent.assign(static_cast<std::size_t>(n), -1);
    for (int i = 0; i < n && complete; ++i) {
      ForEachClusterChild(i, gotoLogic, [&](Box* c) {
        const int ci = index.value(c, -1);
        if (ci < 0 || parent[static_cast<std::size_t>(ci)] >= 0)
          complete = false;
        else
          parent[static_cast<std::size_t>(ci)] = i;
      });
    }
    if (!complete) return;
    enter.assign(static_cast<std::size_t>(n), -1);
    leave.assign(static_cast<std::size_t>(n), -1);
    order.reserve(static_cast<std::size_t>(n));
    std::vector<int> stack;
    for (int r = 0; r < n; ++r) {
      if (parent[static_cast<std::size_t>(r)] >= 0) continue;
      stack.push_back(r);
      while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        enter[static_cast<std::size_t>(i)] = static_cast<int>(order.size());
        order.push_back(i);
        const std::size_t mark = stack.size();
        ForEachClusterChild(i, gotoLogic, [&](Box* c) { stack.push_back(index.value(c)); });
        std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(mark), stack.end());
      }
    }
    // A cluster ends where the last box below it was entered.
    movesOthers.assign(static_cast<std::size_t>(n), 0);
    for (int t = n - 1; t >= 0; --t) {
      const int i = order[static_cast<std::size_t>(t)];
      int& last = leave[static_cast<std::size_t>(i)];
      if (last < 0) last = t;
      const int p = parent[static_cast<std::size_t>(i)];
      if (p < 0) continue;
      int& parentLast = leave[static_cast<std::size_t>(p)];
      parentLast = std::max(parentLast, last);
      if (boxes[static_cast<std::size_t>(i)]->GetPositionLock() != kLockAbsolute ||
          movesOthers[static_cast<std::size_t>(i)])
        movesOthers[static_cast<std::size_t>(p)] = 1;
    }
  }
};

// A cluster's move to its fixed point, kept off the page's top and left
// edges by the boxes that move on the page with it.
template <typename Boxes>
Size MoveKeptOnPage(Size offset, const Boxes& cluster) {
  Rect bounds;
  LockedAncestorLookup locked;
  for (const Box* b : cluster) {
    if (b->IsVisible() && b->GetPositionLock() != kLockAbsolute && !locked.IsHeld(b))
      bounds.UnionRect(bounds, b->GetRect());
  }
  if (bounds.IsRectEmpty()) return offset;
  bounds.OffsetRect(offset.cx, offset.cy);
  if (bounds.top < 0) offset.cy -= bounds.top;
  if (bounds.left < 0) offset.cx -= bounds.left;
  return offset;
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
  const ClusterForest forest(GetBoxes(), m_gotoLogic != 0);
  // The lines by the depth-first place of their start box.
  std::vector<std::pair<int, int>> linesByStart;
  if (forest.complete) {
    for (auto it = followingByStart.cbegin(); it != followingByStart.cend(); ++it) {
      const int start = forest.index.value(it.key(), -1);
      if (start >= 0) linesByStart.emplace_back(forest.enter[static_cast<std::size_t>(start)], it.value());
    }
    std::sort(linesByStart.begin(), linesByStart.end());
  }
  // Under goto logic: the moves of the heads of unwalked clusters, passed
  // down to the boxes below them at the end.
  std::vector<Point> headMoves(forest.complete && m_gotoLogic ? forest.boxes.size() : 0);

  std::vector<Box*> moved;
  std::vector<int> lines;
  // The end boxes of the lines found go along with their moved start, each
  // once, in line order.
  const auto moveFollowingEnds = [&](int dx, int dy) {
    std::sort(lines.begin(), lines.end());
    for (int i : lines) {
      Box* end = following[static_cast<std::size_t>(i)].second;
      if (end->IsSelected()) continue;
      end->MoveBy(dx, dy, 1);
      moved.push_back(end);
    }
  };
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

    const int head = forest.complete ? forest.index.value(box, -1) : -1;
    if (head >= 0 && !forest.movesOthers[static_cast<std::size_t>(head)]) {
      // Only the head moves; the boxes below it stay on the page.
      const Size offset = model ? model->GetFixedPointOffset(box, 0) : Size();
      box->SetState(Box::kSubtreeMark, true);
      const Size move = MoveKeptOnPage(offset, std::initializer_list<const Box*>{box});
      const int dx = move.cx;
      const int dy = move.cy;
      box->SetSelected(1);
      // No box is selected but this one.
      box->MoveClusterOfUnselectedBranch(dx, dy);
      box->SetFixedPoint(box->GetCenter());
      moved.push_back(box);
      if (m_gotoLogic) {
        Point& sum = headMoves[static_cast<std::size_t>(head)];
        sum.x += dx;
        sum.y += dy;
      } else {
        forest.ForEachClusterChild(head, false, [&](Box* c) {
          const Point back = c->RotateDelta(-dx, -dy);
          c->AddFixedClusterMove(back.x, back.y);
        });
      }
      lines.clear();
      const std::size_t at = static_cast<std::size_t>(head);
      for (auto it = std::lower_bound(linesByStart.cbegin(), linesByStart.cend(),
                                      std::pair<int, int>(forest.enter[at], std::numeric_limits<int>::min()));
           it != linesByStart.cend() && it->first <= forest.leave[at]; ++it)
        lines.push_back(it->second);
      moveFollowingEnds(dx, dy);
      box->SetSelected(0);
      box->SetState(Box::kSubtreeMark, false);
      continue;
    }

    const std::vector<Box*> cluster = CollectMovedCluster(box);
    for (Box* b : cluster) b->SetState(Box::kSubtreeMark, true);
    const Size move = MoveKeptOnPage(model ? model->GetFixedPointOffset(box, 0) : Size(), cluster);
    const int dx = move.cx;
    const int dy = move.cy;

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
    moveFollowingEnds(dx, dy);
    box->SetSelected(0);
    for (Box* b : cluster) {
      b->SetMoveFlag(0);
      b->SetState(Box::kSubtreeMark, false);
    }
  }
  if (!headMoves.empty()) {
    // Each box takes the moves of the cluster heads above it, turned into
    // its own frame, as the walk would have given them one by one.
    std::vector<Point> above(headMoves.size());
    for (const int i : forest.order) {
      const int p = forest.parent[static_cast<std::size_t>(i)];
      if (p < 0) continue;
      const Point& fromParent = above[static_cast<std::size_t>(p)];
      const Point& parentMove = headMoves[static_cast<std::size_t>(p)];
      Point& sum = above[static_cast<std::size_t>(i)];
      sum.x = fromParent.x + parentMove.x;
      sum.y = fromParent.y + parentMove.y;
      if (sum.x == 0 && sum.y == 0) continue;
      Box* b = forest.boxes[static_cast<std::size_t>(i)];
      const Point back = b->RotateDelta(-sum.x, -sum.y);
      b->AddFixedClusterMove(back.x, back.y);
    }
  }
  RebuildTreeBounds();
  // The frame and the view hear once that nothing is selected.
  if (selection) selection->SelectObject(nullptr, 0);
  return true;
}

}  // namespace vorrel
