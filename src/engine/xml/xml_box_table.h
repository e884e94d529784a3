#pragma once

// The boxes of one layer in exchange form: one record per box in the order
// of the layer's box list (tree pre-order), each naming its parent by box ID
// and the boxes it points to by options. An export fills the records from
// the boxes and writes them as "Box" elements; an import reads the elements
// and, once the box list has made a box per record, rebuilds the tree, the
// branch flags, the GOTO lines and the link entries from them.

#include "engine/model/data_record.h"
#include "engine/model/xml_box_record.h"
#include "engine/xml/xml_node.h"
#include "engine/xml/xml_out.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <unordered_map>
#include <vector>

namespace vorrel {

class Box;
class DiagramModel;
struct XmlLineTable;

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
  // Handing the records out for change drops the index of box IDs.
  std::vector<XmlBoxRecord>& Records() {
    m_indexStale = true;
    return m_records;
  }
  const std::vector<XmlBoxRecord>& Records() const { return m_records; }
  int GetCount() const { return static_cast<int>(m_records.size()); }
  bool IsEmpty() const { return m_records.empty(); }
  // Gives back the room the records do not fill.
  void ShrinkToFit() { m_records.shrink_to_fit(); }
  // The record the reader starts from; a negative value reads as 0.
  int GetStartIndex() const { return m_startIndex; }
  void SetStartIndex(int index) { m_startIndex = index; }
  const QString& GetLayerName() const { return m_layerName; }
  void SetLayerName(const QString& name) { m_layerName = name; }
  int GetLayerIndex() const { return m_layerIndex; }
  void SetLayerIndex(int index) { m_layerIndex = index; }

  // --- Export.
  // One record per box of the layer's box list, in list order.
  void FillFromModel(DiagramModel& model);
  // The same records handed to use one at a time, each dropped after it:
  // an export writes a box as soon as its record is made.
  static void ForEachModelRecord(DiagramModel& model, const std::function<void(XmlBoxRecord&)>& use);
  // "Boxes" with one "Box" per record, appended to the layer element.
  void WriteBoxes(XmlOut& layer) const;

  // --- Import.
  // One record per child element of the layer's "Boxes"; the process-
  // information values are looked up under the given field names.
  void ReadBoxes(const XmlNode& layer, const QStringList& processInfoNames);
  // One element of "Boxes": working carries what a Box does not give from
  // the Box before, as ReadBoxes does over the whole list.
  void ReadBoxElement(const XmlNode& element, XmlBoxRecord& working);
  // The first record with that box ID; null for 0 and for an ID of no record.
  XmlBoxRecord* FindRecordById(qint32 boxId);
  int FindIndexById(qint32 boxId);

  // Every made box under the box of its parent record. A parent ID that
  // names no record, the record itself or one that would close a cycle
  // leaves the box without a parent (a top box), so every walk of the tree
  // ends. Then the branch flags without depth correction.
  void LinkImportedBoxes();
  // A layer built with GOTO logic hangs a box under the box whose GOTO line
  // reaches it, which a layer read by its indentation never does: such a
  // layer reads as GOTO logic again, where every box stands after its
  // parent, as a script lists them.
  bool ReadsAsGotoLogic();
  // The boxes of the records in the order of the box tree (pre-order from
  // the root); with reset the order is collected afresh.
  void BuildTreeOrder(int start, int reset);
  const std::vector<Box*>& GetTreeOrder() const { return m_treeOrder; }
  // The options become GOTO lines (from the box, or from a branch box
  // inserted for them, but not under GOTO logic, whose box list keeps the
  // file's order) and LINK and LINKTO entries of the link table; the
  // number of GOTO lines made. A GOTO line to a child of its box is made
  // too: GOTO logic hangs the box it reaches there.
  int CreateLinks(DiagramModel& model, const XmlLineTable& lines, std::vector<DataRecord>& linkTable);
  // Children that a plain or LOOP box's options name are branches (but the
  // last child of a LOOP); with depthCorrection each such child lies below
  // its parent.
  void RestoreBranchFlags(bool depthCorrection);
  // GOTO and LABEL statements take back the link names of their options,
  // in the statements and in the layer's script text; the number renamed.
  int ApplyGotoLabelNames(DiagramModel& model);
  // Exchanges the positions of the records with the box IDs of a and b.
  void SwapRecords(const XmlBoxRecord& a, const XmlBoxRecord& b);
  // The connector lines of the line table that the layout does not make
  // itself, between the boxes now at the records' new positions (map from
  // record index to list position); the number made.
  int CreateConnectorLines(DiagramModel& model, const XmlLineTable& lines, const std::vector<int>& map);

 private:
  void IndexIds();

  std::vector<XmlBoxRecord> m_records;
  std::vector<Box*> m_treeOrder;
  // Box ID to the first record with it; rebuilt when the records change.
  std::unordered_map<qint32, int> m_indexById;
  bool m_indexStale = true;
  QString m_layerName;
  int m_layerIndex = -1;
  int m_startIndex = 0;
};

}  // namespace vorrel
