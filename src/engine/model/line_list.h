#pragma once

// The connector lines of a layer, or its GOTO lines: every layer owns two of
// these lists, the GOTO line list second. The list finds lines by their end
// boxes, selects and hides them, keeps them consistent with the boxes, stores
// them in their section of the layer and works out where they cross.

#include "engine/model/box_line_links.h"
#include "engine/model/boxes_by_first_line.h"
#include "engine/model/goto_statement_index.h"
#include "engine/model/object_list.h"

#include <QString>

#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vorrel {

class Archive;
class Box;
class CDC;
class ConnectorLine;
class CornerRouteMemo;
class LineLayer;
class LineLinkMemo;
class ScriptStatementList;

class LineList : public ObjectList, public BoxLineLinks {
 public:
  explicit LineList(DiagramModel* model = nullptr);
  ~LineList() override;

  // The boxes and path display of the layer; null until the layer sets it.
  const LineLayer* GetLineLayer() const { return m_layer; }
  void SetLineLayer(const LineLayer* layer) { m_layer = layer; }
  // The second line list of its layer.
  bool IsGotoList() const;
  // The other line list of the layer; null outside a layer.
  LineList* GetOtherList() const;

  ConnectorLine* FirstLine() { return AsLine(First()); }
  ConnectorLine* NextLine() { return AsLine(Next()); }
  ConnectorLine* GetCurrentLine() const { return AsLine(GetCurrent()); }
  // The line at a position of the index, rebuilt first when the list changed.
  ConnectorLine* LineAt(int index);

  // The section: int32 count, then the line records. An empty list writes
  // nothing.
  static void WriteLineSection(Archive& ar, LineList& list);
  // The count is checked against what the stream holds before any line is made.
  static void ReadLineSection(Archive& ar, LineList& list);
  void ClearNewFlags();

  // Look-ups: a line found becomes the current object; none found leaves
  // no current object. A null box finds nothing.
  ConnectorLine* FindBetween(const Box* start, const Box* end);
  ConnectorLine* FindBetweenAt(int startIndex, int endIndex);
  // The line from b to a, else the one from a to b.
  ConnectorLine* FindBetweenEitherWay(const Box* a, const Box* b);
  // Asks the memory for where FindBetween looks first for (start, end),
  // some steps before a walk over the boxes asks it.
  void PrefetchBetween(const Box* start, const Box* end) const;
  ConnectorLine* FindByStartBox(const Box* box);
  // After the current line; nothing without one.
  ConnectorLine* FindNextByStartBox(const Box* box);
  ConnectorLine* FindByEndBox(const Box* box);
  ConnectorLine* FindNextByEndBox(const Box* box);
  // Every line grouped by its start box, or by its end box, each group in
  // list order: for passes that want the lines of each box in turn, which
  // the look-ups above would find by walking the list once per box.
  using LinesByBox = std::unordered_map<const Box*, std::vector<ConnectorLine*>>;
  LinesByBox GroupByStartBox() const;
  LinesByBox GroupByEndBox() const;
  // The lines that start (end) at box, in list order, from an index of the
  // whole list made at the first call and kept until a line joins, leaves
  // or changes its boxes: a caller that asks once per box (an export, the
  // script written back, the lines joined through hidden boxes) walks the
  // list once. They leave the list's cursor where it was.
  std::vector<ConnectorLine*> LinesFrom(const Box* box);
  std::vector<ConnectorLine*> LinesInto(const Box* box);
  // The first of LinesFrom (LinesInto), as FindByStartBox (FindByEndBox)
  // finds it.
  ConnectorLine* FirstLineFrom(const Box* box);
  ConnectorLine* FirstLineInto(const Box* box);
  // The line that continues a line through a hidden box at either end.
  ConnectorLine* FindContinuingLine(const ConnectorLine* line);
  // The first line after startAfter (or from the first) whose text holds
  // text; case matters only with matchCase.
  ConnectorLine* FindLineText(const QString& text, const ConnectorLine* startAfter, bool matchCase);
  // FindLineText from the line at position from (-1: from the first), flags
  // bit 0 matching case; the position of the line found, or -1.
  int FindText(const QString& text, int from, int flags) override;

