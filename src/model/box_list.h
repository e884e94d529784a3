#pragma once

// The boxes of one layer, in pre-order of the box tree below the layer
// model's root box: a box stands before its descendants, and the
// descendants of a box form one run right behind it. A positional index
// gives box n at once and tells every box its position; the tables that
// hang on positions (hidden runs, link labels, the boxes with attachments
// and link markers) are kept in step with it.

#include "data/data_value_list_set.h"
#include "model/box.h"
#include "model/hidden_range.h"
#include "model/link_array.h"
#include "model/shape_list.h"

#include <QList>

#include <functional>
#include <vector>

namespace vorrel {

class Archive;
class ScriptStatementList;
struct PropertyRecord;
struct ValueText;

class BoxList : public ShapeList, public DataValueListSet {
 public:
  // Parent table values besides positions: the root box, and a box that has
  // no parent at all (read back as parentless).
  static constexpr qint32 kRootParent = -1;
  static constexpr qint32 kNoParent = -2;
  // The first list version that stores a parent table.
  static constexpr int kParentTableVersion = 6291;
  // The first previous-version list that stores an extra integer.
  static constexpr int kLegacyExtraVersion = 6270;

  explicit BoxList(DiagramModel* model = nullptr);
  ~BoxList() override;

  // Also forgets the root box's children, which all stood in this list.
  void RemoveAll() override;
  void BeforeIndexRebuild() override;
  void AfterIndexRebuild() override;
  void DeleteMarked() override;
  void RefreshSelectedConnections() override;
  Rect GetBounds() override;
  virtual void ApplyPropertiesToSelected(const PropertyRecord& record);

  // Appends a box and sets layout pending; a null box is ignored.
  void AddBox(Box* box);
  // The box at position n, null outside the list.
  Box* GetAt(int n);
  // The boxes in position order.
  std::vector<Box*> GetBoxes();

  int GetLayoutPending() const { return m_layoutPending; }
  void SetLayoutPending(int pending) { m_layoutPending = pending; }
  int GetTextOverflowSeen() const { return m_textOverflowSeen; }
  int GetMoved() const { return m_moved; }
  void SetMoved(int moved) { m_moved = moved; }
  int GetGotoLogic() const { return m_gotoLogic; }
  void SetGotoLogic(int on) { m_gotoLogic = on; }
  int GetGotoLogicSuppressed() const { return m_gotoLogicSuppressed; }
  void SetGotoLogicSuppressed(int on) { m_gotoLogicSuppressed = on; }
  int GetHasLockedBoxes() const { return m_hasLockedBoxes; }
  void SetHasLockedBoxes(int on) { m_hasLockedBoxes = on; }
  quint8 GetOptionByte() const { return m_optionByte; }
  void SetOptionByte(quint8 value) { m_optionByte = value; }

  LinkArray& GetLinkToEntries() { return m_linkTo; }
  LinkArray& GetLinkLabels() { return m_linkLabels; }
  const std::vector<Box*>& GetAttachmentBoxes() const { return m_attachmentBoxes; }
  const std::vector<Box*>& GetLinkBoxes() const { return m_linkBoxes; }
  std::vector<qint32>& GetPageShiftsAcross() { return m_pageShiftsAcross; }
  std::vector<qint32>& GetPageShiftsDown() { return m_pageShiftsDown; }
  ObjectListBase& GetHiddenRanges() { return m_hiddenRanges; }

  // --- The box section of a layer.
  // Nothing for an empty list; else the count, the box records, the parent
  // table, the page shifts and both link arrays.
  static void WriteSection(Archive& ar, BoxList& list);
  // Appends the section's boxes. A damaged section raises ArchiveError and
  // leaves the list as it was.
  static void ReadSection(Archive& ar, BoxList& list);
  void WriteParentTable(Archive& ar);
  // The box list of a previous-version document: the count, from version
  // 6270 on an unused integer, then one record per box, read by the
  // previous-version reader's record reader. Nothing is kept of a damaged list.
  using LegacyBoxReader = std::function<void(Archive&, Box&)>;
  void ReadLegacy(Archive& ar, const LegacyBoxReader& readRecord);
  // One value per box of the list, in list order: -1 hangs the box under the
  // root box, a position of the list under that box; any other value, and a
  // link that would close a cycle, leaves the box without a parent. Boxes
  // that already stand in the tree are left where they are.
  void ReadParentTable(Archive& ar);

