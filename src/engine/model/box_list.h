#pragma once

// The boxes of one layer, in pre-order of the box tree below the layer
// model's root box: a box stands before its descendants, and the
// descendants of a box form one run right behind it. A positional index
// gives box n at once and tells every box its position; the tables that
// hang on positions (hidden runs, link labels, the boxes with attachments
// and link markers) are kept in step with it.

#include "engine/model/box.h"
#include "engine/model/box_data_record.h"
#include "engine/model/box_line_index.h"
#include "engine/model/branch_record.h"
#include "engine/model/data_value_list_set.h"
#include "engine/model/goto_table.h"
#include "engine/model/hidden_range.h"
#include "engine/model/link_array.h"
#include "engine/model/rect_grid.h"
#include "engine/model/rect_tree.h"
#include "engine/model/shape_list.h"

#include <QList>

#include <functional>
#include <memory>
#include <vector>

namespace vorrel {

class Archive;
class DataFieldList;
class ScriptCompiler;
class ScriptLineList;
class ScriptStatement;
class ScriptStatementList;
struct ImportedRowEntry;
struct PropertyRecord;
struct ValueText;
struct XmlBoxRecord;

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
  // Keep the obstacle searches' indexes of the boxes' rectangles and the
  // span of the boxes in scope up to date, box by box.
  void ElementMoved(ListElement* element) override;
  void ElementScopeChanged(ListElement* element) override;
  void DeleteMarked() override;
  void RefreshSelectedConnections() override;
  Rect GetBounds() override;
  virtual void ApplyPropertiesToSelected(const PropertyRecord& record);

  // Appends a box and sets layout pending; a null box is ignored.
  void AddBox(Box* box);
  // The box at position n, null outside the list.
  Box* GetAt(int n) {
    const std::vector<ListElement*>& index = GetIndexArray();
    return n >= 0 && static_cast<std::size_t>(n) < index.size() ? AsBox(index[static_cast<std::size_t>(n)]) : nullptr;
  }
  // The boxes in position order.
  std::vector<Box*> GetBoxes();

  int GetLayoutPending() const { return m_layoutPending; }
  void SetLayoutPending(int pending) { m_layoutPending = pending; }
  int GetTextOverflowSeen() const { return m_textOverflowSeen; }
  int GetMoved() const { return m_moved; }
  void SetMoved(int moved) { m_moved = moved; }
  int GetGotoLogic() const { return m_gotoLogic; }
  void SetGotoLogic(int on) { m_gotoLogic = on; }
  int GetHasLockedBoxes() const { return m_hasLockedBoxes; }
  void SetHasLockedBoxes(int on) { m_hasLockedBoxes = on; }

  LinkArray& GetLinkToEntries() { return m_linkTo; }
  LinkArray& GetLinkLabels() { return m_linkLabels; }
  const std::vector<Box*>& GetAttachmentBoxes() const { return m_attachmentBoxes; }
  const std::vector<Box*>& GetLinkBoxes() const { return m_linkBoxes; }
  std::vector<qint32>& GetPageShiftsAcross() { return m_pageShiftsAcross; }
  std::vector<qint32>& GetPageShiftsDown() { return m_pageShiftsDown; }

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
  // The subtree's boxes and the lines between them, grown by grow on the
  // left and right (cx) and on the top and bottom (cy).
  Rect GetSubtreeBoundsWithLines(Box* box, Size grow);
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
  // The visible branch-label boxes of the subtree that carry no width get
  // the half size given (the default size, turned for a cluster laid out
  // sideways), so that a fishbone's ribs end at a box that shows the
  // label; the number of boxes sized.
  int SizeEmptyLabelBoxes(Box* head, Size halfSize);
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
  void ResetLinkState();
  // The LINK and LINKTO statements of the script into the two arrays.
  void CompileLinks(const ScriptStatementList& statements);

