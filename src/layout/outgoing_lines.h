#pragma once

// The connector and GOTO lines of a layer by their start box, gathered once
// per layout: the layout asks for the lines leaving a box at every leaf and
// every moved subtree, and walking the line lists each time would make it
// quadratic.

#include <span>
#include <vector>

namespace vorrel {

class Box;
class ConnectorLine;
class DiagramModel;
class LineList;

class OutgoingLines {
 public:
  // The layer's two line lists, read in list order; boxes by their list
  // positions, which must be current.
  void Build(DiagramModel* model);
  void Clear();

  // The connector lines, or the GOTO lines, that start at the box.
  std::span<ConnectorLine* const> GetConnectors(const Box* box) const { return Get(m_connectors, box); }
  std::span<ConnectorLine* const> GetGotos(const Box* box) const { return Get(m_gotos, box); }

  static LineList* GetConnectorList(const DiagramModel* model);
  static LineList* GetGotoList(const DiagramModel* model);

 private:
  // Lines per box in one array, with each box's start in it.
  struct Table {
    std::vector<int> starts;
    std::vector<ConnectorLine*> lines;
  };

  static void Fill(Table& table, LineList* list, const std::vector<const Box*>& boxes);
  std::span<ConnectorLine* const> Get(const Table& table, const Box* box) const;

  std::vector<const Box*> m_boxes;
  Table m_connectors;
  Table m_gotos;
};

}  // namespace vorrel
