// Drawing and text layout of one lane header's cells.

#include "engine/model/deployment_header.h"

#include "engine/model/deployment_header_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/fill_painter.h"
#include "engine/model/style_drawing.h"
#include "engine/model/text_layout.h"
#include "engine/platform/cdc.h"
#include "engine/util/drawing_globals.h"

#include <utility>

namespace vorrel {

namespace {
// The outline of the fill painter is left out: the cell outlines come later.
constexpr int kNoOutline = -1;
}  // namespace

bool DeploymentHeader::ShowsBand(quint8 band) const {
  const DeploymentHeaderList* list = GetHeaderList();
  if (!list) return false;
  return band == kFirstBand ? list->GetFirstBandShown() : list->GetSecondBandShown();
}

void DeploymentHeader::Draw(CDC* dc, const Rect& firstCell, const Rect& secondCell) {
  const DeploymentHeaderList* list = GetHeaderList();
  if (!list || !list->ShowsAnyBand()) return;
  const Brush brush = GetFillBrush(m_style);
  for (const quint8 band : {kFirstBand, kSecondBand}) {
    if (!ShowsBand(band)) continue;
    const Rect& cell = band == kFirstBand ? firstCell : secondCell;
    if (m_style.flags & StyleAttributes::kGradient)
      FillGradient(dc, cell);
    else
      dc->FillRect(cell, brush);
    DrawText(dc, cell, band);
    if (IsSelected()) dc->InvertRect(cell);
  }
}

void DeploymentHeader::FillGradient(CDC* dc, const Rect& cell) const {
  FillPainter& painter = GetFillPainter();
  painter.Setup(m_fill, m_style.lineColor, kNoOutline);
  painter.FillRect(dc, cell);
  painter.SetPrepared(false);
}

void DeploymentHeader::DrawOutlines(CDC* dc, const Rect& firstCell, const Rect& secondCell) const {
  const Brush oldBrush = dc->SelectObject(Brush::Null());
  if (ShowsBand(kFirstBand)) dc->Rectangle(firstCell);
  if (ShowsBand(kSecondBand)) dc->Rectangle(secondCell);
  dc->SelectObject(oldBrush);
}

void DeploymentHeader::DrawText(CDC* dc, const Rect& cell, quint8 band) {
  if (!GetHeaderList()) return;
  const quint8 oldBand = m_activeBand;
  m_activeBand = band;
  const BkMode oldMode = dc->SetBkMode(BkMode::Transparent);
  // Both cells keep the margin of the first band's format.
  const int margin = m_style.lineWidth + m_textFormat.margin;
  Rect r = cell;
  // The runs place themselves by the format of their own band.
  const bool second = band == kSecondBand;
  if (second) std::swap(m_textFormat, m_secondTextFormat);
  const SubObjectList& runs = second ? m_secondRuns : m_subObjects.Get();
  if (m_verticalText) {
    r.top += margin;
    r.bottom -= margin;
    runs.DrawVertical(dc, r, *this);
  } else {
    r.left += margin;
    r.right -= margin;
    runs.Draw(dc, r, *this);
  }
  if (second) std::swap(m_textFormat, m_secondTextFormat);
  dc->SetBkMode(oldMode);
  m_activeBand = oldBand;
}

void DeploymentHeader::LayoutText() {
  m_subObjects.RemoveAll();
  m_secondRuns.RemoveAll();
  DiagramModel* model = GetModel();
  TEXT_PLACER_DLG* placer = model ? &model->GetTextPlacer() : nullptr;
  const quint8 oldBand = m_activeBand;
  m_activeBand = kFirstBand;
  {
    TextLayout layout(this, placer);
    layout.AlignLines();
    m_subObjects.CopyFrom(layout.GetRuns());
  }
  // The second band's rich text is what GetRichText gives for band 0; its
  // format stands in for the object's own while it is laid out.
  m_activeBand = kSecondBand;
  std::swap(m_textFormat, m_secondTextFormat);
  {
    TextLayout layout(this, placer);
    layout.AlignLines();
    m_secondRuns.CopyFrom(layout.GetRuns());
  }
  std::swap(m_textFormat, m_secondTextFormat);
  m_activeBand = oldBand;
}

}  // namespace vorrel
