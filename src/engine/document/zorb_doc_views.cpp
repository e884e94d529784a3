// The document's views: found by creation order, connected to the
// controller, kept in step when the current layer changes, and the
// analyzer mode the child frame switches.

#include "engine/analyzer/analyzer_base.h"
#include "engine/document/document_frame.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/analysis_data.h"
#include "engine/model/box_list.h"
#include "engine/model/data_view_base.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/user_notice.h"
#include "engine/platform/view_window.h"
#include "engine/script/editor_partner.h"
#include "engine/view/undo_step.h"
#include "engine/view/window_list.h"

#include <QDir>

namespace vorrel {

namespace {
// The messages the document sends its views and frame with a flag.
constexpr WPARAM kBeforeChange = 1;
// Wide parameter of kMsgRefresh once the new layer is current; kBeforeChange goes out while the
// old one still is.
constexpr WPARAM kAfterChange = 0;
constexpr WPARAM kViewsDiagramPane = 0;
}  // namespace

// --- Views by creation order.

void CZorbDoc::AddView(MessageTarget* view) {
  // A view's position is its place in the order of these calls, which must match the constants
  // such as kDiagramView and kEditView. A null view takes no position, so those added after it
  // move up by one.
  if (view) m_views.push_back(view->Ref());
}

void CZorbDoc::RemoveAllViews() { m_views.clear(); }

// Gives null for a position that has no view, so the typed getters below also give null, as they
// do when the view there is of another type. Callers have to test the result.
MessageTarget* CZorbDoc::GetView(int position) const {
  if (position < 0 || position >= static_cast<int>(m_views.size())) return nullptr;
  return m_views[static_cast<size_t>(position)].Get();
}

ViewWindow* CZorbDoc::GetFirstView() const { return dynamic_cast<ViewWindow*>(GetView(kDiagramView)); }

EditorPartner* CZorbDoc::GetEditView() const { return dynamic_cast<EditorPartner*>(GetView(kEditView)); }

PartnerView* CZorbDoc::GetOutlineView() const { return dynamic_cast<PartnerView*>(GetView(kOutlineView)); }

DataViewBase* CZorbDoc::GetDataView() const { return dynamic_cast<DataViewBase*>(GetView(kDataView)); }

AnalyzerBase* CZorbDoc::GetAnalyzerView() const { return dynamic_cast<AnalyzerBase*>(GetView(kAnalyzerView)); }

// The search starts at kEditView, which leaves out the diagram, and the first visible view in
// creation order wins.
PartnerView* CZorbDoc::GetVisibleRightView() const {
  for (int position = kEditView; position < kViewCount; ++position) {
    auto* view = dynamic_cast<PartnerView*>(GetView(position));
    if (view && view->IsWindowVisible()) return view;
  }
  return nullptr;
}

// The views are connected here, so they must have been added before the frame is attached. A null
// frame detaches the old one.
void CZorbDoc::AttachFrame(DocumentFrame* frame) {
  m_frame = frame;
  m_frameRef = frame ? frame->Ref() : TargetRef();
  if (frame) ConnectViews();
}

// m_frame is a plain pointer and may outlive its window; the reference beside it tells whether it
// can still be used. Go through this getter rather than the field.
DocumentFrame* CZorbDoc::GetChildFrame() const { return m_frameRef.IsAlive() ? m_frame : nullptr; }

// Each link is made in both directions, view to controller and back. Views that do not exist are
// passed over.
void CZorbDoc::ConnectViews() {
  ViewController& controller = GetViewController();
  if (EditorPartner* editor = GetEditView()) {
    editor->SetController(&controller);
    controller.SetEditView(editor);
  }
  if (DataViewBase* data = GetDataView()) {
    data->SetController(&controller);
    controller.SetDataView(data);
  }
  if (AnalyzerBase* analyzer = GetAnalyzerView()) {
    analyzer->SetController(&controller);
    controller.SetAnalyzerView(analyzer);
  }
}

void CZorbDoc::InvalidateDiagramView() const {
  if (ViewWindow* view = GetFirstView()) view->InvalidateRect(kWholeViewRect, true);
}

void CZorbDoc::PostToMainFrame(MessageId id, WPARAM wParam, LPARAM lParam) const {
  PostMessage(ViewController::GetMainWindow(), id, wParam, lParam);
}

// Does nothing for an embedded document or once the frame is gone.
void CZorbDoc::SendToFrame(MessageId id, WPARAM wParam, LPARAM lParam) const {
  if (DocumentFrame* frame = GetChildFrame(); frame && !IsEmbedded()) SendMessage(frame, id, wParam, lParam);
}

void CZorbDoc::ReadEditorText() {
  if (EditorPartner* editor = GetEditView()) editor->ReadScriptText();
}

// --- Layer activation.

void CZorbDoc::ActivateLayer(int index, bool withUndo) {
  ViewController& controller = GetViewController();
  LayerList& layers = controller.GetLayerList();
  const int current = layers.GetCurrentLayerIndex();
  // The current layer is left as it is, without a refresh or an undo step. A negative current
  // index means no layer is active, so the switch goes ahead.
  if (current >= 0 && current == index) return;
  // In analyzer mode only the index and the model change: no undo step is recorded, and the Editor
  // is not reloaded.
  if (controller.GetAnalyzerMode()) {
    layers.SetCurrentIndex(index);
    controller.AttachCurrentModel();
    return;
  }
  if (withUndo) {
    // Recorded before the switch, while current is still the layer being left. Going from layer 0
    // to layer 2 passes 0 and 2, the two layers that undo and redo move between.
    controller.RecordUndo(kUndoSwitchLayer, current, nullptr, 0, 0, index, QString());
    BeforeLayerChange();
  }
  SwitchLayerAndRefresh(index);
  SendToFrame(kMsgActivatePane, kViewsDiagramPane);
  if (ViewWindow* view = GetFirstView()) view->SetFocus();
  if (AnalyzerBase* analyzer = GetAnalyzerView()) analyzer->InvalidateView();
}

void CZorbDoc::BeforeLayerChange() {
  // The search for the right view begins with the Editor, so a visible Editor is the one that gets
  // this message. A hidden one does not, and its text is read directly below before the next
  // layer's script replaces it.
  if (PartnerView* right = GetVisibleRightView()) SendMessage(right, kMsgRefresh, kBeforeChange);
  EditorPartner* editor = GetEditView();
  if (editor && !editor->IsWindowVisible()) editor->ReadScriptText();
}

void CZorbDoc::SwitchLayerAndRefresh(int index) {
  EditorPartner* editor = GetEditView();
  // The count of script loads shows whether SwitchToLayer already filled the Editor. If it goes
  // from 7 to 8, AfterLayerChange is told so and does not load the same script twice.
  const quint64 loads = editor ? editor->GetScriptLoads() : 0;
  GetViewController().SwitchToLayer(index);
  AfterLayerChange(editor && editor->GetScriptLoads() != loads);
}

void CZorbDoc::AfterLayerChange(bool editorShowsLayer) {
  EditorPartner* editor = GetEditView();
  // The reload comes first, because applying the script and refreshing the model below both build
  // on it.
  if (editor && !editorShowsLayer) editor->ReloadScript();
  if (PartnerView* right = GetVisibleRightView()) SendMessage(right, kMsgRefresh, kAfterChange);
  DiagramModel* model = GetCurrentModel();
  const bool hasBoxes = model && model->GetBoxList() && model->GetBoxList()->CountObjects() > 0;
  if (editor && model && !hasBoxes) editor->ApplyScript();
  // The Editor's reload compiled the layer's script again: refreshing binds
  // the fresh statements to the boxes, as after opening, so that the layer
  // saves the same statements whichever way it became current. A layer
  // with boxes but no script keeps its boxes.
  if (editor && hasBoxes && !model->GetScriptText().isEmpty()) GetViewController().RefreshModel();
  InvalidateDiagramView();
  PostToMainFrame(kMsgLayersChanged);
}

// Missing and hidden views are skipped.
void CZorbDoc::ShowSelectionInViews() {
  for (PartnerView* view :
       {static_cast<PartnerView*>(GetEditView()), GetOutlineView(), static_cast<PartnerView*>(GetDataView())}) {
    if (view && view->IsWindowVisible()) view->ShowCurrentSelection();
  }
}

void CZorbDoc::RefreshTextViews() {
  if (EditorPartner* editor = GetEditView(); editor && editor->IsWindowVisible()) editor->GoToWarningLine();
  if (PartnerView* outline = GetOutlineView(); outline && outline->IsWindowVisible()) {
    // Sent and not posted, so the outline is rebuilt by the time the pending box is selected in
    // it.
    SendMessage(outline, kMsgRebuildAndRedraw);
    outline->SelectPendingBox();
  }
}

QString CZorbDoc::GetWarningText() const {
  const DiagramModel* model = GetCurrentModel();
  return model ? model->GetWarningText() : QString();
}

QString CZorbDoc::GetDocumentPath() const {
  if (!m_pathName.isEmpty()) return m_pathName;
  const QString folder = QDir::toNativeSeparators(QDir::currentPath());
  const QString separator = folder.endsWith(QDir::separator()) ? QString() : QString(QDir::separator());
  return folder + separator + m_title + QStringLiteral(".vrd");
}

void CZorbDoc::CloseChartWindows() {
  AnalyzerBase* analyzer = GetAnalyzerView();
  if (!analyzer) return;
  for (const TargetRef& chart : analyzer->GetChartWindows()) SendMessage(chart.Get(), kMsgClose);
}

// --- Analyzer mode.

void CZorbDoc::SetAnalyzerMode(bool on) {
  ViewController& controller = GetViewController();
  LayerList& layers = controller.GetLayerList();
  AnalyzerBase* analyzer = GetAnalyzerView();
  if (analyzer) analyzer->SetWalkStep(0);
  // Has to be worked out before the mode is set below. The controller's mode is a number, so it is
  // compared with 0 first.
  const bool changed = (controller.GetAnalyzerMode() != 0) != on;
  controller.SetAnalyzerMode(on ? 1 : 0);
  layers.SetAnalyzerMode(on ? 1 : 0);
  if (analyzer) analyzer->SyncWalkMode();
  if (changed) {
    controller.ClearPathMarks();
    InvalidateDiagramView();
  }
  if (on) {
    if (analyzer) analyzer->RefreshTabs();
    // The layer to return to when the mode is switched off; -1 means there is none.
    m_savedLayer = layers.GetCurrentLayerIndex();
    // Text still in the Editor is read into the layer before anything is calculated.
    ReadEditorText();
    controller.ExpandAllBoxesOnAllLayers();
    layers.GetAnalysisData().RecalculateAll();
    // What IF ? starts from the boxes' own values.
    layers.RebuildAllBoxTables();
  } else {
    // The mode is off by now, so ActivateLayer takes its full path and refreshes the views. The
    // field is cleared beforehand, so switching off a second time does not change the layer again.
    const int saved = m_savedLayer;
    m_savedLayer = -1;
    if (saved >= 0) ActivateLayer(saved, false);
  }
  if (changed) {
    Selection& selection = controller.GetSelection();
    WindowList::Global().Broadcast(static_cast<WPARAM>(selection.GetCount()),
                                   reinterpret_cast<LPARAM>(selection.GetCurrentObject()));
  }
}

}  // namespace vorrel
