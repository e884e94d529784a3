/*
 * Turns the GOTO lines of a box list into a graph with successors and predecessors for each box.
 * Rebuild makes one empty node per box, in index order, and FillFromGotoLines then adds the edges,
 * so it has to come second. After the boxes change, both must run again.
 */
#include "engine/model/goto_table.h"

#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"

#include <algorithm>
#include <utility>

namespace vorrel {

namespace {
// Keeps the order of first appearance. Two lines from one box to the same target leave a single
// entry.
void AddOnce(std::vector<Box*>& boxes, Box* box) {
  if (std::find(boxes.begin(), boxes.end(), box) == boxes.end()) boxes.push_back(box);
}
}  // namespace

void GotoTable::Rebuild() {
  Free();
  if (!m_list) return;
  const std::vector<ListElement*>& boxes = m_list->GetIndexArray();
  m_nodes.reserve(boxes.size());
  for (ListElement* e : boxes) m_nodes.emplace_back(static_cast<Box*>(e));
}

const GotoNode* GotoTable::GetNode(int position) const {
  if (position < 0 || position >= GetCount()) return nullptr;
  return &m_nodes[static_cast<std::size_t>(position)];
}

const GotoNode* GotoTable::FindNode(const Box* box) const {
  const GotoNode* node = box ? GetNode(box->GetPosition()) : nullptr;
  // A position alone is not enough: a box from another list, or one moved since Rebuild, can have
  // a valid position that belongs to a different box.
  return node && node->box == box ? node : nullptr;
}

GotoNode* GotoTable::NodeToFill(const Box* box) {
  // Removing const is allowed because the node lies in this table's own m_nodes and the table is
  // not const here.
  return const_cast<GotoNode*>(std::as_const(*this).FindNode(box));
}

void GotoTable::FillFromGotoLines() {
  if (m_nodes.empty() || !m_list || !m_list->GetModel()) return;
  LineList* lines = m_list->GetModel()->GetGotoLines();
  if (!lines) return;
  for (ListElement* e : lines->GetIndexArray()) {
    const auto* line = static_cast<const ConnectorLine*>(e);
    GotoNode* start = NodeToFill(line->GetStartBox());
    GotoNode* end = NodeToFill(line->GetEndBox());
    // A line with an end that has no node is left out whole, so successors and predecessors always
    // mirror each other.
    if (!start || !end) continue;
    AddOnce(start->successors, end->box);
    AddOnce(end->predecessors, start->box);
  }
}

}  // namespace vorrel
