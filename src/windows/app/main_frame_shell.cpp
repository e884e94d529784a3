// The main window as the program's switchboard: its bars in their rows, the
// Warning panel and the status panes, the bar layout kept between runs, the
// Window menu, the frame's own private messages, print-preview mode,
// dropped files, the commands handed over by a second program, and help.

#include "engine/analyzer/analyzer_base.h"
#include "engine/app/app_globals.h"
#include "engine/app/preference_store.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/selection.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/registry_key.h"
#include "engine/platform/string_table.h"
#include "engine/platform/window_messages.h"
#include "engine/view/tool_window.h"
#include "engine/view/undo_manager.h"
#include "engine/view/window_list.h"
#include "windows/app/child_frame.h"
#include "windows/app/main_frame.h"
#include "windows/app/modify_toolbars_dlg.h"
#include "windows/app/zorb_app.h"
#include "windows/script/edit_view_base.h"
#include "windows/view/dview_base.h"
#include "windows/widgets/color_button.h"
#include "windows/widgets/format_tool_bar.h"
#include "windows/widgets/frame_tool_bar.h"
#include "windows/widgets/resizable_dock_bar.h"
#include "windows/widgets/tool_bar_creation.h"
#include "windows/widgets/warning_panel_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

namespace vorrel {

int LastSyncState = 0;

namespace {
constexpr int kProductNameId = 128;
constexpr int kStatusBarId = 59393;
constexpr int kViewPane = 1799;
constexpr int kSyncPane = 1800;
constexpr int kPositionPane = 1801;
constexpr int kStatusPanes[] = {kViewPane, kSyncPane, kPositionPane};
constexpr int kDiagramViewText = 6089;
constexpr int kEditorViewText = 6090;
constexpr int kOutlineViewText = 6091;
constexpr int kSyncText = 6092;
constexpr int kAsyncText = 6093;
constexpr int kDataViewText = 6094;
constexpr int kLineText = 91433;       // "Ln %d"
constexpr int kRowColumnText = 91434;  // "Row %d,Col %d"
constexpr int kAlignPaletteId = 269;
constexpr int kStandardBarId = 105;
constexpr int kDiagramToolsBarId = 175;
constexpr int kFontsBarId = 377;
constexpr int kSaveShapesText = 91444;
constexpr qsizetype kSaveShapesGroupSize = 5;
constexpr CommandId kFirstAlignCommand = 33031;
constexpr CommandId kLastAlignCommand = 33036;
constexpr CommandId kTextColourCommand = 33176;
constexpr CommandId kFillColourCommands[] = {33213, 33214};

// The bar layout lies under the framework's bar-state name of the
// application's key, as one value.
constexpr char kBarStateKey[] = "-Summary";
constexpr char kBarStateValue[] = "BarState";
constexpr int kBarStateVersion = 1;

// Bars by resource number, in the frame's order, with the command that shows
// or hides each and whether it starts a row of its own.
struct FrameBar {
  int resourceId;
  CommandId command;
  bool ownRow;
};
constexpr FrameBar kFrameBars[] = {
    {105, 59392, true},  {174, 32842, true},  {175, 32843, false}, {209, 32895, true},
    {197, 32885, false}, {225, 32952, false}, {266, 33009, false}, {267, 33014, false},
    {269, 33037, false}, {323, 33125, true},  {377, 33170, true},
};
constexpr CommandId kStatusBarCommand = 59393;
constexpr CommandId kWarningPanelCommand = 32797;

QString ApplicationKey(CZorbApp* app) {
  return app ? app->GetPreferenceStore().GetApplicationKey() : PreferenceStore::DefaultApplicationKey();
}

// "[open("path")]" or "[print("path")]": the verb and the path, or an empty
// verb for anything else.
std::pair<QString, QString> ParseShellCommand(const QString& command) {
  static const QRegularExpression form(QStringLiteral(R"re(^\[(open|print)\("([^"]+)"\)\]$)re"),
                                       QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = form.match(command);
  if (!match.hasMatch()) return {};
  return {match.captured(1).toLower(), match.captured(2)};
}

// The help key in the program's other windows: a dialog or tool window is a
// window of its own, where the main window's key does not reach; the key
// takes the same route from the focused window up to the first window that
// answers with its topic.
class HelpKeyFilter : public QObject {
 public:
  explicit HelpKeyFilter(CMainFrame& frame) : QObject(&frame), m_frame(frame) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::HelpContents)) return false;
    QWidget* window = static_cast<QWidget*>(watched)->window();
    if (window == &m_frame || window != QApplication::activeWindow()) return false;
    m_frame.OnHelp();
    return true;
  }

