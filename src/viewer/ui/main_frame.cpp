/*
 * Builds the viewer's main window and routes each command to whoever answers it. Menus, bars and
 * keys share one QAction per command id, made on demand and kept in m_actions. Triggering it, or
 * sending kMsgCommand, leads to RunCommand, which asks IsCommandEnabled first and then tries the
 * application, the frame itself, the active child frame and its document, in that order. A change
 * of window, layer, zoom or selection ends in UpdateCommands, so the enabled states and check
 * marks follow. While m_fullView is set, the preview menu stays and the window refuses to close.
 */
#include "viewer/ui/main_frame.h"

#include "engine/app/menu_resource.h"
#include "engine/app/preference_store.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/attachment_list.h"
#include "engine/model/box.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/selection.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/window_messages.h"
#include "engine/view/tool_window.h"
#include "engine/view/window_list.h"
#include "viewer/ui/pell_app.h"
#include "viewer/ui/v_child_frame.h"
#include "viewer/ui/v_diagram_view.h"
#include "viewer/ui/zorb_doc.h"
#include "windows/app/resource_menu.h"
#include "windows/view/dview_base.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/frame_tool_bar.h"
#include "windows/widgets/item_tip_combo.h"
#include "windows/widgets/layers_tool_bar.h"
#include "windows/widgets/mdi_window_placement.h"
#include "windows/widgets/tool_bar_creation.h"
#include "windows/widgets/tool_bar_resource.h"
#include "windows/widgets/zoom_combo_box.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace vorrel::viewer {

namespace {

constexpr int kViewerStandardTitle = 6096;
constexpr int kViewerLayersTitle = 6292;
constexpr int kViewerAnalyzerTitle = 6635;
// The ids of these two bars are the same numbers as the commands that show and hide them, 32885
// and 33125.
constexpr int kViewerLayersBarId = 32885;
constexpr int kViewerAnalyzerBarId = 33125;
constexpr int kViewerTitleId = 465;

// The frame's own commands: the bars, the status bar and the windows.
constexpr CommandId kCmdViewStandardBar = 59392;
constexpr CommandId kCmdViewStatusBar = 59393;
constexpr CommandId kCmdViewLayersBar = 32885;
constexpr CommandId kCmdViewAnalyzerBar = 33125;
constexpr CommandId kCmdCascade = 57650;
constexpr CommandId kCmdTileHorizontally = 57651;
constexpr CommandId kCmdArrangeIcons = 57649;

// Keys of the commands the viewer answers.
const std::map<CommandId, QKeySequence>& ViewerCommandKeys() {
  // Built at the first call and shared after that; a command missing here gets no shortcut.
  static const std::map<CommandId, QKeySequence> keys{
      {57601, QKeySequence(Qt::CTRL | Qt::Key_O)},
      {57607, QKeySequence(Qt::CTRL | Qt::Key_P)},
      {33066, QKeySequence(Qt::CTRL | Qt::Key_F)},
      // Help, F1 as in the main program.
      {33070, QKeySequence(QKeySequence::HelpContents)},
  };
  return keys;
}

// A command's text is the first part of its string; some strings put a
// status text first and the short name after it.
QString ViewerCommandText(CommandId id) {
  const QString text = LoadResourceString(static_cast<int>(id));
  return text.section(u'\n', 0, 0);
}

}  // namespace

CMainFrame::CMainFrame(CPellApp* app) : m_app(app), m_mdiArea(new QMdiArea(this)) {
  setObjectName(QStringLiteral("pellMainFrame"));
  setCentralWidget(m_mdiArea);
  setWindowTitle(LoadResourceString(kViewerTitleId));
  CreateBars();
  CreateMenus();
  // The signal also comes with no window when the last one is deactivated, so the handler asks
  // GetActiveChild instead of using the argument. Full view is tested first: activating a document
  // window during print preview must not bring the document menu back.
  connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] {
    SetFrameMenu(m_fullView ? kPreviewMenu : (GetActiveChild() ? kDocumentMenu : kNoDocumentMenu));
    UpdateCommands();
  });
  UpdateCommands();
}

