#include "windows/app/main_frame.h"

#include "engine/analyzer/analyzer_base.h"
#include "engine/document/zorb_doc.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/util/file_filter_list.h"
#include "engine/view/tool_window.h"
#include "engine/view/window_list.h"
#include "windows/app/application_commands.h"
#include "windows/app/child_frame.h"
#include "windows/app/outline_view.h"
#include "windows/app/zorb_app.h"
#include "windows/data/data_view.h"
#include "windows/document/document_command_table.h"
#include "windows/script/edit_view.h"
#include "windows/view/diagram_view.h"
#include "windows/view/dview_base.h"
#include "windows/view/view_command_ids.h"
#include "windows/view/view_command_table.h"
#include "windows/widgets/mdi_window_placement.h"
#include "windows/widgets/view_switch_splitter.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>

namespace vorrel {

namespace {
constexpr int kAppTitleId = 128;

// One row per command: its menu text is the string of its id.
struct CommandEntry {
  CommandId id;
  QKeySequence::StandardKey shortcut;
};

constexpr CommandEntry kCommandTable[] = {
    {kCmdFileNew, QKeySequence::New},
    {kCmdFileOpen, QKeySequence::Open},
    {kCmdFileClose, QKeySequence::UnknownKey},
    {kCmdFileSave, QKeySequence::Save},
    {kCmdFileSaveAs, QKeySequence::UnknownKey},
    {kCmdAppExit, QKeySequence::UnknownKey},
    {kCmdEditUndo, QKeySequence::Undo},
    {kCmdEditRedo, QKeySequence::UnknownKey},
    {kCmdZoomIn, QKeySequence::UnknownKey},
    {kCmdZoomOut, QKeySequence::UnknownKey},
    {kCmdNavigatorWindow, QKeySequence::UnknownKey},
    {kCmdConnections, QKeySequence::UnknownKey},
    {kCmdShowDororevuri, QKeySequence::UnknownKey},
};
// The Outline view while it is the active pane of the active document: it
// answers the print and clipboard commands then.
OutlineView* FocusedOutline(CChildFrame* child) {
  if (!child || child->GetRightViewId() != child->GetOutlineViewId()) return nullptr;
  auto* outline = dynamic_cast<OutlineView*>(child->GetSplitter().GetPaneView(child->GetOutlineViewId()));
  if (!outline || !outline->isVisible()) return nullptr;
  return outline->hasFocus() || outline->viewport()->hasFocus() ? outline : nullptr;
}

// The Data view while it is the active pane of the active document: it
// answers the clipboard, field, export and print commands then.
DataView* FocusedDataView(CChildFrame* child) {
  if (!child || child->GetRightViewId() != child->GetDataViewId()) return nullptr;
  auto* data = dynamic_cast<DataView*>(child->GetSplitter().GetPaneView(child->GetDataViewId()));
  if (!data || !data->isVisible()) return nullptr;
  return data->isAncestorOf(QApplication::focusWidget()) || data->hasFocus() ? data : nullptr;
}

// The Analyzer view while it is the active pane of the active document: it
// answers Copy and Paste then.
AnalyzerBase* FocusedAnalyzer(CChildFrame* child, CommandId id) {
  if (!child || (id != kCmdEditCopy && id != kCmdEditPaste) || child->GetRightViewId() != child->GetAnalyzerViewId())
    return nullptr;
  QWidget* pane = child->GetSplitter().GetPaneView(child->GetAnalyzerViewId());
  auto* analyzer = dynamic_cast<AnalyzerBase*>(pane);
  if (!analyzer || !pane->isVisible()) return nullptr;
  return pane->isAncestorOf(QApplication::focusWidget()) || pane->hasFocus() ? analyzer : nullptr;
}

}  // namespace

CMainFrame::CMainFrame(CZorbApp* app, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_mdiArea(new QMdiArea(this)) {
  m_commandUpdate = new QTimer(this);
  m_commandUpdate->setSingleShot(true);
  m_commandUpdate->setInterval(0);
  connect(m_commandUpdate, &QTimer::timeout, this, &CMainFrame::UpdateCommands);
  setWindowTitle(LoadResourceString(kAppTitleId));
  resize(1024, 768);
  m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(m_mdiArea);
  m_documentActions = new DocumentCommandActions([this] { return GetActiveDocument(); }, this);
  CreateActions();
  CreateFileCommands();
  CreateEditorCommands();
  CreateToolBars();
  CreateShellBars();
  CreateApplicationCommands();
  // Last: the menus are built over every command's action.
  CreateMenus();
  connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] { UpdateCommands(); });
  UpdateCommands();
}

