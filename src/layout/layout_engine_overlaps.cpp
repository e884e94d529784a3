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
#include <span>
#include <utility>
#include <vector>

namespace vorrel {

namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The boxes found on top of each other, each pair once, as numbers into
// rects, by a grid over the rectangles (a procedure's column or a chart's
// level would keep a sweep along either axis looking at most of the boxes).
std::vector<std::pair<std::size_t, std::size_t>> FindOverlappingPairs(const std::vector<Rect>& rects, RectGrid& grid) {
  grid.Build(rects.size(), [&rects](std::size_t n) { return rects[n]; });
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    grid.ForEachNear(rects[i], [&](std::size_t n) {
      if (n > i && Overlap(rects[i], rects[n])) pairs.emplace_back(i, n);
      return false;
    });
  }
  return pairs;
}

// The boxes of the clusters placed so far, which grow by one cluster at a
// time. Each box is filed once, in cells fitted beforehand to the boxes of
// all clusters: their sizes do not change while clusters move, and the
// question asked is only whether any placed box meets a rectangle, which
// the size of the cells does not change.
class PlacedBoxes {
 public:
  explicit PlacedBoxes(std::span<const Rect> sample) { m_cells.Plan(sample); }

  void Add(const std::vector<Box*>& boxes) {
    for (const Box* box : boxes) m_cells.Add(box->GetRect());
  }

  bool AnyMeets(const Rect& r) const { return m_cells.AnyOverlaps(r); }

 private:
  BoxCells m_cells;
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
    const std::vector<std::pair<std::size_t, std::size_t>> pairs = FindOverlappingPairs(rects, grid);
    if (pairs.empty()) break;
    // Pairs on different levels that overlap less in height than in width:
    // the deeper box's level and every level below it move down, with the
    // bands the routes run between, all such moves of the round at once.
    std::vector<int> down(static_cast<std::size_t>(deepest) + 1, 0);
    std::vector<std::pair<std::size_t, std::size_t>> across;
    for (const auto& [a, b] : pairs) {
      const Rect& ra = rects[a];
      const Rect& rb = rects[b];
      const int acrossOverlap = std::min(ra.right, rb.right) - std::max(ra.left, rb.left);
      const int downOverlap = std::min(ra.bottom, rb.bottom) - std::max(ra.top, rb.top);
      if (levels[a] == levels[b] || downOverlap >= acrossOverlap) {
        across.emplace_back(a, b);
        continue;
      }
      const std::size_t upper = levels[a] < levels[b] ? a : b;
      const std::size_t lower = upper == a ? b : a;
      int& d = down[static_cast<std::size_t>(levels[lower])];
      d = std::max(d, rects[upper].bottom + spacing.cy - rects[lower].top);
    }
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
    for (const auto& [a, b] : across) {
      if (a != pendingOf) {
        pendingOf = a;
        pending = order.Pending(items[a]);
      }
      Rect ra = rects[a];
      Rect rb = rects[b];
      ra.OffsetRect(pending, 0);
      rb.OffsetRect(order.Pending(items[b]), 0);
      if (!Overlap(ra, rb)) continue;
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
    }
    makeMoves(order);
  }
  // The next cluster starts right of everything moved.
  for (Box* box : boxes) m_levels.ExtendToBox(box);
}

void LayoutEngine::SeparateOverlappingClusters() {
  const Size spacing = GetSpacing();
  // The boxes of each cluster that can meet others.
  std::vector<std::vector<Box*>> clusterBoxes(m_heads.size());
  std::vector<Rect> sample;
  for (std::size_t i = 0; i < m_heads.size(); ++i) {
    ForEachInScope(m_scopes[i], [&](Box* b) {
      if (!b->IsVisible() || b->GetRect().Width() <= 0 || b->GetRect().Height() <= 0) return;
      clusterBoxes[i].push_back(b);
      sample.push_back(b->GetRect());
    });
  }
  PlacedBoxes placedBoxes(sample);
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
    const std::vector<Box*>& boxes = clusterBoxes[i];
    // A cluster may pass many placed clusters on its way: its moves are
    // added up and made once it stands clear, not one by one over its boxes
    // and lines. Until then it is where it stood, moved by the sum so far.
    // The moves reach the visible boxes of the head's subtree mark, which
    // are the boxes its bounds are taken over.
    Point moved;
    std::vector<const Box*> reached;
    bool walked = false;
    Rect bounds;
    const auto walk = [&] {
      walked = true;
      ForEachMarkedInSubtree(head, [&reached](Box* b) {
        if (b->IsVisible()) reached.push_back(b);
      });
      std::sort(reached.begin(), reached.end());
      bounds = GetVisibleSubtreeBounds(head);
    };
    const auto meetsPlaced = [&] {
      for (const Box* box : boxes) {
        Rect r = box->GetRect();
        if (moved != Point() && std::binary_search(reached.begin(), reached.end(), box)) r.OffsetRect(moved);
        if (placedBoxes.AnyMeets(r)) return true;
      }
      return false;
    };
    // A cluster goes to the side its centre lies on and keeps going that
    // way; left only where it stays right of the page's edge, so that
    // nothing else has to move for it.
    int side = 0;
    for (std::size_t round = 0; round <= 2 * placedClusters.size() && !boxes.empty() && meetsPlaced(); ++round) {
      if (!walked) walk();
      // Bounds over no box stay empty wherever the boxes move.
      Rect now = bounds;
      if (!now.IsRectEmpty()) now.OffsetRect(moved);
      int left = now.right;
      int right = now.left;
      for (const Rect& placed : placedClusters) {
        if (!Overlap(placed, now)) continue;
        left = std::min(left, placed.left);
        right = std::max(right, placed.right);
        if (side == 0) side = now.left + now.right < placed.left + placed.right ? -1 : 1;
      }
      const int leftShift = left - spacing.cx - now.right;
      if (side < 0 && now.left + leftShift < 0) side = 1;
      moved.x += side < 0 ? leftShift : right + spacing.cx - now.left;
    }
    MoveSubtree(head, moved);
    placedClusters.push_back(GetVisibleSubtreeBounds(head));
    placedBoxes.Add(boxes);
  }
}

}  // namespace vorrel