CMainFrame::~CMainFrame() {
  DetachMessages();
  // The document windows are destroyed by the base class, after this class's maps are gone. An
  // activation signal arriving then would run the handler on dead members, so it is cut off here.
  m_mdiArea->disconnect(this);
  // The viewer's values and the window's state are kept for the next run.
  if (m_app) {
    PreferenceStore& store = m_app->GetPreferenceStore();
    // The frame state has to be in the store before SaveFrameState writes it.
    store.SetApplicationFrameState(isMaximized() ? 1 : 0);
    store.SaveViewerSettings();
    store.SaveFrameState();
  }
}

// --- Commands.

QAction* CMainFrame::CommandAction(CommandId id) {
  const auto found = m_actions.find(id);
  if (found != m_actions.end()) return found->second;
  auto* action = new QAction(ViewerCommandText(id), this);
  action->setObjectName(CommandObjectName(static_cast<int>(id)));
  // Command 57601 looks for 57601.svg; without such a picture the action has text only.
  const QString picture = QStringLiteral(":/vorrel/toolbars/pictures/%1.svg").arg(id);
  if (QFile::exists(picture)) action->setIcon(QIcon(picture));
  const auto key = ViewerCommandKeys().find(id);
  if (key != ViewerCommandKeys().end()) action->setShortcut(key->second);
  connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
  // Belonging to the frame itself, the action answers its shortcut even when the menu bar now
  // shown does not contain it.
  addAction(action);
  m_actions[id] = action;
  return action;
}

QAction* CMainFrame::GetAction(CommandId id) const {
  const auto found = m_actions.find(id);
  return found == m_actions.end() ? nullptr : found->second;
}

// Asks in the order in which RunCommand dispatches, so the two must be changed together.
// Application commands come first because some of them, such as Open, work without a document
// window. A frame made without an application skips that step.
bool CMainFrame::IsCommandEnabled(CommandId id) const {
  if (m_app && CPellApp::IsApplicationCommand(id)) return m_app->IsApplicationCommandEnabled(id);
  VChildFrame* child = GetActiveChild();
  switch (id) {
    case kCmdViewStandardBar:
    case kCmdViewStatusBar:
    case kCmdViewLayersBar:
    case kCmdViewAnalyzerBar:
      // Full view hides the tool bars and later restores their saved state, so switching one in
      // between would be undone.
      return !m_fullView;
    case kCmdCascade:
    case kCmdTileHorizontally:
    case kCmdArrangeIcons:
      return child != nullptr;
    case kCmdSwitchView: {
      if (!child || !child->GetViewerDocument().GetController()) return false;
      return true;
    }
    case kCmdFilePrint:
      // File, Print prints the layer on show, as in the main program.
      return child && !child->GetView().IsPrintingOrPreviewing();
    default:
      break;
  }
  // What is left belongs to a document window or its document, so without a window it is disabled.
  if (!child) return false;
  if (VChildFrame::IsFrameCommand(id)) return true;
  return child->GetViewerDocument().IsCommandEnabled(id);
}

// Checks the enabled state again because kMsgCommand and direct callers do not pass through a
// QAction, which would refuse while disabled.
void CMainFrame::RunCommand(CommandId id) {
  if (!IsCommandEnabled(id)) return;
  if (m_app && CPellApp::IsApplicationCommand(id)) {
    m_app->RunApplicationCommand(id);
    UpdateCommands();
    return;
  }
  VChildFrame* child = GetActiveChild();
  switch (id) {
    case kCmdViewStandardBar:
      m_standardBar->setVisible(!m_standardBar->isVisible());
      break;
    case kCmdViewLayersBar:
      m_layersBar->setVisible(!m_layersBar->isVisible());
      break;
    case kCmdViewAnalyzerBar:
      m_analyzerBar->setVisible(!m_analyzerBar->isVisible());
      break;
    case kCmdViewStatusBar:
      statusBar()->setVisible(!statusBar()->isVisible());
      break;
    case kCmdCascade:
      m_mdiArea->cascadeSubWindows();
      break;
    case kCmdTileHorizontally:
    case kCmdArrangeIcons:
      m_mdiArea->tileSubWindows();
      break;
    case kCmdSwitchView:
      ShowSwitchViewMenu();
      break;
    case kCmdFilePrint:
      // Printing goes to the view, not to the document as other commands do by default;
      // IsCommandEnabled asks the same view whether it is already printing or previewing.
      if (child) child->GetView().RunPrintCommand(id);
      break;
    default:
      if (!child) return;
      if (VChildFrame::IsFrameCommand(id))
        child->OnFrameCommand(id);
      else
        child->GetViewerDocument().OnCommand(id);
      break;
  }
  UpdateCommands();
}

