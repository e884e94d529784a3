#pragma once

// The routes the route pass gave the lines of a layer's single cluster
// right after its placement, kept from one relayout of a window to the
// next. A drag changes only the offsets the user gave boxes, which are
// applied after this routing: the routing then reads the very same boxes,
// levels and lines as the last time, and what it made of them is put back
// instead of being worked out again. Everything the routing reads is
// compared, value by value, so any other change routes afresh.
//
// Matches, then (only when it answers true) what the route pass does
// besides routes (RoutePass::RepeatGotoStarts), then Restore; or, when it
// answers false, the routing and Record.

#include "engine/model/corner_route_memo.h"
#include "engine/model/point_array.h"
#include "engine/platform/geometry.h"
#include "engine/routing/level_channels.h"
#include "engine/routing/route_obstacle_memo.h"
#include "engine/util/input_record.h"

#include <QtGlobal>

#include <vector>

namespace vorrel {

class ConnectorLine;
class DiagramModel;

class RouteMemo {
 public:
  // Reads what the routing reads now: the boxes, the level table, the
  // spacing and every line's boxes and attributes. True when it equals
  // what the recorded routing read.
  bool Matches(DiagramModel& model, const LevelChannels& levels);
  // Puts the recorded routes back onto the lines the routing routes.
  void Restore(DiagramModel& model);
  // After the routing: keeps what the last Matches read with what the
  // routing made of it.
  void Record(DiagramModel& model);
  void Clear();
  // How many routings were taken over since the memo was made.
  int GetReplays() const { return m_replays; }
  // What the check of every route against the boxes keeps for the next
  // layout; it serves any layer.
  RouteObstacleMemo& GetObstacles() { return m_obstacles; }
  // The cuts of the routes down to their corners at the end of the last
  // layout; it serves any layer.
  CornerRouteMemo& GetCorners() { return m_corners; }

 private:
  // A line's channel and layout mark: made afresh by most rules, kept by
  // those that leave a GOTO line at once when it starts beside its end box.
  struct Channel {
    Point start;
    Point end;
    bool routedByLayout = false;
    bool operator==(const Channel&) const = default;
  };
  // What the routing leaves on a line it routes.
  struct RoutedLine {
    bool routed = false;
    // The channel before the routing, where the routing kept it.
    bool keptChannel = false;
    Channel channelBefore;
    Channel channel;
    Point endPoints[2];
    PointArray route;
  };

  static Channel ChannelOf(const ConnectorLine* line);
  void ReadInputs(DiagramModel& model, const LevelChannels& levels);

  std::vector<bool> m_routedReading;
  std::vector<Channel> m_channelsRead;
  LevelChannels::Snapshot m_levelsRead;
  bool m_readable = false;
  bool m_recorded = false;
  int m_replays = 0;
  InputRecord m_inputs;
  LevelChannels::Snapshot m_levelsBefore;
  std::vector<RoutedLine> m_lines;
  RouteObstacleMemo m_obstacles;
  CornerRouteMemo m_corners;
};

}  // namespace vorrel
