/*
 * Re-centres anchored items on their boxes, which are looked up by list index.
 */
#include "engine/model/ole_object_list.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/rect_object.h"

namespace vorrel {

void OleObjectList::UpdateAnchors() {
  BoxList* boxes = GetModel() ? GetModel()->GetBoxList() : nullptr;
  const int count = boxes ? boxes->GetCount() : 0;
  for (ListElement* e = GetFirst(); e; e = e->GetNext()) {
    auto* item = dynamic_cast<RectObject*>(e);
    if (!item || !item->IsAnchored()) continue;
    const AnchorInfo anchor = item->GetAnchor();
    if (anchor.boxIndex < 0 || anchor.boxIndex >= count) {
      // Without a box list count is 0, so every anchored item ends here.
      item->Detach();
      continue;
    }
    // A box centre of (100, 50) and an offset of (10, -5) give (110, 45).
    item->SetCenter(boxes->GetAt(anchor.boxIndex)->GetCenter() + anchor.offset);
  }
}

}  // namespace vorrel
