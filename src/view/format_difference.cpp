/*
 * Applies an edited format to the selected objects of one object's list as a difference against
 * that object, so values the edit left alone are not pushed onto the others.
 */
#include "view/format_difference.h"

#include "model/diagram_object.h"
#include "model/object_format.h"
#include "model/object_list.h"
#include "platform/view_window.h"
#include "view/view_controller.h"

namespace vorrel {

void ApplyFormatDifference(DiagramObject& object, const ObjectFormat& edited, int undoAction) {
  ObjectList* list = object.GetOwnerList();
  if (!list) return;
  ObjectFormat changes;
  changes.Reset();
  changes.CopyFrom(&object);
  changes.Diff(edited);
  // Recorded before the list is touched, so that the step can still hold the old formats.
  if (ViewController* controller = object.GetViewController())
    controller->RecordUndo(undoAction, -1, list, 0, 0, -1, QString());
  list->ApplyFormatToSelected(changes);
  if (ViewWindow* view = object.GetViewWnd()) view->InvalidateRect(kWholeViewRect, true);
}

}  // namespace vorrel