  // Selection commands; each returns the first line it found, or null.
  ConnectorLine* SelectClusterLines();
  ConnectorLine* SelectLinesToBox(const Box* box);
  ConnectorLine* SelectLinesFromBox(const Box* box);

  // Union of the visible lines' rectangles; empty without any.
  Rect GetBoundingRect();
  // Whether that union would start left of or above the origin.
  bool BoundsStartBeforeOrigin();
  // The same over lines whose two boxes carry the subtree mark.
  Rect GetSubtreeBoundingRect() override;
  // The visible lines of the current drawing level.
  void DrawAll(CDC* dc) override;
  std::uint32_t GetDrawingLevels() override;

  // With onlyMarked, only lines whose start box carries the subtree mark.
  void OffsetLines(int dx, int dy, bool onlyMarked);
  void MirrorVerticallyAll(int c, bool onlyMarked);
  void MirrorHorizontallyAll(int c, bool onlyMarked);
  // With onlyInScope, only lines in the scope of the current layout.
  void TransposeAll(bool onlyInScope = false);
  void ClipEndsToShapes();

  // Visibility and edit state.
  void HideUnshownLines();
  void HideAll();
  // Lines leaving a box that is not a decision head follow its no-lines flag.
  void ApplyBoxLineVisibility(const Box* box) override;
  void ResetConnectionSidesAt(const Box* box);
  void ResetLinesOfBox(const Box* box);
  void ClearEditedAll();
  void RefreshSelectedConnections() override;
  void ClearEditedAtSelectedBoxes() override;
  int CountEdited();
  void ClearPathMarks();
  // Every line, or every line with a subtree-marked end box, is routed
  // afresh by the next layout (line_list_route_reset.cpp).
  void ResetLineFlags();
  void ResetMarkedLines();
  void CopyIncomingSideThroughHiddenBoxes();
  // On the GOTO list: new GOTO lines hide the connector lines leaving
  // their start boxes.
  void HideFlowAtGotoSources();

  // Deletions; a line that lacks a box is deleted by the consistency checks.
  void DeleteLinesOfBox(const Box* box) override;
  void DeleteLinesOfMarkedBoxes() override;
  void DeleteLinesWithMarkedOrMissingBoxes() override;
  void DeleteObsolete();
  // Deletes lines without both boxes, sets each line's visibility from its
  // boxes and marks the lines that belong: tree lines and GOTO lines.
  void ValidateLines();
  // Deletes the unmarked lines and clears the marks of the others.
  void PurgeUnmarked();

  void ClearJumpPoints();
  // The crossings of every pair of this list's lines and of each of them
  // with every line of other, sorted by x; with clearFirst, in place of
  // the jumps both lists' lines held.
  void AddCrossings(LineList* other, bool clearFirst = false);
  // All jump points of the layer again, after it has been read.
  void RecomputeJumpPoints();

