// Boxes that the placement rules of a cluster put on top of each other
// (a decision with more branches than its rules place, bones of a fishbone
// on one spot, a loop's body over its UNTIL box) are moved apart before the
// lines are routed: no route into one of two such boxes can keep clear of
// the other, and a reader cannot tell them apart. So are whole clusters,
// which are placed side by side in the frame they are laid out in and can
// meet once turned.

#include "layout/layout_engine.h"

#include "layout/across_order.h"
#include "layout/box_cells.h"
#include "layout/subtree_walk.h"
#include "lines/level_channels.h"
#include "model/box.h"
#include "model/rect_grid.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

namespace vorrel {

namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The boxes found on top of each other, each pair once, as numbers into
// rects: visit(i, n) with i < n, in order of i and for each i in the order
// a grid over the rectangles hands out n (a procedure's column or a
// chart's level would keep a sweep along either axis looking at most of
// the boxes). The grid hands out the same boxes in the same order for the
// same rectangle, so boxes stacked on one spot ask it once for all of them.
template <class Visit>
void FindOverlappingPairs(const std::vector<Rect>& rects, RectGrid& grid, Visit visit) {
  grid.Build(rects.size(), [&rects](std::size_t n) { return rects[n]; });
  const std::size_t count = rects.size();
  const auto before = [&rects](std::uint32_t p, std::uint32_t q) {
    const Rect& a = rects[p];
    const Rect& b = rects[q];
    if (a.left != b.left) return a.left < b.left;
    if (a.top != b.top) return a.top < b.top;
    if (a.right != b.right) return a.right < b.right;
    if (a.bottom != b.bottom) return a.bottom < b.bottom;
    return p < q;
  };
  std::vector<std::uint32_t> byRect(count);
  std::iota(byRect.begin(), byRect.end(), std::uint32_t{0});
  std::sort(byRect.begin(), byRect.end(), before);
  // The first box of each run of equal rectangles stands for the run.
  constexpr std::uint32_t kAlone = std::numeric_limits<std::uint32_t>::max();
  std::vector<std::uint32_t> shared(count, kAlone);
  for (std::size_t k = 0; k < count;) {
    std::size_t end = k + 1;
    while (end < count && rects[byRect[end]] == rects[byRect[k]]) ++end;
    if (end - k > 1)
      for (std::size_t r = k; r < end; ++r) shared[byRect[r]] = byRect[k];
    k = end;
  }
  std::vector<std::vector<std::uint32_t>> near(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (shared[i] == kAlone) {
      grid.ForEachNear(rects[i], [&](std::size_t n) {
        if (n > i && Overlap(rects[i], rects[n])) visit(i, n);
        return false;
      });
      continue;
    }
    std::vector<std::uint32_t>& found = near[shared[i]];
    if (shared[i] == i) {
      grid.ForEachNear(rects[i], [&](std::size_t n) {
        if (Overlap(rects[i], rects[n])) found.push_back(static_cast<std::uint32_t>(n));
        return false;
      });
    }
    for (const std::uint32_t n : found)
      if (n > i) visit(i, static_cast<std::size_t>(n));
  }
}

// The boxes of the clusters placed so far, which grow by one cluster at a
// time. Filing them all again after every cluster would cost the square of
// the box count; they are kept in a few sets of cells instead, each over a
// run of the clusters, and two runs are filed together only once the later
// one is as large as the earlier, so every box is filed a logarithmic
// number of times. The question asked is only whether any placed box meets
// a rectangle, so how the boxes are split among runs does not change it.
class PlacedBoxes {
 public:
  void Add(const std::vector<Box*>& boxes) {
    const std::size_t first = m_rects.size();
    for (const Box* box : boxes) m_rects.push_back(box->GetRect());
    if (m_rects.size() == first) return;
    m_runs.push_back({first, m_rects.size() - first, {}});
    while (m_runs.size() >= 2 && m_runs[m_runs.size() - 2].count <= m_runs.back().count) {
      m_runs[m_runs.size() - 2].count += m_runs.back().count;
      m_runs.pop_back();
    }
    Run& run = m_runs.back();
    run.cells.Build(&m_rects, run.first, run.count);
  }

  bool AnyMeets(const Rect& r) const {
    for (const Run& run : m_runs)
      if (run.cells.AnyOverlaps(r)) return true;
    return false;
  }

 private:
  struct Run {
    std::size_t first = 0;
    std::size_t count = 0;
    BoxCells cells;
  };
  std::vector<Rect> m_rects;
  std::vector<Run> m_runs;
};

}  // namespace

