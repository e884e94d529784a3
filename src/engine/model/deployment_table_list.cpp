/*
 * Creates, looks up, updates and stores the tables of one list, walking it from the first element
 * on. A new table is added to the list and bound to the model before anything else fills it. Boxes
 * reach the tables as plain member pointers, which AssociateBox hands out and RemoveBox and
 * PurgeMembers take back. In storage, Write links the super headers before the records go out and
 * Read links them once all tables exist, and Read also needs the box list to be filled already.
 */
#include "engine/model/deployment_table_list.h"

#include "engine/model/deployment_table.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/archive.h"
#include "engine/util/font_table.h"

namespace vorrel {

namespace {
// The fewest bytes one stored table takes, by form, to bound counts.
constexpr int kMinTableSize = 48;
constexpr int kMinLegacyTableSize = 119;

// A nonzero orientation of either sign becomes the header's own vertical-text setting, so the
// font's orientation is no longer needed afterwards.
void FixUpHeaders(DeploymentHeaderList& headers) {
  for (DeploymentHeader* h = headers.GetFirstHeader(); h; h = DeploymentHeaderList::NextHeader(h)) {
    if (h->GetLogFont(-1).orientation != 0) h->SetVerticalText(1);
  }
}
}  // namespace

std::vector<DeploymentTable*> DeploymentTableList::TablesByPosition() const {
  std::vector<DeploymentTable*> tables;
  for (ListElement* e = GetFirst(); e; e = e->GetNext()) tables.push_back(static_cast<DeploymentTable*>(e));
  return tables;
}

// Follows one link per position, so position 2 takes two steps from the first table. The loop also
// stops at the end of the list, which leaves null for a position that is too large.
DeploymentTable* DeploymentTableList::GetAt(int position) {
  if (position < 0) return nullptr;
  ListElement* e = GetFirst();
  for (; e && position > 0; --position) e = e->GetNext();
  return static_cast<DeploymentTable*>(e);
}

// No default lanes are built here, since Read and ReadLegacy fill the table from the archive
// straight afterwards.
DeploymentTable* DeploymentTableList::AppendTable() {
  auto* table = new DeploymentTable;
  Add(table);
  table->BindModel(GetModel());
  return table;
}

DeploymentTable* DeploymentTableList::AddTable(int headerLayout, int rows, int columns) {
  auto* table = new DeploymentTable(rows, columns);
  Add(table);
  table->BindModel(GetModel());
  table->SetHeaderLayout(headerLayout);
  table->BuildDefaultLanes();
  return table;
}

DeploymentTable* DeploymentTableList::AddSuperHeader(int kind, int count) {
  const bool horizontal = kind == DeploymentTableBase::kTopSide;
  // With a count of 4, kTopSide gives one row of 4 columns, and every other kind gives 4 rows of
  // one column.
  auto* table = new DeploymentTable(horizontal ? 1 : count, horizontal ? count : 1);
  Add(table);
  table->BindModel(GetModel());
  table->SetHeaderLayout(kind);
  table->SetSuperHeader(true);
  table->BuildDefaultLanes();
  return table;
}

DeploymentTable* DeploymentTableList::AddSuperHeaderFor(DeploymentTable* table) {
  if (!table) return nullptr;
  const DeploymentHeaderList* headers = nullptr;
  int kind = 0;
  if (table->IsSuperHeader()) {
    const bool horizontal = table->GetColumnHeaders().GetFirstBandShown();
    headers = horizontal ? &table->GetColumnHeaders() : &table->GetRowHeaders();
    kind = horizontal ? DeploymentTableBase::kTopSide : DeploymentTableBase::kLeftSide;
  } else {
    const DeploymentHeader* active = table->GetSelectedHeader();
    if (!active) return nullptr;
    headers = active->GetHeaderList();
    kind = table->GetActiveHeaderSide();
  }
  // Taken before kind is folded to top or left below, so a bottom header gives a horizontal super
  // header that still hangs at the bottom. A table that already has a parent passes on its own
  // side, which stacks the new one outwards in the same direction.
  const int side = table->GetParentTable() ? table->GetSide() : kind;
  if (kind == DeploymentTableBase::kBottomSide) kind = DeploymentTableBase::kTopSide;
  if (kind == DeploymentTableBase::kRightSide) kind = DeploymentTableBase::kLeftSide;
  DeploymentTable* superHeader = AddSuperHeader(kind, headers ? headers->GetHeaderCount() : 0);
  superHeader->SetSide(static_cast<quint8>(side));
  superHeader->SetSynchronized(true);
  // SyncToParent does nothing without a parent table and places by side and synchronization, so
  // all three have to be set before it runs.
  table->AttachSuperHeader(superHeader);
  superHeader->SyncToParent();
  return superHeader;
}

bool DeploymentTableList::FindTableContaining(const RectObject* box) {
  for (DiagramObject* object = First(); object; object = Next()) {
    if (auto* table = dynamic_cast<DeploymentTable*>(object); table && table->LanesIntersect(box)) return true;
  }
  return false;
}

bool DeploymentTableList::AssociateBox(RectObject* box) {
  // Found before any is joined: joining moves the box.
  std::vector<DeploymentTable*> meeting;
  for (DeploymentTable* table : TablesByPosition()) {
    if (table->LanesIntersect(box)) meeting.push_back(table);
  }
  // A null box meets no lanes, so AddMember is not called with null from here and its own search
  // for a head box does not start.
  for (DeploymentTable* table : meeting) table->AddMember(box);
  return !meeting.empty();
}

void DeploymentTableList::PurgeMembers() {
  for (DeploymentTable* table : TablesByPosition()) table->PurgeMembers();
}

void DeploymentTableList::FitAllToMembers() {
  // Purged first, so that a box no longer directly below the root can't stretch the lanes.
  PurgeMembers();
  for (DeploymentTable* table : TablesByPosition()) table->FitMembers();
}

void DeploymentTableList::LayoutTexts() {
  for (DeploymentTable* table : TablesByPosition()) table->LayoutTexts();
}

bool DeploymentTableList::ContainsBox(const RectObject* box) {
  for (DiagramObject* object = First(); object; object = Next()) {
    if (auto* table = dynamic_cast<DeploymentTable*>(object); table && table->ContainsMember(box)) return true;
  }
  return false;
}

void DeploymentTableList::RemoveBox(const RectObject* box) {
  // RemoveMember drops one occurrence at a time and AddMember doesn't check for duplicates, hence
  // the inner loop.
  for (DeploymentTable* table : TablesByPosition()) {
    while (table->ContainsMember(box)) table->RemoveMember(box);
  }
}

void DeploymentTableList::LinkSuperHeaders(int mode) {
  RenumberObjects();
  const std::vector<DeploymentTable*> tables = TablesByPosition();
  for (DeploymentTable* table : tables) table->LinkSuperHeaders(mode, tables);
}

void DeploymentTableList::FixUpAfterLoad() {
  for (DeploymentTable* table : TablesByPosition()) {
    FixUpHeaders(table->GetColumnHeaders());
    FixUpHeaders(table->GetRowHeaders());
  }
  // Has to follow the loop: the orientations cleared here are what FixUpHeaders tests to find
  // vertical headers.
  if (DiagramModel* model = GetModel()) model->GetFontTable().ClearOrientations();
}

void DeploymentTableList::Write(Archive& ar) {
  const std::vector<DeploymentTable*> tables = TablesByPosition();
  // Not even a zero count is written, so Read, which begins with a count, must not be called for
  // such a list.
  if (tables.empty()) return;
  LinkSuperHeaders(DeploymentTable::kBeforeWrite);
  ar.WriteInt32(static_cast<qint32>(tables.size()));
  for (const DeploymentTable* table : tables) table->Write(ar);
  // Waits until the last record is out, because the positions set before writing belong to the
  // records.
  for (DeploymentTable* table : tables) table->ClearSuperHeaderPositions();
}

void DeploymentTableList::Read(Archive& ar) {
  std::vector<RectObject*> boxes;
  ObjectList* boxList = GetModel() ? GetModel()->GetObjectList(DiagramModel::kBoxListSlot) : nullptr;
  // An object that isn't a RectObject still takes a slot, as null, so that index n here stays
  // position n in the box list.
  for (ListElement* e = boxList ? boxList->GetFirst() : nullptr; e; e = e->GetNext())
    boxes.push_back(dynamic_cast<RectObject*>(static_cast<DiagramObject*>(e)));
  const qint32 count = ar.ReadInt32();
  ar.CheckCount(count, kMinTableSize);
  for (qint32 i = 0; i < count; ++i) AppendTable()->Read(ar, boxes);
  // Runs only after the last record, since a link may name a table that comes later in the list.
  LinkSuperHeaders(DeploymentTable::kAfterRead);
}

void DeploymentTableList::ReadLegacy(Archive& ar, LegacyTableRecords& records) {
  const qint32 count = ar.ReadInt32();
  ar.CheckCount(count, kMinLegacyTableSize);
  for (qint32 i = 0; i < count; ++i) AppendTable()->ReadLegacy(ar, records);
}

}  // namespace vorrel
