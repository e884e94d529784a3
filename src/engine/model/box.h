#pragma once

// A box: the node of a diagram. Boxes of a layer stand in the layer's box
// list in pre-order of one tree under the layer model's root box, which is
// not in the list and is never drawn. Besides the tree links a box keeps the
// script lines that describe it, its depth, the user's move offsets and the
// working state of layout and routing.

#include "engine/model/box_base.h"
#include "engine/model/box_display_list.h"
#include "engine/model/box_display_source.h"
#include "engine/util/text_run.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

namespace vorrel {

class BoxArray;
class BoxList;
class BranchRecord;
class ConnectorLine;
class DiagramModel;
class LineList;
class SoleSelectionRun;
class ViewWindow;
struct XmlBoxRecord;

// What Box::TakeMoveSnapshot keeps for the layout engine.
struct BoxMoveSnapshot {
  int listIndex = 0;
  Point boxMove;
  Point clusterMove;
  Point moveTotal;
  Point center;
};

// A box is also what the Text Placer composes its displayed text from.
class Box : public BoxBase, public BoxDisplaySource {
 public:
  // Bits of the state word.
  enum StateBit : quint16 {
    kLayoutWork = 1u << 0,
    kSubtreeMark = 1u << 1,
    kInScope = 1u << 2,
    kRotated = 1u << 3,
    kTextOverflow = 1u << 4,
    kNewBox = 1u << 5,
    kResetMovesOnRebuild = 1u << 6,
    kPathHighlight = 1u << 7,
    kIndentAttached = 1u << 8,
    // One of several branches of its decision when the tree was last
    // taken apart: its first-branch flag then names a side among them.
    kPairedBranch = 1u << 9,
  };
  // Reset keeps the layout work flag, the in-scope, overflow and new bits.
  static constexpr quint16 kStateKeptByReset = kLayoutWork | kInScope | kTextOverflow | kNewBox;

  static constexpr Size kDefaultHalfSize{48, 24};
  // The size of a box that is new when its shape is set for a subtree.
  static constexpr Size kCompactHalfSize{24, 12};

  Box();
  explicit Box(const QString& text);
  // Text, kind, format, half size, depth, script lines, data values and the
  // import text; no tree links, moves or display list.
  Box(const Box& other);
  Box& operator=(const Box&) = delete;
  // Leaves the neighbours alone: the box list unlinks a box before it
  // deletes it.
  ~Box() override;

  // Boxes lie side by side in a pool of their own, in the order they are
  // made, rather than each between the texts and lists made with it, so
  // that a walk over every box of a layer strides over boxes alone.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  // Back to a new box of the same type with its default format.
  void Reset();

  int GetSubtreeFlag() const override { return HasState(kSubtreeMark) ? 1 : 0; }
  bool IsHidden() const override { return m_format.Get(BoxFormat::Field::Hidden) != 0; }
  // The clipboard and undo form.
  void Serialize(Archive& ar) override { WriteTreeRecord(ar); }
  // Refused for a top-level box that is not selected; otherwise the moves
  // and the centre go back to zero, so that the next layout places the box
  // afresh.
  virtual void ResetMoves();

  // Marks a top-level copy in the style record and drops the offsets of a
  // box copied without its parent, then writes the box record.
  void WriteTreeRecord(Archive& ar);

  // Asks the memory for what the walks over every box of a layer mostly
  // read (the object's start, centre and size, format, tree links and
  // state), some steps before the box's turn.
  void PrefetchHotMembers() const {
    PrefetchLine(this);
    PrefetchGeometry();
    PrefetchLine(&m_format);
    PrefetchLine(&m_parent);
    PrefetchLine(&m_state);
  }

  // The same for a pass that moves boxes already laid out: their centre and
  // size, and the layout's work values.
  void PrefetchLayoutMembers() const {
    PrefetchGeometry();
    PrefetchLine(&m_alternation);
  }

