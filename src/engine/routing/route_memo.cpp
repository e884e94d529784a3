#include "engine/routing/route_memo.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/model/routing_neighbours.h"
#include "engine/routing/route_pass.h"

#include <cstdint>
#include <cstring>

namespace vorrel {

namespace {

constexpr auto Identity = &InputRecord::Identity;

// A line's attributes without whether it is shown: the routing never asks,
// and the steps after it hide the flow lines beside GOTO lines.
qint64 AttributesRead(const ConnectorLine* line) {
  static const std::uint64_t kVisibilityBits = [] {
    LineAttributes hidden;
    hidden.Set(LineAttributes::Field::Visible, 0);
    hidden.Set(LineAttributes::Field::Shown, 0);
    LineAttributes shown = hidden;
    shown.Set(LineAttributes::Field::Visible, 1);
    shown.Set(LineAttributes::Field::Shown, 1);
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    static_assert(sizeof(hidden.GetBytes()) == sizeof(a));
    std::memcpy(&a, hidden.GetBytes().data(), sizeof(a));
    std::memcpy(&b, shown.GetBytes().data(), sizeof(b));
    return a ^ b;
  }();
  std::uint64_t word = 0;
  std::memcpy(&word, line->GetAttributes().GetBytes().data(), sizeof(word));
  return static_cast<qint64>(word & ~kVisibilityBits);
}

// The lines of both lists in list order, connector lines first.
template <typename Fn>
void ForEachLine(DiagramModel& model, Fn fn) {
  for (LineList* list : {model.GetConnectorLines(), model.GetGotoLines()}) {
    if (!list) continue;
    const bool gotos = list == model.GetGotoLines();
    for (ListElement* e : list->GetIndexArray())
      if (e) fn(static_cast<ConnectorLine*>(e), gotos);
  }
}

}  // namespace

RouteMemo::Channel RouteMemo::ChannelOf(const ConnectorLine* line) {
  return {line->GetChannelStart(), line->GetChannelEnd(), line->HasFlag(ConnectorLine::kRoutedByLayout)};
}

void RouteMemo::ReadInputs(DiagramModel& model, const LevelChannels& levels) {
  m_routedReading.clear();
  m_channelsRead.clear();
  m_readable = false;
  BoxList* boxes = model.GetBoxList();
  if (!boxes) return;
  boxes->RebuildIndex(0);
  for (LineList* list : {model.GetConnectorLines(), model.GetGotoLines()})
    if (list) list->RebuildIndex(0);
  const RoutingDistances d = GetRoutingDistances(&model);
  const Size spacing = model.GetSpacing();
  const int count = boxes->GetCount();
  m_inputs.Begin(static_cast<std::size_t>(count) * 15 + 16);
  m_inputs.Add({Identity(&model), Identity(boxes), Identity(model.GetConnectorLines()), Identity(model.GetGotoLines()),
                count, d.spacing.cx, d.spacing.cy, d.secondSpacing.cx, d.secondSpacing.cy, d.parallelSpacing, d.legShift,
                spacing.cx, spacing.cy});
  // The rules and the box list's searches read any box of the layer.
  for (const ListElement* e : boxes->GetIndexArray()) {
    const auto* b = static_cast<const Box*>(e);
    const Point c = b->GetCenter();
    const Size h = b->GetHalfSize();
    m_inputs.Add({Identity(b), Identity(b->GetParent()), Identity(b->GetFirstChild()), Identity(b->GetNextSibling()),
                  Identity(b->GetPrevSibling()), c.x, c.y, h.cx, h.cy, b->GetLayoutLevel(), b->GetAlternation(),
                  b->GetState() & ~Box::kNewBox, b->GetPosition()});
    m_inputs.AddBytes(b->GetFormat().GetBytes());
  }
  // Of a line, the routing reads its boxes and attributes; its route, end
  // points and channel it makes afresh.
  ForEachLine(model, [this](const ConnectorLine* line, bool gotos) {
    const bool routed = gotos ? RoutePass::RoutesGotoLine(line) : RoutePass::RoutesConnectorLine(line);
    m_routedReading.push_back(routed);
    m_channelsRead.push_back(ChannelOf(line));
    m_inputs.Add({Identity(line), Identity(line->GetStartBox()), Identity(line->GetEndBox()), routed, gotos,
                  AttributesRead(line)});
  });
  m_levelsRead = levels.TakeSnapshot();
  m_readable = true;
}

bool RouteMemo::Matches(DiagramModel& model, const LevelChannels& levels) {
  ReadInputs(model, levels);
  if (!m_readable || !m_recorded || !m_inputs.Matches() || m_levelsRead != m_levelsBefore) return false;
  // A channel the routing kept is what it made.
  for (std::size_t n = 0; n < m_lines.size(); ++n)
    if (m_lines[n].keptChannel && !(m_channelsRead[n] == m_lines[n].channelBefore)) return false;
  return true;
}

void RouteMemo::Restore(DiagramModel& model) {
  std::size_t n = 0;
  ForEachLine(model, [&](ConnectorLine* line, bool gotos) {
    const RoutedLine& kept = m_lines[n++];
    if (!kept.routed) return;
    line->SetFlag(ConnectorLine::kRoutedByLayout, kept.channel.routedByLayout);
    line->SetChannelStart(kept.channel.start.x, kept.channel.start.y);
    line->SetChannelEnd(kept.channel.end.x, kept.channel.end.y);
    // The mark of a GOTO line still waiting for its route.
    if (gotos) line->SetFlag(ConnectorLine::kTreeLine, false);
    line->SetEndPoint(0, kept.endPoints[0]);
    line->SetEndPoint(1, kept.endPoints[1]);
    line->SetRoute(kept.route);
  });
  ++m_replays;
}

void RouteMemo::Record(DiagramModel& model) {
  std::size_t count = 0;
  ForEachLine(model, [&count](const ConnectorLine*, bool) { ++count; });
  // The routing adds and deletes no line; should one have, nothing is kept.
  if (!m_readable || count != m_routedReading.size()) {
    Clear();
    return;
  }
  m_inputs.Keep();
  m_levelsBefore = std::move(m_levelsRead);
  m_lines.resize(count);
  std::size_t n = 0;
  ForEachLine(model, [&](const ConnectorLine* line, bool) {
    RoutedLine& kept = m_lines[n];
    kept.routed = m_routedReading[n];
    kept.channelBefore = m_channelsRead[n++];
    if (!kept.routed) {
      kept.keptChannel = false;
      kept.route.clear();
      return;
    }
    kept.channel = ChannelOf(line);
    // Whether the routing kept the channel or made it does not depend on
    // the channel: where it stayed as it was, it counts as read.
    kept.keptChannel = kept.channel == kept.channelBefore;
    kept.endPoints[0] = line->GetEndPoint(0);
    kept.endPoints[1] = line->GetEndPoint(1);
    kept.route = line->GetPoints();
  });
  m_recorded = true;
  m_readable = false;
}

void RouteMemo::Clear() {
  m_recorded = false;
  m_readable = false;
  m_routedReading.clear();
  m_channelsRead.clear();
  m_inputs.Forget();
  m_lines.clear();
  m_levelsRead = {};
  m_levelsBefore = {};
}

}  // namespace vorrel