void LayoutEngine::SeparateOverlappingBoxes(const Scope& scope) {
  std::vector<Box*> boxes;
  int deepest = 0;
  ForEachInScope(scope, [&](Box* b) {
    deepest = std::max(deepest, b->GetLayoutLevel());
    if (b->IsVisible() && b->GetRect().Width() > 0 && b->GetRect().Height() > 0) boxes.push_back(b);
  });
  const Size spacing = GetSpacing();
  RectGrid grid;
  const auto leftOf = [](const Box* p, const Box* q) {
    const int px = p->GetCenter().x;
    const int qx = q->GetCenter().x;
    return px != qx ? px < qx : p->GetPosition() < q->GetPosition();
  };
  // Every round moves the pairs it finds apart and puts no two boxes
  // closer, so the rounds end; the bound only guards against the unforeseen.
  std::vector<int> levels;
  for (const Box* box : boxes) levels.push_back(box->GetLayoutLevel());
  std::vector<Rect> rects(boxes.size());
  const auto readRects = [&] {
    for (std::size_t i = 0; i < boxes.size(); ++i) rects[i] = boxes[i]->GetRect();
  };
  for (std::size_t round = 0; round < boxes.size(); ++round) {
    readRects();
    // Pairs on different levels that overlap less in height than in width:
    // the deeper box's level and every level below it move down, with the
    // bands the routes run between, all such moves of the round at once.
    std::vector<int> down(static_cast<std::size_t>(deepest) + 1, 0);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> across;
    bool found = false;
    FindOverlappingPairs(rects, grid, [&](std::size_t a, std::size_t b) {
      found = true;
      const Rect& ra = rects[a];
      const Rect& rb = rects[b];
      if (levels[a] == levels[b] ||
          std::min(ra.bottom, rb.bottom) - std::max(ra.top, rb.top) >=
              std::min(ra.right, rb.right) - std::max(ra.left, rb.left)) {
        across.emplace_back(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b));
        return;
      }
      const std::size_t upper = levels[a] < levels[b] ? a : b;
      const std::size_t lower = upper == a ? b : a;
      int& d = down[static_cast<std::size_t>(levels[lower])];
      d = std::max(d, rects[upper].bottom + spacing.cy - rects[lower].top);
    });
    if (!found) break;
    for (std::size_t level = 1; level < down.size(); ++level) down[level] += down[level - 1];
    if (down.back() > 0) {
      ForEachInScope(scope, [&down](Box* box) {
        if (const int d = down[static_cast<std::size_t>(std::max(box->GetLayoutLevel(), 0))]) box->Offset(0, d);
      });
      for (int level = 0; level < m_levels.GetCount(); ++level) {
        const int d = down[static_cast<std::size_t>(std::min(level, deepest))];
        m_levels.GetLevel(level)->top += d;
        m_levels.GetLevel(level)->bottom += d;
      }
    }
    // The others: everything right of the left box's centre moves right,
    // so boxes on either side only get further apart.
    if (across.empty()) continue;
    // Each move is noted in the order of the cluster's boxes and made once
    // the round's pairs are apart.
    std::vector<Box*> all;
    bool positioned = true;
    ForEachInScope(scope, [&](Box* b) {
      positioned = positioned && b->GetPosition() == scope.first + static_cast<int>(all.size());
      all.push_back(b);
    });
    const auto moveRightOf = [&](Box* left, int d) {
      ForEachInScope(scope, [&](Box* box) {
        if (box != left && leftOf(left, box)) box->Offset(d, 0);
      });
    };
    if (!positioned) {
      // Boxes whose positions are stale have no place in the order.
      for (const auto& [i, n] : across) {
        Box* a = boxes[i];
        Box* b = boxes[n];
        if (!Overlap(a->GetRect(), b->GetRect())) continue;
        Box* left = leftOf(a, b) ? a : b;
        Box* right = left == a ? b : a;
        moveRightOf(left, left->GetRect().right + spacing.cx - right->GetRect().left);
      }
      continue;
    }
    // Until a move is made the boxes stand where the rectangles read after
    // the moves down say, each with the move pending for it.
    readRects();
    std::vector<std::size_t> items;
    for (const Box* b : boxes) items.push_back(static_cast<std::size_t>(b->GetPosition() - scope.first));
    const auto orderOfBoxes = [&all] {
      std::vector<int> centres;
      std::vector<int> positions;
      for (const Box* b : all) {
        centres.push_back(b->GetCenter().x);
        positions.push_back(b->GetPosition());
      }
      return AcrossOrder(std::move(centres), positions);
    };
    const auto makeMoves = [&all](const AcrossOrder& order) {
      for (std::size_t i = 0; i < all.size(); ++i)
        if (const int d = order.Pending(i)) all[i]->Offset(d, 0);
    };
    AcrossOrder order = orderOfBoxes();
    // The pairs of one box come one after the other: its pending move is
    // read again only once a move was noted.
    std::size_t pendingOf = boxes.size();
    int pending = 0;
    // Boxes stacked on one spot: b with a's very rectangle stands later in
    // the order than a (equal centres go by position), and a move of any
    // box only ever moves b at least as far as a; nor does a box later in
    // the order stand left of b. So once such a b stands a width or more
    // right of a, every later one with a's rectangle stays clear of a for
    // the rest of a's pairs, and need not be compared. clearFrom is the
    // earliest such b found for the box clearOf.
    constexpr std::size_t kNoItem = std::numeric_limits<std::size_t>::max();
    std::size_t clearOf = boxes.size();
    std::size_t clearFrom = kNoItem;
    for (const auto& [a, b] : across) {
      if (a != pendingOf) {
        pendingOf = a;
        pending = order.Pending(items[a]);
      }
      if (a != clearOf) {
        clearOf = a;
        clearFrom = kNoItem;
      }
      const bool twin = rects[b] == rects[a];
      if (twin && items[b] > clearFrom) continue;
      // The moves are across only: boxes apart in height stay apart, and
      // the others are compared with their moves.
      if (rects[a].top >= rects[b].bottom || rects[b].top >= rects[a].bottom) continue;
      const int pendingOfB = order.Pending(items[b]);
      if (twin && pendingOfB - pending >= rects[a].Width()) clearFrom = std::min(clearFrom, items[b]);
      if (rects[a].left + pending >= rects[b].right + pendingOfB ||
          rects[b].left + pendingOfB >= rects[a].right + pending)
        continue;
      Rect ra = rects[a];
      Rect rb = rects[b];
      ra.OffsetRect(pending, 0);
      rb.OffsetRect(pendingOfB, 0);
      const bool aIsLeft = order.LeftOf(items[a], items[b]);
      const std::size_t left = aIsLeft ? a : b;
      const int d = (aIsLeft ? ra : rb).right + spacing.cx - (aIsLeft ? rb : ra).left;
      pendingOf = boxes.size();
      if (d > 0) {
        order.MoveRightOf(items[left], d);
        continue;
      }
      // Only a spacing below zero moves boxes left, which may change the
      // order: the moves so far are made, this one as it stands, and the
      // order is taken anew.
      makeMoves(order);
      moveRightOf(boxes[left], d);
      order = orderOfBoxes();
      readRects();
      clearOf = boxes.size();
    }
    makeMoves(order);
  }
  // The next cluster starts right of everything moved.
  for (Box* box : boxes) m_levels.ExtendToBox(box);
}