  // --- Geometry and bulk edits, obstacle queries and position locks.
  // The selected boxes, with the subtrees the caller flagged, never moved
  // out of the positive quadrant.
  void MoveSelectedBy(int dx, int dy, int flag) override;
  void MoveSelectedClamped(int dx, int dy, int flag);
  int ResizeSelected(int dx, int dy) override;
  using ObjectList::AlignSelected;
  // mode 0 left, 1 centre, 2 right, 3 top, 4 middle, 5 bottom, to the
  // current object.
  virtual void AlignSelected(int mode, int flag);
  Size GetMaxBoxSize();
  void SaveBoxRects();
  const std::vector<Rect>& GetBoxRects() const { return m_boxRects; }
  // One bounds rectangle per top-level tree, in the root's child order.
  void RebuildTreeBounds();
  const std::vector<Rect>& GetTreeBounds() const { return m_workingRects; }
  int IndexShorterThanReserved();
  // Direction transforms of the layout: scopeOnly keeps to the boxes in
  // scope, subtreeOnly to the flagged ones.
  void SwapHalfSizes(int scopeOnly);
  void TransposeCenters(int scopeOnly);
  void MirrorX(int width, int subtreeOnly);
  void MirrorY(int height, int subtreeOnly);
  void SetOrientationOfScope(int quarterTurns);
  void StoreCentres();
  void RestoreCentres();
  // Pushes the boxes beyond a page break (x across, else y down) so that a
  // free band of 2 * size follows it; 1 when nothing had to move.
  int OpenGap(int x, int y, int size);
  // The offset by which a point moves, less the distances opened at the
  // page breaks between its page and the target's.
  Point MapOffsetAcrossPages(Point point, Point offset);

  // Clear runs of vertical and horizontal segments past the visible boxes.
  Point FindClearX(const Box* a, const Box* b, int xLimit, int y1, int x, int y2, int side, int keep);
  Point FindClearY(const Box* a, const Box* b, int x1, int y, int x2, int side);
  void BuildSortedByX();
  const std::vector<Box*>& GetSortedByX() const { return m_sortedByX; }
  // The cluster of boxes that a vertical line at x runs into; empty if none.
  Rect FindObstacleAt(int y1, int x, int y2);
  Rect GetSpanBounds(int first, int last, int band);
  Rect GetRowBounds(int first, int last, int limit);
  int AnyBoxOverlaps(const Rect& rect, int scopeOnly);
  // While on, the caller asks AnyBoxOverlaps many times with no box moving
  // in between: the index of the boxes is filed at the first search, not
  // after a few plain scans of every box.
  void SetSearchingMany(bool on) { m_searchingMany = on; }

  void ClearPositionLock(int mode);
  void ApplyPendingPositionLock(int mode);
  // mode -1 counts every locked box.
  int CountLockedBoxes(int mode);
  void UpdateLockFlagAndRelayout(int mode);
  // After a rebuild: brings every locked box back to its fixed point and
  // leaves the locks pending for the next layout.
  void ReapplyPositionLocks();
  int RefreshAbsoluteLocks(const std::vector<int>& positions);
  void AbsorbAncestorMoves();
  void AbsorbSelectedAncestorMoves();
  // Leaves the selected subtrees flagged for the move that follows.
  void AbsorbMoveOfSelected(int dx, int dy);
  void KeepLockedBoxesAboveNewBoxes();

  // --- The box tree from the script, branch records, the script writer,
  // scopes, flags and search (box_list_script_tree.cpp,
  // box_list_statements.cpp, box_list_branches.cpp,
  // box_list_script_writer.cpp, box_list_scopes.cpp).
  // One box per box line of the compiler, from its current position on:
  // boxes whose first script line matches are updated, the others made
  // (with the library shape code, -1 for the type's default) or deleted.
  // Returns how many boxes were added, changed or deleted.
  int RebuildFromScript(ScriptCompiler& script, int shapeCode);
  // The tree below the root box from the structure statements, the
  // indentation and, with GOTO logic on, the GOTO lines.
  void RebuildTree(ScriptStatementList& statements);
  void ClearTreeLinks();
  void ClearAll();
  // Box statements (kind 3) name the boxes by their old positions in the
  // order they are to take.
  void ReorderByStatements(const ScriptStatementList& statements);
  // Attaches every box that the statements and the indentation left
  // without a parent.
  void AdoptOrphans();
  void ApplyColours(ScriptStatementList& statements);
  void ApplyShapes(ScriptStatementList& statements);
  void ApplyDescriptions(ScriptStatementList& statements);
  void ClearDescriptions();
  void ComputeDepths();
  int ExpandMarkedBoxes();
  void HideAll();
  void ToggleCollapse(Box* box);
  int HasFoldedBox();
  // Before a text export: the lines of an unlabelled branch of a CASE box
  // become one line.
  void MergeBranchStatements(ScriptLineList& lines);
  GotoTable& GetGotoTable() { return m_gotoTable; }

