/*
 * Builds a branch record for each box and steps through the branch targets by way of these
 * records. The records lie in list order and are found by a box's position, so they have to be
 * built again once boxes are added, removed or moved. The cursor that NextBranchTarget advances
 * belongs to the record, so callers asking about the same box share it until it is reset.
 */
#include "engine/model/box_list.h"

#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/script/script_statement_list.h"

namespace vorrel {

void BoxList::BuildBranchRecords(const ScriptStatementList& statements) {
  FreeBranchRecords();
  const std::vector<Box*> boxes = GetBoxes();
  std::vector<std::unique_ptr<BranchRecord>> records;
  records.reserve(boxes.size());
  for (Box* box : boxes) {
    auto record = std::make_unique<BranchRecord>();
    box->BuildBranchRecord(*record);
    records.push_back(std::move(record));
  }
  // The records must be in the member before the loop below, because GetBranchRecord looks them up
  // there.
  m_branchRecords = std::move(records);
  for (int i = 0; i < statements.GetCount(); ++i) {
    const ScriptStatement& s = *statements.GetAt(i);
    // A loop count of zero or less is ignored; a positive one goes to the first box at or after
    // the statement's first line.
    if (s.m_kind != kKeywordLoop || s.m_value <= 0) continue;
    if (BranchRecord* record = GetBranchRecord(FirstBoxAtOrAfter(s.m_firstLine))) record->SetLoopCount(s.m_value);
  }
}

void BoxList::AddLinkBranches(Box* box, BranchRecord& record) {
  if (!box || !box->GetFormat().Get(BoxFormat::Field::LinkTo)) return;
  const LayerList* layers = GetModel() ? GetModel()->GetLayerList() : nullptr;
  for (LinkEntry& entry : m_linkTo.Entries()) {
    // Entries belong to a box by list position, and those without a label lead nowhere.
    if (entry.m_position != box->GetPosition() || entry.m_label.isEmpty()) continue;
    // A LINKTO without a layer leads to a LINK label of the box's own layer.
    BoxList* targets = this;
    if (!entry.m_layer.isEmpty()) {
      DiagramModel* layer = layers ? layers->FindByNameOrReference(entry.m_layer) : nullptr;
      targets = layer ? layer->GetBoxList() : nullptr;
    }
    // The label search runs in the target list, whose result is a position for GetAt. A named
    // layer that is not found leaves no list, so the entry adds no branch.
    Box* target = targets ? targets->GetAt(targets->m_linkLabels.FindLabel(entry.m_label)) : nullptr;
    if (target) record.AddLinkBranch(target, &entry);
  }
}

Box* BoxList::NextBranchTarget(const Box* box) {
  BranchRecord* record = GetBranchRecord(box);
  return record ? record->NextTarget() : nullptr;
}

int BoxList::HasMoreBranchTargets(const Box* box) {
  const BranchRecord* record = GetBranchRecord(box);
  return record && record->HasMoreTargets() ? 1 : 0;
}

void BoxList::ResetBranchCursor(const Box* box) {
  if (BranchRecord* record = GetBranchRecord(box)) record->ResetCursor();
}

void BoxList::ResetBranchCursors() {
  for (const auto& record : m_branchRecords) record->ResetCursor();
}

void BoxList::ResetVisitCounts() {
  for (ListElement* element : GetIndexArray()) {
    auto* box = static_cast<Box*>(element);
    box->SetVisitCounter(0);
    box->SetStepCounter(0);
  }
}

// The position doubles as the index into the records. Comparing GetAt with the box rejects one
// from another list: a foreign box at position 3 does not receive record 3.
BranchRecord* BoxList::GetBranchRecord(const Box* box) {
  if (!box) return nullptr;
  RebuildIndex(0);
  const int position = box->GetPosition();
  if (position < 0 || position >= static_cast<int>(m_branchRecords.size()) || GetAt(position) != box) return nullptr;
  return m_branchRecords[static_cast<std::size_t>(position)].get();
}

}  // namespace vorrel
