#pragma once

// The OLE objects of one layer. The layer writer leaves them out; they are
// stored with their items after the layers.

#include "model/shape_list.h"

namespace vorrel {

class OleObjectList : public ShapeList {
 public:
  using ShapeList::ShapeList;

  // Deletes every item, as a layer that is deleted loses its items.
  void DeleteAll() { RemoveAll(); }
};

}  // namespace vorrel
