#include "xml/xml_box_table.h"

#include "document/diagram_model.h"
#include "lines/connector_line.h"
#include "lines/line_list.h"
#include "model/box.h"
#include "model/box_list.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace vorrel {

namespace {

// The box of record i, null outside the table.
Box* BoxOf(const std::vector<XmlBoxRecord>& records, int i) {
  return i >= 0 && i < static_cast<int>(records.size()) ? records[static_cast<std::size_t>(i)].box : nullptr;
}

ConnectorLine* AddLine(LineList& lines, Box* start, Box* end, const QString& text) {
  auto line = std::make_unique<ConnectorLine>(start, end, lines.GetLineLayer());
  line->SetText(text);
  ConnectorLine* added = line.get();
  lines.Add(line.release());
  return added;
}

}  // namespace

void XmlBoxTable::LinkImportedBoxes() {
  const int n = GetCount();
  // Each box's topmost linked ancestor so far: a box joins under a parent
  // only when that parent's tree is not headed by the box itself.
  std::vector<int> head(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) head[static_cast<std::size_t>(i)] = i;
  auto findHead = [&head](int i) {
    int top = i;
    while (head[static_cast<std::size_t>(top)] != top) top = head[static_cast<std::size_t>(top)];
    while (head[static_cast<std::size_t>(i)] != top) {
      const int next = head[static_cast<std::size_t>(i)];
      head[static_cast<std::size_t>(i)] = top;
      i = next;
    }
    return top;
  };
  // Box IDs to record indices; the first record with an ID counts.
  std::unordered_map<qint32, int> byId;
  byId.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) byId.try_emplace(m_records[static_cast<std::size_t>(i)].boxId, i);
  for (int i = 0; i < n; ++i) {
    XmlBoxRecord& record = m_records[static_cast<std::size_t>(i)];
    const auto found = record.parentId < 0 ? byId.end() : byId.find(record.parentId);
    const int parentIndex = found == byId.end() ? -1 : found->second;
    Box* parent = BoxOf(m_records, parentIndex);
    if (!record.box || !parent || parentIndex == i) continue;
    const int top = findHead(parentIndex);
    if (top == i) continue;
    parent->AddChild(record.box);
    head[static_cast<std::size_t>(i)] = top;
  }
}

void XmlBoxTable::BuildTreeOrder(int start, int reset) {
  if (reset) m_treeOrder.clear();
  for (int i = std::max(start, 0); i < GetCount(); ++i) {
    Box* box = m_records[static_cast<std::size_t>(i)].box;
    if (!box || (box->GetParent() && !box->IsTopLevel())) continue;
    Box::WalkSubtree(box, [this](Box* b) {
      m_treeOrder.push_back(b);
      return true;
    });
  }
}

int XmlBoxTable::CreateLinks(DiagramModel& model, const std::vector<XmlBoxLink>& lines) {
  LineList* gotoLines = model.GetGotoLines();
  if (!gotoLines) return 0;
  int made = 0;
  for (const XmlBoxLink& line : lines) {
    Box* start = BoxOf(m_records, line.startIndex);
    Box* end = BoxOf(m_records, line.endIndex);
    if (line.kind != XmlBoxLink::kGoto || !start || !end) continue;
    AddLine(*gotoLines, start, end, line.text)->ApplyGotoStyle();
    ++made;
  }
  return made;
}

int XmlBoxTable::CreateConnectorLines(DiagramModel& model, const std::vector<XmlBoxLink>& lines,
                                      const std::vector<int>& map) {
  LineList* connectors = model.GetConnectorLines();
  BoxList* boxes = model.GetBoxList();
  if (!connectors || !boxes) return 0;
  auto rebuilt = [&](int record) -> Box* {
    if (record < 0 || record >= static_cast<int>(map.size())) return nullptr;
    return boxes->GetAt(map[static_cast<std::size_t>(record)]);
  };
  int made = 0;
  for (const XmlBoxLink& line : lines) {
    Box* start = rebuilt(line.startIndex);
    Box* end = rebuilt(line.endIndex);
    if (line.kind != XmlBoxLink::kConnector || !start || !end || start == end) continue;
    // The tree's own lines come with the layout.
    if (end->GetParent() == start || connectors->FindBetween(start, end)) continue;
    AddLine(*connectors, start, end, line.text);
    ++made;
  }
  return made;
}

}  // namespace vorrel
