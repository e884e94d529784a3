/*
 * Carries out automation calls on whatever model the view controller holds at the moment of the
 * call. A step resolves its target first, either by kind and position or from the controller's
 * selection; when that fails it stores a code through the error reference shared with the caller
 * and stops. Shape and colour changes take one path: a snapshot of the current object is altered,
 * reduced to its differences, applied to the selected objects of the same list, and the view is
 * repainted. Connecting boxes also involves the script editor, which may replace model objects
 * while the step is running.
 */
#include "engine/view/automation_steps.h"

#include "engine/model/attachment_list.h"
#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_attributes.h"
#include "engine/model/line_list.h"
#include "engine/model/object_format.h"
#include "engine/model/selection.h"
#include "engine/model/shape_library.h"
#include "engine/model/style_attributes.h"
#include "engine/platform/colorref.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/view_window.h"
#include "engine/platform/window_messages.h"
#include "engine/script/editor_partner.h"
#include "engine/util/palette.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"

#include <memory>

namespace vorrel {

namespace {

// The selection flags of the steps: make current, or add and remove.
constexpr int kStepsMakeCurrent = 0;
constexpr int kStepsToggle = Selection::kShiftHeld;
constexpr int kStepsDirectionCount = 4;
// A GOTO line's stored line type is the low four bits of the argument.
constexpr int kStepsLineTypeMask = 0xF;

// Each slot owns three consecutive values for red, green and blue, so slot 2 starts at
// kFirstRgbValue + 6.
int StepsRgbValueOf(StyleAttributes::RgbSlot slot) { return ObjectFormat::kFirstRgbValue + slot * 3; }

// The change made to a snapshot of the current object goes to every
// selected object of its list: the snapshot reduced to what changed, and
// the changed values set again, so that an object of the selection takes
// them even where the current object had them already.
void StepsApplyChange(DiagramObject* current, const std::function<void(ObjectFormat&)>& change) {
  ObjectFormat changed;
  changed.CopyFrom(current);
  change(changed);
  ObjectFormat changes;
  changes.CopyFrom(current);
  changes.Diff(changed);
  // The callback runs twice, so it must write the same values whatever snapshot it is given.
  // Example: the current box already has shape 5 and another selected box has shape 2; asking for
  // 5 leaves no difference, and only this second run puts the 5 into what the other box receives.
  change(changes);
  if (ObjectList* list = current->GetOwnerList()) list->ApplyFormatToSelected(changes);
}

void StepsRepaint(const ViewController& controller) {
  if (ViewWindow* view = controller.GetViewWnd()) view->InvalidateRect(kWholeViewRect, true);
}

}  // namespace

// The kind numbers are the callers' own and are mapped to the model's slots one by one. Null
// stands for an unknown kind and also for a controller without a model, so a step that reports an
// invalid object type does so in both cases.
ObjectList* AutomationSteps::ListOfKind(int kind) const {
  DiagramModel* model = m_controller.GetModel();
  if (!model) return nullptr;
  switch (kind) {
    case kBoxes:
      return model->GetObjectList(DiagramModel::kBoxListSlot);
    case kConnectorLines:
      return model->GetObjectList(DiagramModel::kConnectorLineSlot);
    case kGotoLines:
      return model->GetObjectList(DiagramModel::kGotoLineSlot);
    case kFreeBoxes:
      return model->GetObjectList(DiagramModel::kFreeShapeSlot);
    case kFreeLines:
      return model->GetObjectList(DiagramModel::kFreeLineSlot);
    case kDeploymentTables:
      return model->GetObjectList(DiagramModel::kDeploymentTableSlot);
    default:
      return nullptr;
  }
}

Box* AutomationSteps::BoxAtPosition(int position) const {
  DiagramModel* model = m_controller.GetModel();
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  // The range is checked here, before GetAt: with 3 boxes, positions 0 to 2 pass, while -1 and 3
  // give null.
  if (!boxes || position < 0 || position >= boxes->CountObjects()) return nullptr;
  return boxes->GetAt(position);
}

DiagramObject* AutomationSteps::Current() const { return m_controller.GetSelection().GetCurrentObject(); }

Box* AutomationSteps::CurrentBox() const {
  DiagramObject* current = Current();
  // The kind test is what makes the static_cast valid, so it has to come first.
  return current && current->GetKind() == kBoxKind ? static_cast<Box*>(current) : nullptr;
}

Box* AutomationSteps::RequireCurrentBox() {
  Box* box = CurrentBox();
  if (!box) Fail(Current() ? kErrorInvalidSelectedObject : kErrorObjectNotSelected);
  return box;
}

int AutomationSteps::PositionOf(const DiagramObject* object) const {
  ObjectList* list = object ? object->GetOwnerList() : nullptr;
  if (!list) return -1;
  // A box carries its own position, and being in the box list is what allows the cast; objects of
  // other lists are looked up in their list.
  if (list == ListOfKind(kBoxes)) return static_cast<const Box*>(object)->GetPosition();
  return list->IndexOf(const_cast<DiagramObject*>(object));
}

// --- Selection.

int AutomationSteps::SelectObject(int kind, int position) {
  ObjectList* list = ListOfKind(kind);
  if (!list) {
    Fail(kErrorInvalidObjectType);
    return -1;
  }
  DiagramObject* object = nullptr;
  if (kind == kBoxes)
    object = BoxAtPosition(position);
  else if (position >= 0 && position < list->CountObjects())
    object = list->SetPosition(position);
  // This comes before the null check on purpose of order: a position outside the list passes null,
  // the same call UnselectAll makes, and the error is reported only afterwards.
  m_controller.GetSelection().SelectObject(object, kStepsMakeCurrent);
  if (!object) {
    Fail(kErrorInvalidObjectId);
    return -1;
  }
  return 0;
}

int AutomationSteps::AddSelection(int position) {
  DiagramObject* current = Current();
  if (!current) {
    Fail(kErrorObjectNotSelected);
    return -1;
  }
  ObjectList* list = current->GetOwnerList();
  DiagramObject* object = nullptr;
  // The position counts in the current object's own list, so a selection is extended within one
  // kind. An object without a list leaves the target null and ends as an invalid id.
  if (list == ListOfKind(kBoxes))
    object = BoxAtPosition(position);
  else if (list && position >= 0 && position < list->CountObjects())
    object = list->SetPosition(position);
  if (!object) {
    Fail(kErrorInvalidObjectId);
    return -1;
  }
  m_controller.GetSelection().SelectObject(object, kStepsToggle);
  return 0;
}

int AutomationSteps::GetSelectionType() const {
  DiagramObject* current = Current();
  if (!current) return -1;
  // Relies on kBoxes being the first enumerator and kNoList the one after the last real list. The
  // null test keeps an object without a list from matching a kind that has none.
  for (int kind = kBoxes; kind < kNoList; ++kind)
    if (ListOfKind(kind) && current->GetOwnerList() == ListOfKind(kind)) return kind;
  return -1;
}

int AutomationSteps::GetSelectionId() const { return PositionOf(Current()); }

int AutomationSteps::SelectAll(int kind) {
  ObjectList* list = ListOfKind(kind);
  if (!list) {
    Fail(kErrorInvalidObjectType);
    return -1;
  }
  m_controller.GetSelection().SelectAll(list);
  return 0;
}

void AutomationSteps::UnselectAll() { m_controller.GetSelection().SelectObject(nullptr, kStepsMakeCurrent); }

void AutomationSteps::SelectUnfittedBoxes() {
  DiagramModel* model = m_controller.GetModel();
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  if (!boxes) return;
  Selection& selection = m_controller.GetSelection();
  // Drops the earlier selection first, so that the boxes marked next are not mixed with it.
  selection.SelectObject(nullptr, kStepsMakeCurrent);
  boxes->SelectUnfittedBoxes();
  // The box list has marked the boxes itself; this loop only gives the selection its current
  // object, the first marked box. If none is marked nothing becomes current, which is what
  // FitSelectedBoxes tests for.
  for (Box* box : boxes->GetBoxes()) {
    if (!box->IsSelected()) continue;
    selection.SetCurrentAndRedraw(box);
    break;
  }
  StepsRepaint(m_controller);
}

// --- Objects.

int AutomationSteps::ConnectBoxes(int fromPosition, int toPosition, int lineType) {
  Box* start = BoxAtPosition(fromPosition);
  Box* end = BoxAtPosition(toPosition);
  DiagramModel* model = m_controller.GetModel();
  LineList* gotoLines = model ? model->GetGotoLines() : nullptr;
  if (!start || !end || !gotoLines) {
    Fail(kErrorInvalidBoxId);
    return -1;
  }
  EditorPartner* editor = m_controller.GetEditView();
  m_controller.GetSelection().SelectObject(nullptr, 0);
  if (editor) SendMessage(editor, kMsgSnapshotScript);
  // Recorded while the model is still without the new line, so the step must stay ahead of Add.
  m_controller.RecordUndo(kUndoConnectBoxes, -1, nullptr, 0, 0, -1, QString());
  auto made = std::make_unique<ConnectorLine>(start, end, gotoLines->GetLineLayer());
  ConnectorLine* line = made.get();
  // Ownership passes to the list here; line remains a plain pointer for the styling and the
  // message below.
  gotoLines->Add(made.release());
  line->ApplyGotoStyle();
  // Higher bits are dropped, so an argument of 0x13 is stored as 3.
  const int stored = lineType & kStepsLineTypeMask;
  // Set after ApplyGotoStyle, so the caller's type stands whatever kind the style put there.
  line->GetAttributes().Set(LineAttributes::Field::Kind, stored);
  // The statements may build the GOTO lines again: the line between the
  // boxes at these positions takes the type once more.
  const int startIndex = start->GetPosition();
  // Both positions are taken before the message: if the editor's work replaces the boxes and
  // lines, the numbers still identify the pair, whereas start, end and line may no longer be
  // usable.
  const int endIndex = end->GetPosition();
  if (editor) SendMessage(editor, kMsgGotoLinkCreated, 0, reinterpret_cast<LPARAM>(line));
  // The list is fetched from the model again for the same reason, and a pair without a line is
  // simply passed over.
  LineList* rebuiltLines = model->GetGotoLines();
  if (ConnectorLine* rebuilt = rebuiltLines ? rebuiltLines->FindBetweenAt(startIndex, endIndex) : nullptr)
    rebuilt->GetAttributes().Set(LineAttributes::Field::Kind, stored);
  m_controller.RelayoutAndRedraw(nullptr);
  return 0;
}

int AutomationSteps::SetBoxShape(int shape) {
  DiagramObject* current = Current();
  // Called for its check and error code; the box it finds is the object already held in current.
  if (!RequireCurrentBox()) return -1;
  if (shape < 0 || shape >= GetShapeLibrary().GetShapeCount()) {
    Fail(kErrorInvalidShapeId);
    return -1;
  }
  // The shape goes to all selected boxes of the list, not just the current one, through the same
  // snapshot path as the colours.
  StepsApplyChange(current, [shape](ObjectFormat& format) { format.box[kBoxPartShapeCode] = shape; });
  StepsRepaint(m_controller);
  return 0;
}

bool AutomationSteps::ChangeFormat(const std::function<void(ObjectFormat&)>& change) {
  DiagramObject* current = Current();
  if (!current) {
    Fail(kErrorObjectNotSelected);
    return false;
  }
  StepsApplyChange(current, change);
  StepsRepaint(m_controller);
  return true;
}

bool AutomationSteps::ApplyColour(int value, int slot, int colour) {
  // Capturing by reference is fine because ChangeFormat runs the callback before it returns and
  // does not keep it.
  return ChangeFormat([&](ObjectFormat& format) {
    // Black's palette index marks a colour of the object's own: its RGB copy.
    const auto rgb = static_cast<COLORREF>(colour);
    const auto v = static_cast<std::size_t>(StepsRgbValueOf(static_cast<StyleAttributes::RgbSlot>(slot)));
    format.style[static_cast<std::size_t>(value)] = kPaletteBlack;
    // A COLORREF holds red in its lowest byte: 0xFF8000 is stored as red 0, green 128, blue 255.
    format.style[v] = GetRValue(rgb);
    format.style[v + 1] = GetGValue(rgb);
    format.style[v + 2] = GetBValue(rgb);
  });
}

int AutomationSteps::FitSelectedBoxes(int mode, int lowest, int highest, bool& changed) {
  changed = false;
  if (mode < lowest || mode > highest) {
    Fail(kErrorInvalidAdjustmentId);
    return -1;
  }
  // With nothing current the step may take two calls: the first selects the unfitted boxes and
  // returns 0 with changed still false, and the next one fits them. If no box is unfitted, control
  // falls through to the box check below and ends with an error.
  if (!Current()) {
    SelectUnfittedBoxes();
    if (Current()) return 0;
  }
  if (!CurrentBox()) {
    Fail(kErrorInvalidSelectedObject);
    return -1;
  }
  DiagramModel* model = m_controller.GetModel();
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  // The layout is redone only when the list reports a change, and changed tells the caller the
  // same; the repaint below happens either way.
  if (boxes && boxes->FitSelectedToText(mode)) {
    m_controller.RelayoutAndRedraw(nullptr);
    changed = true;
  }
  StepsRepaint(m_controller);
  return 0;
}

int AutomationSteps::RotateDiagram(int direction) {
  // Directions 0 to 3 pass; -1 and 4 are refused before the controller is touched.
  if (direction < 0 || direction >= kStepsDirectionCount) {
    Fail(kErrorInvalidOrientation);
    return -1;
  }
  m_controller.SetDiagramDirection(direction, 1);
  return 0;
}

void AutomationSteps::SetPagination(int value) {
  DiagramModel* model = m_controller.GetModel();
  if (!model) return;
  // The setting must be stored before the relayout, which then works with the new value. Without a
  // model the call does nothing and sets no error.
  model->SetAutomaticPagination(value);
  m_controller.RelayoutAndRedraw(nullptr);
}

// --- Attachments.

int AutomationSteps::AddAttachment(const QString& target, const QString& parameters, const QString& description) {
  Box* box = RequireCurrentBox();
  if (!box) return -1;
  box->GetAttachments().Insert(target, parameters, description);
  // The box list's collection of boxes with attachments is renewed before the repaint, since a
  // first attachment adds a box to it.
  RefreshAttachmentBoxes();
  StepsRepaint(m_controller);
  return 0;
}

int AutomationSteps::GetAttachmentCount() {
  Box* box = RequireCurrentBox();
  return box ? box->GetAttachments().GetCount() : -1;
}

int AutomationSteps::RemoveAttachment(int index) {
  Box* box = RequireCurrentBox();
  if (!box) return -1;
  // Reduced to 1 or 0, so a refused index stays distinct from the -1 for no current box.
  const int removed = box->GetAttachments().Remove(index) ? 1 : 0;
  RefreshAttachmentBoxes();
  StepsRepaint(m_controller);
  return removed;
}

QString AutomationSteps::GetAttachmentField(int index, int field) const {
  // Uses CurrentBox, not RequireCurrentBox: without a box the answer is an empty text and the
  // error code is left alone, so a caller cannot tell this from an empty field.
  Box* box = CurrentBox();
  const QString text = box ? box->GetAttachments().GetField(index, field) : QString();
  return text == QLatin1String("NONE") ? QString() : text;
}

void AutomationSteps::RefreshAttachmentBoxes() const {
  DiagramModel* model = m_controller.GetModel();
  if (BoxList* boxes = model ? model->GetBoxList() : nullptr) boxes->CollectBoxesWithAttachments();
}

}  // namespace vorrel
