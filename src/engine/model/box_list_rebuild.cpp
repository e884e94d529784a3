// The box list's part of the Rebuild command: the structures go back to
// what the layout makes of them.

#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"

namespace vorrel {

namespace {
void ClearLockOffsets(Box* box) {
  if (box->GetPositionLock() == kLockOff) return;
  box->SetFixedBoxMove({});
  box->SetFixedClusterMove({});
}
}  // namespace

void BoxList::PrepareRebuildAll() {
  for (Box* box : GetBoxes()) ClearLockOffsets(box);
}

void BoxList::PrepareRebuildSelected() {
  for (Box* box : GetBoxes())
    if (box->IsSelected()) ClearLockOffsets(box);
}

void BoxList::RebuildSelectedStructures(const std::function<bool(const Box*)>& inTable) {
  const std::vector<Box*> boxes = GetBoxes();
  bool anySelected = false;
  for (const Box* box : boxes) anySelected = anySelected || box->IsSelected();
  LineList* lines = GetModel() ? GetModel()->GetConnectorLines() : nullptr;
  for (Box* box : boxes) {
    if (anySelected && !box->IsSelected()) continue;
    if (inTable && inTable(box)) continue;
    box->SetBoxMove({});
    box->SetClusterMove({});
    box->SetMoveTotal({});
    if (lines) lines->ResetLinesOfBox(box);
  }
  SetLayoutPending(1);
}

}  // namespace vorrel
