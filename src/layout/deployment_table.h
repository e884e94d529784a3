#pragma once

// A deployment table or a super header: the grid with its member boxes and
// the links between a super header and the table (or super header) it is
// attached to. Member boxes are held by their RectObject part and stored as
// their positions in the layer's box list.

#include "layout/deployment_table_base.h"

#include <vector>

namespace vorrel {

class Archive;
class DeploymentTableList;
class LegacyTableRecords;
class ObjectList;

class DeploymentTable : public DeploymentTableBase {
 public:
  // Modes of LinkSuperHeaders.
  enum LinkMode { kBeforeWrite = 0, kAfterRead = 1 };

  DeploymentTable() : DeploymentTable(kDefaultRows, kDefaultColumns) {}
  DeploymentTable(int rows, int columns) : DeploymentTableBase(rows, columns) {}
  // A table that goes without PrepareDelete still leaves no link to itself.
  ~DeploymentTable() override;

  // Hands the attached super headers to this table's parent and leaves it.
  void PrepareDelete() override;
  void Invalidate(ViewWindow* view) override;
  // Every attached super header follows this table.
  void UpdateSuperHeaders() override;

  // Gives both header lists the layer that owns the table.
  void BindModel(DiagramModel* model);

  DeploymentTable* GetParentTable() const { return m_parentTable; }
  const std::vector<DeploymentTable*>& GetSuperHeaders() const { return m_superHeaders; }
  // Attaches a super header; refused (false) when it has a parent already,
  // is this table or would make a table its own ancestor.
  bool AttachSuperHeader(DeploymentTable* superHeader);
  // Removes the super header from the attached ones, takes over its own
  // attached super headers and lets them all follow.
  void DetachSuperHeader(DeploymentTable* superHeader);

  const std::vector<RectObject*>& GetMembers() const { return m_members; }
  // Appends without a check for duplicates or geometry.
  void AppendMember(RectObject* box) { m_members.push_back(box); }
  // Appends a box that is given; null is ignored.
  void AddMember(RectObject* box) {
    if (box) m_members.push_back(box);
  }
  bool ContainsMember(const RectObject* box) const;
  // Removes the first occurrence.
  void RemoveMember(const RectObject* box);

  // Mode 0: the list positions of the attached super headers become the
  // stored positions. Mode 1: the stored positions become attached super
  // headers of this table's list, then are cleared.
  void LinkSuperHeaders(int mode, const std::vector<DeploymentTable*>& tablesByPosition);
  const std::vector<qint32>& GetSuperHeaderPositions() const { return m_superHeaderPositions; }
  void ClearSuperHeaderPositions() { m_superHeaderPositions.clear(); }

  void Write(Archive& ar) const;
  // boxesByPosition resolves the stored member positions.
  void Read(Archive& ar, const std::vector<RectObject*>& boxesByPosition);
  // The record of previous-version documents.
  void ReadLegacy(Archive& ar, LegacyTableRecords& records);

 private:
  void ReadLegacyCells(Archive& ar, DeploymentHeaderList& headers, bool columns, LegacyTableRecords& records,
                       qint64* laneSum);
  void ReadLegacySeparators(Archive& ar, DeploymentHeaderList& headers, int count,
                            LegacyTableRecords& records);
  bool IsAncestor(const DeploymentTable* table) const;

  DeploymentTable* m_parentTable = nullptr;
  std::vector<RectObject*> m_members;
  std::vector<DeploymentTable*> m_superHeaders;
  std::vector<qint32> m_superHeaderPositions;
};

}  // namespace vorrel
