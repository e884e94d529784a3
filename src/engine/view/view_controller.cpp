/*
 * Ties the layers, the selection, the undo history and the tracker of a diagram to the windows
 * that show it. Edits ask for an undo step through RecordUndo or RecordTextChange before they
 * change anything, and UndoRedo later runs the step and refreshes the page extent. The Editor,
 * data and analyzer views are held through references and may be absent, while messages to the
 * diagram's own view go through SendToView and PostToView.
 */
#include "engine/view/view_controller.h"

#include "engine/analyzer/analyzer_base.h"
#include "engine/model/data_view_base.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/view_window.h"
#include "engine/script/editor_partner.h"
#include "engine/view/window_list.h"

namespace vorrel {

namespace {
// One for the whole program: the frame of those controllers that have none of their own.
MessageTarget* g_mainWindow = nullptr;

template <typename View>
View* PartnerOf(const TargetRef& ref) {
  // The reference was taken from a view of that kind.
  return static_cast<View*>(ref.Get());
}
}  // namespace

ViewController::ViewController() : m_layers(std::make_unique<LayerList>()) {
  // The parts learn their controller before SetActiveWindow and Reset run.
  m_tracker.SetController(this);
  m_undo.SetController(this);
  m_selection.SetController(this, this);
  m_layers->SetController(this, this);
  SetActiveWindow(nullptr);
  Reset();
}

ViewController::~ViewController() {
  // The body of a destructor runs before the members are destroyed, so the held objects are let go
  // while the layers and the selection still exist.
  m_undo.ReleaseHeldObjects();
  // The layers' objects forget themselves in the selection as they go, so
  // the selection outlives the layers (members go in reverse order).
}

void ViewController::SetViewWnd(ViewWindow* view) {
  m_viewWnd = view;
  m_tracker.SetView(view);
}

void ViewController::SetEditView(EditorPartner* view) { m_editView = view ? view->Ref() : TargetRef(); }
void ViewController::SetDataView(DataViewBase* view) { m_dataView = view ? view->Ref() : TargetRef(); }
void ViewController::SetAnalyzerView(AnalyzerBase* view) { m_analyzerView = view ? view->Ref() : TargetRef(); }
EditorPartner* ViewController::GetEditView() const { return PartnerOf<EditorPartner>(m_editView); }
DataViewBase* ViewController::GetDataView() const { return PartnerOf<DataViewBase>(m_dataView); }
AnalyzerBase* ViewController::GetAnalyzerView() const { return PartnerOf<AnalyzerBase>(m_analyzerView); }

MessageTarget* ViewController::GetFrame() const { return m_frame ? m_frame : g_mainWindow; }

MessageTarget* ViewController::GetMainWindow() { return g_mainWindow; }

void ViewController::SetMainWindow(MessageTarget* window) { g_mainWindow = window; }

AnalysisData& ViewController::GetPathList() { return m_layers->GetAnalysisData(); }

DiagramModel* ViewController::GetModel() const { return m_layers->GetCurrentLayer(); }

void ViewController::SetNeedsRebuild() {
  m_modelChanged = 1;
  m_refreshPending = 1;
}

void ViewController::SetActiveWindow(FocusWindow* window) {
  // Stored before SetFocus, so code that runs during the focus change already sees the new window.
  m_activeWindow = window;
  if (window && !window->HasFocus()) window->SetFocus();
}

void ViewController::SetStyleImport(const QString& path) {
  m_stylePath = path;
  m_styleImportPending = 1;
}

bool ViewController::IsIdle() const {
  const EditorPartner* editor = GetEditView();
  // A missing Editor does not count against idleness, but one that exists and is hidden does.
  return (!editor || editor->IsWindowVisible()) && !m_refreshPending && !m_analyzerMode && !m_simulationState;
}

UndoStep* ViewController::RecordUndo(int action, int oldValue, ObjectList* target, int x, int y, int newValue,
                                     const QString& text) {
  // The braces fill UndoRequest in the order its members are declared, so reordering them there
  // would mix up values here. scriptTextOnly keeps its default of false.
  return RecordUndo({action, oldValue, target, x, y, newValue, text});
}

UndoStep* ViewController::RecordUndo(const UndoRequest& request) {
  SendToView(kMsgBeforeChange);
  return m_undo.Record(request);
}

void ViewController::RecordTextChange(DiagramObject* object, const QString& newText, int action, bool withScript) {
  EditorPartner* editor = GetEditView();
  // For a box, the Editor is first asked to record just the box's lines. If it declines, or the
  // object is no box, an ordinary step is recorded, with the script snapshot message sent ahead of
  // it on request.
  if (object && object->GetKind() == kBoxKind && editor && editor->RecordBoxLinesUndo(object, newText, action)) return;
  if (withScript) SendMessage(editor, kMsgSnapshotScript);
  RecordUndo(action, 0, object ? object->GetOwnerList() : nullptr, 0, 0, 0, QString());
}

int ViewController::UndoRedo(int* outValue, int redo) {
  // The -1 remains only if UndoRedo leaves by an exception; otherwise the value of the step
  // replaces it.
  if (outValue) *outValue = -1;
  const int action = m_undo.UndoRedo(redo);
  if (outValue) *outValue = m_undo.GetLastValue();
  UpdatePageExtent();
  return action;
}

void ViewController::NotifyPanels() {
  SendMessage(GetEditView(), kMsgPanelSelectionChanged);
  SendMessage(GetAnalyzerView(), kMsgPanelSelectionChanged);
  SendMessage(GetDataView(), kMsgPanelSelectionChanged);
}

ToolWindow* ViewController::ShowToolWindow(int id) {
  return WindowList::Global().FindOrCreate(id, m_selection.GetCurrentObject(), GetFrame());
}

void ViewController::SendToView(MessageId id, WPARAM wParam, LPARAM lParam) const {
  // The cast gives null when there is no view or when the view is not a message target.
  SendMessage(dynamic_cast<MessageTarget*>(m_viewWnd), id, wParam, lParam);
}

void ViewController::PostToView(MessageId id) const { PostMessage(dynamic_cast<MessageTarget*>(m_viewWnd), id); }

void ViewController::InvalidateView() const {
  if (m_viewWnd) m_viewWnd->InvalidateRect(kWholeViewRect, true);
}

void ViewController::ClearSelection() { m_selection.SelectObject(nullptr, 0); }

}  // namespace vorrel
