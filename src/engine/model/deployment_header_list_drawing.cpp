// Drawing and text layout of a table's column or row headers.

#include "engine/model/deployment_header_list.h"

#include "engine/platform/cdc.h"
#include "engine/util/drawing_globals.h"

namespace vorrel {

// A header stores only the far edge of its lane, so the near edge comes from its predecessor's
// offset. A band that is not shown leaves its cell default-constructed, and Draw is called with
// that cell all the same.
void DeploymentHeaderList::DrawBands(CDC* dc, const Rect& lanes, const Rect& table, bool columns) const {
  for (DeploymentHeader* h = GetFirstHeader(); h; h = NextHeader(h)) {
    const int prev = GetPreviousOffset(h);
    const HeaderCells cells = columns ? GetColumnCells(prev, h->GetLaneOffset(), lanes, table)
                                      : GetRowCells(prev, h->GetLaneOffset(), lanes, table);
    h->Draw(dc, cells.first, cells.second);
  }
}

void DeploymentHeaderList::DrawOutlines(CDC* dc, const Rect& lanes, const Rect& table, bool columns) const {
  const bool screen = RenderMode() == kRenderScreen;
  for (DeploymentHeader* h = GetFirstHeader(); h; h = NextHeader(h)) {
    const int prev = GetPreviousOffset(h);
    const HeaderCells cells = columns ? GetColumnCells(prev, h->GetLaneOffset(), lanes, table)
                                      : GetRowCells(prev, h->GetLaneOffset(), lanes, table);
    h->DrawOutlines(dc, cells.first, cells.second);
    // The anchor of a Shift range is marked on the screen only.
    if (!screen || h != m_anchorHeader) continue;
    // The focus mark moves inward with the header's line width so that it stays clear of the
    // outline: a width of 1 gives an inset of 4, a width of 3 gives 8.
    const int inset = 2 * h->GetStyle().lineWidth + 2;
    // The loop works on a copy of each cell, so deflating it changes only the focus mark.
    for (Rect focus : {cells.first, cells.second}) {
      // The cell of a band that is not shown is passed over here, before the inset is applied to
      // it.
      if (focus.IsRectEmpty()) continue;
      focus.DeflateRect(inset, inset);
      dc->DrawFocusRect(focus);
    }
  }
}

void DeploymentHeaderList::DrawColumnBands(CDC* dc, const Rect& lanes, const Rect& table) const {
  DrawBands(dc, lanes, table, true);
}

void DeploymentHeaderList::DrawRowBands(CDC* dc, const Rect& lanes, const Rect& table) const {
  DrawBands(dc, lanes, table, false);
}

void DeploymentHeaderList::DrawColumnOutlines(CDC* dc, const Rect& lanes, const Rect& table) const {
  DrawOutlines(dc, lanes, table, true);
}

void DeploymentHeaderList::DrawRowOutlines(CDC* dc, const Rect& lanes, const Rect& table) const {
  DrawOutlines(dc, lanes, table, false);
}

void DeploymentHeaderList::LayoutColumnTexts() {
  for (DeploymentHeader* h = GetFirstHeader(); h; h = NextHeader(h)) h->LayoutText();
}

// LayoutText takes no direction, so rows and columns share one loop.
void DeploymentHeaderList::LayoutRowTexts() { LayoutColumnTexts(); }

}  // namespace vorrel