// Brings the actions made so far up to date. An action created later keeps its initial state until
// the next call, which is why code that builds menus calls this afterwards.
void CMainFrame::UpdateCommands() {
  VChildFrame* child = GetActiveChild();
  for (const auto& [id, action] : m_actions) {
    action->setEnabled(IsCommandEnabled(id));
    // Only the child frame's commands up to kCmdAnalyzerView carry a check mark; its later ones
    // act without a lasting state to show. Without a window no action is checkable.
    const bool checkable = child && VChildFrame::IsFrameCommand(id) && id <= VChildFrame::kCmdAnalyzerView;
    action->setCheckable(checkable);
    if (checkable) action->setChecked(child->IsFrameCommandChecked(id));
  }
}

// --- Menus.

void CMainFrame::CreateMenus() {
  // The three menu sets are built once and kept; SetFrameMenu only exchanges which of them the bar
  // shows.
  m_frameMenus = CreateResourceMenus({kNoDocumentMenu, kDocumentMenu, kPreviewMenu}, this,
                                     [this](QMenu& menu, const MenuResourceItem& item) { AddMenuEntry(menu, item); });
  // The search goes through submenus too, so each menu existing now refreshes the commands just
  // before it opens. Menus made later, as in BuildSwitchViewMenu, are not covered and refresh
  // themselves.
  for (QMenu* menu : findChildren<QMenu*>()) connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
  SetFrameMenu(kNoDocumentMenu);
}

void CMainFrame::FillMenu(QMenu& menu, const std::vector<MenuResourceItem>& items) {
  FillResourceMenu(menu, items, [this](QMenu& into, const MenuResourceItem& item) { AddMenuEntry(into, item); });
}

// An entry is either a command or a named list filled at run time. A list name not tested here
// adds nothing.
void CMainFrame::AddMenuEntry(QMenu& menu, const MenuResourceItem& item) {
  if (item.kind != MenuResourceItem::Kind::kList) {
    AddResourceCommand(menu, CommandAction(item.command), item);
    return;
  }
  if (item.name == QLatin1String("recent-files")) AddRecentFileItems(menu);
  if (item.name == QLatin1String("attachments")) AddAttachmentItems(menu);
}

// Creates an action for each possible entry at once and afterwards only shows, hides and renames
// them, so the ids stay tied to list positions: the first id is always entry 0. Another menu with
// this list gets the same actions but its own separator.
void CMainFrame::AddRecentFileItems(QMenu& menu) {
  QAction* separator = menu.addSeparator();
  std::vector<QAction*> items;
  for (int i = 0; i < RecentFileList::kMaxEntries; ++i) {
    items.push_back(CommandAction(CPellApp::kCmdFirstRecentFile + static_cast<CommandId>(i)));
    menu.addAction(items.back());
  }
  // The entries follow the list each time the menu opens.
  const auto update = [this, separator, items] {
    const QStringList paths = m_app ? m_app->GetRecentFiles().GetPaths() : QStringList();
    separator->setVisible(!paths.isEmpty());
    for (int i = 0; i < RecentFileList::kMaxEntries; ++i) {
      const bool used = i < paths.size();
      items[static_cast<std::size_t>(i)]->setVisible(used);
      // An ampersand in a path is doubled, since a single one marks the access key: as the first
      // entry, R&D.vrd reads "&1 R&&D.vrd", so the digit is the key and the name shows unchanged.
      if (used)
        items[static_cast<std::size_t>(i)]->setText(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(paths.at(i)).replace(u'&', "&&")));
    }
  };
  connect(&menu, &QMenu::aboutToShow, this, update);
  // Filled once now as well, so the unused entries are hidden before the menu first opens.
  update();
}

