// Automatic pagination: after the layout, boxes that a page break would cut
// are pushed onto the next page, column breaks first, then row breaks.

#include "document/diagram_model.h"
#include "layout/layout_engine.h"
#include "model/box.h"
#include "model/box_list.h"
#include "output/page_grid.h"

#include <algorithm>
#include <climits>

namespace vorrel {

namespace {
// Page breaks looked at in each direction.
constexpr int kMaxPages = 999;
}  // namespace

void LayoutEngine::ApplyAutomaticPagination() {
  BoxList* list = GetBoxList();
  const std::vector<Box*> boxes = list->GetBoxes();
  // The next run starts again from the centres before the push.
  for (Box* box : boxes) box->SetMoveTotal(box->GetCenter());
  if (list->GetHasLockedBoxes()) return;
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
  Size largest;
  for (Box* box : boxes) {
    largest.cx = std::max(largest.cx, box->GetHalfSize().cx);
    largest.cy = std::max(largest.cy, box->GetHalfSize().cy);
  }
  // A box that does not fit on a page would be pushed from page to page.
  if (2 * largest.cx + 1 + 2 * spacing.cx > page.cx || 2 * largest.cy + 1 + 2 * spacing.cy > page.cy) return;
  const Rect content = GetContentBounds();
  if (page.cx > content.right && page.cy > content.bottom) return;
  for (int i = 1; i <= kMaxPages; ++i) {
    if (PushOffPageBreak(i * page.cx - spacing.cx, 0, spacing.cx)) break;
  }
  for (int i = 1; i <= kMaxPages; ++i) {
    if (PushOffPageBreak(0, i * page.cy - spacing.cy, spacing.cy)) break;
  }
}

bool LayoutEngine::PushOffPageBreak(int x, int y, int margin) {
  BoxList* list = GetBoxList();
  const std::vector<Box*> boxes = list->GetBoxes();
  const bool rows = y != 0;
  std::vector<Box*> beyond;
  int nearest = INT_MAX;
  for (Box* box : boxes) {
    const Rect r = box->GetRect();
    if (rows ? r.bottom > y : r.right > x) {
      beyond.push_back(box);
      nearest = std::min(nearest, rows ? r.top : r.left);
    }
  }
  if (beyond.empty()) return true;
  const int push = std::max((rows ? y : x) + 2 * margin - nearest, 0);
  if (push == 0) return false;
  for (Box* box : beyond) box->Offset(rows ? 0 : push, rows ? push : 0);
  StretchLinesAcrossBreak(rows ? 0 : x - GetSpacing().cx, rows ? y - GetSpacing().cy : 0, push);
  (rows ? list->GetPageShiftsDown() : list->GetPageShiftsAcross()).push_back(push);
  return false;
}

}  // namespace vorrel
