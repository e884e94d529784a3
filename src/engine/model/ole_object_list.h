#pragma once

// The OLE objects of one layer. The layer writer leaves them out; they are
// stored with their items after the layers. The list owns its items.

#include "engine/model/shape_list.h"

namespace vorrel {

class OleObjectList : public ShapeList {
 public:
  using ShapeList::ShapeList;

  // Deletes every item, as a layer that is deleted loses its items.
  void DeleteAll() { RemoveAll(); }
  // After a layout: items anchored to a box keep their offset from its
  // centre; an anchor to a box number the layer does not have is dropped
  // and the item stays where it is.
  void UpdateAnchors();
};

}  // namespace vorrel
