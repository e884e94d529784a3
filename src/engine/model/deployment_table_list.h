#pragma once

// The deployment tables and super headers of one layer, in drawing order,
// with their stored form (a count, then one record per table) and the pass
// that turns stored positions back into super-header links.

#include "engine/model/shape_list.h"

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
  // Insert Table: a table of the counts with the bands of a header layout
  // code and its default lanes.
  DeploymentTable* AddTable(int headerLayout, int rows, int columns);
  // Insert Horizontal (kind 3) or Vertical (kind 6) SuperHeader of count
  // headers, standing alone.
  DeploymentTable* AddSuperHeader(int kind, int count);
  // Add Superhead: a synchronized super header against the side of the
  // table's active header, or along a super header; null when the table
  // has no active header.
  DeploymentTable* AddSuperHeaderFor(DeploymentTable* table);
  // True when the lanes of some table meet the box; the cursor then stays
  // on the first such table.
  bool FindTableContaining(const RectObject* box);
  // Makes the box a member of every table whose lanes it meets; true when
  // there was one.
  bool AssociateBox(RectObject* box);
  void PurgeMembers();
  // After a layout: stale members go, and every table grows to hold its
  // members.
  void FitAllToMembers();
  // The header texts of every table whose layout is pending.
  void LayoutTexts();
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
