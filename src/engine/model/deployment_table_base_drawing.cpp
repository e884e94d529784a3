// Drawing of a deployment table and the layout of its header texts.

#include "engine/model/deployment_table_base.h"

#include "engine/model/fill_painter.h"
#include "engine/model/object_colors.h"
#include "engine/model/style_drawing.h"
#include "engine/platform/cdc.h"
#include "engine/util/drawing_globals.h"

namespace vorrel {

namespace {
constexpr int kNoBaseOutline = -1;

Pen PenOfStyle(const StyleAttributes& style) {
  return Pen{PenStyleFromCode(style.penStyle), style.lineWidth, GetLineDrawColor(style.lineColor)};
}

// Rectangle also fills with the current brush, so the null brush is what keeps the fill and texts
// beneath from being painted over.
void OutlineRect(CDC* dc, const Rect& r) {
  const Brush oldBrush = dc->SelectObject(Brush::Null());
  dc->Rectangle(r);
  dc->SelectObject(oldBrush);
}
}  // namespace

// Paints from back to front: fill, frame, header bands and outlines, then lane lines.
void DeploymentTableBase::Draw(CDC* dc) {
  // Printing and pictures draw every table; the screen skips what it does
  // not show.
  if (RenderMode() == kRenderScreen && !dc->RectVisible(m_tableRect)) return;
  if (m_fill) {
    // With a frame the fill reaches under the header bands too; without one it stays inside the
    // lanes.
    const Rect area = m_frame ? m_tableRect : m_lanesRect;
    if (m_style.flags & StyleAttributes::kGradient) {
      FillPainter& painter = GetFillPainter();
      // The qualified call is needed because this class's own GetFill returns the fill switch and
      // hides the inherited one.
      painter.Setup(DiagramObject::GetFill(), m_style.lineColor, kNoBaseOutline);
      painter.FillRect(dc, area);
      painter.SetPrepared(false);
    } else {
      dc->FillRect(area, GetFillBrush(m_style));
    }
  }
  if (m_frame) {
    const Pen oldPen = dc->SelectObject(PenOfStyle(m_style));
    OutlineRect(dc, m_tableRect);
    dc->SelectObject(oldPen);
  }
  DrawHeaders(dc);
  DrawLaneLines(dc);
}

void DeploymentTableBase::DrawHeaders(CDC* dc) {
  // Both lists paint their bands before any outline is drawn, so a band cannot cover the lines of
  // the other axis.
  m_columnHeaders.DrawColumnBands(dc, m_lanesRect, m_tableRect);
  m_rowHeaders.DrawRowBands(dc, m_lanesRect, m_tableRect);
  const Pen oldPen = dc->SelectObject(PenOfStyle(m_style));
  m_columnHeaders.DrawColumnOutlines(dc, m_lanesRect, m_tableRect);
  m_rowHeaders.DrawRowOutlines(dc, m_lanesRect, m_tableRect);
  OutlineRect(dc, m_lanesRect);
  dc->SelectObject(oldPen);
}

void DeploymentTableBase::DrawLaneLines(CDC* dc) {
  // The loops select a new pen for each line, so the pen is noted once here and put back at the
  // end, even if no line was drawn.
  const Pen oldPen = dc->GetCurrentPen();
  // Lane lines of an axis go with its headers: no band, no lines.
  if (m_columnHeaders.ShowsAnyBand()) {
    // Stops before the last header, whose offset is the lanes' far edge that DrawHeaders has
    // outlined. Three lanes of 129 give lines at 129 and 258 only.
    for (DeploymentHeader* h = m_columnHeaders.GetFirstHeader(); h && h->GetNext();
         h = DeploymentHeaderList::NextHeader(h)) {
      const int x = m_lanesRect.left + h->GetLaneOffset();
      dc->SelectObject(PenOfStyle(h->GetStyle()));
      dc->MoveTo(x, m_lanesRect.top);
      dc->LineTo(x, m_lanesRect.bottom);
    }
  }
  if (m_rowHeaders.ShowsAnyBand()) {
    for (DeploymentHeader* h = m_rowHeaders.GetFirstHeader(); h && h->GetNext();
         h = DeploymentHeaderList::NextHeader(h)) {
      const int y = m_lanesRect.top + h->GetLaneOffset();
      dc->SelectObject(PenOfStyle(h->GetStyle()));
      dc->MoveTo(m_lanesRect.left, y);
      dc->LineTo(m_lanesRect.right, y);
    }
  }
  dc->SelectObject(oldPen);
}

void DeploymentTableBase::LayoutTexts() {
  // The flag starts at 1, so the first call does the layout; later calls return at once until a
  // change raises it again.
  if (!m_textLayoutPending) return;
  m_columnHeaders.LayoutColumnTexts();
  m_rowHeaders.LayoutRowTexts();
  m_textLayoutPending = 0;
}

// The header texts are measured by the layout on a context of its own.
void DeploymentTableBase::UpdateTextLayout() { LayoutTexts(); }

}  // namespace vorrel
