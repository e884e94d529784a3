// Geometry of many boxes at once: the edits of the selection (move, resize,
// align), the direction transforms and measurements of the layout, and the
// room made at page breaks.

#include "engine/model/box_line_links.h"
#include "engine/model/box_list.h"
#include "engine/model/box_walks.h"
#include "engine/model/diagram_model.h"
#include "engine/model/selection.h"

#include <algorithm>

namespace vorrel {

namespace {
// Larger than any diagram coordinate: the start of a search for the smallest.
constexpr int kFarAway = 3321330;

// Visits the connector lines first, then the goto lines. A list the model does not have is
// skipped, so callers need no check of their own.
template <typename Fn>
void ForEachLineListOf(const DiagramModel* model, Fn fn) {
  for (BoxLineLinks* lines : {BoxLineLinks::ConnectorLines(model), BoxLineLinks::GotoLines(model)})
    if (lines) fn(lines);
}

// The move that brings r into line with reference. Modes 0 to 2 move only across and 3 to 5 only
// down; another mode gives no move. With reference.left 100 and r.left 130, mode 0 gives {-30, 0}.
Point AlignmentDelta(const Rect& reference, const Rect& r, int mode) {
  switch (mode) {
    case 0: return {reference.left - r.left, 0};
    case 1: return {reference.CenterPoint().x - r.CenterPoint().x, 0};
    case 2: return {reference.right - r.right, 0};
    case 3: return {0, reference.top - r.top};
    case 4: return {0, reference.CenterPoint().y - r.CenterPoint().y};
    case 5: return {0, reference.bottom - r.bottom};
    default: return {};
  }
}
}  // namespace

// --- Editing the selection.

void BoxList::MoveSelectedBy(int dx, int dy, int flag) { MoveSelection(dx, dy, flag, false); }

void BoxList::MoveSelectedClamped(int dx, int dy, int flag) { MoveSelection(dx, dy, flag, true); }

// Expects the subtree flags of the selection to be set already, as MarkSelectedSubtrees does, and
// clears them before it returns. The line ends are brought up to date before the first box moves.
void BoxList::MoveSelection(int dx, int dy, int flag, bool clamped) {
  DiagramModel* model = GetModel();
  ClearMoveFlags();
  m_moved = 1;
  ForEachLineListOf(model, [](BoxLineLinks* lines) { lines->UpdateEndPoints(); });
  RebuildIndex(0);
  SetMarkAll(0);

  Rect bounds = clamped ? GetMarkedBounds() : GetMovableMarkedBounds();
  // Shortens the move so that the bounds do not cross the top or left edge: with bounds.left at 20
  // and dx -50 the left would be -30, so dx becomes -20. Empty bounds leave the move as it is.
  if (!bounds.IsRectEmpty()) {
    bounds.OffsetRect(dx, dy);
    if (bounds.top < 0) dy -= bounds.top;
    if (bounds.left < 0) dx -= bounds.left;
  }

  const bool carrySubtrees = clamped || flag != 0;
  WalkBoxes([&](Box* box) {
    // The new centre becomes the fixed point, so a locked box later comes back to here. Returning
    // keeps a selected box inside another selected box's subtree from being moved twice.
    if (box->IsSelected()) {
      box->MoveBy(dx, dy, flag);
      box->SetFixedPoint(box->GetCenter());
      return;
    }
    if (!carrySubtrees || !box->GetSubtreeFlag()) return;
    if (box->GetPositionLock() != kLockAbsolute) {
      box->Offset(dx, dy);
    } else if (!box->GetMoveFlag()) {
      // An Absolute box stays on the page while its cluster moves.
      const Point back = box->RotateDelta(-dx, -dy);
      box->AddFixedClusterMove(back.x, back.y);
      // Flagged boxes skip the branch above, so an Absolute box further down does not take the
      // same back move again.
      FlagSubtreeForMove(box, 1);
    }
  });

  if (BoxLineLinks* gotoLines = BoxLineLinks::GotoLines(model)) {
    for (const auto& [start, end] : gotoLines->GetEndFollowingLines()) {
      // A selected end box has already had its move in the walk above.
      if (!start || !end || !end->IsTopLevel() || end->IsSelected()) continue;
      if (start->GetSubtreeFlag() || start->IsSelected()) end->MoveBy(dx, dy, 1);
    }
  }

  ClearMoveFlags();
  ClearSubtreeMarks();
  RebuildTreeBounds();
}

int BoxList::ResizeSelected(int dx, int dy) {
  ForEachBox([=](Box* box) {
    if (!box->IsSelected()) return;
    // The deltas go to half sizes, so dx 5 widens a box by 10. The layout is only noted as pending
    // here, not run.
    const Size half = box->GetHalfSize();
    box->SetHalfSize({std::max(half.cx + dx, RectObject::kListMinimumSize),
                      std::max(half.cy + dy, RectObject::kListMinimumSize)});
    box->OnTextChanged();
  });
  m_layoutPending = 1;
  return 1;
}

void BoxList::AlignSelected(int mode, int flag) {
  const DiagramModel* model = GetModel();
  const Selection* selection = model ? model->GetSelection() : nullptr;
  const DiagramObject* current = selection ? selection->GetCurrentObject() : nullptr;
  if (!current) return;
  // A copy taken before any box moves, so all boxes align to the same rectangle even when the
  // current object is one of them.
  const Rect reference = current->GetRect();
  ForEachBox([&](Box* box) {
    if (box->IsHidden() || !box->IsSelected()) return;
    const Rect r = box->GetRect();
    if (r == reference) return;
    const Point d = AlignmentDelta(reference, r, mode);
    box->MoveBy(d.x, d.y, flag ? 0 : 1);
  });
  RebuildTreeBounds();
}

// --- Measuring.

Size BoxList::GetMaxBoxSize() {
  RebuildIndex(0);
  if (!GetFirst()) return {};
  Size largest;
  WalkBoxes([&largest](Box* box) {
    largest.cx = std::max(largest.cx, box->GetHalfSize().cx);
    largest.cy = std::max(largest.cy, box->GetHalfSize().cy);
  });
  // The centre counts once besides both halves: a half size of 40 gives 81. An empty list has
  // already returned a zero size, not 1 by 1.
  return {2 * largest.cx + 1, 2 * largest.cy + 1};
}

void BoxList::SaveBoxRects() {
  const std::vector<ListElement*>& index = GetIndexArray();
  // With as many boxes as before, the obstacle index of the saved
  // rectangles is told which of them changed; else it files them anew.
  const bool sameCount = m_boxRects.size() == index.size();
  if (!sameCount) m_savedRectTree.LoseTrack();
  m_boxRects.resize(index.size());
  std::size_t n = 0;
  ForEachIndexedBox(index, [&](const Box* box) {
    const Rect now = box->GetRect();
    if (sameCount && !(m_boxRects[n] == now)) m_savedRectTree.NoteChanged(n);
    m_boxRects[n++] = now;
  });
  // Moves on even if no rectangle changed, unlike in SaveBoxRectsInRange.
  ++m_boxRectsVersion;
}

// Stores one rectangle for each child of the root box, in sibling order. The subtree marks serve
// as working space: clearing them after each tree keeps its boxes out of the next tree's bounds,
// and marks set by a caller are lost.
void BoxList::RebuildTreeBounds() {
  m_workingRects.clear();
  const DiagramModel* model = GetModel();
  if (!model || !model->GetRootBox()) return;
  for (Box* top = model->GetRootBox()->GetFirstChild(); top; top = top->GetNextSibling()) {
    MarkSubtree(top);
    m_workingRects.push_back(GetMarkedBounds());
    ClearSubtreeMarks();
  }
}

int BoxList::IndexShorterThanReserved() {
  return static_cast<int>(GetIndexArray().size()) < m_reservedCount ? 1 : 0;
}

// --- Direction transforms.

void BoxList::SwapHalfSizes(int scopeOnly) {
  ForEachBox([=](Box* box) {
    if (scopeOnly && !box->HasState(Box::kInScope)) return;
    const Size half = box->GetHalfSize();
    box->SetHalfSize({half.cy, half.cx});
  });
}

// Together with SwapHalfSizes this flips the layout about its diagonal: a centre at (30, 200) goes
// to (200, 30). A second pass over the same boxes undoes it.
void BoxList::TransposeCenters(int scopeOnly) {
  ForEachBox([=](Box* box) {
    if (scopeOnly && !box->HasState(Box::kInScope)) return;
    const Point c = box->GetCenter();
    box->SetCenter({c.y, c.x});
  });
}

// With width 500 a centre at 120 goes to 380, and a second pass with the same width brings it
// back. Invisible boxes keep their place.
void BoxList::MirrorX(int width, int subtreeOnly) {
  ForEachBox([=](Box* box) {
    if (!box->IsVisible() || (subtreeOnly && !box->GetSubtreeFlag())) return;
    box->SetCenterX(width - box->GetCenter().x);
  });
}

void BoxList::MirrorY(int height, int subtreeOnly) {
  ForEachBox([=](Box* box) {
    if (!box->IsVisible() || (subtreeOnly && !box->GetSubtreeFlag())) return;
    box->SetCenter({box->GetCenter().x, height - box->GetCenter().y});
  });
}

void BoxList::SetOrientationOfScope(int quarterTurns) {
  WalkBoxes([=](Box* box) {
    // The mask keeps the value within 0 to 7, so 9 is stored as 1 and -1 as 7.
    if (box->HasState(Box::kInScope)) box->GetFormat().Set(BoxFormat::Field::Orientation, quarterTurns & 7);
  });
}

// The move total doubles as the store for the centre, so nothing may write it before
// RestoreCentres reads it back.
void BoxList::StoreCentres() {
  // Over the index: each box on its own, asked for ahead.
  ForEachIndexedBox(GetIndexArray(), [](Box* box) { box->SetMoveTotal(box->GetCenter()); });
}

void BoxList::RestoreCentres() {
  // Over the index, the moves told once for all.
  ForEachIndexedBox(GetIndexArray(), [](Box* box) { box->SetCenterQuietly(box->GetMoveTotal()); });
  NoteIndexMovedQuietly();
}

// --- Page breaks.

int BoxList::OpenGap(int x, int y, int size) {
  // Returns 1 when no box lies beyond the break and 0 otherwise, even if the boxes were already
  // far enough away to stay put.
  if (!GetFirst()) return 1;
  SetMarkAll(0);
  int nearest = kFarAway;
  bool anyMarked = false;
  ForEachBox([&](Box* box) {
    const Rect r = box->GetRect();
    // The far edge decides, so a box that straddles the break is pushed as well. A y other than 0
    // selects a break downwards and x is then ignored for the push.
    const bool beyond = y != 0 ? r.bottom > y : r.right > x;
    if (!beyond) return;
    box->SetMark(1);
    anyMarked = true;
    nearest = std::min(nearest, y != 0 ? r.top : r.left);
  });
  if (!anyMarked) {
    SetMarkAll(0);
    return 1;
  }
  // Puts the nearest edge at twice size past the break: with y 1000, size 20 and nearest 990 the
  // push is 50, and that box starts at 1040. A negative result, for boxes already further off,
  // becomes 0.
  Point push = y != 0 ? Point(0, y + 2 * size - nearest) : Point(x + 2 * size - nearest, 0);
  push = {std::max(push.x, 0), std::max(push.y, 0)};

  DiagramModel* model = GetModel();
  if (push != Point()) {
    const int direction = model ? model->GetDiagramDirection() : 0;
    const auto shift = [push](ListElement* e) {
      Box* box = AsBox(e);
      if (box->IsMarked()) box->Offset(push.x, push.y);
    };
    if (direction == 1 || direction == 2) {
      for (ListElement* e = GetLast(); e; e = e->GetPrev()) shift(e);
    } else {
      for (ListElement* e = GetFirst(); e; e = e->GetNext()) shift(e);
    }
    const Size spacing = model ? model->GetSpacing() : Size(DiagramModel::kDefaultSpacing, DiagramModel::kDefaultSpacing);
    // A coordinate of 0 means no break along that axis, so it must stay 0 instead of being shifted
    // by the spacing.
    if (x != 0) x -= spacing.cx;
    if (y != 0) y -= spacing.cy;
    ForEachLineListOf(model, [&](BoxLineLinks* lines) { lines->StretchLines(x, y, push.x, push.y); });
  }
  // Only real pushes are recorded; MapOffsetAcrossPages reads entry i as the shift between pages i
  // and i + 1.
  if (push.x != 0) m_pageShiftsAcross.push_back(push.x);
  if (push.y != 0) m_pageShiftsDown.push_back(push.y);
  SetMarkAll(0);
  return 0;
}

Point BoxList::MapOffsetAcrossPages(Point point, Point offset) {
  DiagramModel* model = GetModel();
  if (!model || (m_pageShiftsAcross.empty() && m_pageShiftsDown.empty())) return offset;
  const PageGrid& grid = model->GetPageGrid();
  const Point from = grid.PageAtPoint(point.x, point.y);
  const Point to = grid.PageAtPoint(point.x + offset.x, point.y + offset.y);
  if (from == to) return offset;
  // The shifts between the two cells were opened by the layout, not by the
  // user's drag.
  const auto correct = [](int a, int b, const std::vector<qint32>& shifts) {
    // With shifts {50, 30}, a move from page 0 to page 2 gives -80 and the way back gives 80.
    // Pages past the recorded shifts add nothing.
    int d = 0;
    for (int i = std::min(a, b); i < std::max(a, b) && i < static_cast<int>(shifts.size()); ++i) d += shifts[i];
    return b > a ? -d : d;
  };
  return {offset.x + correct(from.x, to.x, m_pageShiftsAcross), offset.y + correct(from.y, to.y, m_pageShiftsDown)};
}

}  // namespace vorrel
