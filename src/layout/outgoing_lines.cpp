#include "layout/outgoing_lines.h"

#include "model/connector_line.h"
#include "model/line_list.h"
#include "model/box.h"
#include "model/box_list.h"
#include "model/diagram_model.h"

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

void OutgoingLines::ReadSource(BoxList* boxes, LineList* connectors, LineList* gotos) {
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
  m_source.Add({InputRecord::Identity(boxes), static_cast<qint64>(index.size())});
  for (const ListElement* e : index) m_source.Add({InputRecord::Identity(e)});
  for (LineList* list : {connectors, gotos}) {
    m_source.Add({InputRecord::Identity(list)});
    if (!list) continue;
    for (ConnectorLine* line = list->FirstLine(); line; line = list->NextLine()) {
      const Box* start = line->GetStartBox();
      m_source.Add({InputRecord::Identity(line), InputRecord::Identity(start), start ? start->GetPosition() : 0});
    }
    m_source.Add({static_cast<qint64>(list->GetCount())});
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
  ReadSource(list, connectors, gotos);
  if (m_source.Matches()) return;
  m_boxes.clear();
  m_connectors = {};
  m_gotos = {};
  const std::vector<Box*> boxes = list->GetBoxes();
  m_boxes.assign(boxes.begin(), boxes.end());
  Fill(m_connectors, connectors, m_boxes);
  Fill(m_gotos, gotos, m_boxes);
  m_source.Keep();
}

void OutgoingLines::Fill(Table& table, LineList* list, const std::vector<const Box*>& boxes) {
  const std::size_t n = boxes.size();
  table.starts.assign(n + 1, 0);
  table.byPlace.clear();
  table.unplaced.clear();
  table.list = list;
  if (!list) return;
  // Every line of the list is most likely placed: each array is made at
  // its size at once rather than grown by doubling through the pass.
  const auto count = static_cast<std::size_t>(list->GetCount());
  std::vector<ConnectorLine*> lines;
  std::vector<int> owners;
  std::vector<int> places;
  lines.reserve(count);
  owners.reserve(count);
  places.reserve(count);
  table.byPlace.reserve(count);
  int place = 0;
  for (ConnectorLine* line = list->FirstLine(); line; line = list->NextLine(), ++place) {
    const Box* start = line->GetStartBox();
    if (!start) continue;
    const int position = start->GetPosition();
    if (position < 0 || static_cast<std::size_t>(position) >= n || boxes[static_cast<std::size_t>(position)] != start) {
      table.unplaced.emplace_back(place, line);
      continue;
    }
    lines.push_back(line);
    owners.push_back(position);
    places.push_back(place);
    table.byPlace.emplace_back(position, line);
  }
  table.listed = place;
  // Counting sort by start box keeps list order within a box.
  for (int owner : owners) ++table.starts[static_cast<std::size_t>(owner) + 1];
  for (std::size_t i = 0; i < n; ++i) table.starts[i + 1] += table.starts[i];
  table.lines.assign(lines.size(), nullptr);
  table.places.assign(lines.size(), 0);
  std::vector<int> fill(table.starts.begin(), table.starts.end() - 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto at = static_cast<std::size_t>(fill[static_cast<std::size_t>(owners[i])]++);
    table.lines[at] = lines[i];
    table.places[at] = places[i];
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
