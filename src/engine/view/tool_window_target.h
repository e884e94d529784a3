#pragma once

// A tool window's hold on the object it edits. The object counts only while
// it still exists, stands in its list, and its layer is the one its
// controller shows: an object cut, undone away, deleted with its document
// or left on a layer the user switched from is never touched again.

#include "engine/model/object_handle.h"

namespace vorrel {

class DiagramObject;

class ToolWindowTarget {
 public:
  void Set(DiagramObject* object) { m_handle = ObjectHandle(object); }
  // The object while it is live as above; else null.
  DiagramObject* Get() const;

 private:
  ObjectHandle m_handle;
};

}  // namespace vorrel
