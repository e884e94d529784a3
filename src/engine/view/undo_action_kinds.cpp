/*
 * Maps an undo action code to what gets recorded for it and to the step object that carries it
 * out. A constant table holds the snapshot record and the apply list of each code, while
 * CreateUndoStep picks the step class and fills it from the request. Table and switch are separate
 * but keyed by the same codes, so they have to be changed together when an action is added or
 * altered.
 */
#include "engine/view/undo_action_kinds.h"

#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/diagram_object.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/ole_object_list.h"
#include "engine/view/undo_box_steps.h"
#include "engine/view/undo_object_steps.h"
#include "engine/view/undo_snapshot_steps.h"

#include <array>

namespace vorrel {

namespace {

using R = UndoRecordKind;
using L = UndoApplyList;

// Indexed by action code; codes without an entry record nothing.
constexpr std::array<std::pair<int, UndoActionKind>, 65> kKinds{{
    {kUndoAdjustText, {R::kTable, L::kBoxes}},
    {kUndoAlignFreeObjects, {R::kNone, L::kKept}},
    {kUndoBoxProperty, {R::kTable, L::kBoxes}},
    {kUndoAlignBoxes, {R::kTarget, L::kNone}},
    {kUndoInsertPicture, {R::kNone, L::kBoxes}},
    {kUndoRemovePicture, {R::kNone, L::kBoxes}},
    {kUndoChangeBoxData, {R::kNone, L::kBoxes}},
    {kUndoChangeProbability, {R::kModel, L::kNone}},
    {kUndoChangeDataField, {R::kModel, L::kNone}},
    {kUndoClusterLayout, {R::kTarget, L::kNone}},
    {kUndoCreateFreeObject, {R::kNone, L::kListOfKind}},
    {kUndoCutObject, {R::kNone, L::kListOfKind}},
    {kUndoConnectBoxes, {R::kModel, L::kNone}},
    {kUndoDeleteLayer, {R::kModel, L::kNone}},
    {kUndoDeletePath, {R::kModel, L::kNone}},
    {kUndoDeleteGroup, {R::kModel, L::kNone}},
    {kUndoDeleteAllPaths, {R::kModel, L::kNone}},
    {kUndoDiagramCentering, {R::kTarget, L::kNone}},
    {kUndoDiagramOrientation, {R::kTarget, L::kNone}},
    {kUndoDiagramPagination, {R::kTable, L::kNone}},
    {kUndoDiagramData, {R::kNone, L::kBoxes}},
    {kUndoCreateTable, {R::kTable, L::kNone}},
    {kUndoChangeTableProperty, {R::kTable, L::kNone}},
    {kUndoResizeTable, {R::kTable, L::kNone}},
    {kUndoEditTableHeader, {R::kTable, L::kNone}},
    {kUndoMoveTable, {R::kNone, L::kTables}},
    {kUndoRotateTable, {R::kTarget, L::kNone}},
    {kUndoCutTable, {R::kTable, L::kNone}},
    {kUndoExpandAll, {R::kTable, L::kBoxes}},
    {kUndoExpandBox, {R::kTable, L::kNone}},
    {kUndoEditorTypeText, {R::kModel, L::kNone}},
    {kUndoTypeText, {R::kNone, L::kKept, true}},
    {kUndoFreeBoxProperty, {R::kNone, L::kKept}},
    {kUndoFreeLineProperty, {R::kNone, L::kKept}},
    {kUndoEditVertex, {R::kNone, L::kBoxes, true}},
    {kUndoGlueObject, {R::kNone, L::kKept}},
    {kUndoGenerateAnalysisPath, {R::kModel, L::kNone}},
    {kUndoGenerateSimulationPath, {R::kModel, L::kNone}},
    {kUndoGenerateManualPath, {R::kModel, L::kNone}},
    {kUndoCutHierarchy, {R::kModel, L::kNone}},
    {kUndoInsertHierarchy, {R::kModel, L::kNone}},
    {kUndoPasteHierarchy, {R::kModel, L::kNone}},
    {kUndoLineProperty, {R::kNone, L::kBoxes}},
    {kUndoLinePropertyAll, {R::kNone, L::kBoxes}},
    {kUndoMoveFree, {R::kNone, L::kKept}},
    {kUndoMoveBox, {R::kTable, L::kBoxes}},
    {kUndoMoveTitle, {R::kTable, L::kTitleBoxes}},
    {kUndoNewLayer, {R::kNone, L::kNone}},
    {kUndoPasteFree, {R::kNone, L::kListOfKind}},
    {kUndoRebuildDiagram, {R::kTarget, L::kNone}},
    {kUndoSizeBox, {R::kTable, L::kBoxes}},
    {kUndoSizeFree, {R::kNone, L::kKept}},
    {kUndoSwitchView, {R::kNone, L::kNone}},
    {kUndoSwitchLayer, {R::kNone, L::kNone}},
    {kUndoTitleProperty, {R::kTable, L::kTitleBoxes}},
    {kUndoEditorCutText, {R::kModel, L::kNone}},
    {kUndoEditorPasteText, {R::kModel, L::kNone}},
    {kUndoEditorTyping, {R::kModel, L::kNone}},
    {kUndoUnglueObject, {R::kNone, L::kKept}},
    {kUndoEditorBold, {R::kModel, L::kNone}},
    {kUndoEditorItalic, {R::kModel, L::kNone}},
    {kUndoEditorUnderlined, {R::kModel, L::kNone}},
    {kUndoEditorFont, {R::kModel, L::kNone}},
    {kUndoEditorFontColor, {R::kModel, L::kNone}},
    {kUndoLockPositions, {R::kTarget, L::kNone}},
}};

}  // namespace

// Compares codes one by one, so the order of the rows has no effect on the result. The loop binds
// by reference, which makes the returned pointer refer to the constant table itself; it stays
// valid for the life of the program and is not the caller's to free.
const UndoActionKind* FindUndoActionKind(int action) {
  for (const auto& [code, kind] : kKinds) {
    if (code == action) return &kind;
  }
  return nullptr;
}

ObjectList* GetListOfKind(DiagramModel* model, int kind) {
  // A missing layer gives the same answer as an unknown kind, so callers have one null to test
  // for.
  if (!model) return nullptr;
  switch (kind) {
    case kFreeShapeKind:
      return GetFreeShapes(model);
    case kFreeLineKind:
      return GetFreeLines(model);
    case kDeploymentTableKind:
      return model->GetDeploymentTables();
    case kOleObjectKind:
      return model->GetOleObjects();
    default:
      return nullptr;
  }
}

// CreateUndoStep asks this before its switch, which therefore has no cases for these codes. An
// Editor text code left out here would fall to the default there and get no step.
bool IsEditorTextAction(int action) {
  switch (action) {
    case kUndoEditorTypeText:
    case kUndoEditorCutText:
    case kUndoEditorPasteText:
    case kUndoEditorTyping:
    case kUndoEditorBold:
    case kUndoEditorItalic:
    case kUndoEditorUnderlined:
    case kUndoEditorFont:
    case kUndoEditorFontColor:
      return true;
    default:
      return false;
  }
}

// Only constructs the step and passes ownership to the caller; nothing is captured here. The model
// is handed on for kUndoDiagramData alone, and the other steps get their list later through
// Capture and Apply.
std::unique_ptr<UndoStep> CreateUndoStep(const UndoRequest& request, DiagramModel* model) {
  // The distance of the recorded move. Box and title steps multiply it by Direction() when
  // applied, so a single offset serves both undo and redo.
  const Point offset{request.x, request.y};
  // The Editor puts its caret back at the old value both ways.
  if (IsEditorTextAction(request.action)) return std::make_unique<ModelSnapshotStep>(request.oldValue, -1);
  switch (request.action) {
    // Both edits come down to new rectangles for the selected boxes, which ResizeBoxesStep swaps
    // in and out.
    case kUndoAdjustText:
    case kUndoSizeBox:
      return std::make_unique<ResizeBoxesStep>();
    // Takes the same step class and offset as a free move; the flag is what sets the two apart.
    case kUndoAlignFreeObjects:
      return std::make_unique<MoveObjectsStep>(true, offset);
    case kUndoMoveFree:
      return std::make_unique<MoveObjectsStep>(false, offset);
    case kUndoBoxProperty:
      return std::make_unique<BoxPropertyStep>(false);
    // The true flag limits the step to picture indexes, leaving out the rectangles, formats and
    // display lists that kUndoBoxProperty keeps.
    case kUndoInsertPicture:
    case kUndoRemovePicture:
      return std::make_unique<BoxPropertyStep>(true);
    // These are the codes whose table row records kTarget and has no apply list, so their state
    // comes from the snapshot record instead of from memory. A code added to this group needs such
    // a row too.
    case kUndoAlignBoxes:
    case kUndoClusterLayout:
    case kUndoDiagramCentering:
    case kUndoDiagramOrientation:
    case kUndoRotateTable:
    case kUndoRebuildDiagram:
    case kUndoLockPositions:
      return std::make_unique<BoxGeometrySnapshotStep>();
    case kUndoChangeBoxData:
      return std::make_unique<BoxDataStep>(request.oldValue, request.newValue);
    case kUndoChangeDataField:
      return std::make_unique<DataFieldSnapshotStep>();
    // The table has this step applied to the list named by the object kind in the old value, and
    // the step receives that same value.
    case kUndoCreateFreeObject:
      return std::make_unique<CreateObjectStep>(request.oldValue);
    case kUndoCutObject:
      return std::make_unique<CutObjectsStep>();
    case kUndoPasteFree:
      return std::make_unique<PasteObjectsStep>(request.oldValue);
    // Shares its class with the Editor text actions, but is built without the old value because
    // there is no caret to put back.
    case kUndoConnectBoxes:
    case kUndoChangeProbability:
    case kUndoCutHierarchy:
    case kUndoInsertHierarchy:
    case kUndoPasteHierarchy:
      return std::make_unique<ModelSnapshotStep>();
    case kUndoDeleteLayer:
      return std::make_unique<DeleteLayerStep>();
    // Deleting and generating paths use one snapshot class. The choice DeletePathSelection makes
    // between path and group thus changes the recorded action code, not the type of step.
    case kUndoDeletePath:
    case kUndoDeleteGroup:
    case kUndoDeleteAllPaths:
    case kUndoGenerateAnalysisPath:
    case kUndoGenerateSimulationPath:
    case kUndoGenerateManualPath:
      return std::make_unique<AnalysisSnapshotStep>();
    // The base class is enough here: the step carries just the old and new values, and the table
    // gives these codes no list to apply to.
    case kUndoDiagramPagination:
    case kUndoExpandBox:
    case kUndoNewLayer:
    case kUndoSwitchView:
    case kUndoSwitchLayer:
      return std::make_unique<UndoStep>(request.oldValue, request.newValue);
    // No values are passed because the table records the deployment tables themselves (kTable) for
    // these codes.
    case kUndoCreateTable:
    case kUndoChangeTableProperty:
    case kUndoResizeTable:
    case kUndoEditTableHeader:
    case kUndoCutTable:
      return std::make_unique<UndoStep>();
    case kUndoDiagramData:
      return std::make_unique<DiagramDataStep>(model);
    // Unlike the table edits above, a move writes no snapshot record; the offset is enough to
    // reverse it.
    case kUndoMoveTable:
      return std::make_unique<MoveTableStep>(offset);
    case kUndoExpandAll:
      return std::make_unique<ExpandAllStep>();
    // The table row sets fromSelection for this code and for kUndoEditVertex, so their capture
    // starts from the selection's current object, not from the target list.
    case kUndoTypeText:
      return std::make_unique<TypeTextStep>();
    case kUndoFreeBoxProperty:
      return std::make_unique<ShapeFormatStep>();
    case kUndoFreeLineProperty:
      return std::make_unique<FreeLineFormatStep>();
    case kUndoEditVertex:
      return std::make_unique<EditVertexStep>();
    case kUndoGlueObject:
    case kUndoUnglueObject:
      return std::make_unique<AnchorStep>();
    case kUndoLineProperty:
    case kUndoLinePropertyAll:
      return std::make_unique<LineFormatStep>();
    // The old value is the move mode. MoveBoxesStep::Apply reads it again to decide whether the
    // subtrees travel with the boxes.
    case kUndoMoveBox:
      return std::make_unique<MoveBoxesStep>(request.oldValue, offset);
    // TitleBoxStep both shifts the title and swaps its format. A pure move swaps equal formats,
    // while a property edit keeps the title in place only if its offset is zero.
    case kUndoMoveTitle:
    case kUndoTitleProperty:
      return std::make_unique<TitleBoxStep>(offset);
    case kUndoSizeFree:
      return std::make_unique<ResizeObjectsStep>();
    default:
      // Change Probability, Data Field Visibility, and the states that no
      // edit records, keep no step.
      return nullptr;
  }
}

}  // namespace vorrel