  // One record per box, then the loop counts of the LOOP statements.
  void BuildBranchRecords(const ScriptStatementList& statements);
  // The LINKTO branches of a box into its record.
  void AddLinkBranches(Box* box, BranchRecord& record);
  // Null for a null box or a box without a record.
  BranchRecord* GetBranchRecord(const Box* box);
  void FreeBranchRecords() { m_branchRecords.clear(); }
  // The cursor operations of the box's record; a null box or one without
  // a record gives null, 0 or nothing.
  Box* NextBranchTarget(const Box* box);
  int HasMoreBranchTargets(const Box* box);
  void ResetBranchCursor(const Box* box);
  void ResetBranchCursors();
  // The analyzer's visit and step counters of every box back to 0.
  void ResetVisitCounts();
  // What-if values: per box number, one number per data value of the box,
  // tried instead of the real ones until they are applied. Null for a box
  // without them.
  const std::vector<double>* GetVariations(const Box* box) const;
  void SetVariations(const Box* box, std::vector<double> values);
  // Every box's variations become the numbers of its data values again.
  void ResetVariations();
  // Writes each box's variations into the numbers of its data values at
  // the same positions; values without a variation are left alone.
  void ApplyVariations();

  // The marked boxes as script text to insert after the script line start:
  // keywords, descriptions and tab indentation. Sets the script lines of the
  // written boxes and moves those of the boxes behind them.
  QString WriteScript(int start);

  // Puts the box and every box after it up to its next sibling in scope.
  void MarkScope(Box* box);
  void SetScopeAll(int value);
  // The boxes at positions [first, last) in or out of scope, told to the
  // scope's span as one change.
  void SetScopeOfRange(int first, int last, bool on);
  void ClearNewBoxBits();
  void ClearTransientBits();
  int HasNewBoxes();
  int CountHiddenBefore(int n);
  void SelectSubtrees();
  void SelectUnfittedBoxes();
  // Positions outside the list are passed over; returns how many were given.
  int SelectByPositions(const std::vector<int>& positions, int value);
  void SetPictureOfSelected(int index);
  // The first box after start (from the first when null) whose text without
  // its "(label)" holds the text.
  Box* FindBoxText(const QString& text, const Box* start, bool matchCase);
  // FindBoxText after the box at position from (-1: from the first), flags
  // bit 0 matching case; the position of the box found, or -1.
  int FindText(const QString& text, int from, int flags) override;
  Box* FindInNotes(const QString& text, const Box* start, bool matchCase);
  // The library shape codes of the boxes as a palette of the shape library:
  // a new one with the name for position -1, else palette position
  // (counted from 1) takes them.
  void SaveShapesAsPalette(int position, const QString& name);
  // --- The Rebuild command (box_list_rebuild.cpp).
  // The Locked Position offsets of every box, or of the selected ones, go
  // back to their fixed point, so that the rebuilt structures place locked
  // boxes afresh.
  void PrepareRebuildAll();
  void PrepareRebuildSelected();
  // The structures of the selected boxes (every box when none is
  // selected) lose the moves the user gave them and their lines are routed
  // again; boxes for which inTable answers true keep theirs.
  void RebuildSelectedStructures(const std::function<bool(const Box*)>& inTable = {});
  void ApplyShapeStyle(int style);
  // New boxes of an Editor rebuild (edit origin 2) take the shapes of the
  // start and stop formats when the preferences ask for it.
  void ApplyDefaultShapes(int editOrigin);
  void MarkUsedUserShapes();
  void RemapUserShapes();
  int UsesPicture(int index);
  void MarkUsedPictures();
  void RefreshExclamationFlags();
  void RemapDataValues(const QList<ValueText>& oldFields, const QList<int>& mapping);
  void ApplyDisplayList(const BoxDisplayList& display, int all);

  // --- Artist styles and blocks (box_list_styles.cpp).
  // Every box takes the artist's style; the lines at each box are reset.
  void ApplyArtist(int artist);
  // The last script line of the box's block: that of the last box of its
  // subtree. -1 for null.
  int GetBlockEndLine(const Box* box) const;

