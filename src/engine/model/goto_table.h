#pragma once

// For every box of a box list, the boxes that reach it by a GOTO line and
// the boxes it reaches by one. The box list fills it while it rebuilds the
// tree under GOTO logic and frees it afterwards.

#include <vector>

namespace vorrel {

class Box;
class BoxList;

struct GotoNode {
  explicit GotoNode(Box* b) : box(b) {}

  Box* box;
  // Each box once.
  std::vector<Box*> predecessors;
  std::vector<Box*> successors;
};

class GotoTable {
 public:
  explicit GotoTable(BoxList* list = nullptr) : m_list(list) {}

  void SetBoxList(BoxList* list) { m_list = list; }
  // One empty node per box of the list, in list order.
  void Rebuild();
  // Both ends of every line of the layer's GOTO line list; a line whose
  // boxes are not in the list is passed over.
  void FillFromGotoLines();
  void Free() { std::vector<GotoNode>().swap(m_nodes); }

  int GetCount() const { return static_cast<int>(m_nodes.size()); }
  // Null outside the table.
  const GotoNode* GetNode(int position) const;
  // The node of the box at its list position; null for a box the table does
  // not hold there.
  const GotoNode* FindNode(const Box* box) const;

 private:
  GotoNode* NodeToFill(const Box* box);

  BoxList* m_list;
  // In one block: a node per box, most of them with no GOTO line at all.
  std::vector<GotoNode> m_nodes;
};

}  // namespace vorrel
