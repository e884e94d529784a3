#pragma once

// The last tree placement of a layer's cluster, kept from one relayout of a
// window to the next. A drag changes only the offsets the user gave boxes,
// and those are applied after the placement: the placement then starts from
// the very same boxes, links, levels and lines as the last time, and its
// result is taken over instead of being worked out again. Everything the
// placement reads is compared, value by value, so any other change places
// the cluster afresh.

#include "engine/layout/level_memo.h"
#include "engine/layout/outgoing_lines.h"
#include "engine/model/box_format.h"
#include "engine/model/line_link_memo.h"
#include "engine/platform/geometry.h"
#include "engine/routing/level_channels.h"
#include "engine/routing/route_memo.h"

#include <QtGlobal>

#include <vector>

namespace vorrel {

class Box;
class BoxList;

class PlacementMemo {
 public:
  // What the placement of the cluster at head reads besides the boxes:
  // the list positions [first, last) of its boxes and the spacing.
  struct Cluster {
    Box* head = nullptr;
    int first = 0;
    int last = 0;
    int across = 0;
    int down = 0;
    int gotoHalfDistance = 0;
  };

  // The inputs of now are read; when they equal those of the recorded
  // placement, its boxes and level table are put back and true is returned.
  bool Replay(const Cluster& cluster, BoxList& list, const OutgoingLines& lines, LevelChannels& levels);
  // After the cluster was placed: keeps the inputs that the last Replay
  // read with what the placement made of them.
  void Record(BoxList& list, const LevelChannels& levels);
  void Clear();
  // How many placements were taken over since the memo was made.
  int GetReplays() const { return m_replays; }
  // The steps before the placement that a drag leaves as they were: the
  // lines the box tree implies and the boxes' levels.
  LineLinkMemo& GetLinkMemo() { return m_links; }
  LevelMemo& GetLevelMemo() { return m_levels; }
  // The routes made right after the placement, kept beside it.
  RouteMemo& GetRouteMemo() { return m_routes; }
  // The layer's lines by start box, which a drag leaves as they were.
  OutgoingLines& GetOutgoingLines() { return m_outgoing; }

 private:
  struct PlacedBox {
    Point center;
    Size halfSize;
    int alternation = 0;
    quint16 state = 0;
    BoxFormat format;
  };

  // False where the placement may reach boxes outside the cluster's
  // positions: the cluster is then not kept.
  bool ReadInputs(const Cluster& cluster, BoxList& list, const OutgoingLines& lines, const LevelChannels& levels);

  Cluster m_cluster;
  bool m_readable = false;
  LevelChannels::Snapshot m_levelsRead;
  bool m_recorded = false;
  int m_replays = 0;
  InputRecord m_inputs;
  LevelChannels::Snapshot m_levelsBefore;
  std::vector<PlacedBox> m_placed;
  LevelChannels::Snapshot m_levelsAfter;
  LineLinkMemo m_links;
  LevelMemo m_levels;
  RouteMemo m_routes;
  OutgoingLines m_outgoing;
};

}  // namespace vorrel
