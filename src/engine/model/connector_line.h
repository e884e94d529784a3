#pragma once

// A line from a start box to an end box of the same layer: a connector line
// of the box structure, or a GOTO line when it lives in the layer's GOTO line
// list. It keeps its route, end points, crossing points, probability and
// working flags; how it draws is in connector_line_drawing.cpp.

#include "engine/model/line_base.h"
#include "engine/model/line_layer.h"
#include "engine/model/prefetch_walk.h"

#include <cstddef>
#include <memory>

namespace vorrel {

class Archive;
class Box;
class LineLayer;
class ObjectRefList;
class ViewWindow;

class ConnectorLine : public LineBase {
 public:
  // Working flags; none of them is stored.
  enum Flag : quint16 {
    kTreeLine = 1 << 1,        // the start box is the parent of the end box, or a GOTO line
    kNewLine = 1 << 2,         // created since the document was read
    kObsolete = 1 << 3,        // left over by a rebuild; the route pass deletes it
    kRoutedByLayout = 1 << 4,  // routed through a channel, whose points move with the line
    kPathMark = 1 << 5,        // on a highlighted path
  };
  // Probability of a line whose branch has none set.
  static constexpr int kNoProbability = 100;
  // Width of the pen of path-marked lines while the path display is on.
  static constexpr int kPathPenWidth = 5;

  ConnectorLine();
  // A line between two boxes, invisible when either is missing or, as layer
  // answers for them, not visible.
  ConnectorLine(Box* start, Box* end, const LineLayer* layer);
  ~ConnectorLine() override;

  // Lines lie side by side in a pool of their own, as boxes do, for the
  // walks over every line of a list.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  // No boxes, a tree line, no probability or group, ends at the origin, no
  // layout route.
  void Reset();
  void ResetRouteState();
  // The channel and the layout mark, for a step that routes a line again
  // but must leave them as they were.
  struct RouteState {
    Point channelStart;
    Point channelEnd;
    bool routedByLayout = false;
  };
  RouteState GetRouteState() const { return {m_channelStart, m_channelEnd, IsRoutedByLayout()}; }
  void SetRouteState(const RouteState& state);
  void ClearRoute() { m_points.clear(); }

  Box* GetStartBox() const { return m_startBox; }
  Box* GetEndBox() const { return m_endBox; }
  void SetStartBox(Box* box);
  void SetEndBox(Box* box);
  // The layer of the list that holds the line; null outside a line list.
  const LineLayer* GetLineLayer() const;

  // End point 0 at the start box, 1 at the end box.
  Point GetEndPoint(int i) const { return m_endPoints[i & 1]; }
  void SetEndPoint(int i, Point p) { m_endPoints[i & 1] = p; }
  Point GetChannelStart() const { return m_channelStart; }
  void SetChannelStart(int x, int y) { m_channelStart = {x, y}; }
  Point GetChannelEnd() const { return m_channelEnd; }
  void SetChannelEnd(int x, int y) { m_channelEnd = {x, y}; }
  PointArray& GetJumpPoints() { return m_jumpPoints; }
  const PointArray& GetJumpPoints() const { return m_jumpPoints; }

  int GetProbability() const { return m_probability; }
  void SetProbability(int percent) { m_probability = static_cast<quint8>(percent); }
  int GetProbabilityGroup() const { return m_probabilityGroup; }
  void SetProbabilityGroup(int group) { m_probabilityGroup = static_cast<quint8>(group); }
  int GetOverlapRank() const { return m_overlapRank; }
  void SetOverlapRank(int rank) { m_overlapRank = rank; }

  bool HasFlag(Flag flag) const { return (m_flags & flag) != 0; }
  void SetFlag(Flag flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }
  bool IsNew() const { return HasFlag(kNewLine); }
  void MarkNew() { SetFlag(kNewLine, true); }
  void ClearNew() { SetFlag(kNewLine, false); }
  bool IsRoutedByLayout() const { return HasFlag(kRoutedByLayout); }

