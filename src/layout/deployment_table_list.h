#pragma once

// The deployment tables and super headers of one layer, in drawing order,
// with their stored form (a count, then one record per table) and the pass
// that turns stored positions back into super-header links.

#include "model/shape_list.h"

#include <vector>

namespace vorrel {

class DeploymentTable;
class LegacyTableRecords;

class DeploymentTableList : public ShapeList {
 public:
  using ShapeList::ShapeList;

  // The table at a list position; null outside the list.
  DeploymentTable* GetAt(int position);
  // A new table with the default counts, appended and bound to the layer.
  DeploymentTable* AppendTable();
  // True when some table holds the box; the cursor then stays on the first
  // such table, which the layout reads right after the call.
  bool ContainsBox(const RectObject* box);
  // Removes the box from the members of every table, every occurrence of it,
  // so no table keeps a pointer to a deleted box.
  void RemoveBox(const RectObject* box);

  // Numbers the tables, then links each (see DeploymentTable::LinkSuperHeaders).
  void LinkSuperHeaders(int mode);
  // After all sections of a layer are in: headers whose first band has a
  // turned font draw their text vertically, and the layer's fonts are
  // unturned.
  void FixUpAfterLoad();

  // Nothing for an empty list.
  void Write(Archive& ar);
  // Member positions name boxes of the layer's box list, which is read first.
  void Read(Archive& ar);
  // The tables of previous-version documents.
  void ReadLegacy(Archive& ar, LegacyTableRecords& records);

 private:
  std::vector<DeploymentTable*> TablesByPosition() const;
};

}  // namespace vorrel