  // --- Tree links and plain members.
  Box* GetParent() const { return m_parent; }
  Box* GetFirstChild() const { return m_firstChild; }
  Box* GetNextSibling() const { return m_nextSibling; }
  Box* GetPrevSibling() const { return m_prevSibling; }
  void SetParent(Box* box) { SetParentLink(box); }
  // Counts the changes of any box's parent and the end of any box (its
  // address may come back as another box), so that answers worked out from
  // boxes by address know when they may have gone stale.
  static quint64 GetParentVersion() { return s_parentVersion.load(std::memory_order_relaxed); }
  void SetFirstChild(Box* box) { m_firstChild = box; }
  void SetNextSibling(Box* box) { m_nextSibling = box; }
  void SetPrevSibling(Box* box) { m_prevSibling = box; }
  // The box after this one in its list, not in the tree.
  Box* GetNextInList() const { return static_cast<Box*>(GetNext()); }

  int GetDepth() const { return m_depth; }
  void SetDepth(int depth) { m_depth = depth; }
  int GetFirstScriptLine() const { return m_firstScriptLine; }
  void SetFirstScriptLine(int line) {
    m_firstScriptLine = line;
    FirstScriptLineChanged();
  }
  // Counts the changes of any box's first script line, so that a look-up
  // of boxes by line knows when it has gone stale.
  static quint64 GetScriptLineVersion() { return s_scriptLineVersion.load(std::memory_order_relaxed); }
  int GetLastScriptLine() const { return m_lastScriptLine; }
  void SetLastScriptLine(int line) { m_lastScriptLine = line; }
  // True when the first or the last script line lies in [first, last].
  bool HasLinesInRange(int first, int last) const;
  int GetId() const { return m_id; }
  void SetId(int id) { m_id = id; }

  Point GetBoxMove() const { return m_boxMove; }
  void SetBoxMove(Point p) { m_boxMove = p; }
  Point GetClusterMove() const { return m_clusterMove; }
  void SetClusterMove(Point p) { m_clusterMove = p; }
  Point GetMoveTotal() const { return m_moveTotal; }
  void SetMoveTotal(Point p) { m_moveTotal = p; }
  void TakeMoveSnapshot();
  BoxMoveSnapshot GetMoveSnapshot() const { return m_moveSnapshot; }

  quint16 GetState() const { return m_state; }
  bool HasState(quint16 bits) const { return (m_state & bits) != 0; }
  void SetState(quint16 bits, bool on) {
    const quint16 state = on ? (m_state | bits) : (m_state & ~bits);
    const bool scopeChanged = ((state ^ m_state) & kInScope) != 0;
    m_state = state;
    if (scopeChanged) ScopeChanged();
  }
  // Counts the changes of any box's in-scope bit, so that what was worked
  // out from the boxes in scope knows when it has gone stale.
  static quint64 GetScopeVersion() { return s_scopeVersion.load(std::memory_order_relaxed); }
  // For a list that puts a run of its boxes in or out of scope at once: it
  // keeps its span of the scope itself and tells the count once for all.
  void SetInScopeQuietly(bool on) { m_state = on ? (m_state | kInScope) : (m_state & ~kInScope); }
  static void CountScopeChange() { s_scopeVersion.fetch_add(1, std::memory_order_relaxed); }

  int GetLayoutLevel() const { return m_layoutLevel; }
  void SetLayoutLevel(int level) { m_layoutLevel = level; }
  int GetAlternation() const { return m_alternation; }
  void SetAlternationValue(int value) { m_alternation = value; }
  int GetExternalId() const { return ReadExtras().externalId; }
  void SetExternalId(int id) { SetExtra(&BoxExtras::externalId, id); }
  int GetPendingLock() const { return ReadExtras().pendingLock; }
  void SetPendingLock(int mode) { SetExtra(&BoxExtras::pendingLock, mode); }
  int GetSavedPosition() const { return m_savedPosition; }
  void SetSavedPosition(int position) { m_savedPosition = position; }
  void SetLabelRequest(int request) { SetExtra(&BoxExtras::labelRequest, request); }
  void SetLockRestored(int flag) { SetExtra(&BoxExtras::lockRestored, flag); }
  int GetSavedWidth() const { return ReadExtras().savedWidth; }
  void SetSavedWidth(int width) { SetExtra(&BoxExtras::savedWidth, width); }
  int GetSavedHeight() const { return ReadExtras().savedHeight; }
  void SetSavedHeight(int height) { SetExtra(&BoxExtras::savedHeight, height); }
  const QString& GetImportText() const { return ReadExtras().importText; }
  void SetImportText(const QString& text) { SetExtra(&BoxExtras::importText, text); }
  // The parsed script or import record that made the box; not owned.
  const void* GetSourceRecord() const { return m_sourceRecord; }
  void SetSourceRecord(const void* record) { m_sourceRecord = record; }
  // The formatted runs the text was last set from, until the next layout of
  // the text.
  const TextRunArray& GetTextRuns() const { return ReadExtras().textRuns; }
  BoxDisplayList& GetDisplayList() { return m_displayList; }
  const BoxDisplayList& GetDisplayList() const override { return m_displayList; }

