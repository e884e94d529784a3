// Resizing a deployment table by its grips, band edges, lanes edges and
// lane boundaries, and moving it.

#include "engine/model/deployment_part_codes.h"
#include "engine/model/deployment_table_base.h"

#include <algorithm>
#include <limits>

namespace vorrel {

namespace {
// The lanes of one axis after the lanes rectangle changed from [from0,
// to0) to [from1, to1): with Ctrl only the lane at the moved edge changes
// where it can, else all scale.
void FitLanes(DeploymentHeaderList& list, int from0, int to0, int from1, int to1, bool ctrl) {
  const int oldSize = to0 - from0;
  const int newSize = to1 - from1;
  DeploymentHeader* last = list.GetLastHeader();
  if (!last || oldSize == newSize) return;
  if (ctrl && to1 != to0 && DeploymentHeaderList::GetPreviousOffset(last) < newSize) {
    last->SetLaneOffset(newSize);
    return;
  }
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

// Where a dragged top or left lanes edge may go: 10 inside the table's edge,
// 10 before the first lane's end, and never past the members.
int LimitNearEdge(int proposed, int tableEdge, int lanesEdge, const DeploymentHeader* first, bool hasMembers,
                  int membersEdge) {
  if (proposed < tableEdge + DeploymentTableBase::kMinimumGap)
    proposed = tableEdge + DeploymentTableBase::kMinimumGap;
  else if (first)
    proposed = std::min(proposed, lanesEdge + first->GetLaneOffset() - DeploymentTableBase::kMinimumGap);
  return hasMembers ? std::min(proposed, membersEdge - 1) : proposed;
}

// The same for a bottom or right lanes edge, whose lanes start at lanesStart.
int LimitFarEdge(int proposed, int tableEdge, int lanesStart, const DeploymentHeader* last, bool hasMembers,
                 int membersEdge) {
  if (proposed > tableEdge - DeploymentTableBase::kMinimumGap)
    proposed = tableEdge - DeploymentTableBase::kMinimumGap;
  else if (last)
    proposed = std::max(proposed,
                        lanesStart + DeploymentHeaderList::GetPreviousOffset(last) + DeploymentTableBase::kMinimumGap);
  return hasMembers ? std::max(proposed, membersEdge + 1) : proposed;
}
}  // namespace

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
    int minWidth = m_tableRect.Width() - m_lanesRect.Width();
    int minHeight = m_tableRect.Height() - m_lanesRect.Height();
    if (hasMembers) {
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
      table = m_tableRect;
      MoveEdgesByHandle(table, delta, grip);
    }
  }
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
  if (next) {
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
      const int top =
          LimitNearEdge(l.top - delta.y, t.top, l.top, m_rowHeaders.GetFirstHeader(), hasMembers, members.top);
      m_rowHeaders.ShiftAll(l.top - top);
      l.top = top;
      break;
    }
    case kLanesLeftEdge: {
      const int left =
          LimitNearEdge(l.left - delta.x, t.left, l.left, m_columnHeaders.GetFirstHeader(), hasMembers, members.left);
      m_columnHeaders.ShiftAll(l.left - left);
      l.left = left;
      break;
    }
    case kLanesBottomEdge: {
      DeploymentHeader* last = m_rowHeaders.GetLastHeader();
      l.bottom = LimitFarEdge(l.bottom + delta.y, t.bottom, l.top, last, hasMembers, members.bottom);
      if (last) last->SetLaneOffset(l.Height());
      break;
    }
    case kLanesRightEdge: {
      DeploymentHeader* last = m_columnHeaders.GetLastHeader();
      l.right = LimitFarEdge(l.right + delta.x, t.right, l.left, last, hasMembers, members.right);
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
  m_tableRect.OffsetRect(dx, dy);
  m_lanesRect.OffsetRect(dx, dy);
  SetTableRect(m_tableRect);
}

}  // namespace vorrel
