#pragma once

// What the XML reader collects of a layer's boxes and lines before the view
// controller builds the layer from them: one record per box, which names its
// parent by box ID, and one link per line with the indices of its end boxes.

#include "xml/xml_box_record.h"

#include <QString>

#include <vector>

namespace vorrel {

class Box;
class DiagramModel;

// A connector or GOTO line between two box records of the table.
struct XmlBoxLink {
  enum Kind { kConnector = 0, kGoto = 1 };

  int startIndex = -1;  // box records
  int endIndex = -1;
  int kind = kConnector;
  QString text;
};

class XmlBoxTable {
 public:
  std::vector<XmlBoxRecord>& Records() { return m_records; }
  const std::vector<XmlBoxRecord>& Records() const { return m_records; }
  int GetCount() const { return static_cast<int>(m_records.size()); }
  bool IsEmpty() const { return m_records.empty(); }
  // The record the reader starts from; a negative value reads as 0.
  int GetStartIndex() const { return m_startIndex; }
  void SetStartIndex(int index) { m_startIndex = index; }

  // Every made box under the box of its parent record, the first record
  // whose box ID is the parent ID. A parent ID that names no record, the
  // record itself or one that would close a cycle leaves the box without a
  // parent (a top box), so every walk of the tree ends.
  void LinkImportedBoxes();
  // The boxes of the records in the order of the box tree (pre-order from
  // the root); with reset the order is collected afresh.
  void BuildTreeOrder(int start, int reset);
  const std::vector<Box*>& GetTreeOrder() const { return m_treeOrder; }
  // The GOTO lines of the line table between the made boxes; the number
  // made. Lines naming a record out of range are passed over.
  int CreateLinks(DiagramModel& model, const std::vector<XmlBoxLink>& lines);
  // The connector lines of the line table that the layout does not make
  // itself, between the boxes now at the records' new positions (map from
  // record index to list position); the number made.
  int CreateConnectorLines(DiagramModel& model, const std::vector<XmlBoxLink>& lines, const std::vector<int>& map);

 private:
  std::vector<XmlBoxRecord> m_records;
  std::vector<Box*> m_treeOrder;
  int m_startIndex = 0;
};

}  // namespace vorrel