  // --- Format fields the tree rules read.
  int GetBoxType() const { return m_format.GetBoxType(); }
  bool IsBranch() const { return m_format.IsBranch(); }
  bool IsAssistant() const { return m_format.IsAssistant(); }
  bool HasNoLines() const { return m_format.Get(BoxFormat::Field::NoLines) != 0; }
  int GetExpandState() const { return m_format.GetExpandState(); }
  bool IsExpanded() const { return GetExpandState() != 0; }

  // --- Tree operations; none allocates, none unlinks a box from where it
  // stood before.
  // Appends the child and makes this box expanded.
  Box* AddChild(Box* child);
  // The same when the caller knows the last child (null for none): a run
  // of appends need not walk the children for each.
  Box* AddChildAfter(Box* lastChild, Box* child);
  // where 1 appends, 0 puts the child first, 3 beeps; other values do nothing.
  Box* InsertChild(Box* child, int where);
  // Before the n-th branch child, or before the first child when there are
  // fewer.
  Box* InsertChildAt(int n, Box* child);
  // box becomes the previous sibling of this box.
  Box* InsertBefore(Box* box);
  // Out of the tree. The children keep their chain below this box, but their
  // parent link names this box's former parent.
  void Unlink();
  void UnlinkSiblings();
  void DetachFromParent();
  void ClearTreeLinks();
  // Children in ascending list position; the links are rebuilt only when the
  // order was wrong.
  void SortChildren();
  // Pre-order list positions from counter on.
  void NumberTree(int& counter);
  // The layer model's root box for a box of a layer, else the topmost ancestor.
  Box* GetRootBox() const;
  Box* GetTopLevelAncestor();
  int GetChildCount() const;
  Box* GetLastChild() const;
  Box* GetLastSibling();
  bool IsChild(const Box* box) const;

  // --- Searches over the children; the "next" forms start after this box.
  // flag 1 finds branch children, any other value the flow continuation.
  Box* FindChild(int flag) const;
  Box* FindNextSibling(int flag) const;
  Box* FindFirstAssistant() const;
  Box* FindNextAssistant() const;
  Box* FindFirstUnflaggedChild() const;
  Box* FindNextUnflaggedSibling() const;
  Box* FindLastUnflaggedChild() const;
  int CountUnflaggedChildren() const;
  Box* FindFirstHiddenBranchChild() const;
  Box* FindNextHiddenBranchSibling() const;
  Box* FindUntilChild() const;
  Box* FindFirstNonUntilChild() const;
  // flag 0: the last child; else the last branch child.
  Box* GetLastChildOfKind(int flag) const;
  int CountBranchChildren() const;
  bool HasFlaggedChild() const;

  // --- Kind tests.
  // A decision head: box type 0 or 2.
  bool IsPlainBox() const;
  bool IsTreeBox() const;
  bool IsLoop() const;
  bool IsTopLevel() const;
  bool IsFlowChild() const;
  bool IsExpandable() const;
  bool HasSelectedAncestor() const;
  bool IsDescendantOf(const Box* box) const;
  bool AreAllMarked();
  bool HasNotesOrAttachments() const { return !GetNotes().isEmpty() || !GetAttachments().IsEmpty(); }

