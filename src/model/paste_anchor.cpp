#include "model/paste_anchor.h"

#include "model/box.h"
#include "model/box_list.h"

#include <algorithm>
#include <climits>

namespace vorrel {

Box* FindPasteAnchor(BoxList& boxes, DiagramObject* current) {
  if (!current || current->GetKind() != kBoxKind) return nullptr;
  auto* box = static_cast<Box*>(current);
  if (!box->IsMarked()) return box;
  // A pasted box still carries the script lines of the box it was copied
  // from. The paste put the boxes right after the first selected box, the
  // shallowest one level below it; pasted as top boxes (depth 0) they went
  // to the end of the list, after a box that is not their parent.
  Box* before = nullptr;
  bool pastedSeen = false;
  int shallowest = INT_MAX;
  for (ListElement* e = boxes.GetFirst(); e; e = e->GetNext()) {
    auto* each = static_cast<Box*>(e);
    if (each->IsMarked()) {
      pastedSeen = true;
      shallowest = std::min(shallowest, each->GetDepth());
    } else if (!pastedSeen) {
      before = each;
    }
  }
  return before && shallowest == before->GetDepth() + 1 ? before : nullptr;
}

}  // namespace vorrel
