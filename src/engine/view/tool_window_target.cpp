/*
 * Resolves a kept handle to its object anew on each call, returning null once the object has left
 * its list or its model is not the one its controller shows.
 */
#include "engine/view/tool_window_target.h"

#include "engine/model/diagram_object.h"
#include "engine/model/object_list.h"
#include "engine/view/view_controller.h"

namespace vorrel {

DiagramObject* ToolWindowTarget::Get() const {
  DiagramObject* object = m_handle.Get();
  ObjectList* list = object ? object->GetOwnerList() : nullptr;
  if (!list || !list->Find(object)) return nullptr;
  const ViewController* controller = object->GetViewController();
  if (!controller || controller->GetModel() != object->GetModel()) return nullptr;
  return object;
}

}  // namespace vorrel
