#pragma once

// The deployment tables and super headers of one layer, in drawing order.

#include "model/shape_list.h"

namespace vorrel {

class Box;
class DeploymentTable;

class DeploymentTableList : public ShapeList {
 public:
  using ShapeList::ShapeList;

  // True when a table holds the box; the list's cursor then stays on the
  // first such table, which the layout engine reads right after the call.
  bool ContainsBox(const Box* box);
  // Takes the box out of every table that holds it; the box list calls it
  // for every box it deletes.
  void RemoveBox(const Box* box);

 private:
  static DeploymentTable* AsTable(DiagramObject* object);
};

}  // namespace vorrel