void CMainFrame::AddAttachmentItems(QMenu& menu) {
  // The current box's attachments by their paths, then More..., as the
  // menu opens.
  connect(&menu, &QMenu::aboutToShow, this, [this, &menu] {
    // Clearing takes the actions out of the menu without deleting them, as the frame owns them;
    // the same ones are used again below.
    menu.clear();
    const CZorbDoc* document = GetActiveDocument();
    ViewController* controller = document ? document->GetController() : nullptr;
    const auto* box = controller ? dynamic_cast<const Box*>(controller->GetSelection().GetCurrentObject()) : nullptr;
    // The attachment ids end just before kDocCmdMoreAttachments, so the count is capped there; one
    // more entry would take the id of More... itself. No document, no selection or a current
    // object that is not a Box gives 0, leaving only More... in the menu.
    const int shown = box ? std::min(box->GetAttachments().GetCount(),
                                     int(kDocCmdMoreAttachments - kDocCmdFirstAttachmentItem))
                          : 0;
    for (int i = 0; i < shown; ++i) {
      QAction* action = CommandAction(kDocCmdFirstAttachmentItem + static_cast<CommandId>(i));
      action->setText(box->GetAttachments().GetField(i, AttachmentList::kAttachmentField));
      menu.addAction(action);
    }
    menu.addAction(CommandAction(kDocCmdMoreAttachments));
    // Some actions may have been created just now and need their enabled state before the menu
    // appears.
    UpdateCommands();
  });
}

void CMainFrame::SetFrameMenu(int id) {
  // m_frameMenu starts at 0, which is none of the menu ids, so the constructor's first call is not
  // skipped.
  if (id == m_frameMenu) return;
  m_frameMenu = id;
  QMenuBar* bar = menuBar();
  // This only empties the bar; the menus stay in m_frameMenus for the next switch.
  bar->clear();
  for (QMenu* menu : m_frameMenus[id]) bar->addMenu(menu);
}

// Puts the contents of the resource's top-level popups directly into one menu, without the popups'
// own titles. Each call makes a new menu that the caller owns, while its command actions remain
// the frame's. If the resource does not load, the menu is empty.
std::unique_ptr<QMenu> CMainFrame::BuildSwitchViewMenu() {
  auto menu = std::make_unique<QMenu>(this);
  if (const std::optional<MenuResource> resource = LoadMenuResource(kSwitchViewMenu))
    for (const MenuResourceItem& popup : resource->items)
      if (popup.kind == MenuResourceItem::Kind::kPopup) FillMenu(*menu, popup.items);
  UpdateCommands();
  return menu;
}

void CMainFrame::ShowSwitchViewMenu() {
  std::unique_ptr<QMenu> menu = BuildSwitchViewMenu();
  QPoint at = mapToGlobal(QPoint(0, 0));
  // Opens one pixel below the command's button, or at the frame's top left corner when the
  // Standard bar has no button for it.
  if (QWidget* button = m_standardBar->widgetForAction(GetAction(kCmdSwitchView)))
    at = button->mapToGlobal(QPoint(0, button->height() + 1));
  // Blocks until the menu closes, so the menu lives long enough; a chosen command runs RunCommand
  // inside the call that opened it.
  menu->exec(at);
}

// --- Bars.

void CMainFrame::CreateBars() {
  // The buttons take the frame's actions of their commands.
  for (const int bar : {kStandardBar, kLayersBar, kAnalyzerBar})
    if (const std::optional<std::vector<int>> buttons = LoadToolBarResource(bar))
      for (const int command : *buttons)
        if (command != kToolBarSeparator && command != kZoomPlaceholderCommand &&
            command != kLayerPlaceholderCommand)
          CommandAction(static_cast<CommandId>(command));
  // The bars come after the loop above because their buttons need the actions to exist. Separators
  // and the placeholders of the zoom and layer boxes are no commands and got none.
  m_standardBar = new FrameToolBar(this);
  CreateStandardToolBar(m_standardBar, this, kStandardBar, 0, true, kDefaultToolBarId, true, kViewerStandardTitle);
  m_layersBar = new LayersToolBar(this);
  CreateDrawingToolBar(m_layersBar, this, kLayersBar, 0, true, kViewerLayersBarId, true, kViewerLayersTitle);
  m_analyzerBar = new QToolBar(this);
  CreateFrameToolBar(m_analyzerBar, this, kAnalyzerBar, 0, true, kViewerAnalyzerBarId, true, kViewerAnalyzerTitle);
  // The first call of statusBar() also creates the bar.
  statusBar()->showMessage(QString());
}