void LayoutEngine::SeparateOverlappingClusters() {
  const Size spacing = GetSpacing();
  PlacedBoxes placedBoxes;
  std::vector<Rect> placedClusters;
  // The start box's cluster keeps its place; the others give way, each to
  // the side its centre lies on, past the placed clusters it meets.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < m_heads.size(); ++i)
    if (m_heads[i] == m_startBox) order.push_back(i);
  for (std::size_t i = 0; i < m_heads.size(); ++i)
    if (m_heads[i] != m_startBox) order.push_back(i);
  for (const std::size_t i : order) {
    Box* head = m_heads[i];
    std::vector<Box*> boxes;
    ForEachInScope(m_scopes[i], [&boxes](Box* b) {
      if (b->IsVisible() && b->GetRect().Width() > 0 && b->GetRect().Height() > 0) boxes.push_back(b);
    });
    const auto meetsPlaced = [&] {
      for (const Box* box : boxes) {
        const Rect r = box->GetRect();
        if (placedBoxes.AnyMeets(r)) return true;
      }
      return false;
    };
    // A cluster goes to the side its centre lies on and keeps going that
    // way; left only where it stays right of the page's edge, so that
    // nothing else has to move for it.
    int side = 0;
    for (std::size_t round = 0; round <= 2 * placedClusters.size() && !boxes.empty() && meetsPlaced(); ++round) {
      const Rect bounds = GetVisibleSubtreeBounds(head);
      int left = bounds.right;
      int right = bounds.left;
      for (const Rect& placed : placedClusters) {
        if (!Overlap(placed, bounds)) continue;
        left = std::min(left, placed.left);
        right = std::max(right, placed.right);
        if (side == 0) side = bounds.left + bounds.right < placed.left + placed.right ? -1 : 1;
      }
      const int leftShift = left - spacing.cx - bounds.right;
      if (side < 0 && bounds.left + leftShift < 0) side = 1;
      MoveSubtree(head, {side < 0 ? leftShift : right + spacing.cx - bounds.left, 0});
    }
    placedClusters.push_back(GetVisibleSubtreeBounds(head));
    placedBoxes.Add(boxes);
  }
}

}  // namespace vorrel