  // --- Records that boxes come from or are kept beside
  // (box_list_records.cpp, box_list_paste.cpp, box_list_branch_lines.cpp).
  // Puts every box at the position stored in it; the numbers need not be a
  // permutation: boxes keep their order among equal numbers.
  void SortByIndex();
  // The same; entry i of the result is where the box at position i went,
  // its stored index when those were a permutation.
  std::vector<int> SortByIndexWithMap();
  // Every box without a parent becomes the last child of the root box.
  void AttachRootBoxes();
  // Each box's position into its alternation member, for RemapAnchors.
  void RememberPositions();
  // Each box's position into its saved rebuild position, for the compiler.
  void RememberScriptPositions();
  // The anchors of free shapes and free lines move from the remembered
  // positions of the boxes to their positions now, each at most once.
  // Returns the box count.
  int RemapAnchors();
  // Each box's external id in list order (-1 for none).
  std::vector<int> SaveExternalIds();
  // Only for an array of exactly one id per box.
  void RestoreExternalIds(const std::vector<int>& ids);
  // One box per XML record, appended in record order; record and box point
  // to each other. Records of top-level boxes hang theirs under the root.
  // Every record keeps a box: a text the script cannot hold as it stands
  // is changed to the nearest one it can, and returned (with the record's
  // place counted from 1).
  std::vector<AlteredImportText> CreateBoxesFromRecords(std::vector<XmlBoxRecord>& records);
  // The same for the rows of a data import, with their rows' numbers.
  std::vector<AlteredImportText> CreateBoxesFromImportRows(std::vector<BoxDataRecord>& rows);
  // After the layer was rebuilt from the records: the box at map[i] takes
  // record i; then the layout places the boxes that have a stored position
  // there and they are locked absolutely.
  void RestoreAfterRebuild(std::vector<XmlBoxRecord>& records, const std::vector<int>& map);
  // Colour, position ("x_y") and font size of each row go to the box at
  // map[row]; nothing unless both have the same length.
  void ApplyImportedFormats(const std::vector<BoxDataRecord>& rows, const std::vector<int>& map);
  // Reads the boxes of a clipboard block below the first selected box (one
  // level deeper, right after it) or at the end; they are the marked boxes
  // afterwards. Returns how many were pasted. A damaged block raises
  // ArchiveError and leaves the list as it was.
  int ReadPastedBoxes(Archive& ar);
  // One entry per row with the current layer's position and name.
  void RecordImportedRows(std::vector<ImportedRowEntry>& table, const std::vector<BoxDataRecord>& rows);

  // The numbers of every box's data values, kept across a rebuild.
  void SaveDataNumbers();
  // Nothing when none were saved.
  void RestoreDataNumbers();

  // The lines after a branch head that its flow continues with get one
  // more level; 1 when any head was met.
  int IndentBranchLines();
  // The first line of a box whose text closes with "!" takes the closing
  // form; a branch box below a head other than a decision the branch form.
  void MarkClosingLines();
  void MarkBranchLines();
  // The last script line of the branch block of the box; 0 for null.
  int GetBranchBlockEnd(Box* box);

  // --- The boxes' data values as the data fields see them.
  // Every box's value list, in position order.
  void ForEachValueList(const std::function<void(DataValueList&)>& visit) override;

  // --- Box texts and frames.
  // Shadows and stacked frames of every box, drawn before any box.
  void DrawFrames(CDC* dc);
  // While layout is pending, lays out on dc the text of every box that has
  // no laid-out text; boxes that grow to their texts meanwhile leave the
  // layer's text-grown flag clear.
  void LayoutPendingTexts(CDC* dc);

  // --- What the boxes show: display codes and sizes fitted to the text.
  // Every selected box, in list order, sized to its text (modes of
  // BoxTextLayout::FitToText); 1 when any box changed, 0 as well without a
  // model or a current object.
  int FitSelectedToText(int mode);
  // The data-field codes of every box (all = 1) or of the selected boxes
  // follow the layer's fields to their positions in fields, matched by name;
  // codes of fields that fields lacks show nothing any more.
  void RemapDisplayCodes(const DataFieldList& fields, int all);

  // --- Layout: the box count at the end of the last layout, kept in the
  // reserved member.
  void SetLaidOutCount(int count) { m_reservedCount = count; }
  // Fewer boxes than the last layout saw: boxes were deleted since.
  bool HasDeletedBoxes() { return IndexShorterThanReserved() != 0; }
  // SaveBoxRects for the boxes at positions first to last (exclusive) only,
  // after one cluster moved; all of them when the saved array is stale.
  void SaveBoxRectsInRange(int first, int last);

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
  // Moves every free-object anchor at a first position to its second, in
  // one pass over the free objects: none moves twice.
  void RemapAnchorMoves(const std::vector<std::pair<int, int>>& moves);
  void DetachAnchoredTo(int position) override;
  void RemoveFromTables(Box* box);
  // Both link arrays emptied, as when every box goes.
  void ForgetLinks();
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

