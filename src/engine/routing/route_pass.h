#pragma once

// The routes of all lines of a layer, laid out from scratch while the layout
// engine places the boxes. The rule for a line is chosen by the layout style
// (shape number) of its start box: tree styles run their lines through the
// channels between the level bands and along vertical trunks, decision
// styles leave their heads sideways, loop styles lead the line back around
// the loop's body, fishbone styles draw slanted ribs. GOTO lines run around
// the boxes between their ends. The pass also keeps hand-edited routes
// through a relayout, rebuilds the lines the box tree implies and repairs
// the lines whose boxes moved.

#include "engine/model/point_array.h"
#include "engine/platform/geometry.h"

#include <array>
#include <span>
#include <vector>

namespace vorrel {

class Box;
class BoxList;
class ConnectorLine;
class DiagramModel;
class LevelChannels;
class LineLayer;
class LineList;
class RouteObstacleMemo;
namespace route_rules {
class RuleStart;
}

// A hand-edited line kept across a relayout, its route relative to its boxes.
struct EditedLineRecord {
  ConnectorLine* line = nullptr;
  PointArray route;
};

class RoutePass {
 public:
  // Shape numbers 0 to 43 have rules of their own; higher ones route as 0.
  static constexpr int kStyleCount = 44;

  RoutePass();
  ~RoutePass();
  RoutePass(const RoutePass&) = delete;
  RoutePass& operator=(const RoutePass&) = delete;

  // The layer being laid out and the layout's level table; neither owned.
  void SetModel(DiagramModel* model) { m_model = model; }
  void SetChannels(LevelChannels* channels) { m_channels = channels; }

  void InitStyleTable();
  // Every connector line of the layer whose start box is in scope.
  void RouteConnectorLines();
  // The same, for a caller that knows which lines may start in scope: the
  // lines given, which must hold all of those in the order of the list.
  // So do the other passes given lines below.
  void RouteConnectorLines(std::span<ConnectorLine* const> lines);
  void RouteLine(ConnectorLine* line);
  // Whether RouteLine and RouteGotoLine route the line, or leave it as it is.
  static bool RoutesConnectorLine(const ConnectorLine* line);
  static bool RoutesGotoLine(const ConnectorLine* line);
  // What routing the scope's GOTO lines does besides their routes, for
  // routes taken over from a RouteMemo: a line that leaves from a hidden
  // branch takes the branch line's text and hides it.
  void RepeatGotoStarts();
  // Routes the line again after the clusters were placed, and keeps the
  // route it had when the new one runs through more boxes.
  void RouteLineUnlessWorse(ConnectorLine* line);
  void StoreLineEnds(ConnectorLine* line);
  // Every GOTO line of the layer whose ends are both in scope.
  void RouteGotoLines();
  void RouteGotoLines(std::span<ConnectorLine* const> lines);
  // After the whole layout: the GOTO lines that no cluster routed.
  void RouteRemainingGotoLines();
  void RouteGotoLine(ConnectorLine* line);
  void RouteGotoSameLevel(ConnectorLine* line);
  void RouteGotoAcrossLevels(ConnectorLine* line);
  void RouteGotoAroundRange(ConnectorLine* line);
  // After the layout moved boxes: lines whose boxes moved are repaired, and
  // lines that close a loop are routed again.
  void RepairMovedLines();
  void RepairMovedLines(std::span<ConnectorLine* const> lines);
  // The same for GOTO lines: one whose boxes moved after it was routed
  // takes its rule again, as its old route leads to where they stood.
  void RepairMovedGotoLines();
  void RepairMovedGotoLines(std::span<ConnectorLine* const> lines);
  // After the whole layout, in the diagram's frame: every route that still
  // passes through a box it does not join takes a clear way between its end
  // segments; hand-edited routes stay, and slanted ribs unless they do.
  void ClearBlockedRoutes();
  // Where ClearBlockedRoutes keeps what it saw for the next layout of the
  // layer; not owned, null for none.
  void SetObstacleMemo(RouteObstacleMemo* memo) { m_obstacleMemo = memo; }
  void SaveEditedLines();
  void RestoreEditedLines();
  // The lines the box tree implies, made again; the others go.
  void RebuildLines();

  // The style rules.
  void RouteTree(ConnectorLine* line);
  void RouteTreeNonChild(ConnectorLine* line);
  void RouteToAssistant(ConnectorLine* line);
  void RouteTrunkSide(ConnectorLine* line);
  void RouteTrunk(ConnectorLine* line);
  void RouteTrunkRight(ConnectorLine* line);
  void RouteTrunkAlternate(ConnectorLine* line);
  void RouteTrunkFromCentre(ConnectorLine* line);
  void RouteDecision(ConnectorLine* line);
  void RouteLoopBack(ConnectorLine* line);
  void RouteLoopChild(ConnectorLine* line);
  void RouteLoopSide(ConnectorLine* line);
  void RouteFishbone(ConnectorLine* line);
  // Leads the route from the start box to the channel below its level;
  // the point reached.
  Point StartToChannel(ConnectorLine* line, PointArray& route);

