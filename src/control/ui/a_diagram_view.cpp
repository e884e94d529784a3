/*
 * Carries out a container's calls on the diagram view. A call usually starts with Begin(), which
 * clears the last error and hands out the live view. Menu commands then go through
 * RunViewCommand() to the view or the control, and finer work goes to an AutomationSteps object
 * that Steps() builds for the moment. The int members answer -1 without a live view, while the
 * void ones just stop. SnapToGrid() and the custom property members go round Begin(): the first
 * needs no live view, the others leave the error code alone.
 */
#include "control/ui/a_diagram_view.h"

#include "control/ui/zorbocx_automation.h"
#include "control/ui/zorbocx_ctrl.h"
#include "control/zorbocx_view_dispatch_tables.h"
#include "engine/app/diagram_extras.h"
#include "engine/model/attachment_list.h"
#include "engine/model/box.h"
#include "engine/model/deployment_table.h"
#include "engine/model/diagram_model.h"
#include "engine/model/document_properties.h"
#include "engine/model/layer_list.h"
#include "engine/model/model_properties.h"
#include "engine/model/object_list.h"
#include "engine/model/selection.h"
#include "engine/model/style_attributes.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "engine/view/automation_steps.h"
#include "engine/view/mouse_tracker.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/dialogs/show_extras_dialog.h"
#include "windows/script/edit_view.h"
#include "windows/view/diagram_view.h"
#include "windows/view/view_command_ids.h"

#include <QDialog>

