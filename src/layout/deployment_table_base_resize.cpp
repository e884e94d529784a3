// Resizing a deployment table by its grips, band edges, lanes edges and
// lane boundaries, and moving it.

#include "layout/deployment_part_codes.h"
#include "layout/deployment_table_base.h"

#include <algorithm>
#include <limits>

namespace vorrel {

namespace {
// The lanes of one axis after the lanes rectangle changed from [from0,
// to0) to [from1, to1): with Ctrl only the lane at the moved edge changes
// where it can, else all scale.
void FitLanes(DeploymentHeaderList& list, int from0, int to0, int from1, int to1, bool ctrl) {
  // A lane offset is the distance from the start of the lanes rectangle to the lane's far edge, so
  // the last header's offset has to equal the rectangle's size.
  const int oldSize = to0 - from0;
  const int newSize = to1 - from1;
  DeploymentHeader* last = list.GetLastHeader();
  if (!last || oldSize == newSize) return;
  // With Ctrl and a moved far edge the last lane takes the whole change: offsets 100, 200, 300 and
  // a new size of 340 become 100, 200, 340. A size that does not reach past the lane before it
  // falls through to the cases below.
  if (ctrl && to1 != to0 && DeploymentHeaderList::GetPreviousOffset(last) < newSize) {
    last->SetLaneOffset(newSize);
    return;
  }
  // When the near edge moves, the origin of the offsets moves with it. From 50 to 70, an offset of
  // 100 becomes 80, and the boundary stays at 150 on the page.
  const int moved = from1 - from0;
  DeploymentHeader* first = list.GetFirstHeader();
  if (ctrl && from1 != from0 && first->GetLaneOffset() - moved > DeploymentTableBase::kMinimumGripLane) {
    // The inner boundaries stay where they are on the page.
    for (DeploymentHeader* h = first; h != last; h = DeploymentHeaderList::NextHeader(h))
      h->SetLaneOffset(h->GetLaneOffset() - moved);
    last->SetLaneOffset(newSize);
    return;
  }
  list.ScaleTo(newSize);
}
}  // namespace

// A code that is neither a grip nor above kInsideHandle changes nothing.
void DeploymentTableBase::ResizeByHandle(Point delta, int code, int keyFlags) {
  if (code >= 0 && code < kGripCount)
    ResizeByGrip(delta, code, keyFlags);
  else if (code > kInsideHandle)
    ResizePart(delta, code);
}

void DeploymentTableBase::ResizeByGrip(Point delta, int grip, int keyFlags) {
  Rect table = m_tableRect;
  MoveEdgesByHandle(table, delta, grip);
  if (!m_superHeader) {
    // The bands, and the members or a least width for every lane, keep room.
    const Rect members = GetMembersRect();
    const bool hasMembers = !members.IsRectEmpty();
    // The least size starts from what the bands take up, which is the table's extent without its
    // lanes.
    int minWidth = m_tableRect.Width() - m_lanesRect.Width();
    int minHeight = m_tableRect.Height() - m_lanesRect.Height();
    if (hasMembers) {
      // An unmoved left edge means the right side is dragged, so the room is counted from the
      // lanes' left to the members' right, otherwise the other way round. With bands of 70 in all,
      // lanes starting at 50 and members ending at 300, the least width is 70 + 250 + 1 = 321.
      minWidth +=
          (table.left == m_tableRect.left ? members.right - m_lanesRect.left : m_lanesRect.right - members.left) + 1;
      minHeight +=
          (table.top == m_tableRect.top ? members.bottom - m_lanesRect.top : m_lanesRect.bottom - members.top) + 1;
    } else {
      minWidth += kMinimumLaneExtent * m_columnHeaders.GetHeaderCount();
      minHeight += kMinimumLaneExtent * m_rowHeaders.GetHeaderCount();
    }
    // The shortfall is measured before the grip rule's own least size, so
    // that a drag far past the minimum still stops at it.
    Rect unclamped = m_tableRect;
    MoveEdgesByHandle(unclamped, delta, grip, std::numeric_limits<int>::min());
    bool corrected = false;
    if (unclamped.Width() < minWidth) {
      delta.x -= minWidth - unclamped.Width();
      corrected = true;
    }
    if (unclamped.Height() < minHeight) {
      delta.y -= minHeight - unclamped.Height();
      corrected = true;
    }
    if (corrected) {
      // The first result was made with the uncorrected delta, so the move starts again from the
      // stored rectangle.
      table = m_tableRect;
      MoveEdgesByHandle(table, delta, grip);
    }
  }
  // FitLanes needs the lanes rectangle from before and after the drag, so the old one is copied
  // before the lanes take the same corrected delta as the table.
  const Rect oldLanes = m_lanesRect;
  SetTableRect(table);
  MoveEdgesByHandle(m_lanesRect, delta, grip);
  const bool ctrl = (keyFlags & kCtrlKey) != 0;
  FitLanes(m_columnHeaders, oldLanes.left, oldLanes.right, m_lanesRect.left, m_lanesRect.right, ctrl);
  FitLanes(m_rowHeaders, oldLanes.top, oldLanes.bottom, m_lanesRect.top, m_lanesRect.bottom, ctrl);
  m_trackedEdge = 0;
  m_textLayoutPending = 1;
  CollapseSuperHeaderLanes();
}

// The part codes are tested as ascending ranges: outer edges, inner edges, then lane boundaries.
// The order of the tests matters, as each relies on the earlier ones having returned.
void DeploymentTableBase::ResizePart(Point delta, int code) {
  if (code <= kLastOuterEdgePart) {
    MoveOuterEdge(delta, code);
    return;
  }
  if (code < kFirstBoundaryPart) {
    MoveInnerEdge(delta, code);
    return;
  }
  const LaneBoundary boundary = DecodeLaneBoundary(code);
  DeploymentHeaderList& list = boundary.column ? m_columnHeaders : m_rowHeaders;
  DeploymentHeader* h = list.GetHeaderAt(boundary.index);
  DeploymentHeader* next = h ? DeploymentHeaderList::NextHeader(h) : nullptr;
  // The last lane has no boundary to move here; its far side is the edge of the lanes rectangle,
  // which MoveInnerEdge handles.
  if (next) {
    // Only this one offset changes, so what one lane loses its neighbour gains. Between offsets
    // 100 and 300, a boundary at 200 with a delta of 30 goes to 170 if the minimum gap allows it.
    const int prev = DeploymentHeaderList::GetPreviousOffset(h);
    int proposed = h->GetLaneOffset() - (boundary.column ? delta.x : delta.y);
    if (proposed >= prev + kMinimumGap)
      proposed = std::min(proposed, next->GetLaneOffset() - kMinimumGap);
    else
      proposed = prev + kMinimumGap;
    h->SetLaneOffset(proposed);
  }
  m_trackedEdge = 0;
  m_textLayoutPending = 1;
}

void DeploymentTableBase::MoveOuterEdge(Point delta, int code) {
  Rect& t = m_tableRect;
  const Rect& l = m_lanesRect;
  // A positive delta narrows the band on every side: top and left add it, bottom and right
  // subtract it. The lanes rectangle stays put and limits the move.
  switch (code) {
    case kTopBandEdge:
      t.top = std::min(t.top + delta.y, l.top - kMinimumGap);
      break;
    case kBottomBandEdge:
      t.bottom = std::max(t.bottom - delta.y, l.bottom + kMinimumGap);
      break;
    case kLeftBandEdge:
      t.left = std::min(t.left + delta.x, l.left - kMinimumGap);
      break;
    case kRightBandEdge:
      t.right = std::max(t.right - delta.x, l.right + kMinimumGap);
      break;
    default:
      break;
  }
  // The reference t is m_tableRect itself, so the old rectangle is already gone when SetTableRect
  // is called.
  SetTableRect(t);
  m_trackedEdge = 0;
  m_textLayoutPending = 1;
}

void DeploymentTableBase::MoveInnerEdge(Point delta, int code) {
  const Rect& t = m_tableRect;
  Rect& l = m_lanesRect;
  const Rect members = GetMembersRect();
  const bool hasMembers = !members.IsRectEmpty();
  switch (code) {
    case kLanesTopEdge: {
      const DeploymentHeader* first = m_rowHeaders.GetFirstHeader();
      int top = l.top - delta.y;
      if (top >= t.top + kMinimumGap)
        top = first ? std::min(top, l.top + first->GetLaneOffset() - kMinimumGap) : top;
      else
        top = t.top + kMinimumGap;
      // The members' limit comes last and so outweighs the gap kept to the table's edge.
      if (hasMembers) top = std::min(top, members.top - 1);
      // Row offsets count from the lanes' top, so they shift by as much as it moves, before l.top
      // is overwritten. A top going from 100 to 90 turns an offset of 40 into 50, still 140 on the
      // page.
      m_rowHeaders.ShiftAll(l.top - top);
      l.top = top;
      break;
    }
    case kLanesBottomEdge: {
      DeploymentHeader* last = m_rowHeaders.GetLastHeader();
      int bottom = l.bottom + delta.y;
      if (bottom <= t.bottom - kMinimumGap)
        bottom = last ? std::max(bottom, l.top + DeploymentHeaderList::GetPreviousOffset(last) + kMinimumGap) : bottom;
      else
        bottom = t.bottom - kMinimumGap;
      if (hasMembers) bottom = std::max(bottom, members.bottom + 1);
      l.bottom = bottom;
      // The lanes' top has not moved, so the other offsets still hold; only the last one must
      // follow the new height.
      if (last) last->SetLaneOffset(l.Height());
      break;
    }
    case kLanesLeftEdge: {
      const DeploymentHeader* first = m_columnHeaders.GetFirstHeader();
      int left = l.left - delta.x;
      if (left >= t.left + kMinimumGap)
        left = first ? std::min(left, l.left + first->GetLaneOffset() - kMinimumGap) : left;
      else
        left = t.left + kMinimumGap;
      if (hasMembers) left = std::min(left, members.left - 1);
      m_columnHeaders.ShiftAll(l.left - left);
      l.left = left;
      break;
    }
    case kLanesRightEdge: {
      DeploymentHeader* last = m_columnHeaders.GetLastHeader();
      int right = l.right + delta.x;
      if (right <= t.right - kMinimumGap)
        right = last ? std::max(right, l.left + DeploymentHeaderList::GetPreviousOffset(last) + kMinimumGap) : right;
      else
        right = t.right - kMinimumGap;
      if (hasMembers) right = std::max(right, members.right + 1);
      l.right = right;
      if (last) last->SetLaneOffset(l.Width());
      break;
    }
    default:
      break;
  }
  m_trackedEdge = 0;
  m_textLayoutPending = 1;
}

void DeploymentTableBase::MoveBy(int dx, int dy, int /*flag*/) {
  // Header offsets are relative to the lanes rectangle, so moving both rectangles by the same
  // amount carries the lanes along without touching a header.
  m_tableRect.OffsetRect(dx, dy);
  m_lanesRect.OffsetRect(dx, dy);
  SetTableRect(m_tableRect);
}

}  // namespace vorrel
