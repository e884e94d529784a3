/*
 * Carries a layer's connector and GOTO lines between the model and the XML records. On export the
 * model's lines become numbered records, either stored in the table or handed out singly, and each
 * stored record writes its own element. On import the elements become records, which are applied
 * to lines already present in the model. The match runs through the box options, which name both
 * the end box and the line ID, so the box table must be read before ApplyTo.
 */
#include "engine/xml/xml_line_table.h"

#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/util/rich_text_conversion.h"
#include "engine/xml/connector_line_xml.h"
#include "engine/xml/line_list_xml_import.h"
#include "engine/xml/xml_element_io.h"
#include "engine/xml/xml_link_name.h"
#include "engine/xml/xml_names.h"
#include "engine/xml/xml_node_lookup.h"

namespace vorrel {

using namespace xml_names;

void XmlLineTable::FillFromModel(DiagramModel& model) {
  records.clear();
  // Each record handed over is a temporary of the loop, so moving from it is fine; the table then
  // owns it through its own pointer.
  ForEachModelRecord(model, [this](XmlLineRecord& record) {
    records.push_back(std::make_unique<XmlLineRecord>(std::move(record)));
  });
}

void XmlLineTable::ForEachModelRecord(DiagramModel& model, const std::function<void(XmlLineRecord&)>& use) {
  LineList* connectors = model.GetConnectorLines();
  LineList* gotoLines = model.GetGotoLines();
  const int connectorCount = connectors ? connectors->GetCount() : 0;
  // IDs run over both lists: the GOTO lines count on after the connectors.
  RtfRunCache texts;
  const auto add = [&](LineList* list, int offset) {
    if (!list) return;
    int position = 0;
    for (ListElement* e : list->GetIndexArray()) {
      XmlLineRecord record = ToXmlRecord(*static_cast<ConnectorLine*>(e), -1, &texts);
      // Numbers start at 1. With three connectors these get 1 to 3, and the first GOTO line gets 3
      // + 1 = 4; without a connector list the offset is 0.
      record.id = offset + ++position;
      use(record);
    }
  };
  add(connectors, 0);
  add(gotoLines, connectorCount);
}

void XmlLineTable::WriteLines(XmlOut& layer) const {
  XmlOut lines = XmlAppendElement(layer, kLines);
  for (const auto& record : records) record->WriteLine(lines);
}

void XmlLineTable::ReadLines(const XmlNode& layer) {
  const XmlNode lines = XmlFindChild(layer, kLines);
  if (!XmlNodeExists(layer, lines)) return;
  XmlLineRecord record;
  for (XmlNode e = XmlFirstElement(lines); !e.IsNull(); e = XmlNextElement(e)) ReadLineElement(e, record);
}

void XmlLineTable::ReadLineElement(const XmlNode& element, XmlLineRecord& working) {
  // Moving a record out leaves its plain numbers, such as the ID, behind. Clearing them here also
  // covers a null element, for which ReadLine returns before its own reset.
  working.Reset();
  working.ReadLine(element);
  // Nothing passes to the next element: the record moves into the table.
  records.push_back(std::make_unique<XmlLineRecord>(std::move(working)));
}

XmlLineRecord XmlLineTable::FindById(qint32 lineId) const {
  if (m_indexedCount != records.size()) {
    m_indexById.clear();
    // try_emplace keeps the entry already there, so of two records with the same ID the earlier
    // one is found.
    for (std::size_t i = 0; i < records.size(); ++i) m_indexById.try_emplace(records[i]->id, i);
    m_indexedCount = records.size();
  }
  const auto found = m_indexById.find(lineId);
  return found == m_indexById.end() ? XmlLineRecord{} : *records[found->second];
}

// The pointers are borrowed: the table keeps ownership, and they hold only until records are
// removed or replaced.
std::vector<XmlLineRecord*> XmlLineTable::GetRecords() const {
  std::vector<XmlLineRecord*> list;
  list.reserve(records.size());
  for (const auto& record : records) list.push_back(record.get());
  return list;
}

std::vector<XmlLineGroup> XmlLineTable::GroupOptions(const XmlBoxTable& boxes) {
  std::vector<XmlLineGroup> found;
  for (const XmlBoxRecord& box : boxes.Records()) {
    XmlLineGroup group;
    group.startId = box.boxId;
    // Options that lead out of the layer are skipped. A box with two in-layer options and one
    // other gives a group of two ends; a box with none gives no group.
    for (const XmlOptionItem& option : box.options)
      if (ParseXmlLinkName(option.linkName).kind == XmlLinkName::kInLayer)
        group.ends.emplace_back(option.boxId, option.lineId);
    if (!group.ends.empty()) found.push_back(std::move(group));
  }
  return found;
}

void XmlLineTable::ApplyTo(DiagramModel& model, const XmlBoxTable& boxes) const {
  if (records.empty()) return;
  // Groups and record pointers are built once and passed to both lists, which must already hold
  // the rebuilt lines.
  const std::vector<XmlLineGroup> found = GroupOptions(boxes);
  const std::vector<XmlLineRecord*> list = GetRecords();
  if (LineList* connectors = model.GetConnectorLines()) ApplyImportedLineProperties(*connectors, list, found);
  if (LineList* gotoLines = model.GetGotoLines()) ApplyImportedLineProperties(*gotoLines, list, found);
}

}  // namespace vorrel
