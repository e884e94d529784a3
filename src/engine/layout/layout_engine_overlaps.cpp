// Boxes that the placement rules of a cluster put on top of each other
// (a decision with more branches than its rules place, bones of a fishbone
// on one spot, a loop's body over its UNTIL box) are moved apart before the
// lines are routed: no route into one of two such boxes can keep clear of
// the other, and a reader cannot tell them apart. So are whole clusters,
// which are placed side by side in the frame they are laid out in and can
// meet once turned.

#include "engine/layout/layout_engine.h"

#include "engine/layout/across_order.h"
#include "engine/layout/box_cells.h"
#include "engine/layout/overlap_sweep.h"
#include "engine/layout/subtree_walk.h"
#include "engine/model/box.h"
#include "engine/model/rect_grid.h"
#include "engine/routing/level_channels.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

namespace vorrel {

namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The boxes found on top of each other, each pair once, as numbers into
// the rectangles: (a, b) with a < b, in order of a and for each a in the
// order a grid over the rectangles hands out b (a procedure's column or a
// chart's level would keep a sweep along either axis looking at most of
// the boxes). The grid hands out the same boxes in the same order for the
// same rectangle, so boxes stacked on one spot (a stack) ask it once for
// all of them and read their pairs from that one list rather than each
// keeping its own; and the pairs within a stack, which are the most, can be
// told apart from the others and passed over where they need no look.
class OverlappingPairs {
 public:
  void Find(const std::vector<Rect>& rects, RectGrid& grid) {
    grid.Build(rects.size(), [&rects](std::size_t n) { return rects[n]; });
    const std::size_t count = rects.size();
    std::vector<std::uint32_t> byRect(count);
    std::iota(byRect.begin(), byRect.end(), std::uint32_t{0});
    std::sort(byRect.begin(), byRect.end(), [&rects](std::uint32_t p, std::uint32_t q) {
      const Rect& a = rects[p];
      const Rect& b = rects[q];
      if (a.left != b.left) return a.left < b.left;
      if (a.top != b.top) return a.top < b.top;
      if (a.right != b.right) return a.right < b.right;
      if (a.bottom != b.bottom) return a.bottom < b.bottom;
      return p < q;
    });
    // The first box of each stack stands for it.
    m_stackOf.assign(count, kAlone);
    m_stacks.clear();
    for (std::size_t k = 0; k < count;) {
      std::size_t end = k + 1;
      while (end < count && rects[byRect[end]] == rects[byRect[k]]) ++end;
      if (end - k > 1) {
        m_stacks.push_back({});
        Stack& stack = m_stacks.back();
        stack.boxes.assign(byRect.begin() + static_cast<std::ptrdiff_t>(k),
                           byRect.begin() + static_cast<std::ptrdiff_t>(end));
        for (const std::uint32_t box : stack.boxes) m_stackOf[box] = static_cast<std::uint32_t>(m_stacks.size() - 1);
      }
      k = end;
    }
    m_entries.clear();
    for (std::size_t i = 0; i < count; ++i) {
      const auto a = static_cast<std::uint32_t>(i);
      if (m_stackOf[i] == kAlone) {
        grid.ForEachNear(rects[i], [&](std::size_t n) {
          if (n > i && Overlap(rects[i], rects[n])) m_entries.push_back({a, static_cast<std::uint32_t>(n)});
          return false;
        });
        continue;
      }
      Stack& stack = m_stacks[m_stackOf[i]];
      if (stack.boxes.front() == a) {
        std::vector<std::uint32_t>& near = stack.near;
        grid.ForEachNear(rects[i], [&](std::size_t n) {
          if (Overlap(rects[i], rects[n])) near.push_back(static_cast<std::uint32_t>(n));
          return false;
        });
        std::uint32_t last = 0;
        bool rising = true;
        for (std::size_t k = 0; k < near.size(); ++k) {
          if (k + 1 == near.size() || near[k + 1] < near[k]) stack.runEnds.push_back(static_cast<std::uint32_t>(k + 1));
          if (m_stackOf[near[k]] == m_stackOf[i]) {
            rising = rising && near[k] >= last;
            last = near[k];
          } else {
            stack.others.push_back(static_cast<std::uint32_t>(k));
          }
          stack.highest = std::max(stack.highest, near[k]);
        }
        stack.rising = rising;
      }
      if (stack.highest > a) m_entries.push_back({a, kRun});
    }
  }

  bool Empty() const { return m_entries.empty(); }

  // Notes which stacks still stand on one spot each in rects.
  void CheckStacks(const std::vector<Rect>& rects) {
    for (Stack& stack : m_stacks)
      stack.standing = std::all_of(stack.boxes.begin(), stack.boxes.end(),
                                   [&](std::uint32_t box) { return rects[box] == rects[stack.boxes.front()]; });
  }

