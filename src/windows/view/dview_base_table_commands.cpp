// The diagram view's deployment-table commands: lanes and headers, super
// headers, and the boxes of a lane. The tables do the work; the view picks
// the table, records the undo step first and refreshes.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/deployment_header.h"
#include "engine/model/deployment_header_list.h"
#include "engine/model/deployment_table.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/message_bus.h"
#include "engine/view/undo_step.h"
#include "windows/view/dview_base.h"
#include "windows/view/view_command_ids.h"

namespace vorrel {

namespace {
// Which lanes EqualizeHeaders and ReverseOrder act on.
constexpr int kColumnLanes = 0;
constexpr int kRowLanes = 1;
// Passed only for super headers, whose lanes are not chosen as columns or rows.
constexpr int kSuperHeaderLanes = -1;

// Collects the selected tables in list order. Callers then walk this copy, so their loops do not
// depend on the list's links while the tables are being changed. A null list gives an empty
// result.
std::vector<DeploymentTable*> SelectedTables(DeploymentTableList* tables) {
  std::vector<DeploymentTable*> selected;
  if (!tables) return selected;
  for (ListElement* e = tables->GetFirst(); e; e = e->GetNext()) {
    auto* table = static_cast<DeploymentTable*>(e);
    if (table->IsSelected()) selected.push_back(table);
  }
  return selected;
}
}  // namespace

// Null stands for no current object as well as for one of another kind. A super header is a
// DeploymentTable too and is returned here.
DeploymentTable* DviewBase::GetCurrentTable() const {
  DiagramObject* current = GetCurrentObject();
  return current && current->GetKind() == kDeploymentTableKind ? static_cast<DeploymentTable*>(current) : nullptr;
}

DeploymentTableList* DviewBase::GetTables() const {
  const DiagramModel* model = m_controller.GetModel();
  return model ? model->GetDeploymentTables() : nullptr;
}

// Every lane command needs a selected header in the current table. Column and row commands also
// need the selection to lie in the matching set of headers, so a selected row header does not
// enable deleting a column.
bool DviewBase::CanEditLane(CommandId id) const {
  const DeploymentTable* table = GetCurrentTable();
  const DeploymentHeader* header = table ? table->GetSelectedHeader() : nullptr;
  if (!header) return false;
  switch (id) {
    case kCmdInsertTableColumn:
    case kCmdDeleteTableColumn:
      return table->GetColumnHeaders().HasSelection();
    case kCmdInsertTableRow:
    case kCmdDeleteTableRow:
      return table->GetRowHeaders().HasSelection();
    case kCmdInsertHeaderBefore:
      // Only the first header qualifies, the one with nothing before it.
      return header->GetPrev() == nullptr;
    case kCmdMergeWithNext:
      // The last header has no neighbour to merge with.
      return header->GetNext() != nullptr;
    default:
      return true;
  }
}

void DviewBase::OnEditLane(CommandId id) {
  DeploymentTable* table = GetCurrentTable();
  if (!table) return;
  // Recorded before the switch, since the step has to hold the table as it was before the edit.
  m_controller.RecordUndo(kUndoChangeTableProperty, -1, table->GetOwnerList(), 0, 0, -1, QString());
  switch (id) {
    case kCmdInsertHeader:
    case kCmdInsertTableColumn:
    case kCmdInsertTableRow:
      table->InsertHeaderAfter();
      break;
    case kCmdRemoveHeader:
    case kCmdDeleteTableColumn:
    case kCmdDeleteTableRow:
      table->RemoveSelectedHeader();
      // Removing a header repaints the whole view and returns, whereas the other edits invalidate
      // just the table at the end.
      viewport()->update();
      return;
    case kCmdInsertHeaderBefore:
      table->InsertHeaderBefore();
      break;
    case kCmdMergeWithNext:
      table->MergeWithNext();
      break;
    case kCmdSplitHeader:
      table->SplitHeader();
      break;
    default:
      return;
  }
  table->Invalidate(this);
}

// The current table decides whether the command runs and which list the undo step goes on, but the
// change reaches every selected table. One step therefore takes back all of them.
void DviewBase::OnUnifyLanes(CommandId id) {
  DeploymentTable* table = GetCurrentTable();
  if (!table) return;
  m_controller.RecordUndo(kUndoResizeTable, -1, table->GetOwnerList(), 0, 0, -1, QString());
  for (DeploymentTable* each : SelectedTables(GetTables())) {
    each->EqualizeHeaders(id == kCmdUnifyColumns ? kColumnLanes : kRowLanes);
    each->Invalidate(this);
  }
}

// Works like OnUnifyLanes, with one step for all selected tables, but repaints the whole view once
// at the end.
void DviewBase::OnFitTableToDiagram() {
  DeploymentTable* table = GetCurrentTable();
  if (!table) return;
  m_controller.RecordUndo(kUndoResizeTable, -1, table->GetOwnerList(), 0, 0, -1, QString());
  for (DeploymentTable* each : SelectedTables(GetTables())) each->FitToDiagram();
  viewport()->update();
}

bool DviewBase::AnyTableSelected() const { return !SelectedTables(GetTables()).empty(); }

// Turning counter-clockwise needs any selected table, while other ids need the current object to
// be a table that is not a super header.
bool DviewBase::CanRotateTables(CommandId id) const {
  if (id == kCmdRotateCounterClockwise) return AnyTableSelected();
  const DeploymentTable* table = GetCurrentTable();
  return table && !table->IsSuperHeader();
}

void DviewBase::OnRotateTables(CommandId id) {
  DiagramModel* model = m_controller.GetModel();
  if (!model) return;
  // One step and one layout for every table turned.
  m_controller.RecordUndo(kUndoRotateTable, -1, model->GetBoxList(), 0, 0, -1, QString());
  for (DeploymentTable* table : SelectedTables(GetTables())) table->Rotate(id == kCmdRotateClockwise ? 1 : -1);
  // Posted once after the loop, so three turned tables still lead to one message.
  PostMessage(this, kMsgDiagramChanged);
}

void DviewBase::OnReverseLanes(CommandId id) {
  DeploymentTableList* tables = GetTables();
  if (!tables) return;
  m_controller.RecordUndo(kUndoChangeTableProperty, -1, tables, 0, 0, -1, QString());
  for (DeploymentTable* table : SelectedTables(tables)) {
    // Any id other than kCmdReverseColumns reverses the rows.
    table->ReverseOrder(id == kCmdReverseColumns ? kColumnLanes : kRowLanes);
    table->Invalidate(this);
  }
}

DeploymentTable* DviewBase::GetCurrentSuperHeader() const {
  DeploymentTable* table = GetCurrentTable();
  return table && table->IsSuperHeader() ? table : nullptr;
}

// Acts on the current super header alone, even when several tables are selected, unlike
// OnReverseLanes.
void DviewBase::OnSuperHeaderLanes(CommandId id) {
  DeploymentTable* superHeader = GetCurrentSuperHeader();
  if (!superHeader) return;
  m_controller.RecordUndo(kUndoChangeTableProperty, -1, GetTables(), 0, 0, -1, QString());
  if (id == kCmdEqualizeSuperHeader)
    superHeader->EqualizeHeaders(kSuperHeaderLanes);
  else
    superHeader->ReverseOrder(kSuperHeaderLanes);
  superHeader->Invalidate(this);
}

bool DviewBase::CanAddSuperHeader() const {
  const DeploymentTable* table = GetCurrentTable();
  return table && table->CanAddSuperHeader();
}

void DviewBase::OnAddSuperHeader() {
  DeploymentTable* table = GetCurrentTable();
  DeploymentTableList* tables = GetTables();
  if (!table || !tables) return;
  tables->AddSuperHeaderFor(table);
  viewport()->update();
}

// Zero means either that the super header is not synchronized or that no super header is current.
int DviewBase::IsSuperHeaderSynchronized() const {
  const DeploymentTable* superHeader = GetCurrentSuperHeader();
  return superHeader && superHeader->IsSynchronized() ? 1 : 0;
}

void DviewBase::OnSyncSuperHeader() {
  if (DeploymentTable* superHeader = GetCurrentSuperHeader())
    superHeader->SetSynchronized(!superHeader->IsSynchronized());
}

bool DviewBase::CanUseLaneBoxes() const {
  const DeploymentTable* table = GetCurrentTable();
  return table && !table->GetMembers().empty();
}

// Returns 1 only when the boxes were centered and the diagram was laid out again; 0 means that
// nothing came of it.
int DviewBase::OnCenterLaneBoxes() {
  DeploymentTable* table = GetCurrentTable();
  DiagramModel* model = m_controller.GetModel();
  if (!table || !model) return 0;
  m_controller.RecordUndo(kUndoAlignBoxes, -1, model->GetBoxList(), 0, 0, -1, QString());
  if (!table->CenterLaneBoxes()) {
    // The step had to be recorded before the attempt, so a failed attempt takes it off again;
    // otherwise the user would have an undo step with nothing to undo.
    m_controller.GetUndoManager().DiscardLast();
    return 0;
  }
  m_controller.RelayoutAndRedraw(nullptr);
  return 1;
}

void DviewBase::OnSelectLaneBoxes() {
  DeploymentTable* table = GetCurrentTable();
  DiagramModel* model = m_controller.GetModel();
  if (!table || !model) return;
  BoxList* boxes = model->GetBoxList();
  // Boxes selected earlier are dropped first, so that only those of the lane are selected
  // afterwards.
  boxes->DeselectAll(this);
  table->SelectLaneBoxes();
  // The lane's boxes stay selected when the table stops being the selection.
  if (DiagramObject* first = boxes->GetFirstSelected()) {
    // Reached only if the lane yielded a box. With an empty lane the table stays the selection.
    ClearSelection();
    m_controller.GetSelection().SetCurrentAndRedraw(first);
  }
  viewport()->update();
}

// Gives the box only when it is current, is the sole selected object and is top-level. The two
// hierarchy queries below share this test.
vorrel::Box* DviewBase::GetOnlySelectedTopBox() const {
  vorrel::Box* box = GetCurrentBox();
  return box && GetSelectedCount() == 1 && box->IsTopLevel() ? box : nullptr;
}

bool DviewBase::CanAssociateHierarchy() const {
  DeploymentTableList* tables = GetTables();
  vorrel::Box* box = GetOnlySelectedTopBox();
  if (!tables || !tables->GetFirst() || !box) return false;
  // True in two cases: the box is already associated and can be released, or a table contains it
  // and can take it.
  return tables->ContainsBox(box) || tables->FindTableContaining(box);
}

int DviewBase::IsHierarchyAssociated() const {
  DeploymentTableList* tables = GetTables();
  vorrel::Box* box = GetOnlySelectedTopBox();
  return tables && box && tables->ContainsBox(box) ? 1 : 0;
}

void DviewBase::OnAssociateHierarchy() {
  DeploymentTableList* tables = GetTables();
  vorrel::Box* box = GetCurrentBox();
  if (!tables || !box || GetSelectedCount() != 1) return;
  // Decides the direction of the toggle: a held box is released further down, any other box is
  // associated.
  const bool held = tables->ContainsBox(box);
  if (!held && !tables->FindTableContaining(box)) return;
  // The step keeps the table that the box joins or leaves as the selected one.
  auto* table = static_cast<DeploymentTable*>(tables->GetCurrent());
  if (!table) return;
  const bool wasSelected = table->IsSelected();
  table->SetSelected(1);
  m_controller.RecordUndo(kUndoChangeTableProperty, -1, tables, 0, 0, -1, QString());
  // The selected mark was raised only for the recording, so a table that was not selected before
  // is not left selected.
  table->SetSelected(wasSelected ? 1 : 0);
  if (held) {
    tables->RemoveBox(box);
  } else if (tables->AssociateBox(box)) {
    // Posted only when the box joined a table; releasing a box just repaints the view.
    PostMessage(this, kMsgDiagramChanged);
  }
  viewport()->update();
}

}  // namespace vorrel