QStringList CMainFrame::GetLayerBoxEntries() const {
  QStringList entries;
  if (ItemTipCombo* box = m_layersBar->GetLayerBox())
    for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
  return entries;
}

// Gives 0 when the Standard bar has no zoom box.
int CMainFrame::GetZoomBoxPercent() const {
  ZoomComboBox* box = m_standardBar->GetZoomBox();
  return box ? box->GetCurrent() : 0;
}

void CMainFrame::RefillLayerBox() {
  ItemTipCombo* box = m_layersBar->GetLayerBox();
  if (!box) return;
  // With the signals blocked, clearing, filling and selecting are not taken for the user choosing
  // a layer.
  const QSignalBlocker quiet(box);
  box->clear();
  CZorbDoc* document = GetActiveDocument();
  if (!document) return;
  const LayerList& layers = document->GetDocument().GetLayers();
  QStringList names;
  layers.GetLayerNames(names);
  // The numbers start at 1, the box's positions at 0. For layers Main and Detail with current
  // index 1, the box shows "2 : Detail". This needs GetLayerNames to give the names in index
  // order.
  for (int i = 0; i < names.size(); ++i) box->addItem(QStringLiteral("%1 : %2").arg(i + 1).arg(names.at(i)));
  box->setCurrentIndex(layers.GetCurrentLayerIndex());
}

// --- Document windows.

VChildFrame* CMainFrame::GetActiveChild() const {
  QMdiSubWindow* window = m_mdiArea->activeSubWindow();
  // Qt reports no active subwindow while another window, such as a dialog, is active. The current
  // one is still known then, so commands keep their document.
  if (!window) window = m_mdiArea->currentSubWindow();
  return window ? qobject_cast<VChildFrame*>(window->widget()) : nullptr;
}

std::vector<VChildFrame*> CMainFrame::GetChildFrames() const {
  std::vector<VChildFrame*> children;
  for (QMdiSubWindow* window : m_mdiArea->subWindowList())
    if (auto* child = qobject_cast<VChildFrame*>(window->widget())) children.push_back(child);
  return children;
}

CZorbDoc* CMainFrame::GetActiveDocument() const {
  VChildFrame* child = GetActiveChild();
  return child ? &child->GetViewerDocument() : nullptr;
}

void CMainFrame::AddChildFrame(VChildFrame* child) {
  // The area wraps the child in a subwindow, which takes ownership of it; closing the subwindow
  // deletes both.
  QMdiSubWindow* window = m_mdiArea->addSubWindow(child);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(child->windowTitle());
  // Nine tenths of the area: 1000 by 600 gives a window of 900 by 540.
  window->resize(m_mdiArea->size() * 0.9);
  window->show();
  KeepInsideDocumentArea(*window, *m_mdiArea);
  m_mdiArea->setActiveSubWindow(window);
  // Queued, so the handler runs after the destruction is over and the area no longer lists the
  // window. If it was the last one, the menu changes and the layer box is emptied.
  connect(window, &QObject::destroyed, this, [this] {
    if (!GetActiveChild()) SetFrameMenu(m_fullView ? kPreviewMenu : kNoDocumentMenu);
    RefillLayerBox();
    UpdateCommands();
  }, Qt::QueuedConnection);
  SetFrameMenu(kDocumentMenu);
  RefillLayerBox();
  UpdateCommands();
}

