#include "lines/line_list.h"

#include "document/diagram_model.h"
#include "model/box_list.h"

namespace vorrel {

void LineList::RelinkBoxes() {
  ValidateLines();
  BoxList* boxes = GetModel() ? GetModel()->GetBoxList() : nullptr;
  if (boxes) {
    const std::vector<Box*> all = boxes->GetBoxes();
    for (Box* box : all) box->SetMark(0);
    RebuildIndex(0);
    // Inner heads first: their branch ends are joined and marked before an
    // outer head walks over them.
    for (auto it = all.rbegin(); it != all.rend(); ++it) (*it)->LinkBranchEnds();
    for (Box* box : all) box->LinkChildren();
  }
  PurgeUnmarked();
}

}  // namespace vorrel