  // Calls fn(boxes) for the boxes of every stack, in increasing order.
  template <class Fn>
  void ForEachStack(Fn fn) const {
    for (const Stack& stack : m_stacks) fn(stack.boxes);
  }

  // Calls visit(a, b) for every pair in order, but for the pairs within a
  // stack if withinStacks is false.
  template <class Visit>
  void ForEach(Visit visit, bool withinStacks = true) const {
    ForEachLeaping(
        [&](std::size_t a, std::size_t b) {
          visit(a, b);
          return !withinStacks;
        },
        !withinStacks);
  }

  // Calls visit(a, b) for every pair in order. Where visit returns true
  // for a pair within a stack that still stands (CheckStacks), the rest of
  // that stack is passed over for a (those pairs come in rising order of b
  // and visit is taken to know they need no look); with leapAtOnce, they
  // are passed over from the start.
  template <class Visit>
  void ForEachLeaping(Visit visit, bool leapAtOnce = false) const {
    for (const Entry& entry : m_entries) {
      const std::size_t a = entry.a;
      if (entry.b != kRun) {
        visit(a, std::size_t{entry.b});
        continue;
      }
      const Stack& stack = m_stacks[m_stackOf[a]];
      const bool mayLeap = leapAtOnce || (stack.rising && stack.standing);
      const auto near = stack.near.begin();
      const auto leap = [&](std::uint32_t from) {
        for (auto k = std::lower_bound(stack.others.begin(), stack.others.end(), from); k != stack.others.end(); ++k)
          if (near[*k] > a) visit(a, std::size_t{near[*k]});
      };
      if (leapAtOnce) {
        leap(0);
        continue;
      }
      // The grid hands out runs of rising numbers (a cell's boxes, or all
      // of them): in each, those above a follow the last one not.
      std::uint32_t run = 0;
      bool leapt = false;
      for (const std::uint32_t end : stack.runEnds) {
        for (auto n = std::upper_bound(near + run, near + end, entry.a); n != near + end && !leapt; ++n) {
          if (visit(a, std::size_t{*n}) && mayLeap && m_stackOf[*n] == m_stackOf[a]) {
            leap(static_cast<std::uint32_t>(n - near) + 1);
            leapt = true;
          }
        }
        if (leapt) break;
        run = end;
      }
    }
  }