  void SetVisible(bool on) { m_attributes.SetVisible(on); }
  // Hiding also takes away the visibility; showing restores both.
  void SetShown(bool on) { m_attributes.SetShown(on); }
  bool IsShown() const { return m_attributes.IsShown(); }
  bool IsEdited() const { return m_attributes.Get(LineAttributes::Field::Edited) != 0; }
  void ClearEdited() { m_attributes.Set(LineAttributes::Field::Edited, 0); }

  // The box centres and the route points; zero widths and heights become 1.
  Rect GetRect() const override;
  // The same, with the layer of the line's list given: a list that bounds
  // all its lines asks for its layer once rather than for every line.
  Rect GetRectIn(const LineLayer* layer) const;
  // Whether that rectangle starts left of or above the origin: the layout
  // asks it of every line after each run, and it is found without working
  // the rectangle out.
  bool StartsBeforeOriginIn(const LineLayer* layer) const;
  // Only the grips of orthogonal routes count; -1 elsewhere and on the line.
  int HitTestHandle(int x, int y) const override;
  // Straight lines between their end points, curves on their control
  // points, everything else along the route. Grips are not tested.
  bool ContainsPoint(int x, int y) const override;
  // Moves the route, the end points and, for layout routes, the channel.
  // Jump points are recomputed by the lists instead.
  void Offset(int dx, int dy) override;
  bool IsVisible() const final { return m_attributes.IsVisible(); }
  void ApplyFormat(const ObjectFormat& format) override;
  // The first and last inner route points with two control points between
  // them, turned by the start box's orientation and the curve kind.
  void GetCurvePoints(PointArray& out) const override;
  void Invalidate(ViewWindow* view) override;
  // Repaints the area of every segment, for a route about to change.
  void InvalidateSegments(ViewWindow* view);

  // For changes of the diagram direction.
  void MirrorVertically(int c);
  void MirrorHorizontally(int c);
  void Transpose();
  // Moves the route's ends onto the outlines of the boxes' shapes; a hidden
  // start box clips at its parent.
  void ClipEndsToShapes();
  // The same for the layer of the line's list, which that list passes
  // with the layer's outline stamp read once for all its lines.
  void ClipEndsToShapes(const LineLayer* layer, quint64 outlineStamp);
  // Ask the memory for what the clipping of the ends reads, ahead of a
  // pass over many lines: the line's own members, then (once those have
  // come) the ends of its route.
  void PrefetchClipMembers() const {
    PrefetchLine(&m_points);
    PrefetchLine(&m_clippedEnds.valid);
  }
  void PrefetchClipRoute() const {
    if (m_points.empty()) return;
    PrefetchLine(m_points.data());
    PrefetchLine(&m_points.back());
  }
  // The same for a walk that reads the line's attributes, route and end
  // boxes but not the object's start.
  void PrefetchRouteAndEnds() const {
    PrefetchLine(&m_points);
    PrefetchLine(&m_startBox);
  }
  // The same for the route pass, which also sets the layout route's
  // channel and flags.
  void PrefetchRoutingMembers() const {
    PrefetchRouteAndEnds();
    PrefetchLine(&m_channelStart);
  }
  // The same for the walks over every line of a list: the object's start
  // (its list), its attributes and marks, its route and its boxes.
  void PrefetchMembers() const {
    PrefetchLine(this);
    PrefetchLine(&m_points);
    PrefetchLine(&m_startBox);
  }
  // Either box has moved away from its end point.
  bool EndsMoved() const { return EndsMovedIn(GetLineLayer()); }
  // The same, with the layer of the line's list given, for a pass that asks
  // it and ClosesLoop of every line of a list.
  bool EndsMovedIn(const LineLayer* layer) const;

