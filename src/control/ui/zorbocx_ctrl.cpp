/*
 * Builds the control's windows, routes commands to them and keeps tool bar, right pane and
 * container in step with the diagram. Create makes the diagram view first, since the other three
 * views are handed the controller that view owns; until then a null m_controller marks the control
 * as not created, and most entry points test it. A command enters through RunCommand, passes
 * IsCommandEnabled, and is tried on the control itself, then on the exports, then on the views in
 * RoutingOrder. News of selection and layer changes returns as messages to OnMessage, which
 * refreshes the tool bar or raises the container's events.
 */
#include "control/ui/zorbocx_ctrl.h"

#include "control/ui/analyzer_view_ocx.h"
#include "control/ui/data_view_ocx.h"
#include "control/ui/diagram_view_ocx.h"
#include "control/ui/edit_view_ocx.h"
#include "control/ui/ocx_split_wnd.h"
#include "control/ui/ocx_tool_bar1.h"
#include "control/ui/zorbocx_document_io.h"
#include "control/ui/zorbocx_downloads.h"
#include "control/ui/zorbocx_exports.h"
#include "engine/document/attachment_launcher.h"
#include "engine/document/document_application.h"
#include "engine/model/attachment_list.h"
#include "engine/model/box.h"
#include "engine/model/data_field_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/selection.h"
#include "engine/output/print_setup.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/analyzer/analyzer_view.h"
#include "windows/data/data_view.h"
#include "windows/document/document_window_dialogs.h"
#include "windows/script/edit_view.h"
#include "windows/view/diagram_view.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/message_box_notice.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <array>

namespace vorrel {

namespace {

// String table id of the question put before a layer is deleted; its text takes the model's name
// as its one argument.
constexpr int kZorbocxDeleteLayerQuestion = 6012;
// The server page whose attachments take the root URL in front.
const QString kZorbocxDocumentPage = QStringLiteral("VIEWDOCUMENT.ASP");

// Looks at the key alone, so Ctrl+Home or Shift+Left counts like the bare key.
bool IsZorbocxNavigationKey(int key) {
  switch (key) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
      return true;
    default:
      return false;
  }
}

// One runner for the whole process, shared by all controls and built on first use. While it is
// empty, OnLayerCommand runs the real dialog.
CZorbocxCtrl::LayerPropertiesRunner& ZorbocxLayerPropertiesRunner() {
  static CZorbocxCtrl::LayerPropertiesRunner runner;
  return runner;
}

}  // namespace

// An empty runner brings the dialog back.
void CZorbocxCtrl::SetLayerPropertiesRunner(LayerPropertiesRunner runner) {
  ZorbocxLayerPropertiesRunner() = std::move(runner);
}

// The three helpers receive the control before it has any window: the view pointers stay null
// until Create, so a helper must not count on them earlier.
CZorbocxCtrl::CZorbocxCtrl(QWidget* parent)
    : QWidget(parent),
      m_documentIO(std::make_unique<ZorbocxDocumentIO>(*this)),
      m_exports(std::make_unique<ZorbocxExports>(*this)),
      m_downloads(std::make_unique<ZorbocxDownloads>(*this)) {
  setFocusPolicy(Qt::StrongFocus);
  // Closing only hides the control; its owner decides when it is destroyed.
  setAttribute(Qt::WA_DeleteOnClose, false);
}

// Left to QWidget, the views would go in its own child order and only after this class's members
// were gone, so they are deleted here by hand with the diagram view last. A deleted child leaves
// its parent's list and is not deleted twice, and the null pointers of a control never created do
// no harm. The strip and the panel stay with Qt as children.
CZorbocxCtrl::~CZorbocxCtrl() {
  DetachMessages();
  OnClose();
  // The right pane's views point to the controller the diagram view owns.
  delete m_analyzerView;
  delete m_dataView;
  delete m_editView;
  delete m_diagramView;
}