  // Geometry: per-tree bounds, the saved box rectangles, the boxes by
  // centre x, and the count the index is compared with.
  void MoveSelection(int dx, int dy, int flag, bool clamped);
  // The moves of ReapplyPositionLocks that bring locked inner boxes back to
  // their fixed points, each with its cluster, in list order. The direct
  // form walks only each box's own cluster and returns false, moving
  // nothing, when something is selected; the other goes through the
  // selection box by box.
  bool MoveLockedInnerBoxes(const std::vector<Box*>& inner);
  void MoveLockedInnerBoxesThroughSelection(const std::vector<Box*>& inner);
  // The boxes that a move of box as the only selected box carries, in list
  // order: the box and the boxes MarkSubtree(box) marks.
  std::vector<Box*> CollectMovedCluster(Box* box);
  // The union of the saved rectangles the segment crosses, of visible boxes
  // (in scope when asked) not yet passed in this search; they are passed.
  bool CollectCrossedBoxes(const Rect& segment, bool scopeOnly, Rect& hit);
  // The edge of that union which a clear-run search steps past (the least
  // left or top, the greatest right or bottom), without passing boxes;
  // false if the segment crosses none.
  bool FindCrossedEdge(const Rect& segment, bool scopeOnly, RectTree::Edge edge, int& found);
  // A new clear-run search: no box passed yet.
  void StartPassing();
  // The index of the obstacle queries over the saved rectangles, or over the
  // boxes' rectangles now, when it is worth using. Both are told of every
  // rectangle that changes (the saves, the boxes' moves), so that a new
  // version costs what moved in it.
  RectTree* SavedRectTree();
  RectTree* CurrentRectTree();
  // Positions from one before which no box is in scope to one from which
  // none is, once the boxes in scope were searched often enough to be
  // worth a walk over all of them; false, leaving them as they are, until
  // then. After that walk the boxes that enter or leave the scope keep it
  // up to date: it widens as boxes enter, and is empty again once none is
  // in scope.
  bool FindScopeSpan(std::size_t& first, std::size_t& last);
  // The position of an element in the index as built, if it stands there.
  bool FindBuiltPosition(const ListElement* element, std::size_t& position) const;
  // The index of the boxes' rectangles now is told that the box moved.
  void NoteMovedInCurrentRectTree(const ListElement* element);
  // After a walk over the whole index that put every box's centre in place
  // quietly: counts the moves and tells the obstacle index of them as each
  // box's own move would have, in the same order.
  void NoteIndexMovedQuietly();
  // The span of the boxes in scope after the box at position n entered or
  // left it.
  void NoteScopeChange(std::size_t n, bool inScope);
  std::vector<Rect> m_workingRects;
  std::vector<Rect> m_boxRects;
  quint64 m_boxRectsVersion = 0;
  RectTree m_savedRectTree;
  RectTree m_currentRectTree;
  bool m_searchingMany = false;
  // The span of the boxes in scope and their count, once known; until
  // then the searches of one count of the in-scope changes
  // (Box::GetScopeVersion) that asked for it.
  quint64 m_scopeSpanVersion = 0;
  int m_scopeSpanSearches = 0;
  bool m_scopeSpanKnown = false;
  std::size_t m_scopeFirst = 0;
  std::size_t m_scopeLast = 0;
  std::size_t m_scopeCount = 0;
  // A box is passed in the current clear-run search when its mark is the
  // search's.
  std::vector<quint32> m_passedMarks;
  quint32 m_passMark = 0;
  std::vector<Box*> m_sortedByX;
  int m_reservedCount = 0;

  // --- The box tree from the script and branch records.
  Box* RootBox() const;
  void IndentationPass();
  void LabelPass();
  // The first-branch flag says which side the first of a decision's
  // branches takes, and a lone branch keeps the side it had beside its
  // partner. A tree built from the script has no such past: a branch that
  // lost its partners in the rebuild takes the side a fresh compile gives.
  // Sets or clears the mark on every branch of a decision with two or more.
  void MarkPairedBranches(bool marked);
  void ForgetLostPairings();
  void GotoPass();
  void ApplyFishboneShapes(ScriptStatementList& statements);
  // Moves the anchors of the free objects from the saved positions of the
  // boxes to their positions now.
  void RemapSavedAnchors();
  // Calls fn for every box whose first script line lies in the statement's
  // scope: up to its last line, or without one up to the next box. Returns
  // the box when the scope holds exactly one, else null.
  Box* ForEachBoxInScope(const ScriptStatement& statement, const std::function<void(Box*)>& fn);
  // The first box whose first script line is at or after the line.
  Box* FirstBoxAtOrAfter(int line);
  // The script-line index of the boxes as they are now.
  const BoxLineIndex& LineIndex();
  BoxLineIndex m_lineIndex;
  GotoTable m_gotoTable{this};
  std::vector<std::unique_ptr<BranchRecord>> m_branchRecords;
  std::vector<QList<double>> m_savedDataNumbers;
  std::vector<std::vector<double>> m_variations;
};

}  // namespace vorrel