 private:
  CMainFrame& m_frame;
};
}  // namespace

void CMainFrame::CreateShellBars() {
  setAcceptDrops(true);
  // The Analyzer bar joins the bars built from their tables.
  // The Fonts bar is kept under its control id as well.
  if (!GetToolBar(kFontsBarId)) m_toolBars[kFontsBarId] = GetToolBar(FormatToolBar::kFrameToolBarId);
  auto* analyzer = new QToolBar(this);
  CreateFrameToolBar(analyzer, this, 323, 0, true, 0x8165, true, 6635);
  m_toolBars[323] = analyzer;
  for (const FrameBar& entry : kFrameBars)
    if (QToolBar* bar = GetToolBar(entry.resourceId)) m_barOrder.push_back(bar);
  ArrangeToolBars();

  m_warningBar = CreateWarningPanelBar(this);
  if (m_warningBar) m_warningPanel = qobject_cast<WarningPanelDialog*>(m_warningBar->GetChild());
  CreateStatusBar();
  // The first-start layout, then the one the user left, then the two bars
  // that always start hidden.
  LoadBarState();
  if (m_warningBar) m_warningBar->hide();
  if (QToolBar* align = GetToolBar(kAlignPaletteId)) align->hide();
  CreateLockedPositionMenu();
  CreateWindowCommands();
  CreateBarCommands();
}

void CMainFrame::RemoveSaveShapesGroup(QMenu& menu) {
  const QString name = LoadResourceString(kSaveShapesText);
  const QList<QAction*> actions = menu.actions();
  for (qsizetype i = 0; i < actions.size(); ++i) {
    if (actions.at(i)->text().remove(u'&') != name) continue;
    // The entry and the four that follow it (the last a separator).
    for (qsizetype j = i; j < std::min<qsizetype>(i + kSaveShapesGroupSize, actions.size()); ++j)
      menu.removeAction(actions.at(j));
    return;
  }
}

void CMainFrame::CreateLockedPositionMenu() {
  // Off, Absolute and Relative under the Locked Position arrow.
  QMenu* menu = ToolBarDropDownMenu(GetToolBar(kDiagramToolsBarId), kLockedPositionCommand);
  if (!menu || !menu->isEmpty()) return;
  if (const std::unique_ptr<QMenu> modes = BuildPopupMenu(kLockedPositionMenu)) menu->addActions(modes->actions());
}

void CMainFrame::ArrangeToolBars() {
  // Rows of the top dock: a bar of its own row starts a new one.
  bool first = true;
  for (size_t i = 0; i < std::size(kFrameBars); ++i) {
    QToolBar* bar = GetToolBar(kFrameBars[i].resourceId);
    if (!bar || kFrameBars[i].resourceId == kAlignPaletteId) continue;
    const bool visible = !bar->isHidden();
    removeToolBar(bar);
    if (kFrameBars[i].ownRow && !first) addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, bar);
    bar->setVisible(visible);
    first = false;
  }
}