// A second call changes nothing and returns false, because m_controller is set by the first.
bool CZorbocxCtrl::Create() {
  if (m_controller) return false;
  m_toolBar = new OCX_TOOL_BAR1(this);
  m_split = new OCX_SPLIT_WND(this);
  SetControlId(m_split, OCX_SPLIT_WND::kFirstPaneId);

  m_diagramView = new DIAGRAM_VIEW(*this, m_split);
  m_editView = new EDIT_VIEW(*this, m_split);
  m_dataView = new DATA_VIEW(*this, m_split);
  m_analyzerView = new ANALYZER_VIEW(*this, m_split);
  // Borrowed, not owned: the pointer is good only as long as m_diagramView lives.
  m_controller = &m_diagramView->GetController();
  m_controller->SetFrame(this);
  m_editView->SetController(m_controller);
  m_dataView->SetController(m_controller);
  m_controller->SetDataView(m_dataView);
  m_analyzerView->SetController(m_controller);
  m_controller->SetAnalyzerView(m_analyzerView);

  // Pane 0 keeps the diagram view for good. The other three views share pane 1, where the Editor
  // starts and SwitchView later puts one of them at a time.
  m_split->SetPaneWindow(0, m_diagramView);
  m_split->SetPaneWindow(1, m_editView);
  m_split->PlaceHiddenInPane(1, m_dataView);
  SendToWindow(m_dataView, kMsgRefresh, 1);
  m_split->PlaceHiddenInPane(1, m_analyzerView);
  // The default printer's paper and margins make the diagram's page.
  DocumentApplication& application = DocumentApplication::Current();
  // Has to come before ApplyToLayoutAndLayer, which takes the page from the print setup.
  application.LoadPrinterDefaults();
  if (DiagramModel* model = m_controller->GetModel())
    application.GetPrintSetup().ApplyToLayoutAndLayer(m_controller->GetLayerList().GetPageLayout(), *model);
  m_diagramView->OnInitialUpdate();
  m_editView->show();
  m_toolBar->InitialUpdate();

  // Keys the container would take reach the views; context menus follow
  // the container's switch.
  for (QWidget* view : std::array<QWidget*, 4>{m_diagramView, m_editView, m_dataView, m_analyzerView}) {
    // The filter goes on each view and on its children at every depth, since keys and context
    // menus may arrive at an inner widget such as a viewport. Children made after this point are
    // not covered and would need the filter installed on their own.
    view->installEventFilter(this);
    for (QWidget* child : view->findChildren<QWidget*>()) child->installEventFilter(this);
  }
  // Resizes and tool bar settings that came before the panel existed were skipped by LayOut, so
  // the geometry is worked out here for the first time.
  LayOut();
  m_controller->SetActiveWindow(m_diagramView);
  m_diagramView->setFocus();
  m_controller->GetSelection().Clear();
  PostMessage(this, kMsgSelectionChanged);
  return true;
}

// Dialogs set from outside win. Otherwise the window dialogs are made at the first request and
// kept for later ones. What SetDialogs was given is not owned and must outlive its use here.
DocumentDialogs& CZorbocxCtrl::GetDialogs() {
  if (m_dialogs) return *m_dialogs;
  if (!m_windowDialogs) m_windowDialogs = std::make_unique<DocumentWindowDialogs>(this);
  return *m_windowDialogs;
}

// The cast holds because Create is where m_diagramView is set, and it makes a DIAGRAM_VIEW. Before
// Create the result is null.
DIAGRAM_VIEW* CZorbocxCtrl::OcxDiagramView() const { return static_cast<DIAGRAM_VIEW*>(m_diagramView); }

// Goes by m_rightPane, not by visibility, so it names the chosen view even while the split shows
// the diagram only.
QWidget* CZorbocxCtrl::GetRightView() const {
  switch (m_rightPane) {
    case kDataPane:
      return m_dataView;
    case kAnalyzerPane:
      return m_analyzerView;
    default:
      return m_editView;
  }
}

// --- Layout, views and split.

void CZorbocxCtrl::SetToolBarPosition(int position) {
  // Values outside 0 to 2 are ignored. A position set before Create is remembered and takes effect
  // when Create calls LayOut.
  if (position < kToolBarHidden || position > kToolBarBottom) return;
  m_toolBarPosition = position;
  LayOut();
}

void CZorbocxCtrl::LayOut() {
  if (!m_split) return;
  // For a control 400 by 300 with the strip at the bottom, the strip lies at y 270 and the panel
  // fills 0 to 270; at the top, the strip lies at 0 and the panel starts at 30, again 270 high.
  // The minimum keeps a control only 20 high from giving the panel a negative height.
  const int barHeight = m_toolBarPosition == kToolBarHidden ? 0 : std::min(kToolBarHeight, height());
  const int top = m_toolBarPosition == kToolBarTop ? barHeight : 0;
  m_toolBar->setGeometry(0, m_toolBarPosition == kToolBarBottom ? height() - barHeight : 0, width(), barHeight);
  m_toolBar->setVisible(barHeight > 0);
  m_split->setGeometry(0, top, width(), height() - barHeight);
  m_split->Layout();
}

