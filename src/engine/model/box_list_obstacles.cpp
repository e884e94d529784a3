// The boxes of a layer as obstacles of the line routing: where a segment
// runs clear of them, which cluster a vertical line runs into, and the
// bounds of boxes across a band of the page.

#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/rects_overlap.h"

#include <algorithm>

namespace vorrel {

namespace {
bool Overlaps(const Rect& r, int x1, int y1, int x2, int y2) {
  return RectsOverlap(r.left, r.top, r.right, r.bottom, x1, y1, x2, y2);
}

// A union that keeps boxes of no width or height: a segment blocked by a
// point box must still step past it.
void Include(Rect& into, bool& any, const Rect& r) {
  // The first rectangle replaces whatever into held, so a caller's starting value never becomes
  // part of the union.
  if (!any) {
    into = r;
    any = true;
    return;
  }
  into = {std::min(into.left, r.left), std::min(into.top, r.top), std::max(into.right, r.right),
          std::max(into.bottom, r.bottom)};
}

// Both ends count: a box whose bottom is 100 meets a band that starts at 100. The caller must pass
// top no greater than bottom.
bool MeetsBand(const Rect& r, int top, int bottom) { return r.bottom >= top && r.top <= bottom; }

Size SpacingOf(const DiagramModel* model) {
  return model ? model->GetSpacing() : Size(DiagramModel::kDefaultSpacing, DiagramModel::kDefaultSpacing);
}

// Clearances beside boxes: half the layer's spacing and one more.
Size ClearanceOf(const DiagramModel* model) {
  const Size spacing = SpacingOf(model);
  // The halves are whole numbers, so a spacing of 21 gives 10 + 1 = 11. A spacing of -2 or less
  // gives 0 or less, which is why the searches for a clear line have a second way for clearances
  // that are not positive.
  return {spacing.cx / 2 + 1, spacing.cy / 2 + 1};
}
}  // namespace

void BoxList::StartPassing() {
  // Raising the mark makes the marks of earlier searches stale without clearing them. 0 stands for
  // a box not passed, so new entries start with it.
  if (m_passedMarks.size() < m_boxRects.size()) m_passedMarks.resize(m_boxRects.size(), 0);
  // When the counter comes round to 0, old marks could equal new ones. They are wiped once and
  // counting starts again at 1.
  if (++m_passMark == 0) {
    std::fill(m_passedMarks.begin(), m_passedMarks.end(), 0);
    m_passMark = 1;
  }
}

RectTree* BoxList::SavedRectTree() {
  const auto savedRectAt = [this](std::size_t n) { return m_boxRects[n]; };
  return m_savedRectTree.HoldsNoted(m_boxRectsVersion, m_boxRects.size(), savedRectAt) ? &m_savedRectTree
                                                                                          : nullptr;
}

// Joins the boxes that the segment crosses and that no earlier call of the same search took, and
// marks them as passed. StartPassing must run first, since it sizes the marks that are read here
// by position.
bool BoxList::CollectCrossedBoxes(const Rect& segment, bool scopeOnly, Rect& hit) {
  const std::vector<ListElement*>& index = GetIndexArray();
  // The index and the saved rectangles can differ in length; positions that one of them lacks are
  // left out.
  const std::size_t stored = std::min(index.size(), m_boxRects.size());
  bool any = false;
  // The saved rectangles are looked at first; a box itself only when the
  // segment crosses its rectangle.
  const auto take = [&](std::size_t n) {
    if (n >= stored || m_passedMarks[n] == m_passMark ||
        !Overlaps(m_boxRects[n], segment.left, segment.top, segment.right, segment.bottom))
      return false;
    const Box* box = AsBox(index[n]);
    if (!box->IsVisible() || (scopeOnly && !box->HasState(Box::kInScope))) return false;
    // This mark is what ends the caller's loop: each round that finds something uses up at least
    // one box.
    m_passedMarks[n] = m_passMark;
    Include(hit, any, m_boxRects[n]);
    return false;
  };
  if (RectTree* tree = SavedRectTree()) {
    tree->ForEachNear(segment, take);
  } else {
    for (std::size_t n = 0; n < stored; ++n) take(n);
  }
  return any;
}

// Answers with one coordinate, the outermost chosen edge among the boxes crossed, and needs no
// marks. Two crossed boxes with right edges 80 and 120 give 120 for kRight.
bool BoxList::FindCrossedEdge(const Rect& segment, bool scopeOnly, RectTree::Edge edge, int& found) {
  const std::vector<ListElement*>& index = GetIndexArray();
  const std::size_t stored = std::min(index.size(), m_boxRects.size());
  const auto counts = [&](std::size_t n) {
    if (n >= stored) return false;
    const Box* box = AsBox(index[n]);
    return box->IsVisible() && (!scopeOnly || box->HasState(Box::kInScope));
  };
  if (RectTree* tree = SavedRectTree()) return tree->FindExtremeEdge(segment, edge, counts, found);
  Rect hit;
  bool any = false;
  for (std::size_t n = 0; n < stored; ++n) {
    // The rectangle test comes first, so a box itself is read only when its saved rectangle is
    // crossed.
    if (Overlaps(m_boxRects[n], segment.left, segment.top, segment.right, segment.bottom) && counts(n))
      Include(hit, any, m_boxRects[n]);
  }
  if (!any) return false;
  switch (edge) {
    case RectTree::Edge::kLeft:
      found = hit.left;
      break;
    case RectTree::Edge::kTop:
      found = hit.top;
      break;
    case RectTree::Edge::kRight:
      found = hit.right;
      break;
    case RectTree::Edge::kBottom:
      found = hit.bottom;
      break;
  }
  return true;
}

Point BoxList::FindClearX(const Box* a, const Box* b, int xLimit, int y1, int x, int y2, int side, int keep) {
  // With a box missing the search goes right; with equal centres it goes left. A side of 1 or 2
  // overrules both.
  bool toRight = !a || !b || a->GetCenter().x < b->GetCenter().x;
  if (side == 1) toRight = false;
  if (side == 2) toRight = true;
  const int w = ClearanceOf(GetModel()).cx;
  const int given = x;
  if (w > 0) {
    // Each step lands beyond every box it stepped past, so none of them is
    // crossed again: only the far edge of the boxes crossed counts.
    const RectTree::Edge edge = toRight ? RectTree::Edge::kRight : RectTree::Edge::kLeft;
    // With a clearance of 11, a line at 50 that crosses a box ending at 80 moves to 91. If a box
    // from 85 to 130 is in the way there, it moves on to 141, and so on until nothing is crossed.
    for (int found = 0; FindCrossedEdge({x, y1, x, y2}, true, edge, found);) x = toRight ? found + w : found - w;
  } else {
    // Boxes once passed stay passed, so every step goes past new ones only.
    StartPassing();
    for (Rect hit; CollectCrossedBoxes({x, y1, x, y2}, true, hit); hit = {})
      x = toRight ? hit.right + w : hit.left - w;
  }
  // Unless keep is set, a move that ends beyond xLimit or leads away from it is taken back, even
  // though the line then crosses boxes again. From 100, a move to 140 stands with a limit of 200,
  // but returns to 100 with a limit of 120.
  if (x != given && !keep) {
    const bool bothRight = xLimit > x && given > x;
    const bool bothLeft = xLimit < x && given < x;
    if (bothRight || bothLeft) x = given;
  }
  return {x, y2};
}

// Works as FindClearX does, turned by a quarter, with two differences: boxes out of scope block
// the line too, and no limit takes a move back.
Point BoxList::FindClearY(const Box* a, const Box* b, int x1, int y, int x2, int side) {
  bool down = !a || !b || a->GetCenter().y < b->GetCenter().y;
  if (side == 1) down = false;
  if (side == 2) down = true;
  const int v = ClearanceOf(GetModel()).cy;
  if (v > 0) {
    const RectTree::Edge edge = down ? RectTree::Edge::kBottom : RectTree::Edge::kTop;
    for (int found = 0; FindCrossedEdge({x1, y, x2, y}, false, edge, found);) y = down ? found + v : found - v;
  } else {
    StartPassing();
    for (Rect hit; CollectCrossedBoxes({x1, y, x2, y}, false, hit); hit = {}) y = down ? hit.bottom + v : hit.top - v;
  }
  return {x2, y};
}

void BoxList::BuildSortedByX() {
  // A stale order would hold boxes that are gone; the rebuild empties it.
  RebuildIndex(0);
  if (!m_sortedByX.empty()) return;
  m_sortedByX = GetBoxes();
  // Boxes with the same centre keep their list order, so the neighbours found by FindObstacleAt do
  // not change from one sort to the next.
  std::stable_sort(m_sortedByX.begin(), m_sortedByX.end(),
                   [](const Box* p, const Box* q) { return p->GetCenter().x < q->GetCenter().x; });
}

// Picks the visible boxes that meet the band between y1 and y2, given in either order, finds the
// first one near x, and grows a cluster from it to both sides. With no box near x the result is a
// Rect as it is first made.
Rect BoxList::FindObstacleAt(int y1, int x, int y2) {
  BuildSortedByX();
  SetMarkAll(0);
  const int lo = std::min(y1, y2);
  const int hi = std::max(y1, y2);
  const int w = ClearanceOf(GetModel()).cx;
  std::vector<Box*> marked;
  for (Box* box : m_sortedByX) {
    if (!box->IsVisible() || !MeetsBand(box->GetRect(), lo, hi)) continue;
    box->SetMark(1);
    marked.push_back(box);
  }
  // With a clearance of 11, a box from 100 to 160 meets any x from 89 to 171.
  const auto widenedMeets = [w](const Rect& r, int left, int right) { return r.left - w <= right && r.right + w >= left; };
  const auto start = std::find_if(marked.begin(), marked.end(), [&](const Box* box) {
    return widenedMeets(box->GetRect(), x, x);
  });
  Rect cluster;
  if (start != marked.end()) {
    bool any = false;
    Include(cluster, any, (*start)->GetRect());
    const auto take = [&](const Box* box) {
      const Rect r = box->GetRect();
      if (!widenedMeets(r, cluster.left, cluster.right)) return false;
      Include(cluster, any, r);
      return true;
    };
    // The cluster grows with each box taken, and the next is tested against the grown one. With a
    // clearance of 11, a cluster from 100 to 160 takes a box from 170 to 200, then stops at one
    // starting at 215. The walk ends at the first neighbour by centre that does not meet it,
    // without looking further.
    for (auto it = start; it != marked.begin() && take(*(it - 1)); --it) {}
    for (auto it = start + 1; it != marked.end() && take(*it); ++it) {}
  }
  SetMarkAll(0);
  return cluster;
}

Rect BoxList::GetSpanBounds(int first, int last, int band) {
  const std::vector<ListElement*>& index = GetIndexArray();
  if (first > last) std::swap(first, last);
  // An empty index makes last -1, so the loop below does not run.
  last = std::min(last, static_cast<int>(index.size()) - 1);
  int top = 0;
  int bottom = 0;
  if (band) {
    Rect r;
    bool any = false;
    // The two end boxes set the band whether or not they are visible or in scope; those tests
    // apply to the bounds alone.
    for (int n : {std::max(first, 0), last}) {
      if (const Box* box = GetAt(n)) Include(r, any, box->GetRect());
    }
    // With a spacing of 20, end boxes reaching from 100 to 140 give a band from 90 to 150.
    const int half = SpacingOf(GetModel()).cy / 2;
    top = r.top - half;
    bottom = r.bottom + half;
  }
  Rect bounds;
  for (int n = std::max(first, 0); n <= last; ++n) {
    const Box* box = AsBox(index[static_cast<std::size_t>(n)]);
    if (!box->IsVisible() || !box->HasState(Box::kInScope)) continue;
    const Rect r = box->GetRect();
    if (band && !MeetsBand(r, top, bottom)) continue;
    bounds.UnionRect(bounds, r);
  }
  return bounds;
}

Rect BoxList::GetRowBounds(int first, int last, int limit) {
  Rect bounds;
  for (int n : {first, last}) {
    if (const Box* box = GetAt(n)) bounds.UnionRect(bounds, box->GetRect());
  }
  // The band is fixed before the bounds grow. Otherwise a tall box joining the row would draw in
  // boxes of the rows beside it.
  const int top = bounds.top;
  const int bottom = bounds.bottom;
  if (limit == -1) limit = std::max(first, last);
  const std::vector<ListElement*>& index = GetIndexArray();
  for (int n = std::max(std::min(first, last), 0); n < static_cast<int>(index.size()); ++n) {
    const Box* box = AsBox(index[static_cast<std::size_t>(n)]);
    if (!box->IsVisible() || !box->HasState(Box::kInScope)) continue;
    const Rect r = box->GetRect();
    if (!MeetsBand(r, top, bottom)) continue;
    // Nothing past limit joins the bounds: later boxes that miss the band are stepped over, and
    // the first that meets it ends the walk.
    if (n > limit) break;
    bounds.UnionRect(bounds, r);
  }
  return bounds;
}

RectTree* BoxList::CurrentRectTree() {
  const std::vector<ListElement*>& index = GetIndexArray();
  // Reads the boxes' present rectangles, while SavedRectTree works on the stored copies in
  // m_boxRects. In both cases a null result sends the caller to a plain walk.
  const auto rectAt = [&index](std::size_t n) { return AsBox(index[n])->GetRect(); };
  return m_currentRectTree.HoldsNoted(RectObject::GetGeometryVersion(), index.size(), rectAt, m_searchingMany)
             ? &m_currentRectTree
             : nullptr;
}

bool BoxList::FindBuiltPosition(const ListElement* element, std::size_t& position) const {
  const std::vector<ListElement*>& index = GetBuiltIndex();
  const int n = element->GetPosition();
  // The slot must hold this very element. A box that says 7 while slot 7 holds another box is
  // refused, so a stale number cannot name the wrong box.
  if (n < 0 || static_cast<std::size_t>(n) >= index.size() || index[static_cast<std::size_t>(n)] != element)
    return false;
  position = static_cast<std::size_t>(n);
  return true;
}

void BoxList::ElementMoved(ListElement* element) {
  ShapeList::ElementMoved(element);
  if (m_currentRectTree.IsNoting()) NoteMovedInCurrentRectTree(element);
}

void BoxList::NoteMovedInCurrentRectTree(const ListElement* element) {
  // A box whose position was numbered anew since the index was built
  // cannot say which rectangle it is: the next version is compared whole.
  std::size_t n = 0;
  if (FindBuiltPosition(element, n)) {
    m_currentRectTree.NoteChanged(n);
  } else {
    m_currentRectTree.LoseTrack();
  }
}

void BoxList::NoteIndexMovedQuietly() {
  const std::vector<ListElement*>& index = GetBuiltIndex();
  // The moves are counted for the whole index before the loop, which may return early.
  RectObject::CountMoves(index.size());
  for (const ListElement* element : index) {
    // Asked anew for each element, because noting one may end the noting, and the rest then need
    // no work.
    if (!m_currentRectTree.IsNoting()) return;
    NoteMovedInCurrentRectTree(element);
  }
}

void BoxList::ElementScopeChanged(ListElement* element) {
  ShapeList::ElementScopeChanged(element);
  if (!m_scopeSpanKnown) return;
  std::size_t n = 0;
  // A box that cannot be placed in the built index leaves the span unknown, and FindScopeSpan has
  // to find it again.
  if (!FindBuiltPosition(element, n)) {
    m_scopeSpanKnown = false;
    return;
  }
  NoteScopeChange(n, AsBox(element)->HasState(Box::kInScope));
}

// Keeps the span as first up to but not including last. A box that leaves lowers the count without
// narrowing the span: with 3, 4 and 9 in scope the span is 3 to 10, and it stays so when 9 leaves.
// It may be too wide but still covers the scope.
void BoxList::NoteScopeChange(std::size_t n, bool inScope) {
  if (inScope) {
    m_scopeFirst = m_scopeCount == 0 ? n : std::min(m_scopeFirst, n);
    m_scopeLast = m_scopeCount == 0 ? n + 1 : std::max(m_scopeLast, n + 1);
    ++m_scopeCount;
  } else if (m_scopeCount == 0) {
    // A box leaving when none is counted shows that the count no longer fits the boxes, so the
    // span is dropped.
    m_scopeSpanKnown = false;
  } else if (--m_scopeCount == 0) {
    m_scopeFirst = m_scopeLast = 0;
  }
}

bool BoxList::FindScopeSpan(std::size_t& first, std::size_t& last) {
  if (!m_scopeSpanKnown) {
    // Finding the span walks every box: worth it only for a scope searched
    // a few times.
    const quint64 version = Box::GetScopeVersion();
    if (m_scopeSpanVersion != version) {
      m_scopeSpanVersion = version;
      m_scopeSpanSearches = 0;
    }
    const int wait = RectGrid::GetSearchesBeforeFiling();
    if (m_scopeSpanSearches < wait) ++m_scopeSpanSearches;
    // With a wait of 3, the first two searches of a scope return false and the third walks the
    // boxes. On false, first and last stay as the caller set them.
    if (m_scopeSpanSearches < wait) return false;
    const std::vector<ListElement*>& index = GetIndexArray();
    m_scopeFirst = m_scopeLast = 0;
    m_scopeCount = 0;
    for (std::size_t n = 0; n < index.size(); ++n) {
      if (!AsBox(index[n])->HasState(Box::kInScope)) continue;
      if (m_scopeCount++ == 0) m_scopeFirst = n;
      m_scopeLast = n + 1;
    }
    m_scopeSpanKnown = true;
  }
  first = m_scopeFirst;
  last = m_scopeLast;
  return true;
}

int BoxList::AnyBoxOverlaps(const Rect& rect, int scopeOnly) {
  const std::vector<ListElement*>& index = GetIndexArray();
  const auto overlaps = [&](std::size_t n) {
    const Box* box = AsBox(index[n]);
    // Needed even within the span, which can hold boxes out of scope between its ends.
    if (scopeOnly && !box->HasState(Box::kInScope)) return false;
    return Overlaps(box->GetRect(), rect.left, rect.top, rect.right, rect.bottom);
  };
  if (RectTree* tree = CurrentRectTree()) {
    // Only the boxes in scope can answer a search in scope: boxes of other
    // clusters in the way are not looked at.
    std::size_t first = 0;
    std::size_t last = index.size();
    // The result can be ignored: when the span is not known, the range set above still covers the
    // whole index.
    if (scopeOnly) FindScopeSpan(first, last);
    return tree->ForEachNear(rect, overlaps, first, last) ? 1 : 0;
  }
  for (std::size_t n = 0; n < index.size(); ++n)
    if (overlaps(n)) return 1;
  return 0;
}

}  // namespace vorrel