// --- Full view: the print preview has the whole window.

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (m_fullView) {
    // The exit command also ends here through close(), so it too has no effect during full view.
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

// Switches the whole window for print preview and back. A repeated call with the same value
// returns early; otherwise a second switch on would save the state of bars already hidden.
void CMainFrame::SetFullView(bool on) {
  if (on == m_fullView) return;
  m_fullView = on;
  QWidget* dororevuri = nullptr;
  // ToolWindow is not used as a widget directly, so the cast finds out whether this one can be
  // hidden and shown.
  if (ToolWindow* window = WindowList::Global().FindOrCreate(kDororevuriWindow, nullptr, this))
    dororevuri = dynamic_cast<QWidget*>(window);
  // Painting is held back so that the many changes below appear as one.
  setUpdatesEnabled(false);
  if (on) {
    if (dororevuri) dororevuri->hide();
    if (QMdiSubWindow* window = m_mdiArea->activeSubWindow()) window->showMaximized();
    m_menuBeforeFullView = m_frameMenu;
    SetFrameMenu(kPreviewMenu);
    // Has to be saved before the bars are hidden, since restoreState brings back just what was
    // visible at this moment.
    m_barState = saveState();
    for (QToolBar* bar : findChildren<QToolBar*>()) bar->hide();
  } else {
    // Chosen afresh, as the last document window may have gone in the meantime.
    SetFrameMenu(GetActiveChild() ? kDocumentMenu : kNoDocumentMenu);
    restoreState(m_barState);
    if (dororevuri) dororevuri->show();
  }
  setUpdatesEnabled(true);
  UpdateCommands();
}

// Answers messages from the controller, the bars and the shared code. The result is 1 for a
// message handled here, even if there was nothing to do, and 0 for others.
LRESULT CMainFrame::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  VChildFrame* child = GetActiveChild();
  switch (id) {
    case kMsgCommand:
      RunCommand(static_cast<CommandId>(wParam));
      return 1;
    case kMsgGetActiveDocument: {
      // The shared code asks for the document it knows: the shared one.
      auto* document = reinterpret_cast<vorrel::CZorbDoc**>(lParam);
      // Without a window null is written, so the caller's variable does not keep an old value.
      if (document) *document = child ? &child->GetDocument() : nullptr;
      return 1;
    }
    case kMsgLayerChosen:
      if (child) {
        child->GetViewerDocument().ActivateLayer(static_cast<int>(wParam));
        // Filled again after the switch so that the box shows the layer that is now current,
        // whatever was picked.
        RefillLayerBox();
        UpdateCommands();
      }
      return 1;
    case kMsgLayersChanged:
      RefillLayerBox();
      UpdateCommands();
      return 1;
    case kMsgZoomTo:
      if (!child) return 1;
      // wParam holds either a percentage or the special fit value, which is cast to the unsigned
      // WPARAM type so that both sides compare alike.
      if (wParam == static_cast<WPARAM>(ZoomComboBox::kFitInWindowValue))
        child->GetViewerDocument().ZoomToFit();
      else
        child->GetView().ZoomAroundCentre(static_cast<int>(wParam));
      // Reports the percentage now in effect, not the one asked for: if fitting ends at 73, the
      // zoom box receives 73 and not the fit value.
      OnMessage(kMsgZoomChanged, static_cast<WPARAM>(child->GetDocument().GetZoom().GetPercent()), 0);
      return 1;
    case kMsgZoomChanged:
      SendMessage(m_standardBar, id, wParam, lParam);
      UpdateCommands();
      return 1;
    case kMsgSelectionChanged: {
      vorrel::CZorbDoc* document = child ? &child->GetDocument() : nullptr;
      const Selection* selection = document ? &document->GetViewController().GetSelection() : nullptr;
      // The tool windows get the number of selected objects and the current one; without a
      // document they get 0 and null.
      WindowList::Global().Broadcast(selection ? static_cast<WPARAM>(selection->GetCount()) : 0,
                                     reinterpret_cast<LPARAM>(selection ? selection->GetCurrentObject() : nullptr));
      UpdateCommands();
      return 1;
    }
    case kMsgPrintPreview:
      SetFullView(wParam != 0);
      return 1;
    default:
      return 0;
  }
}

}  // namespace vorrel::viewer