  // In the layer's GOTO line list.
  bool IsGotoLine() const;
  // The default format of new GOTO lines or of new connector lines.
  void ApplyGotoStyle();
  // Closes a LOOP: joins a LOOP head and its UNTIL box, or runs back to an
  // earlier LOOP head drawn as a loop.
  bool ClosesLoop() const { return ClosesLoopIn(GetLineLayer()); }
  bool ClosesLoopIn(const LineLayer* layer) const;
  // Adds the crossings of the two lines' routes to both lines' jump points;
  // only visible orthogonal lines with points cross.
  void AddCrossingsWith(ConnectorLine* other);
  bool AddCrossingPoints(const PointArray& otherRoute);
  static bool IsVerticalSegment(int x1, int y1, int x2, int y2) { return x1 == x2 && y1 != y2; }
  // The next vertical inner segment after pos; its index, or -1. Keeps its
  // y range in the channel start for the separation step.
  int FindNextVerticalSegment(int& pos, Point& a, Point& b);
  // Moves the first vertical inner segment at x whose range meets y1..y2
  // sideways by d.
  void ShiftVerticalSegment(int x, int y1, int y2, int d);
  // A vertical inner segment at a.x overlaps a.y..b.y; with extend, a and b
  // grow to cover it.
  bool OverlapsVerticalSegment(Point& a, Point& b, bool extend);
  // The text rectangle placed beside a straight line.
  Rect PlaceTextRect(const Rect& text) const;
  void SaveRoute();
  void ClearSavedRoute();
  int GetSavedRoutePosition() const { return m_rarelyUsed ? m_rarelyUsed->savedRoutePosition : -1; }
  const PointArray& GetSavedRoute() const;

  // The line with its arrow heads and text; nothing while it is invisible or
  // drawn with the null pen.
  void Draw(CDC* dc) override;
  void DrawSelection(CDC* dc) override;
  // Where the text of the given size stands.
  Rect GetTextRect(const Rect& text) const;

  // The stored form in a layer's line section, always the current one.
  static void WriteConnectorLine(Archive& ar, const ConnectorLine& line);
  // Follows the current file version. End boxes are looked up in the box
  // list of the line's layer; an index outside it is no box.
  static void ReadConnectorLine(Archive& ar, ConnectorLine& line);

  // --- Routing: repairs of a route after one of its boxes moved, the
  // points where a route meets its boxes, the default sides, the stretches
  // at page breaks and the exchange of routes with point lists.
  // End selectors of the connection points.
  static constexpr int kStartEnd = 1;
  static constexpr int kEndEnd = 0;

  // The new route, in order from the start box.
  void SetRoute(const PointArray& route) { m_points = route; }
  // Mode 1: the first two entries become the end points; any other mode:
  // the entries replace the route.
  void SetRoute(ObjectRefList& list, int mode);
  // Mode 1: the two end points; any other mode: the route.
  void GetRouteAsList(ObjectRefList& list, int mode) const;
  // Runs on into next, the line that continues this one through a hidden box.
  void AppendRoute(const ConnectorLine* next);

  // After a move: the end re-route that fits the boxes when the end box
  // moved, then Route when the start box moved. Only for a line with both
  // boxes whose start box is in the scope of the current layout.
  void UpdateRoute();
  // The start box moved by its box move.
  void Route();
  // The end re-routes: each keeps the route from the start box and leads it
  // to where the end box now is.
  void RerouteEnd();
  void RerouteFlowEnd();
  void RerouteFromDecision();
  void RerouteDrop();
  void RerouteEndFromChannel();
  // A layout route whose start box moved keeps its channel part.
  void RerouteStartAlongChannel();
  // The connectors between the kept parts: each appends to route the points
  // from the current point from towards to, stepping around the boxes.
  void DetourAroundStartBox(PointArray& route, Point from, Point to) const;
  void ConnectVertically(PointArray& route, Point from, Point to) const;
  void ConnectHorizontally(PointArray& route, Point from, Point to) const;
  void ConnectSideways(PointArray& route, Point from, Point to) const;
  void ConnectAroundRow(PointArray& route, Point from, Point to) const;

