// The imported line properties of an XML document: the lines come back with
// the rebuilt boxes, and the records the reader kept find their lines by the
// external ids of the two boxes.

#include "engine/xml/line_list_xml_import.h"

#include "engine/model/box.h"
#include "engine/model/connector_line.h"
#include "engine/model/line_list.h"
#include "engine/model/sole_selection.h"
#include "engine/util/rich_text_conversion.h"
#include "engine/xml/connector_line_xml.h"

#include <QHash>

namespace vorrel {

const XmlLineRecord* FindXmlLineRecord(const std::vector<XmlLineRecord*>& records, int key) {
  for (const XmlLineRecord* record : records)
    if (record && record->id == key) return record;
  return nullptr;
}

void ApplyImportedLineProperties(LineList& lines, const std::vector<XmlLineRecord*>& records,
                                 const std::vector<XmlLineGroup>& groups) {
  if (groups.empty()) return;
  // One pass over the records and one over the lines: the first of each
  // key counts, as a walk from the front would find it.
  QHash<qint32, const XmlLineRecord*> byKey;
  for (const XmlLineRecord* record : records)
    if (record && !byKey.contains(record->id)) byKey.insert(record->id, record);
  QHash<QPair<int, int>, ConnectorLine*> byIds;
  for (ListElement* e : lines.GetIndexArray()) {
    auto* line = static_cast<ConnectorLine*>(e);
    const Box* start = line->GetStartBox();
    const Box* end = line->GetEndBox();
    if (!start || !end) continue;
    const QPair<int, int> ids(start->GetExternalId(), end->GetExternalId());
    if (!byIds.contains(ids)) byIds.insert(ids, line);
  }

  SoleSelectionRun formats(lines.GetModel());
  XmlLineApplyCache read;
  for (const XmlLineGroup& group : groups) {
    for (const auto& [endId, key] : group.ends) {
      ConnectorLine* line = byIds.value(QPair<int, int>(group.startId, endId));
      if (!line || key < 0) continue;
      const XmlLineRecord* record = byKey.value(key);
      if (!record) continue;
      formats.Change(*line, [&] { ApplyXmlRecord(*line, record, &read); });
    }
  }
}

}  // namespace vorrel