  // --- Subtree operations.
  void MarkSubtree();
  void SetExpandState(int value);
  void SetSubtreeExpanded(int value);
  // Makes the box and the path that its expand states show visible.
  void ShowPath();
  // One line per box of the subtree: a tab per level of depth, the text, CR LF.
  void AppendSubtreeText(QString& out);
  int GetMaxSubtreeLevel();
  void ShiftSubtreeLevel(int d);
  // v here, 1 - v for the children, alternating by generation.
  void SetAlternation(int value);
  void SetShapeRecursive(int shape);

  // --- Type, shape and updates.
  // The default-format entry of the type: shape code (or shapeCode when not
  // -1), format byte, shape number, fill colour and pattern, gradient bit
  // and fill, and the layer's diagram direction as orientation.
  void ApplyTypeDefaults(int shapeCode);
  void ApplyDefaultFormat();
  void SetShapeByIndex(int index);
  // Takes over what a fresh box of the script rebuild has; 1 when anything
  // that affects layout changed.
  int UpdateFrom(const Box& rebuilt);
  void UpdateHiddenBit();
  void UpdateNoLinesFlag();
  void SaveAnchorPosition() { m_alternation = GetPosition(); }
  void SaveRebuildPosition() { m_savedPosition = GetPosition(); }

  // Completes the subtree by box type after the script was compiled; what
  // it finds wrong becomes syntax warnings.
  void CheckStructure();
  // The orphan pass for boxes that still have no parent (loops take their
  // parts in the box list's indentation pass).
  void AdoptFollowers(int noFlow);

  // --- Flag queries.
  // 1 when a descendant carries the new bit; the stop box's descendants are
  // not searched.
  int HasFlaggedDescendant(const Box* stop);
  int IsHeldByLockedAncestor() const;
  int IsHeldByUnselectedLockedAncestor() const;
  void AddMoveValue(int dx, int dy) { m_moveTotal.Offset(dx, dy); }
  // An attachment whose path is the text, other fields empty.
  void AddAttachment(const QString& text);

  void GetDataNumbers(QList<double>& out) const;
  void SetDataNumbers(const QList<double>& in);

  // Visits the box and its descendants in pre-order, through the child
  // links only; fn returns false to skip the descendants of the box it got.
  template <typename Fn>
  static void WalkSubtree(Box* top, Fn fn);
  // The box and its descendants in that order, for passes that take them
  // the other way round, children before their parents.
  static std::vector<Box*> SubtreeInPreOrder(Box* top);

  // --- Placement and moves: layout levels, subtree geometry and the user's
  // drags, which a box keeps in its cluster's orientation. None of the
  // subtree walks recurses, so trees of any depth are safe.
  // Level n for the box, one more per generation below it.
  void SetSubtreeLevel(int level);
  // The orientation bits (r & 7) of every box below the layer's root; a
  // top-level box is also flagged as rotated.
  void SetSubtreeOrientation(int quarterTurns);
  void ResetChildrenMoves();
  // Assistants one level apart below the box, or two to a level for the
  // paired assistant styles.
  void ArrangeAssistantLevels();
  void PushRegularChildrenBelowAssistants();
  // The box rectangle united with the subtree rectangles of the children
  // up to the first invisible one, while the box is expanded.
  Rect GetSubtreeRect() const;
  // The decision's first and second branch in the order its shape shows
  // them; marks the first.
  void GetBranchBoxes(Box*& first, Box*& second);
  // A screen delta in the frame of the box's cluster orientation.
  Point RotateDelta(int dx, int dy) const;
  void OffsetChildrenRotated(int dx, int dy);
  void OffsetSubtree(int dx, int dy);
  void OffsetChildren(int dx, int dy);
  // Fishbone placement: bones slanted by their distance from the spine,
  // and children hung one spacing below their parent.
  void SlantSubtree();
  void ShiftChildrenBelow();
  // A drag: the box moves, and the move corrected for page breaks is kept
  // as its box move or, with clusterMove, as its cluster move.
  void MoveBy(int dx, int dy, int clusterMove) override;
  // A cluster move of a box whose ancestors the caller knows to be
  // unselected: MoveBy without its walk up a tree that may be thousands of
  // boxes deep.
  void MoveClusterOfUnselectedBranch(int dx, int dy);
  // The mode, with the centre and moves of now as the fixed values.
  void ApplyPositionLock(int mode);