CMainFrame::~CMainFrame() {
  DetachMessages();
  // The windows inside go after this part of the frame and must not reach
  // it any more: the area's document windows, and the boxes of the bars,
  // which lose the focus as the window goes and tell their bars so (the
  // Fonts bar then asks for the active Editor).
  for (QObject* inside : findChildren<QObject*>()) inside->disconnect(this);
  for (CChildFrame* child : GetChildFrames()) child->GetView().disconnect(this);
}

void CMainFrame::CreateActions() {
  for (const CommandEntry& entry : kCommandTable) {
    // A text may carry its tool tip after a line feed.
    auto* action = new QAction(LoadResourceString(static_cast<int>(entry.id)).section(u'\n', 0, 0), this);
    action->setObjectName(QStringLiteral("command%1").arg(entry.id));
    if (entry.shortcut != QKeySequence::UnknownKey) action->setShortcut(entry.shortcut);
    const CommandId id = entry.id;
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    m_actions[entry.id] = action;
  }
  // Checked while the Dororevuri is open.
  m_actions[kCmdShowDororevuri]->setCheckable(true);
  // Ctrl+Y is redo here on every desktop.
  m_actions[kCmdEditRedo]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
  // The commands the active diagram view answers itself.
  for (const ViewCommandEntry& entry : GetViewCommandTable()) {
    auto* action = new QAction(LoadResourceString(static_cast<int>(entry.id)), this);
    action->setObjectName(QStringLiteral("command%1").arg(entry.id));
    action->setShortcuts(entry.keys);
    action->setCheckable(entry.checkable);
    const CommandId id = entry.id;
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    m_actions[entry.id] = action;
    // Reached by its keys while no menu lists it.
    if (entry.keysOnly) addAction(action);
  }
}