void CZorbocxCtrl::SwitchView(CommandId id) {
  if (!m_controller) return;
  // Any id other than Data and Analyzer means the Editor, here and in m_rightPane below; the two
  // choices must stay alike.
  QWidget* view = id == kCmdDataView ? static_cast<QWidget*>(m_dataView)
                  : id == kCmdAnalyzerView ? static_cast<QWidget*>(m_analyzerView)
                                           : static_cast<QWidget*>(m_editView);
  m_rightPane = id == kCmdDataView ? kDataPane : id == kCmdAnalyzerView ? kAnalyzerPane : kEditorPane;
  for (QWidget* right : std::array<QWidget*, 3>{m_editView, m_dataView, m_analyzerView}) right->hide();
  // The view gets this message twice: with 1 while it is still hidden, and with 0 at the end, once
  // it stands in the pane.
  SendToWindow(view, kMsgRefresh, 1);
  // The diagram shows the Analyzer's marks only beside it.
  const bool analyzer = m_rightPane == kAnalyzerPane;
  // Runs only on entering or leaving the Analyzer; going from Editor to Data leaves mode and path
  // marks alone. The controller and the layer list each hold the mode, so both have to be set
  // together.
  if ((m_controller->GetAnalyzerMode() != 0) != analyzer) {
    m_controller->SetAnalyzerMode(analyzer ? 1 : 0);
    m_controller->GetLayerList().SetAnalyzerMode(analyzer ? 1 : 0);
    // The walk may edit paths only beside the Analysis page.
    m_analyzerView->SyncWalkMode();
    m_controller->ClearPathMarks();
    m_diagramView->viewport()->update();
  }
  view->show();
  m_split->SetPaneWindow(1, view);
  m_split->update();
  SendToWindow(view, kMsgRefresh, 0);
  // A view that is no FocusWindow leaves the active window as it was.
  if (auto* focus = dynamic_cast<FocusWindow*>(view)) m_controller->SetActiveWindow(focus);
  PostMessage(this, kMsgCurrentLayerChanged);
}

void CZorbocxCtrl::SplitWindow(int how) {
  if (m_split) m_split->ApplySplitSetting(how);
}

void CZorbocxCtrl::ActivateLayer(int index) {
  if (!m_controller) return;
  LayerList& layers = m_controller->GetLayerList();
  // The index may come straight from a message, so a bad one is dropped here, as is the layer that
  // is already current.
  if (index < 0 || index >= layers.GetLayerCount() || index == layers.GetCurrentLayerIndex()) return;
  // Must come before SwitchToLayer, while the layer being left is still the current one.
  if (!m_editView->isVisible()) m_editView->ReadScriptText();
  // The switch has the Editor load the new layer's script; it is loaded
  // here only where the switch did not.
  const quint64 loads = m_editView->GetScriptLoads();
  m_controller->SwitchToLayer(index);
  // A count of 7 before and 8 after means the switch has loaded the script; 7 both times means it
  // has not, and it is loaded now.
  if (m_editView->GetScriptLoads() == loads) m_editView->ReloadScript();
  m_diagramView->viewport()->update();
  m_analyzerView->InvalidateView();
  PostMessage(this, kMsgCurrentLayerChanged);
}

void CZorbocxCtrl::SetReadOnly(bool readOnly) {
  m_readOnly = readOnly;
  if (m_editView) m_editView->setReadOnly(readOnly);
  if (m_dataView) m_dataView->SetReadOnly(readOnly);
}

// --- Commands.

