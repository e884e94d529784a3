#pragma once

// The connector and GOTO lines of a layer by their start box, gathered once
// per layout: the layout asks for the lines leaving a box at every leaf and
// every moved subtree, and walking the line lists each time would make it
// quadratic.

#include "engine/util/input_record.h"

#include <span>
#include <utility>
#include <vector>

namespace vorrel {

class Box;
class BoxList;
class ConnectorLine;
class DiagramModel;
class LineList;
class ListElement;

class OutgoingLines {
 public:
  // The layer's two line lists, read in list order; boxes by their list
  // positions, which must be current. A table kept from one relayout to the
  // next stays as it is when the layer holds the same boxes in the same
  // order and the same lines from the same start boxes: a drag changes none
  // of them.
  void Build(DiagramModel* model);
  void Clear();

  // The connector lines, or the GOTO lines, that start at the box.
  std::span<ConnectorLine* const> GetConnectors(const Box* box) const { return Get(m_connectors, box); }
  std::span<ConnectorLine* const> GetGotos(const Box* box) const { return Get(m_gotos, box); }

  // The connector lines, or the GOTO lines, that may start in scope while
  // the boxes at positions first up to last are the ones in scope: those
  // that start at these boxes, and those whose start box the table could
  // not place if theirs is in scope, in the order of their list. False when
  // the table no longer holds the boxes there or the list's lines.
  bool GetConnectorsInScope(BoxList* boxes, int first, int last, std::vector<ConnectorLine*>& lines) const {
    return GetInScope(m_connectors, boxes, first, last, lines);
  }
  bool GetGotosInScope(BoxList* boxes, int first, int last, std::vector<ConnectorLine*>& lines) const {
    return GetInScope(m_gotos, boxes, first, last, lines);
  }

  static LineList* GetConnectorList(const DiagramModel* model);
  static LineList* GetGotoList(const DiagramModel* model);

 private:
  // Lines per box in one array, with each box's start in it, and each
  // line's place in its list.
  struct Table {
    std::vector<int> starts;
    std::vector<ConnectorLine*> lines;
    std::vector<int> places;
    // The placed lines in list order with their start boxes' positions,
    // for a scope holding most of them.
    std::vector<std::pair<int, ConnectorLine*>> byPlace;
    // Lines with a start box not found at its position, by place.
    std::vector<std::pair<int, ConnectorLine*>> unplaced;
    LineList* list = nullptr;
    int listed = 0;
  };

  // A line of a list, in list order, with the position of its start box
  // as the table files it: kNoStart for a line without one, kUnplaced for
  // one whose start box is not at its position in the box list.
  struct LineStart {
    int position = 0;
    ConnectorLine* line = nullptr;
  };
  static constexpr int kNoStart = -1;
  static constexpr int kUnplaced = -2;
  using LineStarts = std::vector<LineStart>;

  static int StartPlace(const std::vector<ListElement*>& boxes, const Box* start, int position);
  static void ReadStarts(LineList* list, const std::vector<ListElement*>& boxes, LineStarts& starts);
  static void Fill(Table& table, LineList* list, const LineStarts& starts, std::size_t n);
  // Reads what the tables are made of: the boxes in list order, the lists,
  // and every line with its start box and that box's position. When no
  // reading is kept, the tables are made anew whatever it reads: the lines'
  // starts are taken down into starts in the same walk, and it says so.
  bool ReadSource(BoxList* boxes, LineList* connectors, LineList* gotos, LineStarts (&starts)[2]);
  std::span<ConnectorLine* const> Get(const Table& table, const Box* box) const;
  bool GetInScope(const Table& table, BoxList* boxes, int first, int last, std::vector<ConnectorLine*>& lines) const;

  std::vector<const Box*> m_boxes;
  Table m_connectors;
  Table m_gotos;
  InputRecord m_source;
};

}  // namespace vorrel
