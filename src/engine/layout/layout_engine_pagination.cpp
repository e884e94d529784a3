// Automatic pagination: after the layout, boxes that a page break would cut
// are pushed onto the next page, column breaks first, then row breaks.

#include "engine/layout/layout_engine.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/page_grid.h"

namespace vorrel {

namespace {
// Page breaks looked at in each direction.
constexpr int kMaxPages = 999;
}  // namespace

void LayoutEngine::ApplyAutomaticPagination() {
  BoxList* list = GetBoxList();
  // The next run starts again from the centres before the push.
  list->StoreCentres();
  if (list->GetHasLockedBoxes()) return;
  const std::vector<Box*> boxes = list->GetBoxes();
  for (Box* box : boxes) {
    if (box->GetPositionLock() != kLockOff) {
      list->SetHasLockedBoxes(1);
      return;
    }
  }
  // A box placed by hand is not pushed away from where it was put.
  for (Box* box : boxes) {
    if (box->GetBoxMove() != Point()) return;
  }
  if (!m_model->GetAutomaticPagination()) return;
  const Size page = m_model->GetPageGrid().GetPageSizeAsSize();
  const Size spacing = GetSpacing();
  // A box that does not fit on a page would be pushed from page to page.
  const Size largest = list->GetMaxBoxSize();
  if (largest.cx + 2 * spacing.cx > page.cx || largest.cy + 2 * spacing.cy > page.cy) return;
  const Rect content = GetContentBounds();
  if (page.cx > content.right && page.cy > content.bottom) return;
  // Column breaks first, then row breaks, each until no box lies beyond.
  for (int i = 1; i <= kMaxPages; ++i) {
    if (list->OpenGap(i * page.cx - spacing.cx, 0, spacing.cx)) break;
  }
  for (int i = 1; i <= kMaxPages; ++i) {
    if (list->OpenGap(0, i * page.cy - spacing.cy, spacing.cy)) break;
  }
}

}  // namespace vorrel