  const std::vector<EditedLineRecord>& GetEditedLines() const { return m_editedLines; }
  const std::vector<EditedLineRecord>& GetEditedGotoLines() const { return m_editedGotoLines; }

 private:
  using Rule = void (RoutePass::*)(ConnectorLine*);
  enum class TrunkRule { kSide, kTrunk, kRight, kAlternate, kFromCentre };

  LineList* ConnectorLines() const;
  LineList* GotoLines() const;
  BoxList* Boxes() const;
  // The row of boxes of a loop's body, from the loop head to last, not
  // beyond the box before the head's UNTIL box.
  Rect LoopRowBounds(const Box* head, const Box* last) const;
  void CopySpacing();
  // The line's list's layer, which the pass reads once for all its lines
  // rather than through every line's list.
  void RepairMovedLine(ConnectorLine* line, const LineLayer* layer);
  // The bands of the level table; where the table has no such level, the
  // box's own rectangle stands for its band.
  int LevelTop(int level, const Box* fallback) const;
  int LevelBottom(int level, const Box* fallback) const;
  // The y of the channel below the start box's level, or below its
  // assistants' levels.
  int ChannelBelow(const Box* start, bool withAssistants) const;
  int DeepestAssistantLevelBottom(const Box* start) const;
  bool HasAssistants(const Box* start) const { return AssistantsOf(start).any; }
  // The assistants of a start box. While a pass routes a list of lines,
  // the answer for the last start box asked about is kept: a head's lines
  // come in together, and a head with a wide row of children would
  // otherwise be searched for its assistants once for every child.
  struct HeadAssistants {
    const Box* head = nullptr;
    bool any = false;
    int deepestBottom = 0;
  };
  const HeadAssistants& AssistantsOf(const Box* start) const;
  class KeepingHeadAssistants;
  void RouteTrunkRule(ConnectorLine* line, TrunkRule rule);
  // The end of the loop rules: up to the head, over it first when the line
  // enters the head at its far side; then the end points stored.
  // The line from a decision to its continuation when a branch stands in
  // the way below it; false when neither side is clear.
  bool RouteAroundBranch(ConnectorLine* line, route_rules::RuleStart& r, bool leftFirst);
  void EnterLoopHead(ConnectorLine* line, route_rules::RuleStart& r, bool overTheHead);
  // The hidden branch a GOTO line leaves from gives way to its decision head.
  void StartAtVisibleHead(ConnectorLine* line);
  // The line from the decision to the hidden branch a GOTO line starts in,
  // or null where it leaves from its own start box.
  ConnectorLine* HiddenBranchLineOf(const ConnectorLine* line) const;
  // Whether a box of the GOTO line stands elsewhere than when it was routed.
  bool GotoEndsMoved(const ConnectorLine* line) const;
  void SaveEdited(LineList* list, std::vector<EditedLineRecord>& records);
  void RestoreEdited(LineList* list, std::vector<EditedLineRecord>& records);
  bool IsBlocked(Point a, Point b) const;
  // No segment of the route from point first to point last meets a box.
  bool IsClearBetween(const PointArray& route, std::size_t first, std::size_t last) const;
  // A line whose rule ran it into a box takes the first clear way of a
  // few (an elbow, or a run beside or between the boxes that the box
  // list's searches find) between the same end points; GOTO lines and the
  // lines that do not run from a box to its child.
  void KeepRouteClear(ConnectorLine* line);
  // How many segments of the route meet a box away from their ends, once
  // the route is cut down to what lies outside its two end boxes; the
  // count stops at enough.
  int CountBlockedSegments(PointArray route, const Rect (&ends)[2], int enough) const;
  // A GOTO line whose start lies close by the end box goes straight in.
  static bool StartsBesideEndBox(ConnectorLine* line, route_rules::RuleStart& r, const Rect& nearEnd);

  Size m_spacing{23, 23};
  Size m_secondSpacing{13, 13};
  LevelChannels* m_channels = nullptr;
  DiagramModel* m_model = nullptr;
  std::vector<EditedLineRecord> m_editedLines;
  std::vector<EditedLineRecord> m_editedGotoLines;
  std::array<Rule, kStyleCount> m_styleRules{};
  RouteObstacleMemo* m_obstacleMemo = nullptr;
  mutable HeadAssistants m_headAssistants;
  bool m_keepsHeadAssistants = false;
};

}  // namespace vorrel