  // --- Direction, artist style and text runs (box_styles.cpp).
  // The direction (0 to 3) into the box and all its descendants; the
  // parentless root keeps its own.
  void SetTreeDirection(int direction);
  // The cluster style that artist (0 to 10) gives the box's type; a box that
  // is not a head forgets its moves.
  void ApplyArtist(int artist);
  // The box's text becomes the runs' whole text, with their formats.
  void SetTextFromRuns(const TextRunArray& runs);

  // --- Automatic lines and branch records.
  // The lines from this box to its children, found or created in the
  // layer's connector line list; children and lines are marked for the
  // relink pass.
  void LinkChildren();
  // For a decision or loop head: the lines that join the branch ends to the
  // continuation, and the line from the head to the continuation.
  void LinkBranchEnds();
  // The branches of the box; the result of BranchRecord::Normalize, 0 for a
  // box that is not visible or hidden.
  int BuildBranchRecord(BranchRecord& record);
  // The box list's record of the box; null outside a layer.
  BranchRecord* GetBranchRecord() const;
  // The end boxes of the box's shown connector lines, in list order; none
  // when the box hides its lines.
  std::vector<Box*> GetConnectorTargets() const;
  Box* GetRandomSuccessor();
  Box* GetMostLikelySuccessor();
  int GetProbabilityOf(const Box* target);
  Box* GetRandomSuccessors(BoxArray& out);
  void MarkLineTo(ViewWindow* view, const Box* target);
  // The end boxes of the line branches.
  void CollectLineTargets(BoxArray& out);
  // Scratch counters of the analyzer: how often a simulation run reached
  // the box, and the step count it keeps beside. The box list resets both.
  int GetVisitCounter() const { return ReadExtras().visitCount; }
  void SetVisitCounter(int count) { SetExtra(&BoxExtras::visitCount, count); }
  void SetStepCounter(int count) { SetExtra(&BoxExtras::stepCount, count); }
  // Where the flow into the box comes from: the parent over a visible tree
  // line, else the start of the first visible connector line, else of the
  // first visible GOTO line.
  Box* GetPreviousInPath();

  // --- The exchange record of the XML form (box_exchange_record.cpp).
  // Resets the record and fills every field from the box.
  void FillRecord(XmlBoxRecord& rec);
  // The box takes its properties from the record of an import, as changes
  // of the user would reach it; values the record lacks leave the box's.
  // The formats go through formats, which the records of one import share.
  void ApplyRecord(XmlBoxRecord& rec);
  void ApplyRecord(XmlBoxRecord& rec, SoleSelectionRun& formats);
  // The lines of list that start at box and are exported as connections:
  // a line into a folded box counts when it is shown, for the line that
  // goes on from that box; the end must be visible.
  static int CountVisibleOutgoing(Box* box, LineList* list);
  static void CollectVisibleOutgoing(Box* box, LineList* list, std::vector<ConnectorLine*>& out);

  // --- Display text, text layout and drawing.
  // What the box shows: the items of its display list in order, with
  // nothing between them.
  QString ComposeDisplayText() const;
  // The text without its "(label)", each character whose layer option is
  // off shown as a blank.
  QString GetFilteredText() const;
  // The value of data field code - 10, after its name and ": " when the
  // display list shows field names; empty for a field the layer lacks.
  QString GetDataFieldText(int code) const override;
  QString GetAttachmentText(int n) const override;
  const MemoryBlock& GetNotesRichText() const override { return GetFormattedNotes(); }
  // Copies a list that differs and drops the laid-out text.
  void SetDisplayList(const BoxDisplayList& list);
  // After the layer's data fields were rearranged: map[i] is the new
  // position of field i, -1 for a removed field, whose codes become 255.
  void RemapDisplayCodes(const QList<int>& map);

  // Lays the text out on a memory context.
  void UpdateTextLayout() override;
  // Lays the text out on dc and keeps the placed runs; a box that does not
  // fit and grows to its text is fitted once and laid out again.
  virtual void LayoutText(CDC* dc);
  // Sizes the box to its text (modes of BoxTextLayout::FitToText); 1 when
  // the size changed.
  int FitToText(CDC* dc, int mode);