namespace vorrel {

namespace {

// The percent Zoom In and Zoom Out add and take away.
constexpr int kADiagramZoomStep = 10;
// The menu commands the members run.
constexpr CommandId kADiagramRebuild = 32886;
constexpr CommandId kADiagramCenter = 32854;
constexpr CommandId kADiagramInsertTable = 32947;
constexpr CommandId kADiagramHorizontalSuperHeader = 33229;
constexpr CommandId kADiagramVerticalSuperHeader = 33228;
constexpr CommandId kADiagramConnections = 32802;
constexpr CommandId kADiagramProperties = 33000;
constexpr CommandId kADiagramBoxNumbering = 33212;
constexpr CommandId kADiagramPageLayout = 32801;
constexpr CommandId kADiagramPageSetup = 32798;
constexpr CommandId kADiagramFirstAlign = 33031;
constexpr CommandId kADiagramClusterLayout = 32773;
constexpr int kADiagramLargestFit = 200;
// The fitting modes of Fit Text to Box and Grow Box to Text.
constexpr int kADiagramFitFirst = 2;
// Both ranges end up in Fit() and meet at 2: modes 3 to 5 lie only in the range of FitTextToBox(),
// 0 and 1 only in that of GrowBoxToText().
constexpr int kADiagramFitLast = 5;
constexpr int kADiagramGrowFirst = 0;
constexpr int kADiagramGrowLast = 2;
// What GetAttachment answers without a current box.
const QString kADiagramNoAttachment = QStringLiteral("NULL");

// The property windows by object type; 0 for a type without one.
int PropertyWindowOf(int objectType) {
  // Connector and GOTO lines share one window. Deployment tables fall through to 0, which
  // ObjectProperty() turns into an error, so SelectedObjectProperty() has to deal with them before
  // it calls that member.
  switch (objectType) {
    case AutomationSteps::kBoxes:
      return kBoxPropertiesWindow;
    case AutomationSteps::kConnectorLines:
    case AutomationSteps::kGotoLines:
      return kLinePropertiesWindow;
    case AutomationSteps::kFreeBoxes:
      return kFreeBoxPropertiesWindow;
    case AutomationSteps::kFreeLines:
      return kFreeLinePropertiesWindow;
    case AutomationSteps::kNoList:
      return kDescriptionPropertiesWindow;
    default:
      return 0;
  }
}

}  // namespace

ADiagramView::ADiagramView(CZorbocxCtrl* control, DiagramView* view, QObject* parent)
    : ViewAutomationObject(control, view, kADiagramViewDispatchTable, parent) {}

// The error goes first, so that a code set later in the same call survives it. The cast relies on
// the constructor, which takes nothing but a DiagramView.
DiagramView* ADiagramView::Begin() {
  ClearError();
  return Live() ? static_cast<DiagramView*>(GetView()) : nullptr;
}

// Live() is dereferenced without a test here, so call this only after Begin() has returned a view
// in the same call.
AutomationSteps ADiagramView::Steps(DiagramView& view) {
  return AutomationSteps(view.GetController(), Live()->LastErrorCode());
}

void ADiagramView::Repaint(DiagramView& view) { view.viewport()->update(); }

// Offers the command to the view's own commands first, then to its document commands, and leaves
// the rest to the control. Nothing is returned, so a caller that must report a missing view has to
// ask Live() itself.
void ADiagramView::RunViewCommand(CommandId id) {
  DiagramView* view = Begin();
  if (!view) return;
  if (DviewBase::IsViewCommand(id))
    view->RunCommand(id);
  else if (DiagramView::IsDocumentViewCommand(id))
    view->RunDocumentViewCommand(id);
  else
    Live()->RunCommand(id);
}

// The box is checked before the command starts. RunViewCommand() clears the error again, which
// loses nothing because a failed check has already returned. The 0 means that the command was
// handed on, not that it changed anything.
int ADiagramView::RunBoxCommand(CommandId id) {
  DiagramView* view = Begin();
  if (!view || !Steps(*view).RequireCurrentBox()) return -1;
  RunViewCommand(id);
  return 0;
}

// --- Zoom, Navigator and the diagram.

void ADiagramView::ZoomIn() { Zoom(kADiagramZoomStep); }
void ADiagramView::ZoomOut() { Zoom(-kADiagramZoomStep); }

// The step is signed: Zoom In passes 10 and Zoom Out -10. The control is told by a message, as the
// view is zoomed directly and not through a control command.
void ADiagramView::Zoom(int step) {
  DiagramView* view = Begin();
  if (!view) return;
  view->ZoomBy(step);
  PostMessage(Live(), kMsgCurrentLayerChanged);
}

// Static, so it can serve callers that hold only a view. For that reason it updates the viewport
// itself instead of using Repaint(), and it leaves the error code alone.
int ADiagramView::FitInWindow(DiagramView& view) {
  const int percent = view.GetController().FitInWindow(kADiagramLargestFit, false);
  view.viewport()->update();
  return percent;
}

void ADiagramView::FitInWindow() {
  if (DiagramView* view = Begin()) FitInWindow(*view);
}

// When the view cannot use the Navigator the call does nothing and sets no error.
void ADiagramView::Navigator() {
  DiagramView* view = Begin();
  if (view && view->CanUseNavigator()) view->OnNavigatorWindow();
}
void ADiagramView::RebuildDiagram() { RunViewCommand(kADiagramRebuild); }
void ADiagramView::CenterDiagram() { RunViewCommand(kADiagramCenter); }

// A step result of 0 means the diagram was turned. With any other result the control gets no
// message.
void ADiagramView::RotateDiagram(int direction) {
  DiagramView* view = Begin();
  if (!view || Steps(*view).RotateDiagram(direction) != 0) return;
  PostMessage(Live(), kMsgSelectionChanged);
}

// --- Selection.

int ADiagramView::SelectObject(int objectType, int objectId) {
  // The view is repainted whatever the step answered, so the result is kept aside until that is
  // done.
  DiagramView* view = Begin();
  if (!view) return -1;
  const int result = Steps(*view).SelectObject(objectType, objectId);
  Repaint(*view);
  return result;
}

int ADiagramView::AddSelection(int objectId) {
  DiagramView* view = Begin();
  if (!view) return -1;
  const int result = Steps(*view).AddSelection(objectId);
  Repaint(*view);
  return result;
}

int ADiagramView::GetSelectionType() {
  DiagramView* view = Begin();
  return view ? Steps(*view).GetSelectionType() : -1;
}

// The -1 for a missing view keeps that case apart from a selection without objects.
int ADiagramView::GetSelectionCount() {
  DiagramView* view = Begin();
  return view ? view->GetController().GetSelection().GetCount() : -1;
}

int ADiagramView::SelectAll(int objectType) {
  DiagramView* view = Begin();
  if (!view) return -1;
  const int result = Steps(*view).SelectAll(objectType);
  Repaint(*view);
  return result;
}

void ADiagramView::UnselectAll() {
  DiagramView* view = Begin();
  if (!view) return;
  Steps(*view).UnselectAll();
  Repaint(*view);
}

int ADiagramView::GetSelectionId() {
  DiagramView* view = Begin();
  return view ? Steps(*view).GetSelectionId() : -1;
}

// RunViewCommand() returns nothing, so Live() is asked afterwards. The 0 says that the view is
// there, not that a box was found or selected.
int ADiagramView::SelectUnfitedTextBoxes() {
  RunViewCommand(kCmdSelectUnfittedBoxes);
  return Live() ? 0 : -1;
}

// A type that has no list is an error with -1, so it cannot be mistaken for a list without
// objects.
int ADiagramView::GetObjectsCount(int type) {
  DiagramView* view = Begin();
  if (!view) return -1;
  ObjectList* list = Steps(*view).ListOfKind(type);
  if (!list) {
    Fail(kErrorInvalidObjectType);
    return -1;
  }
  return list->CountObjects();
}

// --- Boxes and the script.

int ADiagramView::ConnectBoxes(int boxFrom, int boxTo, int style) {
  DiagramView* view = Begin();
  return view ? Steps(*view).ConnectBoxes(boxFrom, boxTo, style) : -1;
}

// Goes through the script editor, not the diagram: the message carries the position of the current
// box. Without a view or a current box, nothing is sent.
int ADiagramView::Expand() {
  DiagramView* view = Begin();
  Box* box = view ? Steps(*view).RequireCurrentBox() : nullptr;
  if (!box) return -1;
  SendMessage(Live()->GetEditView(), kMsgToggleCollapse, 0, box->GetPosition());
  return 0;
}

int ADiagramView::ExpandAll() {
  // Only the live view matters here; unlike Expand(), no current box is needed.
  if (!Begin()) return -1;
  SendMessage(Live()->GetEditView(), kMsgExpandAll);
  return 0;
}

// Any current object will do, not just a box. The message is posted, not sent, so the 0 says that
// editing was requested and not that it has finished.
int ADiagramView::EditObjectText() {
  DiagramView* view = Begin();
  if (!view) return -1;
  if (!Steps(*view).Current()) {
    Fail(kErrorObjectNotSelected);
    return -1;
  }
  PostMessage(view, kMsgEditObjectText);
  return 0;
}

// --- The clipboard.

void ADiagramView::CutSelection() { RunViewCommand(kCmdEditCut); }
void ADiagramView::CopySelection() { RunViewCommand(kCmdEditCopy); }

void ADiagramView::Paste() {
  if (DiagramView* view = Begin()) view->OnEditPaste();
}

// --- Property windows and dialogs.

int ADiagramView::ObjectProperty(int objectType) {
  // The type alone picks the window, so nothing needs to be selected. A type without a window sets
  // the error and opens nothing.
  DiagramView* view = Begin();
  if (!view) return -1;
  const int window = PropertyWindowOf(objectType);
  if (window == 0) {
    Fail(kErrorInvalidObjectType);
    return -1;
  }
  view->GetController().ShowToolWindow(window);
  return 0;
}

// The type of the current object picks the window through ObjectProperty(). Deployment tables have
// no tool window and get one of three dialogs from the view instead.
void ADiagramView::SelectedObjectProperty() {
  DiagramView* view = Begin();
  if (!view) return;
  AutomationSteps steps = Steps(*view);
  if (!steps.Current()) {
    Fail(kErrorObjectNotSelected);
    return;
  }
  const int type = steps.GetSelectionType();
  if (type != AutomationSteps::kDeploymentTables) {
    ObjectProperty(type);
    return;
  }
  // The dialog of the part that holds the current object.
  DeploymentTable* table = view->GetCurrentTable();
  // The table's own dialog is the default, and it also stands when neither a table nor a super
  // header is current. A super header counts only without a current table, and a column or row
  // header only when the current table has one selected.
  CommandId command = DiagramView::kCmdTableProperties;
  if (!table && view->GetCurrentSuperHeader())
    command = DiagramView::kCmdSuperHeaderMenuProperties;
  else if (table && table->GetSelectedHeader())
    command = DiagramView::kCmdHeaderProperties;
  view->OnTableProperties(command);
}

void ADiagramView::CreateDeploymentTable() { RunViewCommand(kADiagramInsertTable); }
void ADiagramView::CreateSuperHeaderHor() { RunViewCommand(kADiagramHorizontalSuperHeader); }
void ADiagramView::CreateSuperHeaderVert() { RunViewCommand(kADiagramVerticalSuperHeader); }
void ADiagramView::Connections() { RunViewCommand(kADiagramConnections); }

void ADiagramView::BoxInformation() {
  if (DiagramView* view = Begin()) view->GetController().ShowToolWindow(kBoxInformationWindow);
}

void ADiagramView::DiagramProperties() { RunViewCommand(kADiagramProperties); }
void ADiagramView::BoxNumbering() { RunViewCommand(kADiagramBoxNumbering); }
int ADiagramView::CreateLink() { return RunBoxCommand(DiagramView::kCmdCreateLink); }
int ADiagramView::CreateLinkTo() { return RunBoxCommand(DiagramView::kCmdCreateLinkTo); }
void ADiagramView::PageLayout() { RunViewCommand(kADiagramPageLayout); }
void ADiagramView::PageSetup() { RunViewCommand(kADiagramPageSetup); }
void ADiagramView::ClasterLayoutDlg() { RunViewCommand(kADiagramClusterLayout); }

void ADiagramView::ShowDiagramExtrasDlg() {
  DiagramView* view = Begin();
  DiagramModel* layer = view ? view->GetController().GetModel() : nullptr;
  if (!layer) return;
  // The dialog is given this copy, not the layer's flags. They reach the layer through
  // StoreDiagramExtras() once the dialog is accepted, so cancelling leaves the layer as it was.
  BreakCharacterFlags edited = layer->GetProperties().breakCharacters;
  ShowExtrasDialog dialog(edited, false, view);
  if (ZorbocxAutomation::RunDialog(dialog) != QDialog::Accepted) return;
  StoreDiagramExtras(view->GetController(), *layer, edited);
  Repaint(*view);
}

// --- Printing.

void ADiagramView::PrintDiagram() {
  if (DiagramView* view = Begin()) view->RunPrintCommand(kCmdFilePrint);
}

void ADiagramView::PrintDiagramAllLayers() {
  DiagramView* view = Begin();
  if (!view) return;
  // The print command takes no argument for the layers, so the choice has to be set on the view
  // before the command runs.
  view->SetPrintLayers(1);
  view->RunPrintCommand(kCmdFilePrint);
}

// --- Shapes, colours and fitting.

int ADiagramView::SetBoxShape(int shapeId) {
  DiagramView* view = Begin();
  return view ? Steps(*view).SetBoxShape(shapeId) : -1;
}

// A missing view and a colour the step turns down both give -1. SetPenColor() works the same way
// with the line's attribute.
int ADiagramView::SetFillColor(int colorId) {
  DiagramView* view = Begin();
  return view && Steps(*view).ApplyColour(AutomationSteps::kFillColourValue, StyleAttributes::kFillRgb, colorId) ? 0
                                                                                                                 : -1;
}

int ADiagramView::SetPenColor(int colorId) {
  DiagramView* view = Begin();
  return view && Steps(*view).ApplyColour(AutomationSteps::kPenColourValue, StyleAttributes::kLineRgb, colorId) ? 0
                                                                                                                : -1;
}

void ADiagramView::SnapToGrid(int onOff) {
  // The setting is static in MouseTracker and not tied to this view, so it can be changed even
  // when the view is gone. Any value but 0 turns it on.
  ClearError();
  MouseTracker::SetSnapToGrid(onOff != 0);
}

// The step wants a flag for whether a box changed, but the flag is dropped here: the caller gets
// only the step's result.
int ADiagramView::Fit(int how, int lowest, int highest) {
  DiagramView* view = Begin();
  if (!view) return -1;
  bool changed = false;
  return Steps(*view).FitSelectedBoxes(how, lowest, highest, changed);
}

int ADiagramView::FitTextToBox(int how) { return Fit(how, kADiagramFitFirst, kADiagramFitLast); }
int ADiagramView::GrowBoxToText(int how) { return Fit(how, kADiagramGrowFirst, kADiagramGrowLast); }
void ADiagramView::BringToFront() { RunViewCommand(kCmdBringToFront); }
void ADiagramView::SendToBack() { RunViewCommand(kCmdSendToBack); }

void ADiagramView::DiagramPagination(int onOff) {
  DiagramView* view = Begin();
  if (!view) return;
  Steps(*view).SetPagination(onOff != 0 ? 1 : 0);
  PostMessage(Live(), kMsgCurrentLayerChanged);
}

// The offset is added to the first align command: 0 gives 33031 and 3 gives 33034.
void ADiagramView::AlignBoxes(int how) {
  // The value is passed on as it comes: the command range decides.
  RunViewCommand(kADiagramFirstAlign + static_cast<CommandId>(how));
}

// --- Attachments of the current box.

int ADiagramView::AddAttachment(const QString& attachment, const QString& params, const QString& description) {
  DiagramView* view = Begin();
  if (!view) return -1;
  return Steps(*view).AddAttachment(attachment, params, description);
}

int ADiagramView::GetAttachmentCount() {
  DiagramView* view = Begin();
  return view ? Steps(*view).GetAttachmentCount() : -1;
}

// The step's count is turned into a status: 1 removed becomes 0, and 0 removed becomes -1 with the
// invalid id error. Any other answer also gives -1 but sets no further error here.
int ADiagramView::RemoveAttachment(int id) {
  DiagramView* view = Begin();
  if (!view) return -1;
  const int removed = Steps(*view).RemoveAttachment(id);
  if (removed == 0) Fail(kErrorInvalidObjectId);
  return removed == 1 ? 0 : -1;
}

QString ADiagramView::GetAttachmentParam(short id) { return GetAttachment(id, AttachmentList::kParametersField); }

QString ADiagramView::GetAttachmentDescription(short id) {
  return GetAttachment(id, AttachmentList::kDescriptionField);
}

// Every failure answers the text "NULL" and not an empty string, so an attachment whose field is
// empty can be told from a missing one.
QString ADiagramView::GetAttachment(short id, int field) {
  DiagramView* view = Begin();
  if (!view) return kADiagramNoAttachment;
  AutomationSteps steps = Steps(*view);
  Box* box = steps.RequireCurrentBox();
  if (!box) return kADiagramNoAttachment;
  // Ids count from 0: with two attachments 0 and 1 pass and 2 fails. A field outside the list's
  // range reports the same invalid id error.
  if (id < 0 || id >= box->GetAttachments().GetCount() || field < AttachmentList::kAttachmentField ||
      field > AttachmentList::kDescriptionField) {
    Fail(kErrorInvalidObjectId);
    return kADiagramNoAttachment;
  }
  return box->GetAttachments().GetField(id, field);
}

// --- Custom properties of the document; the error code stays as it is.

namespace {

// The list hangs on the document properties, reached through the layer list, so it is the same one
// whichever layer is current. A null view stays null through the cast and gives a null list.
CustomPropertyList* ADiagramCustomProperties(QWidget* view) {
  auto* diagram = static_cast<DiagramView*>(view);
  return diagram ? &diagram->GetController().GetLayerList().GetDocumentProperties().customProperties : nullptr;
}

}  // namespace

// Live() is tested before GetView() is used, here and in the members below. The list's own result
// is passed on unchanged; -1 from here means no view.
int ADiagramView::CreateCustomProperty(const QString& name, const QString& value) {
  CustomPropertyList* properties = Live() ? ADiagramCustomProperties(GetView()) : nullptr;
  return properties ? properties->Set(name, value) : -1;
}

int ADiagramView::SetCustomProperty(const QString& name, const QString& value) {
  CustomPropertyList* properties = Live() ? ADiagramCustomProperties(GetView()) : nullptr;
  return properties ? properties->SetValue(name, value) : -1;
}

int ADiagramView::DeleteCustomProperty(const QString& name) {
  CustomPropertyList* properties = Live() ? ADiagramCustomProperties(GetView()) : nullptr;
  return properties ? properties->Remove(name) : -1;
}

// To walk the properties, take the count, get each name by its index and then each value by that
// name. Without a view the answer is an empty string.
QString ADiagramView::GetCustomPropertyName(int index) {
  CustomPropertyList* properties = Live() ? ADiagramCustomProperties(GetView()) : nullptr;
  return properties ? properties->GetNameOrNone(index) : QString();
}

int ADiagramView::GetCustomPropertyCount() {
  CustomPropertyList* properties = Live() ? ADiagramCustomProperties(GetView()) : nullptr;
  return properties ? properties->GetCount() : -1;
}

QString ADiagramView::GetCustomPropertyValue(const QString& name) {
  CustomPropertyList* properties = Live() ? ADiagramCustomProperties(GetView()) : nullptr;
  return properties ? properties->GetValue(name) : QString();
}

}  // namespace vorrel
