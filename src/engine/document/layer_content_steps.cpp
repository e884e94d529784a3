/*
 * Carries out menu and tool-window commands on the current layer through the view controller. The
 * aligning and inserting steps share an order: return early when there is nothing to act on,
 * record an undo step for the list about to change, change it, then refresh what depends on it
 * where needed. Page Layout instead makes the layers current one after another to resize their
 * page tiles. The structure step works through script text: template lines go to the editor, boxes
 * are built from them, and the first one may be moved to the drop point.
 */
#include "engine/document/layer_content_steps.h"

#include "engine/document/document_dialogs.h"
#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/diagram_object.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_layout.h"
#include "engine/model/selection.h"
#include "engine/platform/message_bus.h"
#include "engine/script/editor_partner.h"
#include "engine/script/structure_request.h"
#include "engine/script/structure_template.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"

namespace vorrel {

namespace {
constexpr int kLayerStepsDefaultSuperHeaders = 3;
// The table dialog opens with the style of headers on all four sides.
constexpr int kLayerStepsFourSidedTableStyle = 1;
// The fishbone styles turn an empty layer's diagram to Right-to-Left.
constexpr int kLayerStepsFirstFishboneStyle = 39;
constexpr int kLayerStepsLastFishboneStyle = 43;
constexpr int kLayerStepsRightToLeft = 1;

// An explicit target box wins over the drop point. Otherwise coordinateKind decides: 0 means a
// screen point for the window's callback, another value a diagram point looked up in the box list.
Box* StructureTarget(const StructureRequest& request, DiagramModel& model,
                     const std::function<Box*(Point)>& boxAtScreen) {
  if (request.targetBox) return request.targetBox;
  if (request.coordinateKind != 0) return model.GetBoxList()->FindBoxAt(request.dropX, request.dropY);
  return boxAtScreen(Point(request.dropX, request.dropY));
}
}  // namespace

bool AlignSelectedObjects(ViewController& controller, int alignment, int mode) {
  DiagramObject* current = controller.GetSelection().GetCurrentObject();
  DiagramModel* model = controller.GetModel();
  ObjectList* list = current ? current->GetOwnerList() : nullptr;
  if (!list || !model) return false;
  const bool boxes = current->GetKind() == kBoxKind;
  if (boxes) {
    // The undo step comes before the move, while the list still holds the old positions.
    controller.RecordUndo(kUndoAlignBoxes, -1, model->GetBoxList(), 0, 0, -1, QString());
    model->GetBoxList()->AlignSelected(alignment, mode);
  } else {
    controller.RecordUndo(kUndoAlignFreeObjects, -1, list, 0, 0, -1, QString());
    list->AlignSelected(alignment);
  }
  // Both free lists update their anchors whichever list was aligned, and before the boxes are laid
  // out again.
  if (FreeShapeList* shapes = GetFreeShapes(model)) shapes->UpdateAnchors(1);
  if (FreeLineList* lines = GetFreeLines(model)) lines->UpdateAnchors(1);
  if (boxes) controller.RelayoutAndRedraw(nullptr);
  return true;
}

bool InsertDeploymentTable(ViewController& controller, DocumentDialogs& dialogs) {
  DiagramModel* model = controller.GetModel();
  int style = kLayerStepsFourSidedTableStyle, rows = 0, columns = 0;
  // The dialog changes style, rows and columns in place. Cancelling returns before RecordUndo, so
  // no empty undo step is left behind.
  if (!model || !dialogs.RunInsertDeploymentTable(style, rows, columns)) return false;
  DeploymentTableList* tables = model->GetDeploymentTables();
  controller.RecordUndo(kUndoCreateTable, -1, tables, 0, 0, -1, QString());
  tables->AddTable(style, rows, columns);
  controller.UpdatePageExtent();
  return true;
}

bool InsertSuperHeader(ViewController& controller, DocumentDialogs& dialogs, int kind) {
  DiagramModel* model = controller.GetModel();
  int count = kLayerStepsDefaultSuperHeaders;
  if (!model || !dialogs.RunInsertSuperHeader(count)) return false;
  DeploymentTableList* tables = model->GetDeploymentTables();
  controller.RecordUndo(kUndoCreateTable, -1, tables, 0, 0, -1, QString());
  tables->AddSuperHeader(kind, count);
  return true;
}

bool RunPageLayoutCommand(ViewController& controller, DocumentDialogs& dialogs, const QString& documentPath) {
  LayerList& layers = controller.GetLayerList();
  DiagramModel* model = controller.GetModel();
  if (!model) return false;
  PageLayout& layout = layers.GetPageLayout();
  // Both names are set before the dialog runs, and they stay set when it is cancelled.
  layout.options.header.documentName = documentPath;
  layout.options.footer.documentName = documentPath;
  if (!dialogs.RunPageLayout(*model, layout, layers)) return false;
  // The loop changes the controller's current layer, so the index is kept here and restored
  // afterwards.
  const int remembered = layers.GetCurrentLayerIndex();
  Size body;
  layout.GetBodySize(&body, 0);
  for (int i = 0; i < layers.GetLayerCount(); ++i) {
    controller.SwitchToLayer(i);
    PageGrid& grid = controller.GetModel()->GetPageGrid();
    // A layer whose tile already equals the body is skipped, which saves a relayout.
    if (grid.GetPageSizeAsSize() == body) continue;
    grid.SetPageSize(body.cx, body.cy);
    controller.RelayoutAndRedraw(nullptr);
  }
  controller.SwitchToLayer(remembered);
  return true;
}

bool InsertRequestedStructure(ViewController& controller, EditorPartner* editor,
                              const std::function<Box*(Point)>& boxAtScreen,
                              const std::function<Point(Point)>& screenToDiagram) {
  DiagramModel* model = controller.GetModel();
  if (!model) return false;
  if (editor) editor->ReadScriptText();
  controller.RecordUndo(kUndoInsertHierarchy, -1, model->GetBoxList(), 0, 0, -1, QString());
  const StructureRequest request = StructureRequest::Global();
  controller.GetSelection().SelectObject(nullptr, 0);

  Box* target = StructureTarget(request, *model, boxAtScreen);
  // Without a target the line stays -1 and the level 0, and the structure becomes a new head.
  int line = -1;
  int level = 0;
  if (target) {
    line = controller.GetScriptBlockEnd(target, &level, 0);
    // A branch choice replaces only the line; the null pointer keeps the level found by the first
    // look-up.
    if (request.IsBranchChoice()) line = controller.GetScriptBlockEnd(target, nullptr, 1);
    // A variant 1 decision on a branch box goes one level up: a level of 3 becomes 2.
    if (request.structureType == kStructureDecision && request.variant == 1 && target->GetFormat().IsBranch()) --level;
  }
  StructureTemplate structure(request, level);
  // A structure the template has no lines for inserts nothing, not even
  // the HEAD line of a new head.
  structure.Write(false);
  if (structure.GetText().isEmpty()) return false;
  // The first pass served only the emptiness test; this one adds the HEAD line when there is no
  // target.
  structure.Write(target == nullptr);
  const bool chainOrList = request.structureType == kStructureList || request.structureType == kStructureChain;
  const int headLayout = chainOrList ? request.variant : -1;

  const int lineShift = editor ? editor->InsertLines(structure.GetText(), line) : 0;
  const int layoutCode = request.GetLayoutCode();
  // The count must be tested before InsertCompiledBoxes adds boxes. Codes 39 to 43 turn the
  // direction only in a layer without boxes, so an existing diagram keeps its own.
  if (layoutCode >= kLayerStepsFirstFishboneStyle && layoutCode <= kLayerStepsLastFishboneStyle &&
      model->GetBoxList()->GetCount() == 0)
    model->SetDiagramDirection(kLayerStepsRightToLeft);
  Box* first = model->InsertCompiledBoxes(target, line, lineShift, layoutCode, headLayout);
  if (first && (request.flags & StructureRequest::kKeepLayoutPosition) == 0) {
    // A point the window gave in diagram coordinates is used as it is.
    const Point drop(request.dropX, request.dropY);
    first->SetCenter(request.coordinateKind != 0 ? drop : screenToDiagram(drop));
  }
  if (editor) SendMessage(editor, kMsgAfterRebuild);
  controller.RelayoutAndRedraw(first);
  return true;
}

}  // namespace vorrel