void CMainFrame::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("statusBar%1").arg(kStatusBarId));
  // The panes are as wide as their texts at creation.
  for (const int id : kStatusPanes) {
    auto* pane = new QLabel(bar);
    pane->setObjectName(QStringLiteral("pane%1").arg(id));
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(LoadResourceString(id)) + 8);
    bar->addPermanentWidget(pane);
    m_panes[id] = pane;
  }
  // Caps, Num and Scroll Lock: the windowing system does not report them
  // here, so the panes stay blank.
  for (const int id : {59137, 59138, 59139}) {
    auto* pane = new QLabel(bar);
    pane->setObjectName(QStringLiteral("pane%1").arg(id));
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QStringLiteral("CAP")) + 8);
    bar->addPermanentWidget(pane);
  }
}

QLabel* CMainFrame::GetStatusPane(int indicator) const {
  const auto found = m_panes.find(indicator);
  return found == m_panes.end() ? nullptr : found->second;
}

void CMainFrame::CreateBarCommands() {
  for (const FrameBar& entry : kFrameBars) {
    QToolBar* bar = GetToolBar(entry.resourceId);
    if (!bar) continue;
    QAction* toggle = bar->toggleViewAction();
    toggle->setText(LoadResourceString(static_cast<int>(entry.command)).section(u'\n', 0, 0));
    toggle->setStatusTip(LoadResourceString(static_cast<int>(entry.command)).section(u'\n', 1));
    toggle->setObjectName(QStringLiteral("command%1").arg(entry.command));
    m_shellActions[entry.command] = toggle;
  }
  auto* status = new QAction(LoadResourceString(kStatusBarCommand).section(u'\n', 0, 0), this);
  status->setObjectName(QStringLiteral("command%1").arg(kStatusBarCommand));
  status->setCheckable(true);
  status->setChecked(true);
  connect(status, &QAction::toggled, statusBar(), &QWidget::setVisible);
  m_shellActions[kStatusBarCommand] = status;
  if (m_warningBar) {
    QAction* warning = m_warningBar->toggleViewAction();
    warning->setText(LoadResourceString(kWarningPanelCommand).section(u'\n', 0, 0));
    warning->setStatusTip(LoadResourceString(kWarningPanelCommand).section(u'\n', 1));
    warning->setObjectName(QStringLiteral("command%1").arg(kWarningPanelCommand));
    m_shellActions[kWarningPanelCommand] = warning;
  }
  auto* modify = new QAction(LoadResourceString(kCmdModifyAll).section(u'\n', 0, 0), this);
  modify->setObjectName(QStringLiteral("command%1").arg(kCmdModifyAll));
  connect(modify, &QAction::triggered, this, &CMainFrame::OnModifyAll);
  m_shellActions[kCmdModifyAll] = modify;
  auto* help = new QAction(this);
  help->setObjectName(QStringLiteral("command%1").arg(kCmdHelp));
  help->setShortcut(QKeySequence::HelpContents);
  connect(help, &QAction::triggered, this, &CMainFrame::OnHelp);
  addAction(help);
  qApp->installEventFilter(new HelpKeyFilter(*this));
}

void CMainFrame::CreateWindowCommands() {
  // Enabled while the diagram is drawn for the screen (UpdateFrameCommands).
  const struct {
    CommandId id;
    void (QMdiArea::*run)();
  } arrangements[] = {{kCmdArrangeIcons, &QMdiArea::tileSubWindows},
                      {kCmdCascade, &QMdiArea::cascadeSubWindows},
                      {kCmdTile, &QMdiArea::tileSubWindows}};
  for (const auto& entry : arrangements) {
    auto* action = new QAction(LoadResourceString(static_cast<int>(entry.id)).section(u'\n', 0, 0), this);
    action->setObjectName(QStringLiteral("command%1").arg(entry.id));
    connect(action, &QAction::triggered, m_mdiArea, entry.run);
    m_shellActions[entry.id] = action;
  }
}

