/*
 * Turns a container's calls into work on the control. Members that need the window begin with
 * Ready, which answers null and records the no-window error when there is none; then they check
 * their arguments and act through the controller, the editor or the control's own commands. Errors
 * are kept as one code in the control, which GetLastError turns into text and resets. Several
 * members end by posting kMsgCurrentLayerChanged to the control. The process-field members keep a
 * layer's field names and its boxes' strings in step by position.
 */
#include "control/ui/zorbocx_automation.h"

#include "control/ui/a_analizer_view.h"
#include "control/ui/a_data_view.h"
#include "control/ui/a_diagram_view.h"
#include "control/ui/a_script_view.h"
#include "control/ui/zorbocx_ctrl.h"
#include "control/zorbocx_dispatch_table.h"
#include "engine/dialogs/process_type_names.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/selection.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/window_messages.h"
#include "engine/util/preferences.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/app/application_commands.h"
#include "windows/app/default_dialogs.h"
#include "windows/app/preferences_dlg.h"
#include "windows/layout/cluster_layout_dialog.h"
#include "windows/script/edit_view.h"
#include "windows/view/diagram_view.h"
#include "windows/widgets/colour_dialog.h"

#include <QDialog>

namespace vorrel {

namespace {

constexpr int kZorbocxPreferencesCaption = 6339;

// Created on first use and shared by all automation objects of the process. An empty runner tests
// false, which RunDialog takes as the order to show the dialog itself.
ZorbocxAutomation::DialogRunner& ZorbocxDialogRunner() {
  static ZorbocxAutomation::DialogRunner runner;
  return runner;
}

// The position of a field name in the layer's list, compared in upper
// case; -1 when none or empty.
int ZorbocxFieldIndex(const QStringList& names, const QString& name) {
  if (name.isEmpty()) return -1;
  const QString wanted = name.toUpper();
  // The first match wins: with the names Cost and Owner, "OWNER" gives 1.
  for (qsizetype i = 0; i < names.size(); ++i)
    if (names[i].toUpper() == wanted) return static_cast<int>(i);
  return -1;
}

// The box at its position in the rebuilt index; null outside it.
Box* ZorbocxBoxAt(DiagramModel* model, int position) {
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  if (!boxes) return nullptr;
  // Rebuilt before the range test, so that the count and the position refer to the same index.
  // With three boxes, positions 0 to 2 pass.
  boxes->RebuildIndex(1);
  if (position < 0 || position >= boxes->CountObjects()) return nullptr;
  return boxes->GetAt(position);
}

}  // namespace

ZorbocxAutomation::ZorbocxAutomation(CZorbocxCtrl* control)
    : m_control(control), m_dispatcher(this, kZorbocxDispatchTable) {}

ZorbocxAutomation::~ZorbocxAutomation() = default;

// The runner replaces the one set before, for all objects; setting an empty one brings back the
// plain exec.
void ZorbocxAutomation::SetDialogRunner(DialogRunner runner) { ZorbocxDialogRunner() = std::move(runner); }

int ZorbocxAutomation::RunDialog(QDialog& dialog) {
  return ZorbocxDialogRunner() ? ZorbocxDialogRunner()(dialog) : dialog.exec();
}

// Only a control that still exists can take the error code, so after its deletion the caller just
// gets null.
CZorbocxCtrl* ZorbocxAutomation::Ready() {
  if (m_control && m_control->IsCreated()) return m_control;
  if (m_control) m_control->SetLastErrorCode(kZorbocxErrorNoWindow);
  return nullptr;
}

// Sets no error and does not ask for the window, so members call Ready first and use this for the
// layer alone. Null also when the controller has no model.
DiagramModel* ZorbocxAutomation::Model() const {
  return m_control && m_control->GetController() ? m_control->GetController()->GetModel() : nullptr;
}

void ZorbocxAutomation::Fail(int code) {
  if (m_control) m_control->SetLastErrorCode(code);
}

void ZorbocxAutomation::ClearError() {
  if (m_control) m_control->SetLastErrorCode(0);
}

// --- The views' objects.

QObject* ZorbocxAutomation::GetDiagramView() {
  CZorbocxCtrl* control = Ready();
  // Made once and given this object as its QObject parent, which deletes it. Later calls return
  // the same object, still bound to the view found on the first call; the three getters below work
  // alike.
  if (control && !m_diagramObject) m_diagramObject = new ADiagramView(control, control->GetDiagramView(), this);
  return control ? m_diagramObject : nullptr;
}

QObject* ZorbocxAutomation::GetScriptView() {
  CZorbocxCtrl* control = Ready();
  if (control && !m_scriptObject) m_scriptObject = new AScriptView(control, control->GetEditView(), this);
  return control ? m_scriptObject : nullptr;
}

QObject* ZorbocxAutomation::GetDataView() {
  CZorbocxCtrl* control = Ready();
  if (control && !m_dataObject) m_dataObject = new ADataView(control, control->GetDataView(), this);
  return control ? m_dataObject : nullptr;
}

QObject* ZorbocxAutomation::GetAnalizerView() {
  CZorbocxCtrl* control = Ready();
  if (control && !m_analyzerObject) m_analyzerObject = new AAnalizerView(control, control->GetAnalyzerView(), this);
  return control ? m_analyzerObject : nullptr;
}

// --- Diagram, views, tool bar and split.

int ZorbocxAutomation::BuildDiagramFromText(const QString& text) {
  // Cleared before Ready is asked; the other way round would wipe out the no-window error that
  // Ready may just have set.
  ClearError();
  CZorbocxCtrl* control = Ready();
  if (!control) return -1;
  control->setFocus();
  if (text.isEmpty()) {
    Fail(kZorbocxErrorInvalidText);
    return -1;
  }
  ViewController* controller = control->GetController();
  // The selection is emptied before the new script is applied, while the boxes it refers to are
  // still those of the old diagram.
  controller->GetSelection().Clear();
  control->GetEditView()->SetScriptText(text);
  controller->MarkModelChanged();
  // Sent and not posted, so the script is handled before this member returns. The result of the
  // message is not read: 0 says that the text was handed over, not that it made a diagram.
  SendMessage(control->GetEditView(), kMsgApplyScript);
  return 0;
}

void ZorbocxAutomation::ShowToolBar(int how) {
  ClearError();
  CZorbocxCtrl* control = Ready();
  if (!control) return;
  // The allowed positions run from kToolBarHidden to kToolBarBottom, both included.
  if (how < CZorbocxCtrl::kToolBarHidden || how > CZorbocxCtrl::kToolBarBottom) {
    Fail(kZorbocxErrorWrongToolBarPosition);
    return;
  }
  // Asking for the position already in use counts as success and causes no layer message.
  if (how == control->GetToolBarPosition()) return;
  control->SetToolBarPosition(how);
  PostMessage(control, kMsgCurrentLayerChanged);
}

void ZorbocxAutomation::ShowRezirodaro() {
  ClearError();
  if (CZorbocxCtrl* control = Ready()) control->RunCommand(CZorbocxCtrl::kCmdShowDororevuri);
}

int ZorbocxAutomation::SwitchView(int viewId) {
  ClearError();
  CZorbocxCtrl* control = Ready();
  if (!control) return -1;
  if (viewId < CZorbocxCtrl::kEditorPane || viewId > CZorbocxCtrl::kAnalyzerPane) {
    Fail(kZorbocxErrorInvalidView);
    return -1;
  }
  // Pane numbers map to commands by offset: 1 gives kCmdEditorView itself and 2 the id after it.
  // The view commands must therefore stay consecutive and in the order of the panes.
  control->SwitchView(CZorbocxCtrl::kCmdEditorView + static_cast<CommandId>(viewId - 1));
  return 0;
}

// Does not go through Ready, which would overwrite the stored code with the no-window error before
// it could be read. The code is fetched first and then reset, so a second call answers an empty
// string.
QString ZorbocxAutomation::GetLastError() {
  if (!m_control) return {};
  const int code = m_control->GetLastErrorCode();
  m_control->SetLastErrorCode(0);
  return code == 0 ? QString() : LoadResourceString(code);
}

void ZorbocxAutomation::SplitWindow(int how) {
  if (CZorbocxCtrl* control = Ready()) control->SplitWindow(how);
}

// --- Layers.

int ZorbocxAutomation::GetLayersCount() {
  // The layer members do not clear the error first, so a code from an earlier failure stays until
  // GetLastError is called or another member replaces it.
  CZorbocxCtrl* control = Ready();
  return control ? control->GetController()->GetLayerList().GetLayerCount() : -1;
}

int ZorbocxAutomation::CreateNewLayer() {
  CZorbocxCtrl* control = Ready();
  if (!control) return -1;
  control->RunCommand(CZorbocxCtrl::kCmdCreateLayer);
  PostMessage(control, kMsgCurrentLayerChanged);
  return 0;
}

int ZorbocxAutomation::RemoveLayer() {
  CZorbocxCtrl* control = Ready();
  if (!control) return -1;
  // The last layer is refused: with two layers the command runs, with one the member fails.
  if (control->GetController()->GetLayerList().GetLayerCount() <= 1) {
    Fail(kZorbocxErrorOnlyLayer);
    return -1;
  }
  control->RunCommand(CZorbocxCtrl::kCmdDeleteLayer);
  PostMessage(control, kMsgCurrentLayerChanged);
  return 0;
}

int ZorbocxAutomation::SetActiveLayer(int id) {
  CZorbocxCtrl* control = Ready();
  if (!control) return -1;
  // Layer ids are positions from zero, so with three layers 0 to 2 are accepted and 3 is an error.
  if (id < 0 || id >= control->GetController()->GetLayerList().GetLayerCount()) {
    Fail(kZorbocxErrorInvalidLayerId);
    return -1;
  }
  control->ActivateLayer(id);
  PostMessage(control, kMsgCurrentLayerChanged);
  return 0;
}

QString ZorbocxAutomation::GetLayerName() {
  // An empty answer can mean an unnamed layer or no window; in the second case Ready has set the
  // error code.
  const DiagramModel* model = Ready() ? Model() : nullptr;
  return model ? model->GetName() : QString();
}

int ZorbocxAutomation::SetLayerName(const QString& name) {
  CZorbocxCtrl* control = Ready();
  DiagramModel* model = control ? Model() : nullptr;
  // A null model covers a null control as well, so the control can be used below without a test of
  // its own.
  if (!model) return -1;
  if (name.isEmpty()) {
    Fail(kZorbocxErrorInvalidText);
    return -1;
  }
  model->SetName(name);
  PostMessage(control, kMsgCurrentLayerChanged);
  return 0;
}

QString ZorbocxAutomation::GetLayerNotes() {
  const DiagramModel* model = Ready() ? Model() : nullptr;
  return model ? model->GetDescription() : QString();
}

int ZorbocxAutomation::SetLayerNotes(const QString& notes) {
  DiagramModel* model = Ready() ? Model() : nullptr;
  if (!model) return -1;
  // Empty notes are refused like an empty name, so existing notes can be replaced here but not
  // emptied.
  if (notes.isEmpty()) {
    Fail(kZorbocxErrorInvalidText);
    return -1;
  }
  model->SetDescription(notes);
  return 0;
}

void ZorbocxAutomation::ShowLayerProperty() {
  if (CZorbocxCtrl* control = Ready()) control->RunCommand(CZorbocxCtrl::kCmdLayerProperties);
}

// --- The engine's dialogs.

void ZorbocxAutomation::Preferences() {
  CZorbocxCtrl* control = Ready();
  if (!control) return;
  PREFERENCES_DLG sheet(LoadResourceString(kZorbocxPreferencesCaption), control);
  sheet.SetData(GetPreferences());
  // Leaving on anything but Accepted comes before GetData, so a cancelled sheet writes nothing
  // back.
  if (RunDialog(sheet) != QDialog::Accepted) return;
  sheet.GetData(GetPreferences());
  // The editor is told after the values are stored; told earlier, it would find the old ones.
  control->GetEditView()->OnPreferencesChanged();
}

void ZorbocxAutomation::RunDefaultDialog(unsigned command) {
  // The command id alone chooses the dialog, so the members below differ only in the id they pass.
  if (CZorbocxCtrl* control = Ready()) RunDefaultPropertiesDialog(command, control);
}

void ZorbocxAutomation::DefaultBoxShapes() { RunDefaultDialog(kCmdDefaultBoxShapes); }
void ZorbocxAutomation::DefaultBoxProperties() { RunDefaultDialog(kCmdDefaultBoxProperties); }
void ZorbocxAutomation::DefaultLineProperties() { RunDefaultDialog(kCmdDefaultLineProperties); }
void ZorbocxAutomation::DefaultDiagramProperties() { RunDefaultDialog(kCmdDefaultDiagramProperties); }
void ZorbocxAutomation::DefaultFreeBoxProperties() { RunDefaultDialog(kCmdDefaultFreeBoxProperties); }
void ZorbocxAutomation::DefaultFreeLineProperties() { RunDefaultDialog(kCmdDefaultFreeLineProperties); }
void ZorbocxAutomation::DefaultFreePolygonProperties() { RunDefaultDialog(kCmdDefaultFreePolygonProperties); }
// Uses the table command; the member's name and the command's name differ.
void ZorbocxAutomation::DefaultDeploymentProperties() { RunDefaultDialog(kCmdDefaultTableProperties); }

void ZorbocxAutomation::DefaultClusterLayout() {
  CZorbocxCtrl* control = Ready();
  if (!control || !RunDefaultClusterLayout(control)) return;
  // The window is looked up by id and may not be open, in which case there is nothing to reload.
  if (WindowListEntry* entry = WindowList::Global().FindById(CZorbocxCtrl::kDororevuriWindowId))
    SendMessage(entry->ref.Get(), kMsgReloadDefaults);
}

int ZorbocxAutomation::PickColor() {
  CZorbocxCtrl* control = Ready();
  if (!control) return -1;
  const std::optional<COLORREF> chosen = ChooseColourWithCustomColours(control, 0);
  // A COLORREF keeps its colour in the low 24 bits, so pure red answers 255 and white 16777215. No
  // colour gives -1, which is left to mean a cancelled dialog or no window.
  return chosen ? static_cast<int>(*chosen) : -1;
}

int ZorbocxAutomation::ClearAll() {
  CZorbocxCtrl* control = Ready();
  if (!control) return -1;
  control->GetController()->ClearDiagram();
  // The script is emptied along with the diagram, so that the editor does not keep text for boxes
  // that are gone.
  control->GetEditView()->SetScriptText(QString());
  control->GetDiagramView()->viewport()->update();
  control->GetEditView()->viewport()->update();
  PostMessage(control, kMsgCurrentLayerChanged);
  return 0;
}

// --- Flags.

void ZorbocxAutomation::SetReadOnly(int flag) {
  if (CZorbocxCtrl* control = Ready()) control->SetReadOnly(flag != 0);
}

void ZorbocxAutomation::EnablePopupMenu(int flag) {
  if (CZorbocxCtrl* control = Ready()) control->EnablePopupMenu(flag != 0);
}

int ZorbocxAutomation::SetRootURL(const QString& url) {
  // Needs the control but not its window, so a container may set the URL before the window exists.
  // The answer is 1 either way.
  if (m_control) m_control->SetRootUrl(url);
  return 1;
}

// --- Process-information fields.

int ZorbocxAutomation::AddProcessInfoField(const QString& field) {
  CZorbocxCtrl* control = Ready();
  DiagramModel* current = control ? Model() : nullptr;
  // The answers are -1 without a layer, 1 for an empty name, 2 for a name the current layer
  // already has in any letter case, and 0 when the field was added.
  if (!current) return -1;
  if (field.isEmpty()) return 1;
  if (ZorbocxFieldIndex(current->GetProcessFieldNames(), field) >= 0) return 2;
  LayerList& layers = control->GetController()->GetLayerList();
  for (int i = 0; i < layers.GetLayerCount(); ++i) {
    DiagramModel* layer = layers.GetAt(i);
    if (!layer) continue;
    // Name and value are appended together because a box's strings are found by the position of
    // the field's name. With the field Cost and a box holding "5", adding Owner leaves the box
    // with "5" and an empty string.
    layer->GetProcessFieldNames().append(field);
    if (BoxList* boxes = layer->GetBoxList())
      for (Box* box : boxes->GetBoxes()) box->GetProcessStrings().append(QString());
  }
  return 0;
}

int ZorbocxAutomation::GetProcessInfoFieldId(const QString& fieldName) {
  DiagramModel* model = Ready() ? Model() : nullptr;
  return model ? ZorbocxFieldIndex(model->GetProcessFieldNames(), fieldName) : -1;
}

int ZorbocxAutomation::SetValueProcessInfoField(int boxId, const QString& fieldName, const QString& fieldValue) {
  DiagramModel* model = Ready() ? Model() : nullptr;
  if (!model) return -1;
  const int index = ZorbocxFieldIndex(model->GetProcessFieldNames(), fieldName);
  // An unknown field answers 1 and sets no error code. A box position outside the index changes
  // nothing and still answers 0.
  if (index < 0) return 1;
  if (Box* box = ZorbocxBoxAt(model, boxId)) {
    // A box may hold fewer strings than the layer has fields. With two strings and index 3, two
    // empty ones are added, so the assignment below finds its place.
    QStringList& values = box->GetProcessStrings();
    while (values.size() <= index) values.append(QString());
    values[index] = fieldValue;
  }
  return 0;
}

QString ZorbocxAutomation::GetValueProcessInfoField(int boxId, const QString& fieldName) {
  DiagramModel* model = Ready() ? Model() : nullptr;
  const int index = model ? ZorbocxFieldIndex(model->GetProcessFieldNames(), fieldName) : -1;
  const Box* box = index >= 0 ? ZorbocxBoxAt(model, boxId) : nullptr;
  // QStringList::value gives an empty string for a position past the end, so a box with a short
  // list needs no test here.
  return box ? box->GetProcessStrings().value(index) : QString();
}

int ZorbocxAutomation::GetBoxCount() {
  DiagramModel* model = Ready() ? Model() : nullptr;
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  // A layer without a box list counts as having no boxes; -1 is kept for having no layer at all.
  if (!boxes) return model ? 0 : -1;
  boxes->RebuildIndex(1);
  return boxes->CountObjects();
}

int ZorbocxAutomation::SetCustomProcessType(const QString& processType) {
  // An empty type would stand as a blank entry of the type list.
  if (processType.trimmed().isEmpty()) return -1;
  // Taken by reference, so the append below changes the shared list of type names. No window is
  // needed, and a refusal sets no error code.
  QStringList& names = ProcessTypeNames();
  const QString wanted = processType.toUpper();
  for (const QString& name : names)
    if (name.toUpper() == wanted) return -1;
  // Stored as given: blanks are trimmed only for the test for an empty type, so names that differ
  // in outer blanks count as different.
  names.append(processType);
  return 0;
}

}  // namespace vorrel
