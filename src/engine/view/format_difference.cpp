/*
 * Sends the edited values of one object to its list's selected objects as a single undoable
 * change.
 */
#include "engine/view/format_difference.h"

#include "engine/model/diagram_object.h"
#include "engine/model/object_format.h"
#include "engine/model/object_list.h"
#include "engine/platform/view_window.h"
#include "engine/view/view_controller.h"

namespace vorrel {

void ApplyFormatDifference(DiagramObject& object, const ObjectFormat& edited, int undoAction) {
  ObjectList* list = object.GetOwnerList();
  if (!list) return;
  ObjectFormat changes;
  changes.Reset();
  // The snapshot is taken now, so the comparison is with the object's present values.
  changes.CopyFrom(&object);
  changes.Diff(edited);
  // Recorded before the values are applied, while the list still has its old state; without a
  // controller the change goes ahead unrecorded.
  if (ViewController* controller = object.GetViewController())
    controller->RecordUndo(undoAction, -1, list, 0, 0, -1, QString());
  list->ApplyFormatToSelected(changes);
  if (ViewWindow* view = object.GetViewWnd()) view->InvalidateRect(kWholeViewRect, true);
}

}  // namespace vorrel