void CMainFrame::UpdateTitle() {
  const QString product = LoadResourceString(kProductNameId);
  CChildFrame* child = GetActiveChild();
  setWindowTitle(child ? QStringLiteral("%1 - %2").arg(product, child->windowTitle()) : product);
  // The document's title carries the place of its modified mark, which
  // shows in this title as in the document window's.
  setWindowModified(child && child->isWindowModified());
  // The preview's own menu while it lasts; else the document menu while a
  // document is open, and the one without a document otherwise.
  SetFrameMenu(m_inPreview ? kPreviewMenu : child ? kDocumentMenu : kNoDocumentMenu);
}

// --- The bar layout and the frame's placement.

void CMainFrame::SaveBarState() {
  RegistryKey key;
  if (!key.Create(ApplicationKey(m_app) + u'\\' + QLatin1String(kBarStateKey))) return;
  key.WriteBinary(QLatin1String(kBarStateValue), saveState(kBarStateVersion));
}

bool CMainFrame::LoadBarState() {
  RegistryKey key;
  QByteArray state;
  if (!key.Open(ApplicationKey(m_app) + u'\\' + QLatin1String(kBarStateKey)) ||
      !key.ReadBinary(QLatin1String(kBarStateValue), state))
    return false;
  // restoreState leaves the layout alone when the bytes are damaged.
  return restoreState(state, kBarStateVersion);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // An analysis run is asked to stop; the user closes again afterwards.
  if (AnalyzerIdle() == 0) {
    SetAnalyzerIdle(1);
    MessageBeep();
    event->ignore();
    return;
  }
  // While print preview lasts the window stays.
  if (m_inPreview) {
    event->ignore();
    return;
  }
  for (CChildFrame* child : GetChildFrames()) {
    if (!child->SaveModified()) {
      event->ignore();
      return;
    }
  }
  // A program started for embedding or automation leaves the user's
  // store as it found it.
  if (!RunByOle) {
    SaveBarState();
    if (m_app) {
      PreferenceStore& store = m_app->GetPreferenceStore();
      store.SetApplicationFrameState(isMaximized() ? 1 : 0);
      if (!isMaximized()) {
        const QRect r = geometry();
        store.SetApplicationFrameRect(Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()));
      }
    }
  }
  // Asked once each: the windows close without asking again.
  for (CChildFrame* child : GetChildFrames()) child->SetModifiedFlag(false);
  m_mdiArea->closeAllSubWindows();
  event->accept();
}

// --- Print preview and the tool bars.

void CMainFrame::HideToolBars() {
  if (m_app) m_app->SetPrintPreviewState(1);
  m_inPreview = true;
  setUpdatesEnabled(false);
  // The Dororevuri stays open but out of sight; every other tool window
  // closes.
  WindowList& list = WindowList::Global();
  ToolWindow* dororevuri = nullptr;
  if (WindowListEntry* entry = list.FindById(kDororevuriWindow)) dororevuri = entry->window;
  if (dororevuri) list.Remove(dororevuri);
  if (m_app)
    m_app->CloseModelessWindows();
  else
    list.CloseAll();
  if (dororevuri) {
    list.Add(dororevuri, kDororevuriWindow);
    auto* window = dynamic_cast<QWidget*>(dororevuri);
    if (window && window->isVisible()) {
      window->hide();
      m_hiddenDororevuri = window;
    }
  }
  if (QMdiSubWindow* active = m_mdiArea->activeSubWindow()) active->showMaximized();
  SetPreviewMenus(true);
  SaveBarState();
  for (QToolBar* bar : m_barOrder) bar->hide();
  setUpdatesEnabled(true);
}

void CMainFrame::RedockToolBars() {
  if (m_app) m_app->SetPrintPreviewState(-1);
  m_inPreview = false;
  SetPreviewMenus(false);
  LoadBarState();
  for (QToolBar* bar : m_barOrder)
    if (!bar->windowTitle().isEmpty() && !bar->isHidden()) DockByAlignment(bar);
  if (m_hiddenDororevuri && WindowList::Global().IsOpen(kDororevuriWindow)) m_hiddenDororevuri->show();
  m_hiddenDororevuri = nullptr;
}