  // --- Routing over the whole list: stretches at page breaks, end points,
  // lines joined through hidden boxes, and the separation of lines that run
  // on top of each other.
  // After the boxes beyond a page break moved by (dx, dy): stretches every
  // line across it, horizontally for a break across at x when x is not 0,
  // else vertically for a break down at y.
  void StretchLines(int x, int y, int dx, int dy) override;
  // A line into a hidden box runs on along the line that leaves it; that
  // line is hidden.
  void JoinThroughHiddenBoxes();
  // The jumps where a horizontal inner segment of one line crosses a
  // vertical inner segment of another, added to the first line's jump
  // points (unsorted), for the pairs that AddCrossings takes: own lines
  // with each other and with the lines of others. Every line's jumps are
  // cleared first when clearFirst says so. Returns each line that holds
  // jumps afterwards, once.
  static std::vector<ConnectorLine*> AddCrossingJumps(const std::vector<ConnectorLine*>& own,
                                                      const std::vector<ConnectorLine*>& others, bool clearFirst);
  // A line of the list now joins other boxes: look-ups by end boxes learn
  // the lines' boxes again.
  void OnLineBoxesChanged() {
    m_pairsStale = true;
    CountChange();
  }
  void BeforeIndexRebuild() override { m_pairsStale = true; }
  // Lines asking for it are spread sideways where their vertical segments
  // overlap, and their end legs moved apart where they coincide.
  void SeparateOverlappingLines();
  // The same after one cluster of a layout, at the cost of the cluster's
  // lines rather than of the whole list: scopeLines hold every line of the
  // list whose start box is in scope, in any order (other lines among them
  // are passed over), and anySeparates is AnySeparatesOverlaps, asked once
  // per layout, since a layout changes no line's attributes. Without such
  // lines nothing is spread sideways and only end legs of lines that start
  // in scope can move; with them the whole list is taken.
  void SeparateOverlappingLines(std::span<ConnectorLine* const> scopeLines, bool anySeparates);
  // Whether any line asks for its overlapping vertical segments to be
  // spread: a walk over the list.
  bool AnySeparatesOverlaps();
  // The lines whose vertical segments overlap one of line's, with line
  // first; empty when none does. a and b receive the shared segment, a
  // above b.
  void CollectOverlapGroup(ConnectorLine* line, std::vector<ConnectorLine*>& group, Point& a, Point& b);
  // The rank of each member: how many others' overlapping segments it
  // starts below.
  static void ComputeOverlapRanks(const std::vector<ConnectorLine*>& group);
  void SeparateEndLegs();
  // After a cluster's lines are laid out: the lines of this list and of the
  // other list of the layer, both boxes in scope, that come into one box
  // side along one last segment are spread apart along that side by the
  // layer's line offsets, in the order in which their starts lie; a line
  // alone keeps its route (line_list_route_finish.cpp).
  void SpreadGotoLines();
  // The same after one cluster, at the cost of its lines: own and others
  // hold every line of this list and of the other list whose start box is
  // in scope, in any order (other lines among them are passed over).
  void SpreadGotoLines(std::span<ConnectorLine* const> own, std::span<ConnectorLine* const> others);
  // The lines of this list among lines, each once, in list order.
  std::vector<ConnectorLine*> InListOrder(std::span<ConnectorLine* const> lines);
  // After a layout: every route keeps only its corner points. A memo kept
  // from the last layout (the routes of both lists in list order, this
  // list's turn within the pass it started) gives the cuts it still holds.
  void ClearExtraPoints(CornerRouteMemo* memo = nullptr);

  // --- Lines from the script and from the structure of the boxes
  // (line_list_script_links.cpp, line_list_relink.cpp).
  // On the GOTO list: exactly one line per matched GOTO and LABEL pair, and
  // the warnings for the statements left unmatched. 1 when a line was made
  // or deleted, else 0.
  int BuildFromScriptTokens(ScriptStatementList& statements);
  // The positions of the GOTO statement in the start box's text and of the
  // LABEL statement before the end box of a GOTO line; outputs that match
  // nothing stay as they were. Returns 0. For a line with both boxes the
  // answer comes from an index of the statements made at the first call and
  // kept until the statements, the boxes or their script lines change, so
  // that a pass over every GOTO line walks the statements once.
  int FindGotoStatements(const ConnectorLine* line, const ScriptStatementList& statements, int& gotoIndex,
                         int& labelIndex);
  // On the connector list: LINETEXT texts to the line leaving the box that
  // holds the statement, or to the line into the next box.
  void ApplyLineTextStatements(ScriptStatementList& statements);
  // Every box of the layer keeps or creates the lines its structure implies;
  // the lines that no box claims are deleted.
  void RelinkBoxes();
  // Where a window keeps the last relink between its relayouts (not owned,
  // null for none): a relink that reads what that one read puts its
  // results back.
  void SetLinkMemo(LineLinkMemo* memo) { m_linkMemo = memo; }