  void Draw(CDC* dc) override;
  void DrawPictureBox(CDC* dc);
  void DrawText(CDC* dc);
  void DrawMarkers(CDC* dc);
  // The shadow or the stacked frames behind the box; the box list draws
  // them for every box before any box.
  void DrawFrames(CDC* dc);
  // The box rectangle pushed out by d toward each frame side and pulled in
  // by d on the other sides.
  Rect GetFrameRect(int d) const;

 private:
  bool IsChildOfRoot() const;
  // carried: a selected ancestor's cluster move already carries the box.
  void MoveBy(int dx, int dy, int clusterMove, bool carried);
  // Each line from the box with the box it leads to, folded boxes passed.
  void WalkVisibleOutgoing(LineList* list, const std::function<void(ConnectorLine*, Box*)>& visit);
  void FillConnects(XmlBoxRecord& rec);
  void ApplyDataItems(const XmlBoxRecord& rec, DiagramModel& model, BoxList* list);
  // The steps of CheckStructure. A plain box takes the next box of its flow
  // as its child and returns it (null where the flow ends); a head checks
  // its children one after the other, each from NextCheckedChild (the first
  // for null), and then finishes.
  Box* CheckStructureStep();
  bool OpensChildCheck() const;
  Box* NextCheckedChild(Box* previous);
  void FinishChildCheck();
  void SetShapeNumber(int shape) { m_format.Set(BoxFormat::Field::ShapeNumber, shape); }

  // What the layout and the build read of every box first, in the cache
  // line after the format: tree links, state, layout level, alternation and
  // depth, so that a pass that resets the layout's work values writes one
  // line of the box's own besides its centre.
  Box* m_parent = nullptr;
  Box* m_firstChild = nullptr;
  Box* m_nextSibling = nullptr;
  Box* m_prevSibling = nullptr;
  quint16 m_state = 0;
  int m_layoutLevel = -1;
  int m_alternation = 0;
  int m_depth = 0;
  // The moves with the snapshot taken of them, together in the next line:
  // the layout reads the moves and writes the snapshot of every box.
  Point m_moveTotal;
  Point m_boxMove;
  Point m_clusterMove;
  BoxMoveSnapshot m_moveSnapshot;
  int m_savedPosition = 0;
  int m_firstScriptLine = 0;
  int m_lastScriptLine = 0;
  int m_id = 0;
  const void* m_sourceRecord = nullptr;
  BoxDisplayList m_displayList;
  static void FirstScriptLineChanged() { s_scriptLineVersion.fetch_add(1, std::memory_order_relaxed); }
  static inline std::atomic<quint64> s_scriptLineVersion{0};
  static void ParentChanged() { s_parentVersion.fetch_add(1, std::memory_order_relaxed); }
  static inline std::atomic<quint64> s_parentVersion{0};
  static inline std::atomic<quint64> s_scopeVersion{0};
  // Counts the change of the in-scope bit and tells the owning list.
  void ScopeChanged();
  void SetParentLink(Box* parent) {
    if (m_parent == parent) return;
    m_parent = parent;
    ParentChanged();
  }
};

template <typename Fn>
void Box::WalkSubtree(Box* top, Fn fn) {
  if (!top) return;
  // An explicit stack: a flow of many boxes is a chain as deep as it is long.
  // A box's children are read as soon as fn has seen it and go onto the
  // stack last first, in place, so that they come off it in sibling order.
  // An only child is the next box anyway: the walk goes straight on to it,
  // down a chain without the stack.
  std::vector<Box*> pending{top};
  while (!pending.empty()) {
    Box* box = pending.back();
    pending.pop_back();
    while (fn(box)) {
      Box* child = box->GetFirstChild();
      if (!child) break;
      if (!child->GetNextSibling()) {
        box = child;
        continue;
      }
      const std::size_t first = pending.size();
      for (Box* c = child; c; c = c->GetNextSibling()) pending.push_back(c);
      std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
      break;
    }
  }
}

}  // namespace vorrel
