// The diagram view's selection commands and the stacking order.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "windows/view/dview_base.h"
#include "windows/view/view_command_ids.h"

namespace vorrel {

namespace {
bool HasObjects(ObjectList* list) { return list && list->GetFirst() != nullptr; }
}  // namespace

// The cast is needed because the controller's GetSelection is used here from a const method. The
// current object is only read, and it may be null.
DiagramObject* DviewBase::GetCurrentObject() const {
  return const_cast<ViewController&>(m_controller).GetSelection().GetCurrentObject();
}

// The kind is checked before the static_cast, so callers have one pointer to test: null means
// either no current object or one that is not a box.
vorrel::Box* DviewBase::GetCurrentBox() const {
  DiagramObject* current = GetCurrentObject();
  return current && current->GetKind() == kBoxKind ? static_cast<vorrel::Box*>(current) : nullptr;
}

int DviewBase::GetSelectedCount() const { return const_cast<ViewController&>(m_controller).GetSelection().GetCount(); }

// Reads a mark the box list already keeps instead of measuring text here. A missing model or box
// list counts as no unfitted boxes.
bool DviewBase::HasUnfittedBoxes() const {
  const DiagramModel* model = m_controller.GetModel();
  return model && model->GetBoxList() && model->GetBoxList()->GetTextOverflowSeen() != 0;
}

bool DviewBase::CanSelectAll(CommandId id) const {
  const DiagramModel* model = m_controller.GetModel();
  if (!model) return false;
  switch (id) {
    case kCmdSelectAllBoxes:
      return HasObjects(model->GetBoxList());
    case kCmdSelectAllLines:
      return HasObjects(model->GetConnectorLines());
    case kCmdSelectAllGotoLines:
      return HasObjects(model->GetGotoLines());
    case kCmdSelectAllTables:
      return HasObjects(model->GetDeploymentTables());
    default:
      // Other ids stay enabled even in an empty diagram. That includes kCmdSelectAllBoxesKey,
      // which OnSelectAll treats like kCmdSelectAllBoxes.
      return true;
  }
}

void DviewBase::OnSelectAll(CommandId id) {
  DiagramModel* model = m_controller.GetModel();
  if (!model) return;
  ObjectList* list = nullptr;
  switch (id) {
    case kCmdSelectAllBoxes:
    case kCmdSelectAllBoxesKey:
      list = model->GetBoxList();
      break;
    case kCmdSelectAllLines:
      list = model->GetConnectorLines();
      break;
    case kCmdSelectAllGotoLines:
      list = model->GetGotoLines();
      break;
    case kCmdSelectAllTables:
      list = model->GetDeploymentTables();
      break;
    default:
      return;
  }
  // A missing list leaves the selection as it was.
  if (list) m_controller.GetSelection().SelectAll(list);
  viewport()->update();
}

// The boxes are marked through the list, not through the selection object, so the order matters:
// clear the old selection, mark the boxes, rebuild the selection's array from the marks, and only
// then name a current object.
void DviewBase::OnSelectUnfittedBoxes() {
  DiagramModel* model = m_controller.GetModel();
  if (!model) return;
  Selection& selection = m_controller.GetSelection();
  ClearSelection();
  BoxList* boxes = model->GetBoxList();
  boxes->SelectUnfittedBoxes();
  selection.RebuildArray();
  if (DiagramObject* first = boxes->GetFirstSelected()) selection.SetCurrentAndRedraw(first);
  viewport()->update();
}

bool DviewBase::CurrentBoxHasChildren() const {
  const vorrel::Box* box = GetCurrentBox();
  return box && box->GetFirstChild() != nullptr;
}

// A box directly under the root box is at the top, so the answer is false for it and true for a
// box further down.
bool DviewBase::CurrentBoxIsBelowTop() const {
  const vorrel::Box* box = GetCurrentBox();
  const DiagramModel* model = m_controller.GetModel();
  return box && model && box->GetParent() != model->GetRootBox();
}

// The selection is not cleared first, because SelectSubtrees takes no box and has to work from
// what is selected already. The box that was current becomes current again after the rebuild.
void DviewBase::OnSelectCluster() {
  vorrel::Box* box = GetCurrentBox();
  if (!box) return;
  Selection& selection = m_controller.GetSelection();
  BoxList* boxes = m_controller.GetModel()->GetBoxList();
  boxes->SelectSubtrees();
  selection.RebuildArray();
  selection.SetCurrentAndRedraw(box);
  viewport()->update();
}

void DviewBase::OnSelectLines(CommandId id) {
  vorrel::Box* box = GetCurrentBox();
  DiagramModel* model = m_controller.GetModel();
  LineList* lines = model ? model->GetConnectorLines() : nullptr;
  if (!box || !lines) return;
  Selection& selection = m_controller.GetSelection();
  ConnectorLine* first = nullptr;
  if (id == kCmdSelectClusterLines) {
    BoxList* boxes = model->GetBoxList();
    // The marks are cleared before use so that leftovers do not count, and again after
    // SelectClusterLines has read them.
    boxes->ClearSubtreeMarks();
    // Every selected box contributes its subtree, not just the current one.
    for (vorrel::Box* each : boxes->GetBoxes())
      if (each->IsSelected()) boxes->MarkSubtree(each);
    first = lines->SelectClusterLines();
    boxes->ClearSubtreeMarks();
  } else if (id == kCmdSelectIncomingLines) {
    first = lines->SelectLinesToBox(box);
  } else {
    first = lines->SelectLinesFromBox(box);
  }
  selection.RebuildArray();
  // When no line matches, the current object stays what it was.
  if (first) selection.SetCurrentAndRedraw(first);
  viewport()->update();
}

void DviewBase::OnSelectLikeBoxes() {
  vorrel::Box* box = GetCurrentBox();
  if (!box) return;
  // The type is read before the selection is cleared, and the box pointer is kept so that the same
  // box can be made current again below.
  const int type = box->GetBoxType();
  ClearSelection();
  for (vorrel::Box* each : m_controller.GetModel()->GetBoxList()->GetBoxes())
    if (each->IsVisible() && each->GetBoxType() == type) each->SetSelected(1);
  Selection& selection = m_controller.GetSelection();
  selection.RebuildArray();
  selection.SetCurrentAndRedraw(box);
  viewport()->update();
}

void DviewBase::OnSelectGluedBox() {
  DiagramObject* current = GetCurrentObject();
  if (!current || !current->IsAnchored()) return;
  // The anchor stores an index into the box list, not a pointer. When it leads to no box, the
  // selection is left alone.
  vorrel::Box* box = m_controller.GetModel()->GetBoxList()->GetAt(current->GetAnchor().boxIndex);
  if (box) m_controller.GetSelection().SelectObject(box, 0);
}

// Importing is offered only while the diagram has no boxes; a missing box list counts as empty
// too.
bool DviewBase::CanImportLayer() const {
  const DiagramModel* model = m_controller.GetModel();
  return model && !HasObjects(model->GetBoxList());
}

bool DviewBase::CanChangeStackingOrder() const {
  return GetCurrentObject() != nullptr && m_controller.GetAnalyzerMode() == 0;
}

void DviewBase::OnStackingOrder(CommandId id) {
  Selection& selection = m_controller.GetSelection();
  // Any id other than kCmdBringToFront sends to the back. The view is repainted only if the order
  // really changed.
  const int changed = id == kCmdBringToFront ? selection.BringToFront() : selection.SendToBack();
  if (changed) viewport()->update();
}

}  // namespace vorrel
