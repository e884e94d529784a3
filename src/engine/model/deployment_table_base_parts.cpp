// The parts of a selected deployment table under the mouse: grips, band
// and lanes edges, lane boundaries and header cells.

#include "engine/model/cursor_table_data.h"
#include "engine/model/deployment_part_codes.h"
#include "engine/model/deployment_table_base.h"

namespace vorrel {

namespace {
// The strips around a line that hit it; their right and bottom limits are
// outside.
Rect HorizontalStrip(int y, int left, int right) {
  // A line at y = 100 is hit from 97 to 102, since 103 is already outside.
  return {left, y - DeploymentTableBase::kEdgeReach, right, y + DeploymentTableBase::kEdgeReach};
}
Rect VerticalStrip(int x, int top, int bottom) {
  return {x - DeploymentTableBase::kEdgeReach, top, x + DeploymentTableBase::kEdgeReach, bottom};
}
}  // namespace

// The first match wins: the base object's grips, then outer band edges, lanes edges and lane
// boundaries. Where strips overlap, as with a very thin band, the earlier test decides. The part
// tests run only when the base reports a plain inside hit.
int DeploymentTableBase::HitTestHandle(int x, int y) const {
  const int code = RectObject::HitTestHandle(x, y);
  if (code != kInsideHandle) return code;
  const Point p{x, y};
  if (const int edge = HitTestOuterEdges(p); edge != kNoHandle) return edge;
  if (const int edge = HitTestInnerEdges(p); edge != kNoHandle) return edge;
  const Rect& t = m_tableRect;
  if (m_columnHeaders.ShowsAnyBand()) {
    // The index is that of the lane before the boundary. The last lane is left out because its far
    // side is the lanes edge. The strip spans the whole table, so a boundary can also be grabbed
    // within the header bands.
    int index = 0;
    for (const DeploymentHeader* h = m_columnHeaders.GetFirstHeader(); h && h->GetNext();
         h = DeploymentHeaderList::NextHeader(h), ++index) {
      if (VerticalStrip(m_lanesRect.left + h->GetLaneOffset(), t.top, t.bottom).PtInRect(p))
        return ColumnBoundaryCode(index);
    }
  }
  if (m_rowHeaders.ShowsAnyBand()) {
    int index = 0;
    for (const DeploymentHeader* h = m_rowHeaders.GetFirstHeader(); h && h->GetNext();
         h = DeploymentHeaderList::NextHeader(h), ++index) {
      if (HorizontalStrip(m_lanesRect.top + h->GetLaneOffset(), t.left, t.right).PtInRect(p))
        return RowBoundaryCode(index);
    }
  }
  return kInsideHandle;
}

// An edge can be hit only while its band is shown.
int DeploymentTableBase::HitTestOuterEdges(Point p) const {
  const Rect& t = m_tableRect;
  // A super header's top and left edges are where it meets its table.
  if (m_columnHeaders.GetFirstBandShown() && !m_superHeader && HorizontalStrip(t.top, t.left, t.right).PtInRect(p))
    return kTopBandEdge;
  if (m_columnHeaders.GetSecondBandShown() && HorizontalStrip(t.bottom, t.left, t.right).PtInRect(p))
    return kBottomBandEdge;
  if (m_rowHeaders.GetFirstBandShown() && !m_superHeader && VerticalStrip(t.left, t.top, t.bottom).PtInRect(p))
    return kLeftBandEdge;
  if (m_rowHeaders.GetSecondBandShown() && VerticalStrip(t.right, t.top, t.bottom).PtInRect(p)) return kRightBandEdge;
  return kNoHandle;
}

// These are the sides of the bands that face the lanes. Their strips run across the full table,
// not just along the lanes.
int DeploymentTableBase::HitTestInnerEdges(Point p) const {
  const Rect& t = m_tableRect;
  const Rect& l = m_lanesRect;
  if (m_columnHeaders.GetFirstBandShown() && !m_superHeader && HorizontalStrip(l.top, t.left, t.right).PtInRect(p))
    return kLanesTopEdge;
  if (m_columnHeaders.GetSecondBandShown() && HorizontalStrip(l.bottom, t.left, t.right).PtInRect(p))
    return kLanesBottomEdge;
  if (m_rowHeaders.GetFirstBandShown() && !m_superHeader && VerticalStrip(l.left, t.top, t.bottom).PtInRect(p))
    return kLanesLeftEdge;
  if (m_rowHeaders.GetSecondBandShown() && VerticalStrip(l.right, t.top, t.bottom).PtInRect(p)) return kLanesRightEdge;
  return kNoHandle;
}

int DeploymentTableBase::GetPartCursor(int code) const {
  switch (code) {
    case kTopBandEdge:
    case kBottomBandEdge:
    case kLanesBottomEdge:
    case kLanesTopEdge:
      return kLaneBorderCursor1;
    case kRightBandEdge:
    case kLeftBandEdge:
    case kLanesLeftEdge:
    case kLanesRightEdge:
      return kLaneBorderCursor2;
    default:
      break;
  }
  const LaneBoundary boundary = DecodeLaneBoundary(code);
  // A negative index means the code is no lane boundary.
  if (boundary.index < 0) return kArrowCursor;
  if (boundary.column) return boundary.index < m_columnHeaders.GetHeaderCount() ? kLaneBorderCursor2 : kArrowCursor;
  return boundary.index < m_rowHeaders.GetHeaderCount() ? kLaneBorderCursor1 : kArrowCursor;
}

Rect DeploymentTableBase::GetPartTrackRect(int code) {
  Rect r = m_tableRect;
  // Reset first, so a code that tracks no edge does not leave the one from an earlier drag.
  m_trackedEdge = 0;
  if (code <= kInsideHandle) return r;
  if (code < kFirstBoundaryPart) {
    // Outer edges track the band they close, inner edges the band they
    // open: either way the band on that side.
    const bool outer = code <= kLastOuterEdgePart;
    m_trackedEdge = outer ? code - 200 : code - kFirstInnerEdgePart;
    // For an inner edge the tracked grip names the side of the band that moves, so the band lies
    // opposite: a tracked top grip is the top of the bottom band, which is also the lanes' bottom.
    const int side = outer ? m_trackedEdge
                           : (m_trackedEdge == kTopGrip      ? kBottomGrip
                              : m_trackedEdge == kBottomGrip ? kTopGrip
                              : m_trackedEdge == kLeftGrip   ? kRightGrip
                                                             : kLeftGrip);
    // Cuts the table down to the one band. With the table at {50, 70, 486, 362} and the lanes' top
    // at 119, the top band is {50, 70, 486, 119}.
    if (side == kTopGrip) r.bottom = m_lanesRect.top;
    if (side == kBottomGrip) r.top = m_lanesRect.bottom;
    if (side == kLeftGrip) r.right = m_lanesRect.left;
    if (side == kRightGrip) r.left = m_lanesRect.right;
    return r;
  }
  const LaneBoundary boundary = DecodeLaneBoundary(code);
  // A boundary is tracked as the right or bottom edge of the lane before it.
  m_trackedEdge = boundary.column ? kRightGrip : kBottomGrip;
  const DeploymentHeaderList& list = boundary.column ? m_columnHeaders : m_rowHeaders;
  const DeploymentHeader* h = list.GetHeaderAt(boundary.index);
  if (!h) return r;
  // The lane runs from the previous offset to its own: with the lanes' left at 99 and offsets 129
  // and 258, the second column spans 228 to 357.
  const int prev = DeploymentHeaderList::GetPreviousOffset(h);
  if (boundary.column) return {m_lanesRect.left + prev, r.top, m_lanesRect.left + h->GetLaneOffset(), r.bottom};
  return {r.left, m_lanesRect.top + prev, r.right, m_lanesRect.top + h->GetLaneOffset()};
}

bool DeploymentTableBase::HasBoundary(int code) const {
  if (code < kFirstBoundaryPart) return true;
  const LaneBoundary boundary = DecodeLaneBoundary(code);
  const DeploymentHeaderList& list = boundary.column ? m_columnHeaders : m_rowHeaders;
  // Three headers have boundaries 0 and 1; index 2 is the lanes' far edge and fails.
  return boundary.index < list.GetHeaderCount() - 1;
}

// Returns 1 when a header cell was hit or a selection was dropped, and 0 when the click changed no
// selection.
int DeploymentTableBase::SelectPartAt(int x, int y, int flags) {
  const Point p{x, y};
  DeploymentHeaderList* list = &m_columnHeaders;
  DeploymentHeaderList* other = &m_rowHeaders;
  HeaderHit hit = m_columnHeaders.HitTestColumns(p, m_lanesRect, m_tableRect);
  if (!hit.header) {
    hit = m_rowHeaders.HitTestRows(p, m_lanesRect, m_tableRect);
    // From here list is the one that was hit and other the one to clear. If the rows miss too, the
    // swap does not matter, as that branch names both lists directly.
    std::swap(list, other);
  }
  if (!hit.header) {
    m_columnHeaders.SetAnchorHeader(nullptr);
    m_rowHeaders.SetAnchorHeader(nullptr);
    if (!m_columnHeaders.HasSelection() && !m_rowHeaders.HasSelection()) return 0;
    m_columnHeaders.ClearSelection();
    m_rowHeaders.ClearSelection();
    return 1;
  }
  // The other axis is cleared even with Shift or Ctrl held, so a click never leaves columns and
  // rows selected together. The lane commands, which ask the column list first, depend on this.
  other->ClearSelection();
  const bool extend = (flags & (kShiftKey | kCtrlKey)) != 0;
  if (!extend) list->ClearSelection();
  DeploymentHeader* h = hit.header;
  // Shift or Ctrl on a selected header takes it out again. A plain click has just cleared the
  // list, so it ends up selecting the header.
  if (h->IsSelected() && extend) {
    h->SetSelected(0);
  } else {
    h->SetSelected(1);
    // Runs before the anchor moves to this header, so SelectRange still finds the previous anchor
    // in the list.
    if (flags & kShiftKey) list->SelectRange(h);
  }
  // A header that was just deselected must not stay the anchor, or GetSelectedHeader would go on
  // returning it.
  list->SetAnchorHeader(h->IsSelected() ? h : nullptr);
  h->SetActiveBand(hit.firstBand ? DeploymentHeader::kFirstBand : DeploymentHeader::kSecondBand);
  return 1;
}

int DeploymentTableBase::GetActiveHeaderSide() const {
  const DeploymentHeader* h = GetSelectedHeader();
  if (!h) return -1;
  const bool first = h->GetActiveBand() == DeploymentHeader::kFirstBand;
  // The owning list tells a column header from a row header, and the active band tells which of
  // its two cells is meant.
  if (h->GetHeaderList() == &m_columnHeaders) return first ? kTopSide : kBottomSide;
  return first ? kLeftSide : kRightSide;
}

Rect DeploymentTableBase::GetActiveLaneRect() const {
  if (m_columnHeaders.HasSelection()) return m_columnHeaders.GetSelectedColumnRect(m_lanesRect);
  // Also the answer when nothing is selected in either list.
  return m_rowHeaders.GetSelectedRowRect(m_lanesRect);
}

bool DeploymentTableBase::CanEditHeaderText() const {
  const DeploymentHeader* active = GetSelectedHeader();
  if (!active) return false;
  const DeploymentHeaderList* list = active->GetHeaderList();
  const DeploymentHeader* first = list ? list->GetFirstSelectedHeader() : nullptr;
  // Looks for a second selected header after the first. With lanes 1 and 3 selected the search
  // starts at 2, finds 3 and refuses the edit, since the text belongs to a single header.
  for (const DeploymentHeader* h = first ? DeploymentHeaderList::NextHeader(first) : nullptr; h;
       h = DeploymentHeaderList::NextHeader(h)) {
    if (h->IsSelected()) return false;
  }
  return true;
}

}  // namespace vorrel