  // Where the route attaches to a box (on the box's centre lines, so that
  // the box hides the end of the line) for a side code; outer receives the
  // point just outside the box where the route turns away from it.
  Point GetConnectionPoint(int side, int end, Point* outer) const;
  // The same for the side code that the line keeps for that end.
  Point GetEndConnection(int end, Point* outer) const;
  // Appends the attachment point and the outer point; returns the outer point.
  Point AddEndConnection(int end, PointArray& route) const;
  int GetIncomingSide() const { return m_attributes.Get(LineAttributes::Field::IncomingSide); }
  int GetOutgoingSide() const { return m_attributes.Get(LineAttributes::Field::OutgoingSide); }
  void SetIncomingSide(int side) { m_attributes.Set(LineAttributes::Field::IncomingSide, side); }
  void SetOutgoingSide(int side) { m_attributes.Set(LineAttributes::Field::OutgoingSide, side); }
  // The outgoing side that points at the end box; automatic when none does.
  int DefaultStartSide() const;
  // Fixes automatic sides by where the end box lies; hidden boxes are
  // always met at the top and left at the bottom.
  void SetDefaultSides();
  // The box centres as the end points: the route fits the boxes as they are.
  void StoreEndPoints();
  bool IsInScope() const;

  // After the boxes beyond a page break moved by (dx, dy): lines with a
  // moved box follow it, keeping their ends on both boxes.
  void StretchVertically(int yThreshold, int dx, int dy);
  void StretchHorizontally(int xThreshold, int dx, int dy);

  // --- Work on the end box itself.
  // The fix-up of a line of a previous-version document, which kept its
  // branch label as line text: a text becomes the end box's "(label)"
  // prefix; without one, a branch end box gets a blank label.
  void MoveTextToEndBox();

 private:
  // The list that holds the line looks lines up by their boxes.
  void BoxesChanged();
  // The start box's shape keeps the line to its orthogonal route.
  bool StartsAtOrthogonalShape() const;
  // The points whose grips the line has: the end points of straight lines,
  // the route otherwise.
  PointArray GripPoints() const;
  void InvalidateGrips(ViewWindow* view, int margin, bool segments);
  // The area drawing may touch: the bounds of route and end centres, with
  // room for arrow heads, hops and pen. Kept through a print pass.
  Rect DrawingReach() const;
  void DrawRoute(CDC& dc);
  void DrawArrowHeads(CDC& dc);
  void DrawText(CDC& dc);

  // What the last clipping of the ends started from, and what it gave.
  // Every routing puts the route's ends back at the boxes, mostly where they
  // were before; clipping them again at unchanged outlines would give the
  // same points, so they are taken from here instead.
  struct ClipInputs {
    const LineLayer* layer = nullptr;
    const Box* boxes[2] = {nullptr, nullptr};
    int routeSize = 0;
    // The first two and the last two route points, then the end points.
    Point points[6];

    friend bool operator==(const ClipInputs&, const ClipInputs&) = default;
  };
  // What a pass that finds nothing changed reads comes first.
  struct ClippedEnds {
    ClipInputs inputs;
    // The layer's outline stamp when the outlines were last found as they
    // are below: while it holds, the boxes need not be read again.
    quint64 outlineStamp = 0;
    // The first and last route points, then the end points, clipped.
    Point points[4];
    bool valid = false;
    LineEndOutlines outlines;
  };
  // Puts the remembered clipped points onto the route and the end points.
  void TakeClippedEnds();

  // What few lines ever hold, made on first use: a route saved for later,
  // and the area the line drew in during the current print pass.
  struct RarelyUsed {
    PointArray savedRoute;
    int savedRoutePosition = -1;
    int printReachPass = 0;
    Rect printReach;
  };
  RarelyUsed& GetRarelyUsed() const;

  // Clipping reads these for every line, mostly to find them unchanged:
  // kept together next to the route, they take few cache lines.
  Point m_endPoints[2];
  Box* m_startBox = nullptr;
  Box* m_endBox = nullptr;
  ClippedEnds m_clippedEnds;
  PointArray m_jumpPoints;
  Point m_channelStart;
  Point m_channelEnd;
  // The small members together, so that no padding falls between them.
  quint8 m_probability = kNoProbability;
  quint8 m_probabilityGroup = 0;
  quint16 m_flags = 0;
  int m_overlapRank = 0;
  mutable std::unique_ptr<RarelyUsed> m_rarelyUsed;
};

}  // namespace vorrel