bool CZorbocxCtrl::IsCommandEnabled(CommandId id) const {
  if (!m_controller) return false;
  switch (id) {
    case kCmdApplyScript:
    case kCmdShowDororevuri:
    case kCmdEditorView:
    case kCmdDataView:
    case kCmdAnalyzerView:
    case kCmdCreateImportedLayer:
    case kCmdCreateLayer:
    case kCmdLayerProperties:
    case kCmdSplitEqual:
    case kCmdSplitDiagram:
    case kCmdSplitText:
    case kCmdToolBarTop:
    case kCmdToolBarBottom:
      return true;
    case kCmdDeleteLayer:
      // The last layer cannot be deleted, nor any layer while the diagram's controller is busy.
      return m_controller->GetLayerList().GetLayerCount() > 1 && !OcxDiagramView()->IsControllerBusy();
    case kCmdToolBarHide:
      return m_toolBarPosition != kToolBarHidden;
    case kCmdSwitchView:
      // An Editor text not yet applied keeps the views where they are.
      return m_controller->IsRefreshPending() == 0;
    default:
      break;
  }
  if (ZorbocxExports::IsExportCommand(id)) return m_controller->GetModel() != nullptr;
  // Stands before the routing below, so a withdrawn command stays off even where a view would
  // accept it. RunCommand relies on this, as it has no such test of its own.
  if (DIAGRAM_VIEW::IsWithdrawnCommand(id)) return false;
  if (DIAGRAM_VIEW::IsControlCommand(id)) return OcxDiagramView()->IsControlCommandEnabled(id);
  // The Editor and the Data view print whether they show or not.
  if (id == EDIT_VIEW::kCmdPrintEditorScript || id == EDIT_VIEW::kCmdPreviewEditorScript)
    return m_editView->IsEditorCommandEnabled(static_cast<int>(id));
  if (DATA_VIEW::IsControlCommand(id)) return m_controller->GetModel() != nullptr;
  // Enabled for any current Box, however few attachments it has; OnAttachmentCommand checks the
  // index. With no current object the cast gives null and the command is off.
  if (id >= kCmdFirstAttachment && id <= kCmdLastAttachment) {
    const DiagramObject* current = m_controller->GetSelection().GetCurrentObject();
    return dynamic_cast<const Box*>(current) != nullptr;
  }
  // The diagram view and the Analyzer settle the commands they recognise, even with a no, and
  // later views are not asked. The Editor and the Data view answer only with a yes; otherwise the
  // search goes on.
  for (QWidget* view : RoutingOrder()) {
    if (view == m_diagramView) {
      if (DviewBase::IsViewCommand(id)) return m_diagramView->IsCommandEnabled(id);
      if (DiagramView::IsDocumentViewCommand(id)) return m_diagramView->IsDocumentViewCommandEnabled(id);
      if (DviewBase::IsPrintCommand(id)) return m_controller->GetModel() && !m_diagramView->IsPrintingOrPreviewing();
    } else if (view == m_editView && m_editView->IsEditorCommandEnabled(static_cast<int>(id))) {
      return true;
    } else if (view == m_analyzerView && ANALYZER_VIEW::IsControlCommand(id)) {
      return static_cast<ANALYZER_VIEW*>(m_analyzerView)->IsControlCommandEnabled(id);
    } else if (view == m_dataView && m_dataView->IsCommandEnabled(id)) {
      return true;
    }
  }
  return false;
}

std::vector<QWidget*> CZorbocxCtrl::RoutingOrder() const {
  // The active view first unless the controller is busy, then the diagram
  // view and the right pane's views, each while it shows.
  std::vector<QWidget*> order;
  const bool busy = m_controller && (m_controller->IsRefreshPending() != 0 || m_controller->GetSimulationState() != 0);
  const FocusWindow* active = m_controller && !busy ? m_controller->GetActiveWindow() : nullptr;
  const std::array<QWidget*, 4> views{m_diagramView, m_editView, m_analyzerView, m_dataView};
  // With the Data view showing and active, the order is Data, diagram; during a simulation or a
  // pending refresh it is diagram, Data. While the control itself is not visible, none of its
  // views is, so the list is empty and routed commands are off.
  for (QWidget* view : views)
    if (active && dynamic_cast<const FocusWindow*>(view) == active && view->isVisible()) order.push_back(view);
  for (QWidget* view : views)
    if (view->isVisible() && std::find(order.begin(), order.end(), view) == order.end()) order.push_back(view);
  return order;
}

// Usable before Create: pane and strip position are plain members, and the rest is tested against
// m_diagramView.
bool CZorbocxCtrl::IsCommandChecked(CommandId id) const {
  switch (id) {
    case kCmdEditorView:
      return m_rightPane == kEditorPane;
    case kCmdDataView:
      return m_rightPane == kDataPane;
    case kCmdAnalyzerView:
      return m_rightPane == kAnalyzerPane;
    case kCmdToolBarTop:
      return m_toolBarPosition == kToolBarTop;
    case kCmdToolBarBottom:
      return m_toolBarPosition == kToolBarBottom;
    default:
      if (m_diagramView && DIAGRAM_VIEW::IsControlCommand(id)) return OcxDiagramView()->IsControlCommandChecked(id);
      return m_diagramView && DviewBase::IsViewCommand(id) && m_diagramView->GetCommandCheck(id) != 0;
  }
}

