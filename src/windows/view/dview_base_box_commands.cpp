// The diagram view's commands on boxes, free objects and lines: gluing,
// pictures in boxes, connecting two boxes, Remove Goto, break points, line
// commands, box fitting, descriptions, Optimize Space and locked positions.

#include "engine/model/box.h"
#include "engine/model/box_description_label.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_shape.h"
#include "engine/model/line_attributes.h"
#include "engine/model/line_list.h"
#include "engine/platform/memory_block.h"
#include "engine/platform/message_bus.h"
#include "engine/script/editor_partner.h"
#include "engine/script/script_compiler.h"
#include "engine/view/mouse_tracker.h"
#include "engine/view/undo_step.h"
#include "windows/model/picture_dialogs.h"
#include "windows/view/dview_base.h"
#include "windows/view/view_command_ids.h"

namespace vorrel {

namespace {
// Shapes 39 to 43 are the ones whose top boxes can optimise their space.
constexpr int kFirstOptimizableShape = 39;
constexpr int kLastOptimizableShape = 43;
// Connector-line styles of the Connect commands.
constexpr int kSlantedLineStyle = LineAttributes::kKindStraight;

// A null object is no free object, so callers such as CanGlue may dereference the pointer once
// this has returned true.
bool IsFreeObject(const DiagramObject* object) {
  if (!object) return false;
  const int kind = object->GetKind();
  return kind == kFreeShapeKind || kind == kFreeLineKind || kind == kOleObjectKind;
}

// The kind is tested before the cast, since every kind of object reaches this as a plain
// DiagramObject.
bool IsDescriptionLabel(const DiagramObject* object) {
  return object && object->GetKind() == kFreeShapeKind && static_cast<const FreeShape*>(object)->IsDescriptionLabel();
}
}  // namespace

// --- Editor notices.

void DviewBase::NotifyEditor(MessageId id, LPARAM lParam) {
  // With an Editor every message goes to it unchanged, and the diagram writes no script of its
  // own.
  if (EditorPartner* editor = m_controller.GetEditView()) {
    SendMessage(editor, id, 0, lParam);
    return;
  }
  // Without an Editor the layer's script is written again from the diagram
  // wherever the Editor would have applied its text.
  switch (id) {
    // These three follow a change already made in the diagram. Other messages, such as
    // kMsgSnapshotScript, concern only the Editor's text and do nothing without one.
    case kMsgApplyScript:
    case kMsgInsertPastedScript:
    case kMsgGotoLinkCreated:
      RewriteScriptFromDiagram();
      break;
    default:
      break;
  }
}

void DviewBase::RewriteScriptFromDiagram() {
  // The GOTO lines may be built anew in the course of this, so callers should not keep line
  // pointers across it. OnConnectBoxes looks its line up again for that reason.
  DiagramModel* model = m_controller.GetModel();
  if (!model) return;
  ScriptCompiler& compiler = model->GetCompiler();
  compiler.GenerateScript();
  model->SetScriptText(compiler.GetText());
  // The formatted copy is of the old text.
  model->GetScriptRichText().Free();
  // The call takes no text of its own, so the new text must already be stored in the model.
  model->CompileScriptText();
  model->SetScriptState(2);
  m_controller.SetNeedsRebuild();
  m_controller.RefreshModel();
}

// --- Gluing and pictures.

bool DviewBase::CanGlue(CommandId id) const {
  const DiagramObject* current = GetCurrentObject();
  if (!IsFreeObject(current)) return false;
  // Gluing and ungluing exclude each other: a free object offers the first only while it is not
  // anchored. Any id but kCmdGlueObject is judged by the unglue rule below, which leaves out
  // description labels.
  if (id == kCmdGlueObject) return !current->IsAnchored();
  return current->IsAnchored() && !IsDescriptionLabel(current);
}

void DviewBase::OnGlueObject() {
  // Nothing is glued yet; the command only arms the tool for the mouse. The reset comes first
  // because the same call is what puts a tool away in OnSelectPointer.
  MouseTracker& tracker = m_controller.GetTracker();
  tracker.Reset();
  tracker.SetTool(MouseTracker::kGlueTool);
}

void DviewBase::OnUnglueObject() {
  DiagramObject* current = GetCurrentObject();
  ObjectList* list = current ? current->GetOwnerList() : nullptr;
  if (!list) return;
  // The step is recorded while the objects are still anchored. The list then detaches every
  // selected anchored object, not just the current one.
  m_controller.RecordUndo(kUndoUnglueObject, -1, list, 0, 0, -1, QString());
  list->DetachSelectedAnchored();
  current->Invalidate(this);
}

void DviewBase::OnInsertBoxPicture() {
  vorrel::Box* box = GetCurrentBox();
  DiagramModel* model = m_controller.GetModel();
  if (!box || !model) return;
  const int index = m_pictureChooser ? m_pictureChooser(model->GetPictureList())
                                     : LoadPictureFromDialog(model->GetPictureList(), this);
  // Picture numbers start at 1, and 0 stands for no picture, as OnRemoveBoxPicture shows. Leaving
  // here, before the undo step, keeps a choice without a result out of the history.
  if (index < 1) return;
  m_controller.RecordUndo(kUndoInsertPicture, -1, box->GetOwnerList(), 0, 0, -1, QString());
  // The current box only supplies the list for the undo step; the picture goes to all selected
  // boxes.
  model->GetBoxList()->SetPictureOfSelected(index);
  viewport()->update();
}

bool DviewBase::CanRemoveBoxPicture() const {
  const vorrel::Box* box = GetCurrentBox();
  return box && box->GetPictureIndex() > 0;
}

void DviewBase::OnRemoveBoxPicture() {
  vorrel::Box* box = GetCurrentBox();
  if (!box) return;
  m_controller.RecordUndo(kUndoRemovePicture, -1, box->GetOwnerList(), 0, 0, -1, QString());
  m_controller.GetModel()->GetBoxList()->SetPictureOfSelected(0);
  viewport()->update();
}

// --- GOTO lines.

bool DviewBase::CanConnectBoxes() const { return GetCurrentBox() != nullptr && GetSelectedCount() == 2; }

int DviewBase::OnConnectBoxes(CommandId id) {
  // The current box becomes the end of the line and the other selected box its start, so which of
  // the two is current decides the direction.
  vorrel::Box* end = GetCurrentBox();
  DiagramModel* model = m_controller.GetModel();
  LineList* gotoLines = model ? model->GetGotoLines() : nullptr;
  if (!end || !gotoLines || GetSelectedCount() != 2) return 0;
  vorrel::Box* start = nullptr;
  for (DiagramObject* object : m_controller.GetSelection().GetSelectedObjects())
    if (object != end && object->GetKind() == kBoxKind) start = static_cast<vorrel::Box*>(object);
  // CanConnectBoxes only counts the selected objects, so the second one may be a line or a shape.
  // That case ends here, before the selection, the script or the history is touched.
  if (!start) return 0;

  // The selection can go only now, as the loop above reads the start box from it.
  ClearSelection();
  NotifyEditor(kMsgSnapshotScript);
  m_controller.RecordUndo(kUndoConnectBoxes, -1, nullptr, 0, 0, -1, QString());
  auto made = std::make_unique<ConnectorLine>(start, end, gotoLines->GetLineLayer());
  ConnectorLine* line = made.get();
  gotoLines->Add(made.release());
  line->ApplyGotoStyle();
  // The style is set after ApplyGotoStyle so that the user's choice has the last word. Any id
  // other than the right-angled and slanted ones gives a curve.
  const int style = id == kCmdConnectRightAngled ? LineAttributes::kKindPolyline
                    : id == kCmdConnectSlanted   ? LineAttributes::kKindStraight
                                                 : LineAttributes::kKindCurve;
  line->GetAttributes().Set(LineAttributes::Field::Kind, style);
  // The statements may build the GOTO lines again: the line between the
  // boxes at these positions takes the chosen style once more.
  const int startIndex = start->GetPosition();
  // Positions outlast a rebuild where pointers may not: once the message below is sent, start, end
  // and line are not used again.
  const int endIndex = end->GetPosition();
  NotifyEditor(kMsgGotoLinkCreated, reinterpret_cast<LPARAM>(line));
  // The list is fetched afresh, as the one held above may have been replaced. When no line is
  // found between the two positions, the style is simply not set again.
  LineList* rebuiltLines = model->GetGotoLines();
  if (ConnectorLine* rebuilt = rebuiltLines ? rebuiltLines->FindBetweenAt(startIndex, endIndex) : nullptr)
    rebuilt->GetAttributes().Set(LineAttributes::Field::Kind, style);
  m_controller.RelayoutAndRedraw(nullptr);
  return 1;
}

bool DviewBase::CanRemoveGoto() const {
  const DiagramObject* current = GetCurrentObject();
  const DiagramModel* model = m_controller.GetModel();
  // The owner list tells a GOTO line from other connector lines. The list itself is tested for
  // null first, or an object without an owner would match a model without GOTO lines.
  return current && model && model->GetGotoLines() && current->GetOwnerList() == model->GetGotoLines() &&
         GetSelectedCount() == 1;
}

void DviewBase::OnRemoveGoto() {
  // This check also makes the cast below valid, whichever way the method was called.
  if (!CanRemoveGoto()) return;
  auto* line = static_cast<ConnectorLine*>(GetCurrentObject());
  DiagramModel* model = m_controller.GetModel();
  // The step is recorded before the script changes, so that undoing it
  // brings the GOTO back; it goes again when there was nothing to remove.
  NotifyEditor(kMsgSnapshotScript);
  m_controller.RecordUndo(kUndoCutHierarchy, -1, nullptr, 0, 0, -1, QString());
  if (!model->RemoveGoto(line, 1)) {
    m_controller.GetUndoManager().DiscardLast();
    return;
  }
  ClearSelection();
  model->GetBoxList()->ExpandMarkedBoxes();
  // With an Editor the lines are removed through its message. Without one the line must be out of
  // the list before kMsgApplyScript is handled, because NotifyEditor then generates the script
  // from the diagram.
  if (m_controller.GetEditView()) {
    NotifyEditor(kMsgRemoveGotoLines);
  } else {
    // The script is written from the lines that remain.
    model->GetGotoLines()->Remove(line);
    // The list has let go of the line by now, so it keeps no pointer to freed memory.
    delete line;
  }
  m_controller.SetNeedsRebuild();
  NotifyEditor(kMsgApplyScript);
  PostMessage(this, kMsgDiagramChanged);
}

// --- Connector lines.

bool DviewBase::CanChangeBreakPoint(CommandId id) const {
  const DiagramObject* current = GetCurrentObject();
  if (GetSelectedCount() != 1 || !current || current->GetKind() != kConnectorLineKind) return false;
  const auto* line = static_cast<const ConnectorLine*>(current);
  // A straight line has no room for break points, so neither command applies to it.
  if (line->GetAttributes().Get(LineAttributes::Field::Kind) == kSlantedLineStyle) return false;
  // Two points are just the ends of the line. With three there is one break point between them,
  // the least that can be removed.
  return id == kCmdAddBreakPoint || line->GetPointCount() > 2;
}

void DviewBase::OnChangeBreakPoint(CommandId id) {
  MouseTracker& tracker = m_controller.GetTracker();
  tracker.Reset();
  tracker.SetTool(id == kCmdAddBreakPoint ? MouseTracker::kAddBreakPointTool : MouseTracker::kRemoveBreakPointTool);
}

ConnectorLine* DviewBase::GetCurrentConnectorLine() const {
  DiagramObject* current = GetCurrentObject();
  return current && current->GetKind() == kConnectorLineKind ? static_cast<ConnectorLine*>(current) : nullptr;
}

void DviewBase::OnHideLine() {
  ConnectorLine* line = GetCurrentConnectorLine();
  if (!line) return;
  m_controller.RecordUndo(kUndoLineProperty, -1, line->GetOwnerList(), 0, 0, -1, QString());
  line->SetShown(false);
  // Only the current line is hidden, but the whole selection is cleared, so that no invisible line
  // stays current.
  ClearSelection();
  viewport()->update();
}

bool DviewBase::CanGlueHead() const {
  const ConnectorLine* line = GetCurrentConnectorLine();
  const DiagramModel* model = m_controller.GetModel();
  if (!line || !model || line->GetOwnerList() != model->GetGotoLines()) return false;
  vorrel::Box* start = line->GetStartBox();
  vorrel::Box* end = line->GetEndBox();
  // The end must be a top box of another tree. If the start lies somewhere below the end box, its
  // top ancestor is that very box and the command is disabled.
  return start && end && end->IsTopLevel() && start->GetTopLevelAncestor() != end;
}

int DviewBase::IsGlueHeadOn() const {
  const ConnectorLine* line = GetCurrentConnectorLine();
  return line && line->GetAttributes().Get(LineAttributes::Field::EndFollowsStart) ? 1 : 0;
}

void DviewBase::OnGlueHead() {
  if (ConnectorLine* line = GetCurrentConnectorLine())
    line->GetAttributes().Set(LineAttributes::Field::EndFollowsStart, IsGlueHeadOn() ? 0 : 1);
}

// --- Box fitting.

bool DviewBase::CanFitBoxes(CommandId id) const {
  // This command needs no current box, because OnFitBoxes selects the unfitted boxes itself when
  // nothing is current.
  if (id == kCmdGrowToTextProportional) return HasUnfittedBoxes();
  // The comparison relies on the order of the ids: those above kCmdGrowToTextVertical work on any
  // current box, the growing ones only when some box is unfitted.
  return GetCurrentBox() != nullptr && (id > kCmdGrowToTextVertical || HasUnfittedBoxes());
}

int DviewBase::OnFitBoxes(CommandId id) {
  if (!GetCurrentObject()) OnSelectUnfittedBoxes();
  // The box is read after the selection above, which may have just supplied it. It is still null
  // when the current object is not a box.
  vorrel::Box* box = GetCurrentBox();
  if (!box) return 0;
  const bool fontChange = id >= kCmdFontToBox;
  m_controller.RecordUndo(fontChange ? kUndoBoxProperty : kUndoAdjustText, -1, box->GetOwnerList(), 0, 0, -1,
                          QString());
  // The mode is the distance from kCmdGrowToTextProportional, which itself gives 0. Renumbering or
  // reordering the ids would change what FitSelectedToText is told to do.
  const int changed =
      m_controller.GetModel()->GetBoxList()->FitSelectedToText(static_cast<int>(id - kCmdGrowToTextProportional));
  if (changed)
    m_controller.RelayoutAndRedraw(nullptr);
  else
    viewport()->update();
  PostMessage(GetFrame(), kMsgSelectionChanged);
  return changed;
}

// --- Descriptions, Optimize Space and locks.

bool DviewBase::CanSetDescription() const {
  const vorrel::Box* box = GetCurrentBox();
  return GetCurrentObject() != nullptr && box && !box->GetDescription().isEmpty();
}

int DviewBase::GetDescriptionCheck(CommandId id) const {
  const vorrel::Box* box = GetCurrentBox();
  // The id's distance from kCmdHideDescription is compared with the side, so side 0 ticks Hide.
  // OnSetDescription derives its mode in the same way.
  return box && GetDescriptionSide(*box) == static_cast<int>(id - kCmdHideDescription) ? 1 : 0;
}

void DviewBase::OnSetDescription(CommandId id) {
  DiagramModel* model = m_controller.GetModel();
  if (!GetCurrentObject() || !model) return;
  const int mode = static_cast<int>(id - kCmdHideDescription);
  // The enabling rule looks at the current box alone, while the mode is applied to every selected
  // box, including those without a description.
  for (vorrel::Box* box : model->GetBoxList()->GetBoxes())
    if (box->IsSelected()) ShowDescriptionLabel(*box, mode);
  viewport()->update();
}

bool DviewBase::CanOptimizeSpace() const {
  const vorrel::Box* box = GetCurrentBox();
  if (!box || !box->IsTopLevel()) return false;
  const int shape = box->GetFormat().Get(BoxFormat::Field::ShapeNumber);
  // Both ends count: shapes 39 and 43 pass, 38 and 44 do not.
  return shape >= kFirstOptimizableShape && shape <= kLastOptimizableShape;
}

int DviewBase::IsOptimizeSpaceOn() const {
  const vorrel::Box* box = GetCurrentBox();
  return box && box->GetFormat().Get(BoxFormat::Field::OptimizeSpace) ? 1 : 0;
}

void DviewBase::OnOptimizeSpace() {
  vorrel::Box* box = GetCurrentBox();
  if (!box) return;
  box->GetFormat().Set(BoxFormat::Field::OptimizeSpace, IsOptimizeSpaceOn() ? 0 : 1);
  PostMessage(this, kMsgDiagramChanged);
}

int DviewBase::GetLockCheck(CommandId id) const {
  const vorrel::Box* box = GetCurrentBox();
  // The lock value is an offset from kCmdLockOff, so a box with lock 0 ticks that command.
  return box && static_cast<int>(kCmdLockOff) + box->GetPositionLock() == static_cast<int>(id) ? 1 : 0;
}

void DviewBase::OnLockPosition(CommandId id) {
  // The controller gets the command id itself, not the offset that GetLockCheck works with.
  m_controller.SetPositionLockOfSelection(static_cast<int>(id));
  viewport()->update();
}

}  // namespace vorrel
