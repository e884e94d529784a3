#pragma once

// What the style rules of the route pass share: the stored sides that a
// rule's defaults may change only for as long as it routes, the point where
// the route meets the end box, and the end of every rule.

#include "engine/model/box.h"
#include "engine/model/connector_line.h"
#include "engine/model/route_geometry.h"

namespace vorrel::route_rules {

// Keeps the line's stored sides and writes them back when the rule ends,
// so that the defaults a rule applies never persist.
class SavedSides {
 public:
  explicit SavedSides(ConnectorLine* line)
      : m_line(line), m_in(line->GetIncomingSide()), m_out(line->GetOutgoingSide()) {}
  ~SavedSides() {
    m_line->SetIncomingSide(m_in);
    m_line->SetOutgoingSide(m_out);
  }
  SavedSides(const SavedSides&) = delete;
  SavedSides& operator=(const SavedSides&) = delete;

  // An automatic side takes the rule's default.
  void DefaultIncoming(int side) {
    if (m_line->GetIncomingSide() == kSideAuto) m_line->SetIncomingSide(side);
  }
  void DefaultOutgoing(int side) {
    if (m_line->GetOutgoingSide() == kSideAuto) m_line->SetOutgoingSide(side);
  }

 private:
  ConnectorLine* m_line;
  int m_in;
  int m_out;
};

// An empty route with room for the points of almost any rule's route: the
// rules run for every line of every layout, and a route grown point by
// point would be allocated afresh three or four times on the way.
constexpr std::size_t kUsualRoutePoints = 8;
inline PointArray NewRoute() {
  PointArray route;
  route.reserve(kUsualRoutePoints);
  return route;
}

// Where the route enters the end box: the attachment ea and the outer eo.
struct EndConnection {
  Point attach;
  Point outer;
};
inline EndConnection GetEnd(const ConnectorLine* line) {
  EndConnection e;
  e.attach = line->GetEndConnection(ConnectorLine::kEndEnd, &e.outer);
  return e;
}

// Finishing a rule: the outer point when the route is not there yet, the
// attachment, and the route set.
inline void Finish(ConnectorLine* line, PointArray& route, const EndConnection& end) {
  if (route.empty() || route.back() != end.outer) route.push_back(end.outer);
  route.push_back(end.attach);
  line->SetRoute(route);
}

// How most rules begin: the stored sides kept and given the rule's defaults
// (or, with kSidesByPosition, those of SetDefaultSides), the route started
// at the start box with its attachment and outer point, and where the route
// will enter the end box.
class RuleStart {
 public:
  static constexpr int kSidesByPosition = -1;

  RuleStart(ConnectorLine* line, int incomingDefault, int outgoingDefault) : m_sides(line) {
    if (incomingDefault == kSidesByPosition) {
      line->SetDefaultSides();
    } else {
      m_sides.DefaultIncoming(incomingDefault);
      m_sides.DefaultOutgoing(outgoingDefault);
    }
    ss = line->GetOutgoingSide();
    es = line->GetIncomingSide();
    const Point p = line->AddEndConnection(ConnectorLine::kStartEnd, route);
    x = p.x;
    y = p.y;
    end = GetEnd(line);
  }

  int ss = 0;
  int es = 0;
  PointArray route = NewRoute();
  // The current point: the start's outer point to begin with.
  int x = 0;
  int y = 0;
  EndConnection end;

 private:
  SavedSides m_sides;
};

inline int ShapeOf(const Box* box) { return box->GetFormat().GetShapeType(); }

}  // namespace vorrel::route_rules