  // --- Lines and the boxes themselves: what needs more of a box than the
  // line layer answers (external ids, locks, marks, text prefixes).
  bool HasLineFromBox(const Box* b) override { return FindByStartBox(b) != nullptr; }
  // The first line from the box with external id a to the box with
  // external id b; it becomes current.
  ConnectorLine* FindByExternalIds(int a, int b);

  // Appends every line, unless this is the GOTO list, whose two boxes both
  // keep their place absolutely.
  void CollectLockedLines(std::vector<ConnectorLine*>& lines);
  // The path mark on every line whose two boxes both carry the analyzer's
  // path mark.
  void MarkPathBetweenMarkedBoxes();
  // The edited bit of every line at a box whose whole subtree is marked.
  void ClearEditedAtMarkedSubtrees();
  // Documents of the previous version kept branch labels on the lines;
  // they go to the end boxes' text prefixes.
  void FixUpLegacyLines();

  // --- Drags of boxes.
  // Every line takes the centres of its boxes as its end points.
  void UpdateEndPoints() override;
  // The lines whose connection word lets the end box follow the start box.
  std::vector<std::pair<Box*, Box*>> GetEndFollowingLines() override;

  // --- Stored routes.
  // Every line forgets its stored route points, so that the next layout
  // routes it again; done after a layer is read.
  void ClearAllRoutes();

 private:
  static ConnectorLine* AsLine(DiagramObject* object);
  // Walks a copy of the index, so that fn may delete the line it is given.
  template <typename Fn>
  void ForEachLine(Fn fn);
  template <typename Fn>
  void ForEachLineWithBoxes(Fn fn);
  // The visible lines in list order, each with its route and boxes asked
  // for ahead; fn must not change the list.
  template <typename Fn>
  void ForEachVisibleLineWithReach(Fn fn);
  // The first line from position from on that satisfies test; it becomes current.
  template <typename Test>
  ConnectorLine* FindFrom(int from, Test test);
  LinesByBox GroupBy(Box* (ConnectorLine::*end)() const) const;
  // The lines by one of their boxes, and the change count it was made at.
  struct LinesByBoxIndex {
    std::optional<LinesByBox> lines;
    std::uint64_t change = 0;
  };
  const LinesByBox& IndexedBy(LinesByBoxIndex& index, Box* (ConnectorLine::*end)() const);
  bool IsVisibleBox(const Box* box) const;
  bool StartsInMarkedSubtree(const ConnectorLine* line) const;
  ConnectorLine* SelectLinesAt(const Box* box, bool atStart);

  const LineLayer* m_layer = nullptr;
  LineLinkMemo* m_linkMemo = nullptr;

  // FindBetween by (start, end): the position of the first line joining
  // them, for the first m_pairsCounted lines of the index. The lines'
  // structure creation asks this once per line it keeps or makes, so the
  // table is one flat array probed in place (a power of two of slots, at
  // most half full, an unused slot at position -1): a look-up reads one or
  // two neighbouring slots instead of following a node per pair.
  struct BoxPairSlot {
    const Box* start = nullptr;
    const Box* end = nullptr;
    int position = -1;
  };
  // Where the probe for (start, end) starts in a table of mask + 1 slots.
  static std::size_t FirstPairSlot(const Box* start, const Box* end, std::size_t mask);
  // The slot holding (start, end), else the unused slot where it would go.
  BoxPairSlot& PairSlot(const Box* start, const Box* end);
  // Room for count pairs, the pairs already in the table kept.
  void ReservePairs(std::size_t count);
  std::vector<BoxPairSlot> m_pairs;
  std::size_t m_pairsCounted = 0;
  bool m_pairsStale = true;
  // FindGotoStatements' look-ups of the box after a LABEL statement.
  BoxesByFirstLine m_boxesByFirstLine;
  GotoStatementIndex m_gotoIndex;
  // LinesFrom's lines by start box and LinesInto's by end box.
  LinesByBoxIndex m_outgoingIndex;
  LinesByBoxIndex m_incomingIndex;
};

}  // namespace vorrel
