// The lane commands of a deployment table: insert, merge, split, equalize
// and turn.

#include "engine/model/deployment_table_base.h"

namespace vorrel {

DeploymentHeaderList& DeploymentTableBase::GetListFor(int which) {
  const bool columns = which == 0 || (which == -1 && m_superHeader && m_columnHeaders.GetFirstBandShown());
  return columns ? m_columnHeaders : m_rowHeaders;
}

namespace {
// A new lane in the list that has a selected header, by insert; the far
// edges of the lanes and of the table move out by its size. False without a
// selected header.
bool InsertLane(DeploymentTableBase& table, void (DeploymentHeaderList::*insert)(int)) {
  Rect lanes = table.GetLanesRect();
  Rect whole = table.GetTableRect();
  if (table.GetColumnHeaders().HasSelection()) {
    const int size = table.GetHorizontalMargin() + DeploymentTableBase::kColumnExtent;
    (table.GetColumnHeaders().*insert)(size);
    lanes.right += size;
    whole.right += size;
  } else if (table.GetRowHeaders().HasSelection()) {
    const int size = table.GetVerticalMargin() + DeploymentTableBase::kRowExtent;
    (table.GetRowHeaders().*insert)(size);
    lanes.bottom += size;
    whole.bottom += size;
  } else {
    return false;
  }
  table.SetLanesRect(lanes);
  table.SetTableRect(whole);
  return true;
}
}  // namespace

void DeploymentTableBase::InsertHeaderAfter() {
  if (!InsertLane(*this, &DeploymentHeaderList::InsertAfterSelected)) return;
  m_textLayoutPending = 1;
  FollowAfterLaneChange();
}

void DeploymentTableBase::InsertHeaderBefore() {
  if (!InsertLane(*this, &DeploymentHeaderList::InsertFirst)) return;
  m_textLayoutPending = 1;
  FollowAfterLaneChange();
}

void DeploymentTableBase::MergeWithNext() {
  (m_columnHeaders.HasSelection() ? m_columnHeaders : m_rowHeaders).MergeSelectedWithNext();
  m_textLayoutPending = 1;
}

void DeploymentTableBase::SplitHeader() {
  (m_columnHeaders.HasSelection() ? m_columnHeaders : m_rowHeaders).SplitSelected();
  m_textLayoutPending = 1;
  FollowAfterLaneChange();
}

void DeploymentTableBase::EqualizeHeaders(int which) {
  DeploymentHeaderList& list = GetListFor(which);
  list.Equalize(&list == &m_columnHeaders ? m_lanesRect.Width() : m_lanesRect.Height());
  m_textLayoutPending = 1;
  FollowAfterLaneChange();
}

void DeploymentTableBase::RotateLanes(int direction) {
  const bool left = m_rowHeaders.GetFirstBandShown();
  const bool right = m_rowHeaders.GetSecondBandShown();
  const bool top = m_columnHeaders.GetFirstBandShown();
  const bool bottom = m_columnHeaders.GetSecondBandShown();
  // Former columns become rows and former rows columns, each in its order.
  m_columnHeaders.ExchangeWith(m_rowHeaders);
  if (direction > 0) {
    // The texts that stood in the top band now stand in the right one.
    m_rowHeaders.SwapAllBandTexts();
    SetBands(bottom, left, top, right);
  } else {
    m_columnHeaders.SwapAllBandTexts();
    SetBands(top, right, bottom, left);
  }
  m_rowHeaders.ScaleTo(m_lanesRect.Height());
  m_columnHeaders.ScaleTo(m_lanesRect.Width());
  m_textLayoutPending = 1;
}

}  // namespace vorrel