void CZorbocxCtrl::RunCommand(CommandId id) {
  // Every command passes this gate, which also refuses all of them before Create. That is why the
  // handlers below use m_controller and the views without testing them.
  if (!IsCommandEnabled(id)) return;
  switch (id) {
    case kCmdApplyScript:
      OnApplyScript();
      return;
    case kCmdShowDororevuri:
      ToggleDororevuri();
      return;
    case kCmdEditorView:
    case kCmdDataView:
    case kCmdAnalyzerView:
      SwitchView(id);
      return;
    case kCmdCreateImportedLayer:
    case kCmdCreateLayer:
    case kCmdDeleteLayer:
    case kCmdLayerProperties:
      OnLayerCommand(id);
      return;
    case kCmdSplitEqual:
    case kCmdSplitDiagram:
    case kCmdSplitText:
      // Turns ids into split settings by distance: 33057 gives 0, 33058 gives 1, 33059 gives 2.
      // The three ids must stay consecutive and in this order.
      SplitWindow(static_cast<int>(id - kCmdSplitEqual));
      return;
    case kCmdToolBarTop:
      SetToolBarPosition(kToolBarTop);
      return;
    case kCmdToolBarBottom:
      SetToolBarPosition(kToolBarBottom);
      return;
    case kCmdToolBarHide:
      SetToolBarPosition(kToolBarHidden);
      return;
    default:
      break;
  }
  if (ZorbocxExports::IsExportCommand(id)) {
    m_exports->RunCommand(id);
    return;
  }
  if (DIAGRAM_VIEW::IsControlCommand(id)) {
    OcxDiagramView()->RunControlCommand(id);
    return;
  }
  if (id == EDIT_VIEW::kCmdPrintEditorScript || id == EDIT_VIEW::kCmdPreviewEditorScript) {
    m_editView->RunEditorCommand(static_cast<int>(id));
    return;
  }
  if (DATA_VIEW::IsControlCommand(id)) {
    static_cast<DATA_VIEW*>(m_dataView)->RunControlCommand(id);
    return;
  }
  if (id >= kCmdFirstAttachment && id <= kCmdLastAttachment) {
    OnAttachmentCommand(id);
    return;
  }
  // A view that returns false passes the command on to the next one showing, so the first view
  // that really carries it out ends the loop.
  for (QWidget* view : RoutingOrder()) {
    if (view == m_diagramView) {
      if (DviewBase::IsViewCommand(id) && m_diagramView->RunCommand(id)) return;
      if (DiagramView::IsDocumentViewCommand(id) && m_diagramView->RunDocumentViewCommand(id)) return;
      if (DviewBase::IsPrintCommand(id) && m_diagramView->RunPrintCommand(id)) return;
    } else if (view == m_editView) {
      const int editorId = static_cast<int>(id);
      // Asked again because the gate above may have been opened by another view, not by the
      // Editor.
      if (m_editView->IsEditorCommandEnabled(editorId) && m_editView->RunEditorCommand(editorId)) return;
    } else if (view == m_analyzerView && static_cast<ANALYZER_VIEW*>(m_analyzerView)->RunControlCommand(id)) {
      return;
    } else if (view == m_dataView && m_dataView->RunCommand(id)) {
      return;
    }
  }
}

void CZorbocxCtrl::OnApplyScript() {
  DiagramModel* model = m_controller->GetModel();
  // An empty script is refused with a beep, so the diagram is not replaced by nothing.
  if (!model || m_editView->ReadScriptText().isEmpty()) {
    MessageBeep(0);
    return;
  }
  m_editView->ApplyScript();
}

void CZorbocxCtrl::ToggleDororevuri() {
  WindowList& windows = WindowList::Global();
  // No flag is kept here; the window list is asked each time, so a window closed by other means
  // opens again on the next command.
  if (windows.IsOpen(kDororevuriWindowId))
    windows.Close(kDororevuriWindowId);
  else
    m_controller->ShowToolWindow(kDororevuriWindowId);
}

