/*
 * Keeps the two rectangles of a lane grid in step: the lanes rectangle holds the cells, and the
 * table rectangle adds the header bands around it. The band switches live in the column and row
 * header lists, and the geometry here is worked out from them. BuildDefaultLanes reads the
 * switches and the lane counts, so both must be set before it runs. Text calls are routed through
 * GetSelectedHeader to a single header. Text, layout and band changes only raise
 * m_textLayoutPending; LayoutTexts does the measuring later and lowers it.
 */
#include "engine/model/deployment_table_base.h"

namespace vorrel {

namespace {
// Bands shown by each header layout code: top, bottom, left, right.
constexpr DeploymentTableBase::HeaderBands kHeaderLayouts[DeploymentTableBase::kHeaderLayoutCount] = {
    {true, false, true, false},  {true, true, true, true},   {false, true, false, true},
    {true, false, false, false}, {true, true, false, false}, {false, true, false, false},
    {false, false, true, false}, {false, false, true, true}, {false, false, false, true},
};
}  // namespace

DeploymentTableBase::DeploymentTableBase(int rows, int columns)
    : m_rows(rows), m_columns(columns), m_columnHeaders(this), m_rowHeaders(this) {
  SetKind(kDeploymentTableKind);
}

DeploymentTableBase::~DeploymentTableBase() {
  m_columnHeaders.RemoveAll();
  m_rowHeaders.RemoveAll();
}

QString DeploymentTableBase::GetText() const {
  const DeploymentHeader* header = GetSelectedHeader();
  return header ? header->GetText() : QString();
}

MemoryBlock* DeploymentTableBase::GetRichText() {
  DeploymentHeader* header = GetSelectedHeader();
  return header ? header->GetRichText() : RectObject::GetRichText();
}

TextStyle* DeploymentTableBase::GetTextFormat() {
  DeploymentHeader* header = GetSelectedHeader();
  return header ? header->GetTextFormat() : RectObject::GetTextFormat();
}

void DeploymentTableBase::SetText(const QString& text) {
  if (DeploymentHeader* header = GetSelectedHeader()) {
    // The active band is the one SelectPartAt recorded at the last click on this header, so the
    // text lands in the cell that was clicked.
    if (header->GetActiveBand() == DeploymentHeader::kFirstBand)
      header->SetFirstBandText(text);
    else
      header->SetSecondBandText(text);
  }
  m_textLayoutPending = 1;
}

void DeploymentTableBase::SetSelected(int value) {
  RectObject::SetSelected(value);
  if (value) return;
  m_columnHeaders.ClearSelection();
  m_rowHeaders.ClearSelection();
}

// Leaves m_lanesRect alone, so a caller that moves the lanes has to set that rectangle itself.
void DeploymentTableBase::SetTableRect(const Rect& r) {
  m_tableRect = r;
  Rect grown = r;
  grown.InflateRect(1, 1);
  RectObject::SetRect(grown);
}

DeploymentTableBase::HeaderBands DeploymentTableBase::GetHeaderBands(int code) {
  // The range check keeps the table lookup in bounds: code 0 gives top and left, while -1 or 9
  // gives no band.
  const bool known = code >= 0 && code < kHeaderLayoutCount;
  return known ? kHeaderLayouts[code] : HeaderBands{false, false, false, false};
}

// Flips the switches only and moves no rectangle, unlike SetBands.
void DeploymentTableBase::SetHeaderLayout(int code) {
  const HeaderBands bands = GetHeaderBands(code);
  m_columnHeaders.SetFirstBandShown(bands.top);
  m_columnHeaders.SetSecondBandShown(bands.bottom);
  m_rowHeaders.SetFirstBandShown(bands.left);
  m_rowHeaders.SetSecondBandShown(bands.right);
  m_textLayoutPending = 1;
}

void DeploymentTableBase::SetBands(bool left, bool top, bool right, bool bottom) {
  Rect table = m_tableRect;
  // Each side is handled only when its switch changes, so a band that stays on keeps the thickness
  // it has. The new edge is measured from the lanes: with the lanes' top at 119, switching the top
  // band on puts the table's top at 72, and switching it off puts it back at 119.
  if (top != static_cast<bool>(m_columnHeaders.GetFirstBandShown())) {
    m_columnHeaders.SetFirstBandShown(top);
    table.top = top ? m_lanesRect.top - kNearBandThickness : m_lanesRect.top;
  }
  if (bottom != static_cast<bool>(m_columnHeaders.GetSecondBandShown())) {
    m_columnHeaders.SetSecondBandShown(bottom);
    table.bottom = bottom ? m_lanesRect.bottom + kFarBandThickness : m_lanesRect.bottom;
  }
  if (left != static_cast<bool>(m_rowHeaders.GetFirstBandShown())) {
    m_rowHeaders.SetFirstBandShown(left);
    table.left = left ? m_lanesRect.left - kNearBandThickness : m_lanesRect.left;
  }
  if (right != static_cast<bool>(m_rowHeaders.GetSecondBandShown())) {
    m_rowHeaders.SetSecondBandShown(right);
    table.right = right ? m_lanesRect.right + kFarBandThickness : m_lanesRect.right;
  }
  SetTableRect(table);
  m_textLayoutPending = 1;
}

void DeploymentTableBase::SetLanesWidth(int width) {
  m_tableRect.right = m_tableRect.left + width;
  m_lanesRect.right = m_lanesRect.left + width;
  SetTableRect(m_tableRect);
}

void DeploymentTableBase::SetLanesHeight(int height) {
  m_tableRect.bottom = m_tableRect.top + height;
  m_lanesRect.bottom = m_lanesRect.top + height;
  SetTableRect(m_tableRect);
}

void DeploymentTableBase::CollapseSuperHeaderLanes() {
  if (!m_superHeader) return;
  // A super header with its top band shown lies above the line, so its lanes shrink to the table's
  // bottom edge; otherwise they shrink to the right edge.
  const Rect& t = m_tableRect;
  if (m_columnHeaders.GetFirstBandShown())
    m_lanesRect = {t.left, t.bottom, t.right, t.bottom};
  else
    m_lanesRect = {t.right, t.top, t.right, t.bottom};
}

void DeploymentTableBase::BuildDefaultLanes() {
  // With the default margins a column takes 23 + 106 = 129 and a row 23 + 58 = 81.
  const int width = m_columnHeaders.CreateLanes(m_columns, m_horizontalMargin + kColumnExtent);
  const int height = m_rowHeaders.CreateLanes(m_rows, m_verticalMargin + kRowExtent);
  const Point origin = kNewTableOrigin;
  m_lanesRect = {origin.x, origin.y, origin.x + width, origin.y + height};
  // The lanes shift to make room for a left or top band. Lanes of 387 by 243 with both bands go
  // from {50, 70, 437, 313} to {99, 119, 486, 362}.
  if (m_rowHeaders.GetFirstBandShown()) m_lanesRect.OffsetRect(kNewBandThickness, 0);
  if (m_columnHeaders.GetFirstBandShown()) m_lanesRect.OffsetRect(0, kNewBandThickness);
  if (m_superHeader) {
    if (m_columnHeaders.GetFirstBandShown())
      m_lanesRect.bottom = m_lanesRect.top;
    else
      m_lanesRect.right = m_lanesRect.left;
  }
  // The table keeps the origin as its corner because the lanes were already shifted; only the
  // right and bottom bands still have to be added.
  Rect table{origin.x, origin.y, m_lanesRect.right, m_lanesRect.bottom};
  if (m_rowHeaders.GetSecondBandShown()) table.right += kNewBandThickness;
  if (m_columnHeaders.GetSecondBandShown()) table.bottom += kNewBandThickness;
  m_trackedEdge = 0;
  SetTableRect(table);
}

DeploymentHeader* DeploymentTableBase::GetSelectedHeader() const {
  // Both anchors are tried before any plain selection, so with several headers selected the one
  // clicked last is the active one.
  if (DeploymentHeader* anchor = m_columnHeaders.GetAnchorHeader()) return anchor;
  if (DeploymentHeader* anchor = m_rowHeaders.GetAnchorHeader()) return anchor;
  if (DeploymentHeader* selected = m_columnHeaders.GetFirstSelectedHeader()) return selected;
  return m_rowHeaders.GetFirstSelectedHeader();
}

}  // namespace vorrel
