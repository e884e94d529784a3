/*
 * Carries out the two commands that rearrange a whole layer, each recording its undo step before
 * it changes the boxes. Rebuilding splits on whether the selection has a current object, and both
 * ways end in the same relayout. Centering takes the position locks off, moves the diagram and
 * then has the relative locks applied again.
 */
#include "engine/document/diagram_arrangement.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/deployment_table.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/diagram_object.h"
#include "engine/model/line_list.h"
#include "engine/model/rect_object.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"

#include <set>

namespace vorrel {

bool RebuildCurrentLayer(ViewController& controller) {
  DiagramModel* model = controller.GetModel();
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  if (!boxes || boxes->GetCount() == 0) return false;
  controller.RecordUndo(kUndoRebuildDiagram, -1, boxes, 0, 0, -1, QString());
  DiagramObject* current = controller.GetSelection().GetCurrentObject();
  if (!current) {
    // The boxes of deployment tables keep their places in their lanes.
    std::set<const RectObject*> members;
    // Collected before the rebuild, because the test handed to it below looks each box up in this
    // set.
    if (DeploymentTableList* tables = model->GetDeploymentTables()) {
      for (DiagramObject* object = tables->First(); object; object = tables->Next())
        if (auto* table = dynamic_cast<DeploymentTable*>(object))
          members.insert(table->GetMembers().begin(), table->GetMembers().end());
    }
    boxes->PrepareRebuildAll();
    boxes->RebuildSelectedStructures([&members](const Box* box) { return members.count(box) != 0; });
    for (LineList* lines : {model->GetConnectorLines(), model->GetGotoLines()})
      if (lines) lines->ResetLineFlags();
  } else {
    boxes->PrepareRebuildSelected();
    if (current->GetOwnerList()) current->GetOwnerList()->RefreshSelectedConnections();
  }
  controller.RelayoutAndRedraw(nullptr);
  return true;
}

bool CenterCurrentLayer(ViewController& controller) {
  DiagramModel* model = controller.GetModel();
  // The user's refusal must come before the undo step, or a centering that never happened would
  // leave one behind.
  if (!model || !controller.UnlockAbsoluteLocks(0)) return false;
  BoxList* boxes = model->GetBoxList();
  controller.RecordUndo(kUndoDiagramCentering, -1, boxes, 0, 0, -1, QString());
  // Both kinds of lock are cleared before the move; only the relative ones are applied again after
  // it.
  boxes->ClearPositionLock(kLockAbsolute);
  boxes->ClearPositionLock(kLockRelative);
  controller.CenterDiagram();
  controller.ReapplyRelativeLocks();
  return true;
}

}  // namespace vorrel