 private:
  static constexpr std::uint32_t kAlone = std::numeric_limits<std::uint32_t>::max();
  static constexpr std::uint32_t kRun = std::numeric_limits<std::uint32_t>::max();
  // A pair, or with b kRun the pairs of a box in a stack: the stack's list
  // from the box on.
  struct Entry {
    std::uint32_t a;
    std::uint32_t b;
  };
  struct Stack {
    std::vector<std::uint32_t> boxes;
    // The boxes that overlap the spot, in the grid's order, where its runs
    // of rising numbers end, and where those outside the stack stand.
    std::vector<std::uint32_t> near;
    std::vector<std::uint32_t> runEnds;
    std::vector<std::uint32_t> others;
    std::uint32_t highest = 0;
    // Whether the stack's boxes come in rising order in near.
    bool rising = false;
    bool standing = false;
  };
  std::vector<Entry> m_entries;
  // Per box, its stack, or kAlone.
  std::vector<std::uint32_t> m_stackOf;
  std::vector<Stack> m_stacks;
};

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
  OverlappingPairs pairs;
  const auto readRects = [&] {
    for (std::size_t i = 0; i < boxes.size(); ++i) rects[i] = boxes[i]->GetRect();
  };
  for (std::size_t round = 0; round < boxes.size(); ++round) {
    readRects();
    // Most clusters come out of their placement with no box on another:
    // one sweep tells, before any pair is looked for.
    if (!AnyRectanglesOverlap(rects)) break;
    // Pairs on different levels that overlap less in height than in width:
    // the deeper box's level and every level below it move down, with the
    // bands the routes run between, all such moves of the round at once.
    std::vector<int> down(static_cast<std::size_t>(deepest) + 1, 0);
    pairs.Find(rects, grid);
    if (pairs.Empty()) break;
    // The pairs are read again for the moves across, and sorted by the
    // rectangles they were found with.
    const std::vector<Rect> found = rects;
    const auto isAcross = [&](std::size_t a, std::size_t b) {
      if (levels[a] == levels[b]) return true;
      const Rect& ra = found[a];
      const Rect& rb = found[b];
      return std::min(ra.bottom, rb.bottom) - std::max(ra.top, rb.top) >=
             std::min(ra.right, rb.right) - std::max(ra.left, rb.left);
    };
    bool anyAcross = false;
    pairs.ForEach([&](std::size_t a, std::size_t b) {
      if (isAcross(a, b)) {
        anyAcross = true;
        return;
      }
      const std::size_t upper = levels[a] < levels[b] ? a : b;
      const std::size_t lower = upper == a ? b : a;
      int& d = down[static_cast<std::size_t>(levels[lower])];
      d = std::max(d, rects[upper].bottom + spacing.cy - rects[lower].top);
    }, false);
    // Within a stack every pair has the one rectangle: its pairs go across
    // where their boxes share a level or the rectangle is no wider than
    // high, and otherwise the deeper box's level moves down by its height
    // and the spacing.
    pairs.ForEachStack([&](const std::vector<std::uint32_t>& stack) {
      const Rect& r = found[stack.front()];
      if (r.Height() >= r.Width()) {
        anyAcross = true;
        return;
      }
      std::vector<int> stackLevels;
      for (const std::uint32_t box : stack) stackLevels.push_back(levels[box]);
      std::sort(stackLevels.begin(), stackLevels.end());
      for (std::size_t k = 1; k < stackLevels.size(); ++k) {
        if (stackLevels[k] == stackLevels[k - 1]) {
          anyAcross = true;
          continue;
        }
        int& d = down[static_cast<std::size_t>(stackLevels[k])];
        d = std::max(d, r.bottom + spacing.cy - r.top);
      }
    });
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
    if (!anyAcross) continue;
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
      pairs.ForEach([&](std::size_t i, std::size_t n) {
        if (!isAcross(i, n)) return;
        Box* a = boxes[i];
        Box* b = boxes[n];
        if (!Overlap(a->GetRect(), b->GetRect())) return;
        Box* left = leftOf(a, b) ? a : b;
        Box* right = left == a ? b : a;
        moveRightOf(left, left->GetRect().right + spacing.cx - right->GetRect().left);
      });
      continue;
    }
    // Until a move is made the boxes stand where the rectangles read after
    // the moves down say, each with the move pending for it.
    readRects();
    pairs.CheckStacks(rects);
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
    // Until the order is taken anew, the stacks checked stand as read.
    bool leapable = true;
    const auto compare = [&](std::size_t a, std::size_t b) {
      if (a != pendingOf) {
        pendingOf = a;
        pending = order.Pending(items[a]);
      }
      if (!isAcross(a, b)) return;
      const bool twin = rects[b] == rects[a];
      // The moves are across only: boxes apart in height stay apart, and
      // the others are compared with their moves.
      if (rects[a].top >= rects[b].bottom || rects[b].top >= rects[a].bottom) return;
      const int pendingOfB = order.Pending(items[b]);
      if (twin && pendingOfB - pending >= rects[a].Width()) clearFrom = std::min(clearFrom, items[b]);
      if (rects[a].left + pending >= rects[b].right + pendingOfB ||
          rects[b].left + pendingOfB >= rects[a].right + pending)
        return;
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
        return;
      }
      // Only a spacing below zero moves boxes left, which may change the
      // order: the moves so far are made, this one as it stands, and the
      // order is taken anew.
      makeMoves(order);
      moveRightOf(boxes[left], d);
      order = orderOfBoxes();
      readRects();
      clearOf = boxes.size();
      leapable = false;
    };
    const std::size_t* const itemOf = items.data();
    const Rect* const rectOf = rects.data();
    pairs.ForEachLeaping([&](std::size_t a, std::size_t b) {
      if (a != clearOf) {
        clearOf = a;
        clearFrom = kNoItem;
      }
      if (itemOf[b] > clearFrom && rectOf[b] == rectOf[a]) return leapable;
      compare(a, b);
      // The rest of a's stack is clear of a once b is.
      return leapable && clearOf == a && clearFrom <= itemOf[b] && rectOf[b] == rectOf[a];
    });
    makeMoves(order);
  }
  // The next cluster starts right of everything moved.
  for (Box* box : boxes) m_levels.ExtendToBox(box);
}

void LayoutEngine::SeparateOverlappingClusters() {
  // Clusters whose boxes' extents meet none of the others' stay where they
  // are, and nothing moves the others onto them: the usual diagram, one
  // cluster or clusters side by side, costs one sweep over the extents.
  if (m_heads.size() < 2) return;
  std::vector<Rect> extents(m_heads.size());
  for (std::size_t i = 0; i < m_heads.size(); ++i) {
    Rect& extent = extents[i];
    ForEachInScope(m_scopes[i], [&extent](const Box* b) {
      const Rect r = b->GetRect();
      if (b->IsVisible() && r.Width() > 0 && r.Height() > 0) extent.UnionRect(extent, r);
    });
  }
  if (!AnyRectanglesOverlap(extents)) return;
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
    // A cluster that had to move was walked for its bounds, which moved with
    // it; only one that stood clear is walked now. Its boxes went out of the
    // cache while the clusters before it were placed.
    if (walked) {
      if (!bounds.IsRectEmpty()) bounds.OffsetRect(moved);
    } else {
      bounds = GetVisibleSubtreeBounds(head);
    }
    placedClusters.push_back(bounds);
    placedBoxes.Add(boxes);
  }
}

}  // namespace vorrel
