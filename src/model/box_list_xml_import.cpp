// The box-list steps of building a layer from an XML document.

#include "model/box_list.h"

#include "document/diagram_model.h"
#include "model/box_format.h"
#include "xml/xml_box_table.h"

#include <algorithm>

namespace vorrel {

// Boxes are appended in record order, and RestoreAfterRebuild later pairs records with map entries
// by that same order.
void BoxList::CreateBoxesFromRecords(XmlBoxTable& table) {
  for (XmlBoxRecord& record : table.Records()) {
    auto* box = new Box(record.text);
    box->SetExternalId(record.externalId);
    AddBox(box);
    record.box = box;
  }
}

// Only boxes without a parent go under the root box; links made earlier stay.
void BoxList::AttachRootBoxes() {
  Box* root = RootBox();
  if (!root) return;
  for (Box* box : GetBoxes()) {
    if (!box->GetParent()) root->AddChild(box);
  }
}

// Entry i of the result is the new position of the box that stood i-th before sorting. The old
// numbers are collected first because the index rebuild renumbers the boxes.
std::vector<int> BoxList::SortByIndexWithMap() {
  std::vector<int> map;
  for (ListElement* e = GetFirst(); e; e = e->GetNext()) map.push_back(e->GetPosition());
  SortByIndex();
  RebuildIndex(1);
  // The numbers may start anywhere: the map gives list positions.
  std::vector<int> sorted = map;
  std::sort(sorted.begin(), sorted.end());
  // The rank among the sorted numbers is the new position: 7, 3, 5 become 2, 0, 1. Equal numbers
  // would share the lowest rank.
  for (int& position : map)
    position = static_cast<int>(std::lower_bound(sorted.begin(), sorted.end(), position) - sorted.begin());
  return map;
}

std::vector<int> BoxList::SaveExternalIds() {
  std::vector<int> ids;
  for (Box* box : GetBoxes()) ids.push_back(box->GetExternalId());
  return ids;
}

// Ids are matched by position, so the box order must be the one SaveExternalIds saw.
void BoxList::RestoreExternalIds(const std::vector<int>& ids) {
  const std::vector<Box*> boxes = GetBoxes();
  for (std::size_t i = 0; i < boxes.size() && i < ids.size(); ++i) boxes[i]->SetExternalId(ids[i]);
}

void BoxList::RestoreAfterRebuild(const XmlBoxTable& table, const std::vector<int>& map) {
  const auto& records = table.Records();
  for (std::size_t i = 0; i < records.size() && i < map.size(); ++i) {
    Box* box = GetAt(map[i]);
    if (!box) continue;
    const XmlBoxRecord& record = records[i];
    // A negative shape, a half size not positive both ways and a centre at the origin count as not
    // given.
    if (record.shape >= 0) box->GetFormat().SetShape(record.shape);
    if (record.halfSize.cx > 0 && record.halfSize.cy > 0) box->SetHalfSize(record.halfSize);
    if (record.center != Point()) box->SetCenter(record.center);
  }
}

}  // namespace vorrel
