#include "engine/layout/outgoing_lines.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"

#include <algorithm>

namespace vorrel {

namespace {

// What the reading of the source holds for every line: the line, its start
// box and that box's position.
constexpr std::size_t kOutgoingValuesPerLine = 3;

}  // namespace

LineList* OutgoingLines::GetConnectorList(const DiagramModel* model) {
  return model ? model->GetConnectorLines() : nullptr;
}

LineList* OutgoingLines::GetGotoList(const DiagramModel* model) { return model ? model->GetGotoLines() : nullptr; }

void OutgoingLines::Clear() {
  m_boxes.clear();
  m_connectors = {};
  m_gotos = {};
  m_source.Forget();
}

int OutgoingLines::StartPlace(const std::vector<ListElement*>& boxes, const Box* start, int position) {
  if (!start) return kNoStart;
  if (position < 0 || static_cast<std::size_t>(position) >= boxes.size() ||
      boxes[static_cast<std::size_t>(position)] != start)
    return kUnplaced;
  return position;
}

bool OutgoingLines::ReadSource(BoxList* boxes, LineList* connectors, LineList* gotos, LineStarts (&starts)[2]) {
  // Addresses are only compared: the kept tables are used again only when
  // every box and line they name is one the layer holds now.
  const std::vector<ListElement*>& index = boxes->GetIndexArray();
  // The reading is made at its whole size at once: each line adds three
  // values to each box's one, and a reading sized for the boxes would
  // grow by doubling through the lines, copying itself and touching fresh
  // memory each time.
  std::size_t expected = 2 + index.size();
  for (LineList* list : {connectors, gotos})
    expected += list ? 2 + kOutgoingValuesPerLine * static_cast<std::size_t>(list->GetCount()) : 1;
  m_source.Begin(expected);
  const bool takeStarts = !m_source.HasKept();
  m_source.Add({InputRecord::Identity(boxes), static_cast<qint64>(index.size())});
  for (const ListElement* e : index) m_source.Add({InputRecord::Identity(e)});
  LineList* const lists[2] = {connectors, gotos};
  for (std::size_t k = 0; k < 2; ++k) {
    LineList* list = lists[k];
    m_source.Add({InputRecord::Identity(list)});
    if (!list) continue;
    if (takeStarts) starts[k].reserve(static_cast<std::size_t>(list->GetCount()));
    for (ConnectorLine* line = list->FirstLine(); line; line = list->NextLine()) {
      const Box* start = line->GetStartBox();
      const int position = start ? start->GetPosition() : 0;
      m_source.Add({InputRecord::Identity(line), InputRecord::Identity(start), position});
      if (takeStarts) starts[k].push_back({StartPlace(index, start, position), line});
    }
    m_source.Add({static_cast<qint64>(list->GetCount())});
  }
  return takeStarts;
}

void OutgoingLines::ReadStarts(LineList* list, const std::vector<ListElement*>& boxes, LineStarts& starts) {
  starts.clear();
  if (!list) return;
  starts.reserve(static_cast<std::size_t>(list->GetCount()));
  for (ConnectorLine* line = list->FirstLine(); line; line = list->NextLine()) {
    const Box* start = line->GetStartBox();
    starts.push_back({StartPlace(boxes, start, start ? start->GetPosition() : 0), line});
  }
}

void OutgoingLines::Build(DiagramModel* model) {
  BoxList* list = model ? model->GetBoxList() : nullptr;
  if (!list) {
    Clear();
    return;
  }
  LineList* connectors = GetConnectorList(model);
  LineList* gotos = GetGotoList(model);
  LineStarts starts[2];
  const bool taken = ReadSource(list, connectors, gotos, starts);
  if (m_source.Matches()) return;
  m_boxes.clear();
  m_connectors = {};
  m_gotos = {};
  const std::vector<Box*> boxes = list->GetBoxes();
  m_boxes.assign(boxes.begin(), boxes.end());
  // A reading that parted from the kept one took no starts down: the lines
  // are read again.
  if (!taken) {
    ReadStarts(connectors, list->GetIndexArray(), starts[0]);
    ReadStarts(gotos, list->GetIndexArray(), starts[1]);
  }
  Fill(m_connectors, connectors, starts[0], m_boxes.size());
  Fill(m_gotos, gotos, starts[1], m_boxes.size());
  m_source.Keep();
}

void OutgoingLines::Fill(Table& table, LineList* list, const LineStarts& starts, std::size_t n) {
  table.starts.assign(n + 1, 0);
  table.byPlace.clear();
  table.unplaced.clear();
  table.list = list;
  if (!list) return;
  // Every line of the list is most likely placed: the table is made at its
  // size at once rather than grown by doubling through the pass.
  table.byPlace.reserve(starts.size());
  int place = 0;
  for (const LineStart& s : starts) {
    if (s.position == kUnplaced) table.unplaced.emplace_back(place, s.line);
    if (s.position >= 0) {
      table.byPlace.emplace_back(s.position, s.line);
      ++table.starts[static_cast<std::size_t>(s.position) + 1];
    }
    ++place;
  }
  table.listed = place;
  // Counting sort by start box keeps list order within a box.
  for (std::size_t i = 0; i < n; ++i) table.starts[i + 1] += table.starts[i];
  table.lines.assign(table.byPlace.size(), nullptr);
  table.places.assign(table.byPlace.size(), 0);
  std::vector<int> fill(table.starts.begin(), table.starts.end() - 1);
  place = 0;
  for (const LineStart& s : starts) {
    if (s.position >= 0) {
      const auto at = static_cast<std::size_t>(fill[static_cast<std::size_t>(s.position)]++);
      table.lines[at] = s.line;
      table.places[at] = place;
    }
    ++place;
  }
}

bool OutgoingLines::GetInScope(const Table& table, BoxList* boxes, int first, int last,
                               std::vector<ConnectorLine*>& lines) const {
  lines.clear();
  if (!table.list || !boxes || table.list->GetCount() != table.listed || first < 0 || first > last ||
      static_cast<std::size_t>(last) >= table.starts.size())
    return false;
  for (int position = first; position < last; ++position)
    if (boxes->GetAt(position) != m_boxes[static_cast<std::size_t>(position)]) return false;
  const auto begin = static_cast<std::size_t>(table.starts[static_cast<std::size_t>(first)]);
  const auto end = static_cast<std::size_t>(table.starts[static_cast<std::size_t>(last)]);
  // A scope holding most lines (a layer of one cluster) takes them from
  // the list's order rather than sort them into it.
  if (2 * (end - begin) > table.byPlace.size() && table.unplaced.empty()) {
    lines.reserve(end - begin);
    for (const auto& [position, line] : table.byPlace)
      if (position >= first && position < last) lines.push_back(line);
    return true;
  }
  std::vector<std::pair<int, ConnectorLine*>> found;
  found.reserve(end - begin);
  for (std::size_t k = begin; k < end; ++k) found.emplace_back(table.places[k], table.lines[k]);
  for (const auto& [place, line] : table.unplaced) {
    const Box* start = line->GetStartBox();
    if (start && start->HasState(Box::kInScope)) found.emplace_back(place, line);
  }
  // Boxes in list order mostly start lines in list order.
  const auto byPlace = [](const auto& a, const auto& b) { return a.first < b.first; };
  if (!std::is_sorted(found.begin(), found.end(), byPlace)) std::sort(found.begin(), found.end(), byPlace);
  lines.reserve(found.size());
  for (const auto& entry : found) lines.push_back(entry.second);
  return true;
}

std::span<ConnectorLine* const> OutgoingLines::Get(const Table& table, const Box* box) const {
  if (!box || table.lines.empty()) return {};
  const int position = box->GetPosition();
  if (position < 0 || static_cast<std::size_t>(position) >= m_boxes.size() ||
      m_boxes[static_cast<std::size_t>(position)] != box)
    return {};
  const auto first = static_cast<std::size_t>(table.starts[static_cast<std::size_t>(position)]);
  const auto last = static_cast<std::size_t>(table.starts[static_cast<std::size_t>(position) + 1]);
  return {table.lines.data() + first, last - first};
}

}  // namespace vorrel