// Three paths: deleting returns early, creating for an import returns without a dialog, and Create
// Layer runs on into the Layer Properties dialog, which is all that command does by itself.
void CZorbocxCtrl::OnLayerCommand(CommandId id) {
  LayerList& layers = m_controller->GetLayerList();
  if (id == kCmdDeleteLayer) {
    DiagramModel* model = m_controller->GetModel();
    if (!model || layers.GetLayerCount() < 2 ||
        !GetNotice().AskYesNo(LoadResourceString(kZorbocxDeleteLayerQuestion).arg(model->GetName())))
      return;
    // The selection points to diagram objects, so it is emptied before the layer is deleted.
    m_controller->GetSelection().Clear();
    m_controller->DeleteCurrentLayer();
    layers.RebuildLayerNumbers();
    m_editView->ReloadScript();
    m_diagramView->viewport()->update();
    PostMessage(this, kMsgCurrentLayerChanged);
    return;
  }
  if (id == kCmdCreateLayer || id == kCmdCreateImportedLayer) {
    // A new layer has the current one's data fields and captions.
    DiagramModel* old = m_controller->GetModel();
    DataFieldList fields;
    QStringList captions;
    if (old) {
      fields.CopyFrom(old->GetDataFields());
      captions = old->GetProcessFieldNames();
    }
    if (!m_editView->isVisible()) m_editView->ReadScriptText();
    m_controller->GetSelection().Clear();
    m_controller->CreateLayer();
    if (DiagramModel* created = m_controller->GetModel()) {
      created->GetDataFields().CopyFrom(fields);
      created->GetProcessFieldNames() = captions;
    }
    m_editView->ReloadScript();
    m_diagramView->viewport()->update();
    // Create Layer goes on to the dialog from here. Cancelling that dialog does not remove the
    // layer just made.
    if (id == kCmdCreateImportedLayer) {
      PostMessage(this, kMsgCurrentLayerChanged);
      return;
    }
  }
  std::vector<LayerInfo> records;
  // The dialog edits these records, and they are applied to the layers only if it is accepted.
  layers.CollectLayerInfo(records, 0);
  bool edited = false;
  // Made for this one call, so dialogs given to SetDialogs are not asked here;
  // SetLayerPropertiesRunner is the way to replace this one.
  DocumentWindowDialogs dialogs(this);
  const bool accepted = ZorbocxLayerPropertiesRunner() ? ZorbocxLayerPropertiesRunner()(records, edited)
                                                       : dialogs.RunLayerProperties(records, edited);
  if (accepted) {
    // Texts are written only if one was edited and the order only if it changed; the layer numbers
    // are rebuilt after any accepted dialog.
    if (edited) ApplyLayerInfoTexts(records);
    if (IsLayerOrderChanged(records)) layers.ApplyLayerOrder(records);
    layers.RebuildLayerNumbers();
  }
  PostMessage(this, kMsgCurrentLayerChanged);
}

// With root "ROOT/", the path "viewdocument.asp?id=7" becomes "ROOT/VIEWDOCUMENT.ASP?ID=7", while
// "Notes.txt" comes back untouched, case included. Nothing is put between the two parts, so the
// root must bring its own separator.
QString CZorbocxCtrl::AttachmentTarget(const QString& path, const QString& rootUrl) {
  const QString upper = path.toUpper();
  return upper.trimmed().startsWith(kZorbocxDocumentPage) ? rootUrl + upper : path;
}

void CZorbocxCtrl::OnAttachmentCommand(CommandId id) {
  auto* box = dynamic_cast<Box*>(m_controller->GetSelection().GetCurrentObject());
  // The id's distance from the first command is the attachment's row: 32874 gives 2 and needs a
  // box with at least three attachments.
  const int index = static_cast<int>(id - kCmdFirstAttachment);
  // The last command carries no attachment of its own.
  const AttachmentList* attachments = box ? &box->GetAttachments() : nullptr;
  if (!attachments || id == kCmdLastAttachment || index >= attachments->GetCount()) return;
  const QString path = attachments->GetField(index, AttachmentList::kAttachmentField);
  const QString parameters = attachments->GetField(index, AttachmentList::kParametersField);
  AttachmentLauncher::Current().Open(AttachmentTarget(path, m_rootUrl), parameters, &GetNotice());
}

// --- Messages and events.

void CZorbocxCtrl::Fire(int eventId, const QVariantList& arguments) {
  // The listener is an addition to the Qt signals: callers emit the signal themselves, and without
  // a listener this does nothing.
  if (m_eventListener) m_eventListener(eventId, arguments);
}

