#pragma once

// A deployment table or a super header: the grid with its member boxes and
// the links between a super header and the table (or super header) it is
// attached to. Member boxes are held by their RectObject part and stored as
// their positions in the layer's box list.

#include "engine/model/deployment_table_base.h"

#include <vector>

namespace vorrel {

class Archive;
class Box;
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
  // Every attached super header follows this table, and theirs follow them.
  void UpdateSuperHeaders() override;
  // Puts an attached super header against its parent's side; while it is
  // synchronized it takes over the parent's length and lane boundaries.
  void SyncToParent() override;
  // The union of the members' subtrees with their lines, with room around.
  Rect GetMembersRect() const override;
  // A super header's move goes to its parent unless flag is 9; the members
  // and the attached super headers go along.
  void MoveBy(int dx, int dy, int flag) override;
  using DeploymentTableBase::ResizeByHandle;
  // An attached, synchronized super header hands the parts it shares to its
  // parent and refuses those it cannot change with a beep.
  void ResizeByHandle(Point delta, int code, int keyFlags) override;

  // --- Lane commands of a table.
  // Removes the selected lanes of one list, never the last one.
  void RemoveSelectedHeader();
  void ReverseOrder(int which);
  // A quarter turn of the table with its members' directions and super
  // headers: +1 clockwise, -1 counter-clockwise.
  void Rotate(int direction);
  void RotateSuperHeader(int direction);
  bool CanAddSuperHeader() const;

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
  // Appends the box, or without one the first head box in the lanes, and
  // moves its subtree inside the lanes when it starts before them.
  void AddMember(RectObject* box = nullptr);
  bool ContainsMember(const RectObject* box) const;
  // Removes the first occurrence.
  void RemoveMember(const RectObject* box);
  // Whether the lanes rectangle meets the box.
  bool LanesIntersect(const RectObject* box) const;
  Box* FindHeadBoxInLanes() const;
  // Drops members that are no longer head boxes.
  void PurgeMembers();
  // Grows the table to hold its members after a layout; never shrinks it.
  void FitMembers();
  // Adjust Table: lanes around the members with the margins, all equal.
  void FitToDiagram();
  // Select Boxes and Center Boxes on the active lane; 1 when done.
  int SelectLaneBoxes();
  int CenterLaneBoxes();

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
  void ReadLegacySeparators(Archive& ar, DeploymentHeaderList& headers, int count, LegacyTableRecords& records);
  bool IsAncestor(const DeploymentTable* table) const;
  // This table and every super header above or below it, parents first.
  std::vector<DeploymentTable*> CollectSuperHeaderTree();
  // The part of SyncToParent that moves this super header only.
  void PlaceAtParent();
  // Turns this super header only (RotateSuperHeader turns its own too).
  void TurnSuperHeader(int direction);
  // Both rectangles and the members, without the super headers.
  void OffsetWithMembers(int dx, int dy);
  // Marks the members' subtrees and gives the marked boxes in the active
  // lane.
  std::vector<Box*> MarkMembersInActiveLane();

  DeploymentTable* m_parentTable = nullptr;
  std::vector<RectObject*> m_members;
  std::vector<DeploymentTable*> m_superHeaders;
  std::vector<qint32> m_superHeaderPositions;
};

}  // namespace vorrel