QAction* CMainFrame::GetAction(CommandId id) const {
  const auto it = m_actions.find(id);
  return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::AddChildFrame(CChildFrame* child) {
  QMdiSubWindow* window = m_mdiArea->addSubWindow(child);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(child->windowTitle());
  connect(child, &CChildFrame::TitleChanged, window, [window, child] {
    window->setWindowTitle(child->windowTitle());
    window->setWindowModified(child->isWindowModified());
  });
  connect(child, &CChildFrame::TitleChanged, this, &CMainFrame::UpdateTitle);
  // The view tells of an edit before the edit is done, often more than once
  // for one edit: the commands follow once it is over.
  connect(&child->GetView(), &DviewBase::DocumentChanged, this, &CMainFrame::UpdateCommandsLater);
  // Documents named on the command line open before the main window is
  // first shown, when its work area has not been laid out yet.
  const QSize area = m_mdiArea->isVisible() ? m_mdiArea->size() : size();
  window->resize(area * 3 / 4);
  window->show();
  KeepInsideDocumentArea(*window, *m_mdiArea);
  m_mdiArea->setActiveSubWindow(window);
  UpdateCommands();
}

CChildFrame* CMainFrame::GetActiveChild() const {
  QMdiSubWindow* window = m_mdiArea->activeSubWindow();
  if (!window) window = m_mdiArea->currentSubWindow();
  if (!window) {
    const auto windows = m_mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    window = windows.isEmpty() ? nullptr : windows.back();
  }
  return window ? qobject_cast<CChildFrame*>(window->widget()) : nullptr;
}

CZorbDoc* CMainFrame::GetActiveDocument() const {
  CChildFrame* child = GetActiveChild();
  return child ? &child->GetDocument() : nullptr;
}

DviewBase* CMainFrame::GetActiveView() const {
  CChildFrame* child = GetActiveChild();
  return child ? &child->GetView() : nullptr;
}

QList<CChildFrame*> CMainFrame::GetChildFrames() const {
  QList<CChildFrame*> children;
  for (QMdiSubWindow* window : m_mdiArea->subWindowList())
    if (auto* child = qobject_cast<CChildFrame*>(window->widget())) children.append(child);
  return children;
}

bool CMainFrame::IsCommandEnabled(CommandId id) const {
  if (IsApplicationCommand(id)) return m_app && m_app->IsAppCommandEnabled(id);
  const DviewBase* view = GetActiveView();
  if (bool enabled = false; IsFileCommandEnabled(id, enabled)) return enabled;
  if (const OutlineView* outline = FocusedOutline(GetActiveChild()); outline && OutlineView::IsOutlineCommand(id))
    return outline->IsCommandEnabled(id);
  if (const DataView* data = FocusedDataView(GetActiveChild()); data && DataView::IsDataViewCommand(id))
    return data->IsCommandEnabled(id);
  if (const AnalyzerBase* analyzer = FocusedAnalyzer(GetActiveChild(), id)) return analyzer->IsEditCommandEnabled(id);
  if (bool enabled = false; IsEditorCommandEnabled(id, enabled)) return enabled;
  switch (id) {
    case kCmdAppExit:
    case kCmdShowDororevuri:
      return true;
    case kCmdFileClose:
    case kCmdFileSave:
    case kCmdFileSaveAs:
    case kCmdConnections:
      return view != nullptr;
    case kCmdEditUndo:
    case kCmdEditRedo:
    case kCmdZoomIn:
    case kCmdZoomOut:
      // The document's rules: Undo and Redo as kDocCmdUndo and kDocCmdRedo.
      return view && GetActiveDocument()->OnUpdateCommand(id).enabled;
    case kCmdNavigatorWindow:
      return view && view->CanUseNavigator();
    default:
      if (const auto* document = dynamic_cast<const DiagramView*>(view);
          document && DiagramView::IsDocumentViewCommand(id))
        return document->IsDocumentViewCommandEnabled(id);
      return view && DviewBase::IsViewCommand(id) && view->IsCommandEnabled(id);
  }
}

void CMainFrame::UpdateCommandsLater() {
  if (!m_commandUpdate->isActive()) m_commandUpdate->start();
}

void CMainFrame::UpdateCommands() {
  // This pass does what one asked for later would do.
  m_commandUpdate->stop();
  m_documentActions->UpdateActions();
  const DviewBase* view = GetActiveView();
  // The Editor's formatting commands each ask whether the selection lies in
  // a collapsed branch; the answer holds for the whole pass.
  EditView* editor = GetActiveEditor();
  if (editor) editor->HoldHiddenLines();
  for (const auto& [id, action] : m_actions) {
    action->setEnabled(IsCommandEnabled(id));
    if (id == kCmdShowDororevuri) {
      action->setChecked(WindowList::Global().IsOpen(kDororevuriWindow) != 0);
      continue;
    }
    if (!action->isCheckable()) continue;
    if (bool checked = false; GetEditorCommandCheck(id, checked))
      action->setChecked(checked);
    else
      action->setChecked(view && view->GetCommandCheck(id) != 0);
  }
  if (editor) editor->ReleaseHiddenLines();
  UpdateFrameCommands();
  UpdateTitle();
}

void CMainFrame::RunCommand(CommandId id) {
  if (!IsCommandEnabled(id)) return;
  if (IsApplicationCommand(id)) {
    m_app->RunAppCommand(id);
    UpdateCommands();
    return;
  }
  if (OutlineView* outline = FocusedOutline(GetActiveChild()); outline && OutlineView::IsOutlineCommand(id)) {
    outline->RunCommand(id);
    UpdateCommands();
    return;
  }
  if (DataView* data = FocusedDataView(GetActiveChild()); data && DataView::IsDataViewCommand(id)) {
    data->RunCommand(id);
    UpdateCommands();
    return;
  }
  if (AnalyzerBase* analyzer = FocusedAnalyzer(GetActiveChild(), id)) {
    SendMessage(analyzer, kMsgCommand, id);
    UpdateCommands();
    return;
  }
  if (RunFileCommand(id) || RunEditorCommand(id)) {
    UpdateCommands();
    return;
  }
  CChildFrame* child = GetActiveChild();
  DviewBase* view = GetActiveView();
  switch (id) {
    case kCmdFileClose:
      if (QMdiSubWindow* window = m_mdiArea->activeSubWindow())
        window->close();
      else if (child)
        child->parentWidget()->close();
      break;
    case kCmdFileSave:
      child->Save();
      break;
    case kCmdFileSaveAs: {
      const QString path =
          QFileDialog::getSaveFileName(this, QString(), child->GetPathName(),
                                       FileFilterList(FileFilterList::kMainDocument).GetNameFilters().join(u";;"));
      if (!path.isEmpty()) child->SaveAs(path);
      break;
    }
    case kCmdAppExit:
      close();
      break;
    case kCmdEditUndo:
    case kCmdEditRedo:
    case kCmdZoomIn:
    case kCmdZoomOut:
      m_documentActions->Run(id);
      break;
    case kCmdNavigatorWindow:
      view->OnNavigatorWindow();
      break;
    case kCmdConnections:
      view->GetController().ShowToolWindow(kConnectionsWindow);
      break;
    case kCmdShowDororevuri:
      ToggleDororevuri();
      break;
    default:
      if (auto* document = dynamic_cast<DiagramView*>(view); document && DiagramView::IsDocumentViewCommand(id))
        document->RunDocumentViewCommand(id);
      else if (view && DviewBase::IsViewCommand(id))
        view->RunCommand(id);
      break;
  }
  UpdateCommands();
}

void CMainFrame::ToggleDororevuri() {
  WindowList& list = WindowList::Global();
  if (list.IsOpen(kDororevuriWindow)) {
    list.Close(kDororevuriWindow);
    return;
  }
  // The check mark follows the window when it closes itself.
  if (auto* window = dynamic_cast<QObject*>(list.FindOrCreate(kDororevuriWindow, nullptr, this)))
    connect(
        window, &QObject::destroyed, this, [this] { UpdateCommands(); }, Qt::QueuedConnection);
}

LRESULT CMainFrame::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgCommand: {
      // The artist drop-down and the engine send the document's commands
      // here; the main window's own run as their menu items do.
      const auto command = static_cast<CommandId>(wParam);
      if (m_documentActions->GetAction(command))
        m_documentActions->Run(command);
      else if (GetAction(command))
        RunCommand(command);
      else
        return 0;
      return 1;
    }
    case kMsgLayersChanged:
      RefillLayerBox();
      UpdateCommands();
      return 1;
    case kMsgRestorePaneLayout:
      // A document was opened: its panes' split goes to every window.
      // The split goes to every window, with a document or without.
      if (CZorbDoc* document = GetActiveDocument()) {
        document->BroadcastPaneLayout(static_cast<float>(static_cast<int>(static_cast<LPARAM>(wParam))),
                                      static_cast<int>(lParam));
      } else {
        BroadcastMessage(kMsgSetSplitRatio, wParam, 1);
        BroadcastMessage(kMsgSetSplitOrientation, static_cast<WPARAM>(lParam), 0);
      }
      return 1;
    case kMsgGetActiveDocument: {
      auto* document = reinterpret_cast<CZorbDoc**>(lParam);
      if (document) *document = GetActiveDocument();
      return 1;
    }
    case kMsgShowWelcome:
      if (m_app) m_app->ShowWelcome();
      return 1;
    case kMsgClose:
      // Asked by an automation client: the normal close, with its questions.
      close();
      return 1;
    case kMsgEditorClicked:
      return 1;
    case kMsgSelectionChanged:
      BroadcastSelection();
      UpdateCommands();
      return 1;
    default:
      return OnToolBarMessage(id, wParam, lParam);
  }
}

}  // namespace vorrel