void CZorbocxCtrl::OnSelectionNotice() {
  if (!m_controller) return;
  Selection& selection = m_controller->GetSelection();
  // Tool windows and the tool bar hear of every notice, but the container only when the current
  // object differs from the previous one. Adding a third object to a selection whose current
  // object stays the same updates the tool windows and raises no event.
  WindowList::Global().Broadcast(static_cast<WPARAM>(selection.GetCount()),
                                 reinterpret_cast<LPARAM>(selection.GetCurrentObject()));
  if (m_toolBar) PostMessage(m_toolBar, kMsgSelectionChanged);
  if (selection.GetCurrentObject() != selection.GetPreviousObject()) {
    emit SelectionChanged();
    Fire(kEventSelectionChanged);
  }
}

// Returns 1 for a message handled here and 0 for one that is not. Commands and layer choices need
// no checks at this point, since RunCommand and ActivateLayer make their own.
LRESULT CZorbocxCtrl::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgSelectionChanged:
      OnSelectionNotice();
      return 1;
    case kMsgLayerChosen:
      ActivateLayer(static_cast<int>(wParam));
      return 1;
    case kMsgCurrentLayerChanged:
      if (m_toolBar) m_toolBar->Refresh();
      return 1;
    case kMsgDoubleClick:
      emit LButtonDblClick();
      Fire(kEventLButtonDblClick);
      return 1;
    case kMsgCommand:
      RunCommand(static_cast<CommandId>(wParam));
      return 1;
    case kMsgDownloadFinished:
      m_downloads->OnDownloadFinished();
      return 1;
    default:
      return 0;
  }
}

bool CZorbocxCtrl::IsActiveKeyView() const {
  if (!m_controller) return false;
  const FocusWindow* active = m_controller->GetActiveWindow();
  // The Editor is compared only when there is an active window; if the cast gave null, a missing
  // active window would otherwise count as a match.
  return active == static_cast<const FocusWindow*>(m_diagramView) ||
         (active && active == dynamic_cast<const FocusWindow*>(m_editView));
}

bool CZorbocxCtrl::eventFilter(QObject* watched, QEvent* event) {
  // Home, End and the arrows belong to the diagram view and the Editor,
  // whatever shortcuts the container has.
  if (event->type() == QEvent::ShortcutOverride &&
      IsZorbocxNavigationKey(static_cast<QKeyEvent*>(event)->key()) && IsActiveKeyView()) {
    // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press instead of
    // firing a shortcut. The false lets the event travel on to the watched widget.
    event->accept();
    return false;
  }
  // True ends the event here, before the view can open its menu.
  if (event->type() == QEvent::ContextMenu && !m_popupMenu) return true;
  return QWidget::eventFilter(watched, event);
}

void CZorbocxCtrl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void CZorbocxCtrl::render(QPainter* painter, const QRect& bounds) {
  if (!painter || !m_controller || !m_diagramView) return;
  DiagramModel* model = m_controller->GetModel();
  PageGrid* grid = model ? &model->GetPageGrid() : nullptr;
  const int showGrid = grid ? grid->GetShowGrid() : 0;
  // The grid switch belongs to the model the user is looking at, so it is turned off just for the
  // image and put back right after; otherwise the diagram on screen would lose its grid too.
  if (grid) grid->SetShowGrid(0);
  const QImage diagram = m_diagramView->RenderClientImage();
  if (grid) grid->SetShowGrid(showGrid);
  painter->save();
  // The image is cut to the size of the bounds from its top left corner, not scaled to fit.
  painter->drawImage(bounds.topLeft(), diagram, QRect(QPoint(0, 0), bounds.size()));
  painter->setPen(QPen(Qt::black, 1));
  painter->setBrush(Qt::NoBrush);
  // An outline is drawn one pixel beyond the rectangle's width and height. For bounds 200 wide at
  // x 0, the width becomes 198 and the right line falls on column 198, inside the last column,
  // 199.
  painter->drawRect(bounds.adjusted(0, 0, -2, -2));
  painter->restore();
}

// Runs from closeEvent and again from the destructor, so a control destroyed without being closed
// takes its tool windows with it.
void CZorbocxCtrl::OnClose() {
  // The tool windows belong to this control's process-wide list.
  WindowList::Global().CloseAll();
}

void CZorbocxCtrl::closeEvent(QCloseEvent* event) {
  OnClose();
  QWidget::closeEvent(event);
}

}  // namespace vorrel