  // --- Whole-list operations.
  void SetMarkOfSelected();
  int ClearSubtreeMarks();
  void MarkSubtree(Box* box);
  void MarkSubtreeExcept(Box* box);
  void MarkSelectedSubtrees();
  void ClearMoveFlags();
  int FlagSubtreeForMove(Box* box, int value);
  void ClearRotatedFlags();
  // 1, 2, 3 ... in list order; a box of zero half width gets 0 and uses up
  // no number.
  void NumberBoxes();
  void OffsetAll(int dx, int dy, int onlyFlagged);
  void OffsetFlagged(int dx, int dy);
  void ResetMoveValuesOutsideTables();
  void ResetBoxMoveOfSubtree(Box* box);
  void ApplyClusterMove(Box* box);
  void ResetForLayout();
  void ClearLayoutWorkValues();
  Rect GetMarkedBounds();
  Rect GetMovableMarkedBounds();
  Rect GetNewBoxBounds();
  Rect GetSubtreeBounds(Box* box);
  Rect GetSubtreeBoundsExcept(Box* box);
  // The subtree's boxes and the lines between them, grown by half the
  // layer's spacing on each side.
  Rect GetSubtreeBoundsWithLines(Box* box);
  // The last visible box that contains the point, at any drawing level; the
  // virtual HitTest keeps to the current drawing level.
  Box* FindBoxAt(int x, int y);
  int CountVisible();
  int AddValuesToAllBoxes(const QList<ValueText>& values);
  int RenumberValuesOfAllBoxes(const QList<int>& numbers);
  void InsertValueInAllBoxes(int position, double number);
  // position counts from 1.
  void RemoveValueFromAllBoxes(int position);
  void KeepValuesOfAllBoxes(const QList<int>& positions);
  void SetShapeOfScopedBoxes(int shape);
  void UpdateLabelOnlyBranches();
  void ResetTextLayouts();
  void CollectBoxesWithAttachments();
  void CollectLinkBoxes();

  // --- Deleting boxes.
  // Every marked box with its lines and link-to entries; anchored free
  // objects are detached from it and remapped for the others.
  bool DeleteMarkedQuietly();
  void DeleteBox(Box* box);

  // --- Script lines, hidden runs and marker hits.
  Box* FindNextBoxInLines(int from, int& position, int to);
  Box* FindBoxStartingAt(int line, int& position);
  Box* FindFirstBoxFrom(int line, int limit);
  Box* FindBoxAtLine(int line);
  Box* FindBoxContainingLine(int line);
  Box* FindNearestBoxAfter(int line);
  void ShiftScriptLines(int delta, int line, int inclusive);
  bool MarkBoxesInLines(int count, int firstLine);
  int BuildHiddenRanges();
  int GetFirstHiddenRangeLines(int& first, int& last);
  int GetNextHiddenRangeLines(int& first, int& last);
  Box* HitTestMarkers(int x, int y, int& marker);
  Box* HitTestAttachmentMarker(int x, int y);

  // --- Link labels.
  // Before a link compile: every link-to entry unkept, no link labels, no
  // box with a link bit.
  void PrepareLinks();
  // The LINK and LINKTO statements of the script into the two arrays.
  void CompileLinks(const ScriptStatementList& statements);

  // --- The boxes' data values as the data fields see them.
  // Every box's value list, in position order.
  void ForEachValueList(const std::function<void(DataValueList&)>& visit) override;

 private:
  static Box* AsBox(ListElement* e) { return static_cast<Box*>(e); }
  // Rebuilds the index, then calls fn for every box in position order. fn
  // may delete the box it gets.
  template <typename Fn>
  void ForEachBox(Fn fn) {
    RebuildIndex(0);
    WalkBoxes(fn);
  }
  // The same without the rebuild, for the index hooks themselves.
  template <typename Fn>
  void WalkBoxes(Fn fn) {
    for (ListElement* e = GetFirst(); e;) {
      ListElement* next = e->GetNext();
      fn(static_cast<Box*>(e));
      e = next;
    }
  }
  Rect UniteRects(auto test);
  void SetSubtreeMarks(Box* box, const Box* except);
  int GetHiddenRangeLines(ListElement* element, int& first, int& last);
  void RemapAnchors(int oldPosition, int newPosition);
  void DetachAnchoredTo(int position);
  void RemoveFromTables(Box* box);
  static std::vector<qint32> ReadParentValues(Archive& ar, qint64 count);
  // Applies the values to the boxes from position first on; parent
  // positions count from there too.
  void ApplyParentTable(const std::vector<qint32>& parents, int first);
  void DeleteFromTree(Box* box);

  ObjectListBase m_hiddenRanges;
  LinkArray m_linkTo;
  LinkArray m_linkLabels;
  int m_layoutPending = 1;
  int m_textOverflowSeen = 0;
  int m_moved = 0;
  int m_gotoLogic = 0;
  int m_gotoLogicSuppressed = 0;
  int m_hasLockedBoxes = 0;
  quint8 m_optionByte = 1;
  std::vector<Box*> m_attachmentBoxes;
  std::vector<Box*> m_linkBoxes;
  std::vector<qint32> m_pageShiftsAcross;
  std::vector<qint32> m_pageShiftsDown;
};

}  // namespace vorrel