void CMainFrame::SetPreviewMenus(bool entering) {
  // Menu 472 while the preview lasts, the document menu after it; the
  // window refuses to close meanwhile (closeEvent).
  m_inPreview = entering;
  UpdateTitle();
}

void CMainFrame::DockByAlignment(QToolBar* bar) {
  // The side the bar was docked at keeps it; a floating bar goes to the top.
  const Qt::ToolBarArea area = toolBarArea(bar);
  if (bar->isFloating() || area == Qt::NoToolBarArea) {
    addToolBar(Qt::TopToolBarArea, bar);
  } else if (area != Qt::TopToolBarArea) {
    addToolBar(Qt::TopToolBarArea, bar);
    addToolBar(area, bar);
  }
  bar->show();
}

void CMainFrame::OnModifyAll() {
  std::vector<int> states;
  for (QToolBar* bar : m_barOrder) states.push_back(bar->isHidden() ? 0 : 1);
  SaveBarState();
  MODIFY_TOOLBARS_DLG dialog(this, static_cast<int>(m_barOrder.size()), states, this);
  // Cancel undoes what the clicks showed and hid.
  if (dialog.exec() != QDialog::Accepted) LoadBarState();
}

// --- Files from outside.

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) {
      event->acceptProposedAction();
      return;
    }
  }
}

void CMainFrame::dropEvent(QDropEvent* event) {
  QStringList paths;
  // Items that are not local files are passed over; paths are taken whole.
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) paths.append(url.toLocalFile());
  if (paths.isEmpty()) return;
  event->acceptProposedAction();
  DropFiles(paths);
}

void CMainFrame::DropFiles(const QStringList& paths) {
  activateWindow();
  for (const QString& path : paths) {
    if (DviewBase* view = GetActiveView())
      view->DropFileAtCursor(path);
    else if (m_app)
      m_app->OpenDocumentFile(path);
  }
  UpdateCommands();
}

bool CMainFrame::OnDdeExecute(const QString& command) {
  if (command.size() >= kDdeCommandLimit) return false;
  // A modal dialog disables the frame: the command is taken and dropped.
  if (!isEnabled() || QApplication::activeModalWidget()) return true;
  // Acknowledged first, run afterwards: opening may ask the user something,
  // and the other program is waiting for the answer.
  QTimer::singleShot(0, this, [this, command] {
    const auto [verb, path] = ParseShellCommand(command);
    if (!m_app || verb.isEmpty()) return;
    if (verb == QLatin1String("open"))
      m_app->OpenDocumentFile(path);
    else
      m_app->PrintCommandLine({path});
  });
  return true;
}

// --- Help.

void CMainFrame::OnHelp() {
  // The chain of the mouse capture: commands first; it passes over the
  // frame, which would only come back here.
  for (QWidget* window = QWidget::mouseGrabber(); window; window = window->parentWidget()) {
    auto* target = dynamic_cast<MessageTarget*>(window);
    if (!target || window == this) continue;
    if (SendMessage(target, kMsgCommand, kCmdHelp) != 0) return;
  }
  for (QWidget* window = QApplication::focusWidget(); window; window = window->parentWidget()) {
    auto* target = dynamic_cast<MessageTarget*>(window);
    if (!target || window == this) continue;
    if (SendMessage(target, kMsgHelpRequest) != 0) return;
  }
}

// --- The frame's private messages.

