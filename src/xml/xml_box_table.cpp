/*
 * Turns the box records of an imported layer into a box tree and its lines. LinkImportedBoxes
 * hangs the boxes under their parents, and BuildTreeOrder walks those parent links, so it has to
 * run after it. CreateLinks takes line ends from the boxes held in the records, while
 * CreateConnectorLines goes through a position map into the model's box list. The lookups by box
 * ID share one index, which is rebuilt on the next lookup after it was marked stale.
 */
#include "xml/xml_box_table.h"

#include "document/diagram_model.h"
#include "lines/connector_line.h"
#include "lines/line_list.h"
#include "model/box.h"
#include "model/box_list.h"
#include "xml/xml_line_table.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace vorrel {

namespace {

// The box of record i, null outside the table.
Box* BoxOf(const std::vector<XmlBoxRecord>& records, int i) {
  return i >= 0 && i < static_cast<int>(records.size()) ? records[static_cast<std::size_t>(i)].box : nullptr;
}

// The line stays in a unique_ptr until its text is set, then release hands it to the list. The
// returned pointer is for further styling and must not be deleted by the caller.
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
  // Finds the top of i's tree in two passes: the first climbs to the record that is its own head,
  // the second points every record on the way straight at it. Long parent chains are thus climbed
  // in full once, not again for each descendant.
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
    // A negative parent ID means no parent. Zero is looked up like any other ID here, unlike in
    // FindIndexById.
    const auto found = record.parentId < 0 ? byId.end() : byId.find(record.parentId);
    const int parentIndex = found == byId.end() ? -1 : found->second;
    Box* parent = BoxOf(m_records, parentIndex);
    if (!record.box || !parent || parentIndex == i) continue;
    const int top = findHead(parentIndex);
    // Record i is still its own head at its turn, so the parent lies below i exactly when the
    // parent's head is i. If records 0 and 1 name each other, 0 goes under 1 and head[0] becomes
    // 1; at record 1 the head of 0 is 1, so 1 stays a top box.
    if (top == i) continue;
    parent->AddChild(record.box);
    head[static_cast<std::size_t>(i)] = top;
  }
}

void XmlBoxTable::BuildTreeOrder(int start, int reset) {
  if (reset) m_treeOrder.clear();
  for (int i = std::max(start, 0); i < GetCount(); ++i) {
    Box* box = m_records[static_cast<std::size_t>(i)].box;
    // Boxes below a parent are reached by the walk from their top box; starting at them too would
    // list them twice.
    if (!box || (box->GetParent() && !box->IsTopLevel())) continue;
    Box::WalkSubtree(box, [this](Box* b) {
      m_treeOrder.push_back(b);
      return true;
    });
  }
}

int XmlBoxTable::CreateLinks(DiagramModel& model, const XmlLineTable& table, std::vector<DataRecord>& linkTable) {
  Q_UNUSED(linkTable);
  const std::vector<XmlBoxLink>& lines = table.links;
  LineList* gotoLines = model.GetGotoLines();
  if (!gotoLines) return 0;
  int made = 0;
  for (const XmlBoxLink& line : lines) {
    Box* start = BoxOf(m_records, line.startIndex);
    Box* end = BoxOf(m_records, line.endIndex);
    // A GOTO line may start and end at the same box; CreateConnectorLines refuses that.
    if (line.kind != XmlBoxLink::kGoto || !start || !end) continue;
    AddLine(*gotoLines, start, end, line.text)->ApplyGotoStyle();
    ++made;
  }
  return made;
}

int XmlBoxTable::CreateConnectorLines(DiagramModel& model, const XmlLineTable& table, const std::vector<int>& map) {
  const std::vector<XmlBoxLink>& lines = table.links;
  LineList* connectors = model.GetConnectorLines();
  BoxList* boxes = model.GetBoxList();
  if (!connectors || !boxes) return 0;
  // Record indices go through the map first: with a map of {2, 0}, record 0 stands for the box at
  // list position 2. An index outside the map gives null, and the line is skipped.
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

void XmlBoxTable::IndexIds() {
  if (!m_indexStale) return;
  m_indexById.clear();
  m_indexById.reserve(m_records.size());
  // try_emplace keeps the first record of a repeated ID, the same choice LinkImportedBoxes makes.
  for (std::size_t i = 0; i < m_records.size(); ++i) m_indexById.try_emplace(m_records[i].boxId, static_cast<int>(i));
  m_indexStale = false;
}

int XmlBoxTable::FindIndexById(qint32 boxId) {
  // Zero counts as no ID, even if a record carries it.
  if (boxId == 0) return -1;
  IndexIds();
  const auto found = m_indexById.find(boxId);
  return found == m_indexById.end() ? -1 : found->second;
}

// The pointer goes straight into the record vector: adding or removing records can invalidate it,
// and after SwapRecords it shows the other record.
XmlBoxRecord* XmlBoxTable::FindRecordById(qint32 boxId) {
  const int index = FindIndexById(boxId);
  return index < 0 ? nullptr : &m_records[static_cast<std::size_t>(index)];
}

void XmlBoxTable::FillFromModel(DiagramModel& model) { Q_UNUSED(model); }

void XmlBoxTable::WriteBoxes(QDomElement& layer) const { Q_UNUSED(layer); }

void XmlBoxTable::ReadBoxes(const QDomNode& layer, const QStringList& processInfoNames) {
  Q_UNUSED(layer);
  Q_UNUSED(processInfoNames);
}

void XmlBoxTable::RestoreBranchFlags(bool depthCorrection) { Q_UNUSED(depthCorrection); }

void XmlBoxTable::ApplyGotoLabelNames(DiagramModel& model) { Q_UNUSED(model); }

void XmlBoxTable::SwapRecords(const XmlBoxRecord& a, const XmlBoxRecord& b) {
  // Both positions are found before the swap, since a and b may themselves be records of this
  // table and would change with it. With repeated IDs the first record of that ID moves.
  const int first = FindIndexById(a.boxId);
  const int second = FindIndexById(b.boxId);
  if (first < 0 || second < 0) return;
  std::swap(m_records[static_cast<std::size_t>(first)], m_records[static_cast<std::size_t>(second)]);
  m_indexStale = true;
}

}  // namespace vorrel
