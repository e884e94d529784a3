// Locked box positions and files dropped on the diagram. Storing the
// positions and the drops are empty steps so far; the views already call
// them where they belong.

#include "document/diagram_model.h"
#include "model/box.h"
#include "model/box_list.h"
#include "view/undo_step.h"
#include "view/view_controller.h"

namespace vorrel {

void ViewController::StoreLockedPositions() {}

void ViewController::SetPositionLockOfSelection(int commandId) {
  constexpr int kLockOffCommand = 33434;
  DiagramModel* model = GetModel();
  if (!model) return;
  RecordUndo(kUndoLockPositions, -1, model->GetBoxList(), 0, 0, -1, QString());
  for (Box* box : model->GetBoxList()->GetBoxes())
    if (box->IsSelected()) box->SetPositionLock(commandId - kLockOffCommand);
}

void ViewController::DropFile(Point, const QString&) {}

}  // namespace vorrel