void CMainFrame::ShowStatusPanes(WPARAM code, LPARAM value) {
  QLabel* viewPane = GetStatusPane(kViewPane);
  QLabel* syncPane = GetStatusPane(kSyncPane);
  QLabel* positionPane = GetStatusPane(kPositionPane);
  const auto line = [](int number) {
    return number > 0 ? QString::asprintf(LoadResourceString(kLineText).toUtf8().constData(), number) : QString();
  };
  const auto text = [](int id) { return LoadResourceString(id); };
  switch (static_cast<int>(static_cast<LPARAM>(code))) {
    case -1:
      for (QLabel* pane : {viewPane, syncPane, positionPane}) pane->clear();
      break;
    case kSyncPane:
      syncPane->setText(value ? *reinterpret_cast<const QString*>(value) : QString());
      break;
    case kDiagramViewText:
      viewPane->setText(text(kDiagramViewText));
      positionPane->clear();
      ShowSyncState();
      break;
    case kEditorViewText:
      viewPane->setText(text(kEditorViewText));
      positionPane->setText(line(static_cast<int>(value)));
      ShowSyncState();
      break;
    case kOutlineViewText:
      viewPane->setText(text(kOutlineViewText));
      ShowSyncState();
      positionPane->setText(line(static_cast<int>(value)));
      break;
    case kDataViewText: {
      viewPane->setText(text(kDataViewText));
      const int row = static_cast<int>(value & 0xFFFF);
      const int column = static_cast<int>((value >> 16) & 0xFFFF);
      QString position = line(row);
      if (column > 0)
        position = QString::asprintf(LoadResourceString(kRowColumnText).toUtf8().constData(), row, column);
      positionPane->setText(position);
      ShowSyncState();
      break;
    }
    case UndoManager::kCannotUndoId:
    case UndoManager::kCannotRedoId:
      // In the message pane, where it stays until the next message or
      // command prompt: the panes keep what they show of the view.
      statusBar()->showMessage(text(static_cast<int>(code)));
      break;
    default:
      break;
  }
}

void CMainFrame::ShowSyncState() {
  CZorbDoc* document = GetActiveDocument();
  if (!document) return;
  QString text;
  if (document->GetViewController().IsRefreshPending()) {
    text = LoadResourceString(kAsyncText);
    document->SetModifiedFlag(true);
    LastSyncState = 1;
  } else {
    text = LoadResourceString(kSyncText);
    LastSyncState = 0;
  }
  ShowStatusPanes(kSyncPane, reinterpret_cast<LPARAM>(&text));
}

void CMainFrame::SetWarningText(WPARAM show, const QString* text) {
  QString documentText;
  if (!text) {
    if (CZorbDoc* document = GetActiveDocument()) {
      documentText = document->GetWarningText();
      text = &documentText;
    }
  }
  if (!m_warningBar) return;
  if (m_warningPanel) m_warningPanel->SetText(text);
  // The panel opens as high as the warnings need, after it took them.
  if (show && m_warningBar->isHidden() && text && !text->isEmpty()) {
    if (m_warningPanel)
      ShowWarningPanelBar(*m_warningBar, *m_warningPanel);
    else
      m_warningBar->show();
  }
}

void CMainFrame::ReplaceAlignButton(CommandId command) {
  QToolBar* tools = GetToolBar(kDiagramToolsBarId);
  QToolBar* palette = GetToolBar(kAlignPaletteId);
  if (!tools || !palette) return;
  const int index = tools->property("alignButtonIndex").toInt();
  const std::vector<QAction*> buttons = ToolBarButtons(tools);
  QAction* replacement = FindToolBarButton(palette, static_cast<int>(command));
  if (index >= 0 && index < static_cast<int>(buttons.size()) && replacement && buttons[index] != replacement) {
    QAction* old = buttons[static_cast<size_t>(index)];
    tools->insertAction(old, replacement);
    tools->removeAction(old);
    MakeDropDownButton(tools, static_cast<int>(command));
    // The arrow pops the whole palette up again; its menu offers it to the
    // keyboard.
    if (QMenu* align = ToolBarDropDownMenu(tools, static_cast<int>(command))) {
      align->clear();
      for (QAction* action : ToolBarButtons(palette))
        if (!action->isSeparator()) align->addAction(action);
    }
    WatchAlignArrow();
  }
  palette->hide();
}

