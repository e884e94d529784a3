// Which pages of a layer's page grid hold anything to print.

#include "engine/model/page_layout.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/page_grid.h"

namespace vorrel {

// Only visible boxes count here, not lines or other objects. Touching edges do not overlap: with
// pages 816 wide, a box ending at x = 816 leaves column 1 empty. A grid without a page size counts
// as empty.
bool PageLayout::IsPageEmpty(DiagramModel& layer, int column, int row) {
  int width = 0;
  int height = 0;
  layer.GetPageGrid().GetPageSize(&width, &height);
  if (width <= 0 || height <= 0) return true;
  const Rect page(column * width, row * height, (column + 1) * width, (row + 1) * height);
  for (ListElement* e = layer.GetBoxList()->GetFirst(); e; e = e->GetNext()) {
    const auto* box = static_cast<const Box*>(e);
    if (!box->IsVisible()) continue;
    Rect overlap;
    if (overlap.IntersectRect(page, box->GetRect())) return false;
  }
  return true;
}

}  // namespace vorrel