void CMainFrame::BroadcastSelection() {
  // Every tool window hears the selection count and the current object.
  WPARAM count = 0;
  LPARAM current = 0;
  if (CZorbDoc* document = GetActiveDocument()) {
    Selection& selection = document->GetViewController().GetSelection();
    count = static_cast<WPARAM>(selection.GetCount());
    current = reinterpret_cast<LPARAM>(selection.GetCurrentObject());
  }
  WindowList::Global().Broadcast(count, current);
}

void CMainFrame::SelectBoxInEditor(int boxNumber) {
  CZorbDoc* document = GetActiveDocument();
  if (!document) return;
  DiagramModel* layer = document->GetLayers().GetCurrentLayer();
  BoxList* boxes = layer ? layer->GetBoxList() : nullptr;
  Box* box = boxes ? boxes->GetAt(boxNumber) : nullptr;
  auto* editor = dynamic_cast<EditViewBase*>(document->GetEditView());
  if (!box || !editor) return;
  editor->SelectLine(box->GetFirstScriptLine());
  editor->SelectBoxAtCaretLine();
}

LRESULT CMainFrame::OnShellMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  CZorbDoc* document = GetActiveDocument();
  switch (id) {
    case kMsgSyntaxWarnings:
      SetWarningText(wParam, reinterpret_cast<const QString*>(lParam));
      return 1;
    case kMsgWarningLineChosen:
      if (CChildFrame* child = GetActiveChild()) PostMessage(child, kMsgWarningLineChosen);
      return 1;
    case kMsgBroadcastSelection:
      BroadcastSelection();
      return 1;
    case kMsgStatusText:
      ShowStatusPanes(wParam, lParam);
      return 1;
    case kMsgSyncStateChanged:
      ShowSyncState();
      return 1;
    case kMsgReloadDefaults:
      // The Dororevuri shows the new defaults.
      if (WindowListEntry* entry = WindowList::Global().FindById(kDororevuriWindow))
        SendMessage(entry->window, kMsgReloadDefaults);
      return 1;
    case kMsgAlignCommand:
      if (wParam >= kFirstAlignCommand && wParam <= kLastAlignCommand)
        ReplaceAlignButton(static_cast<CommandId>(wParam));
      return 1;
    case kMsgHideAlignBar:
      if (QToolBar* align = GetToolBar(kAlignPaletteId)) align->hide();
      return 1;
    case kMsgDataFieldVisibility:
      if (document && document->GetAnalyzerView()) SendMessage(document->GetAnalyzerView(), kMsgDataFieldVisibility);
      return 1;
    case kMsgColorChosen:
      if (!document) return 0;
      if (lParam == kTextColourCommand) {
        auto* fonts = qobject_cast<FormatToolBar*>(GetToolBar(kFontsBarId));
        if (CColorButton* button = fonts ? fonts->GetColorButton(kTextColourCommand) : nullptr)
          button->SetColor(static_cast<COLORREF>(wParam));
      } else if (lParam == kFillColourCommands[0] || lParam == kFillColourCommands[1]) {
        MessageBeep();
      }
      return 1;
    case kMsgPrintPreview:
      if (wParam)
        HideToolBars();
      else
        RedockToolBars();
      return 1;
    case kMsgShowToolBar: {
      if (wParam >= m_barOrder.size()) return 1;
      QToolBar* bar = m_barOrder[wParam];
      bar->setVisible(lParam != 0);
      if (lParam) DockByAlignment(bar);
      return 1;
    }
    case kMsgPreparePrinting:
      if (m_app && lParam) m_app->ApplyPrinterToPageLayout(*reinterpret_cast<PageLayout*>(lParam));
      return 1;
    case kMsgApplyPositionLocks:
      if (document) {
        if (DiagramModel* layer = document->GetLayers().GetCurrentLayer())
          if (BoxList* boxes = layer->GetBoxList()) boxes->ApplyPendingPositionLock(2);
      }
      UpdateCommands();
      return 1;
    case kMsgSelectBoxInEditor:
      SelectBoxInEditor(static_cast<int>(wParam));
      return 1;
    default:
      return 0;
  }
}

}  // namespace vorrel
