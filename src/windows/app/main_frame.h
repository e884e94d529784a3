#pragma once

// The program's main window: the document windows in a multiple-document
// area, the menus built from the command table, and the answers to the
// messages the engine sends the frame.

#include "engine/platform/command_ids.h"
#include "engine/platform/message_target.h"

#include <QMainWindow>

#include <map>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QRect;
class QTimer;
class QToolBar;

namespace vorrel {

class CChildFrame;
class CZorbApp;
class ResizableDockBar;
class WarningPanelDialog;
class CZorbDoc;
class DocumentCommandActions;
class DviewBase;
class EditView;
struct MenuResourceItem;

// The main frame's commands.
enum MainFrameCommand : CommandId {
  kCmdFileNew = 57600,
  kCmdFileOpen = 57601,
  kCmdFileClose = 57602,
  kCmdFileSave = 57603,
  kCmdFileSaveAs = 57604,
  kCmdAppExit = 57665,
  kCmdEditUndo = 57643,
  kCmdEditRedo = 57644,
  kCmdZoomIn = 32781,
  kCmdZoomOut = 32782,
  kCmdConnections = 32802,
  kCmdNavigatorWindow = 33056,
  kCmdModifyAll = 33238,
  kCmdArrangeIcons = 57649,
  kCmdCascade = 57650,
  kCmdTile = 57651,
  kCmdHelp = 57670,
};

// The synchronisation state the status bar showed last: 1 asynchronous,
// 0 synchronous.
extern int LastSyncState;

class CMainFrame : public QMainWindow, public MessageTarget {
  Q_OBJECT

 public:
  // Zoom In and Zoom Out step the zoom by this many percent.
  static constexpr int kZoomStep = 10;
  // The menus of the menu description: the menu bar without a document,
  // with one and during print preview, and the pop-up menus of the Switch
  // View, Next Layer and Locked Position arrows.
  static constexpr int kNoDocumentMenu = 105;
  static constexpr int kDocumentMenu = 106;
  static constexpr int kPreviewMenu = 472;
  static constexpr int kSwitchViewMenu = 158;
  static constexpr int kLayerPopupMenu = 192;
  static constexpr int kLockedPositionMenu = 504;

  explicit CMainFrame(CZorbApp* app = nullptr, QWidget* parent = nullptr);
  ~CMainFrame() override;

  QMdiArea& GetMdiArea() { return *m_mdiArea; }
  // A new document window in the area, shown.
  void AddChildFrame(CChildFrame* child);
  CChildFrame* GetActiveChild() const;
  DviewBase* GetActiveView() const;
  // The Editor shown in the active document's right pane, and the same
  // only while it is the pane the user works in; null otherwise.
  EditView* GetActiveEditor() const;
  EditView* GetFocusedEditor() const;
  QList<CChildFrame*> GetChildFrames() const;

  QAction* GetAction(CommandId id) const;
  // The action a menu item of the command shows: the main window's, the
  // document's, or one that shows disabled until a handler answers the
  // command. The help book's menu pages are written from it.
  QAction* CommandAction(CommandId id, bool fromDocument);
  // The menu the menu bar shows (105, 106 or 472).
  int GetFrameMenuId() const { return m_frameMenuId; }
  // Whether a command can run now, as its menu item shows it.
  bool IsCommandEnabled(CommandId id) const;
  // Runs a command as its menu item or shortcut does.
  void RunCommand(CommandId id);
  // Enables the menu items from the active document's state.
  void UpdateCommands();
  // The same once the event loop is back, one pass for any number of
  // requests until then (or none after an UpdateCommands in between).
  void UpdateCommandsLater();

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

  // A tool bar by its resource number, null for one not created.
  QToolBar* GetToolBar(int resourceId) const;
  // The tool bars in the frame's order (Standard first, Fonts last); the
  // Warning panel and the status bar are not among them.
  const std::vector<QToolBar*>& GetFrameToolBars() const { return m_barOrder; }
  // A status pane by its indicator id (1799, 1800, 1801), null for others.
  QLabel* GetStatusPane(int indicator) const;
  ResizableDockBar* GetWarningBar() const { return m_warningBar; }
  WarningPanelDialog* GetWarningPanel() const { return m_warningPanel; }

  // The bar layout in the per-user store: saved on close and when print
  // preview starts, loaded at creation and when it ends. A damaged value
  // leaves the layout as it is and gives false.
  void SaveBarState();
  bool LoadBarState();
  // The two halves of print preview: the bars leave, then come back where
  // they were.
  void HideToolBars();
  void RedockToolBars();
  // Docks a shown bar again at the side its alignment names.
  void DockByAlignment(QToolBar* bar);
  // The align button's arrow: the Align tool bar floats with its top left
  // at the button's lower left corner, kept inside the work area, shown and
  // given the focus.
  void ShowAlignPalette();
  // The Artist button's arrow: with a document open and its locked boxes
  // freed, the artist picker opens against the button, on the side away
  // from the bar's dock, with the current artist chosen.
  void ShowArtistPicker();
  // Where a pop-up of that rectangle goes: an edge outside the work area
  // brings it 10 units inside that edge; left, right, top and bottom in
  // turn, the later winning.
  static QRect PlaceInsideWorkArea(const QRect& wanted, const QRect& workArea);

  // Files dropped on the frame: the first opens when no document is open,
  // every other goes into the active document's diagram.
  void DropFiles(const QStringList& paths);
  // A command handed over by a second program ("[open(\"path\")]" or
  // "[print(\"path\")]"): false when it is not acknowledged (too long). A
  // disabled frame (a modal dialog is open) acknowledges and ignores it.
  bool OnDdeExecute(const QString& command);
  static constexpr int kDdeCommandLimit = 520;

  // Help: the chain from the mouse grabber, then from the focus, up to the
  // first window that answers.
  void OnHelp();
  // Show or hide the tool bars one by one (33238).
  void OnModifyAll();
  // The step every menu takes before it opens: "Save Shapes" and the four
  // entries after it leave the menu when it holds them.
  static void RemoveSaveShapesGroup(QMenu& menu);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Opens the Dororevuri, or closes it when it is open.
  void ToggleDororevuri();
  void CreateActions();
  // The menus from the description (main_frame_menus.cpp), once every
  // action exists.
  void CreateMenus();
  void FillMenu(QMenu& menu, const std::vector<MenuResourceItem>& items);
  // A command or a list of the menu description.
  void AddMenuEntry(QMenu& menu, const MenuResourceItem& item);
  void FillMenuList(const QString& name, QMenu& menu);
  void FillWindowList(QMenu& menu, QAction* start);
  void SetFrameMenu(int id);
  // The first pop-up of a menu of the description, built over the actions.
  std::unique_ptr<QMenu> BuildPopupMenu(int id);
  void FillLayerDropDown(QMenu& menu);
  // The application's file commands: New from template on the menu's New
  // item, Close All and the recent files.
  void CreateFileCommands();
  void UpdateRecentFileItems();
  bool RunFileCommand(CommandId id);
  bool IsFileCommandEnabled(CommandId id, bool& enabled) const;
  CZorbDoc* GetActiveDocument() const;
  // The application's own commands in the File, Diagram and Help menus
  // (main_frame_app_commands.cpp).
  void CreateApplicationCommands();
  // The tool bars and the document window's view commands
  // (main_frame_tool_bars.cpp).
  void CreateToolBars();
  // The hidden two-row alignment palette that the Align Left arrow of
  // Diagram Tools pops up.
  QToolBar* CreateAlignToolBar();
  void CreateViewSwitchCommands();
  void UpdateFrameCommands();
  void RefillLayerBox();
  // The Editor's commands (main_frame_editor_commands.cpp): each answers
  // true when the command is the Editor's.
  void CreateEditorCommands();
  bool IsEditorCommandEnabled(CommandId id, bool& enabled) const;
  bool RunEditorCommand(CommandId id);
  bool GetEditorCommandCheck(CommandId id, bool& checked) const;
  LRESULT OnToolBarMessage(MessageId id, WPARAM wParam, LPARAM lParam);
  // The frame's own messages (main_frame_shell.cpp).
  LRESULT OnShellMessage(MessageId id, WPARAM wParam, LPARAM lParam);
  void CreateShellBars();
  void CreateStatusBar();
  void ArrangeToolBars();
  void CreateBarCommands();
  void CreateWindowCommands();
  void CreateLockedPositionMenu();
  void UpdateTitle();
  void ShowStatusPanes(WPARAM code, LPARAM value);
  void ShowSyncState();
  void SetWarningText(WPARAM show, const QString* text);
  void ReplaceAlignButton(CommandId command);
  // Lets the align button's arrow open the Align tool bar.
  void WatchAlignArrow();
  void SelectBoxInEditor(int boxNumber);
  void BroadcastSelection();
  void SetPreviewMenus(bool entering);

  CZorbApp* m_app;
  QMdiArea* m_mdiArea;
  std::map<CommandId, QAction*> m_actions;
  std::map<int, QToolBar*> m_toolBars;
  std::map<CommandId, QAction*> m_frameActions;
  // The commands the active document answers: zoom, display switches,
  // direction, artists, layers, page setup, history.
  DocumentCommandActions* m_documentActions;
  // The bars' show and hide commands, the status bar's, the Warning
  // panel's, Modify All and the window arrangements: their states are their
  // own, not the document's.
  std::map<CommandId, QAction*> m_shellActions;
  // The top menus of each menu bar of the description, and the one shown.
  std::map<int, QList<QMenu*>> m_frameMenus;
  int m_frameMenuId = 0;
  // Before the recent files in each File menu; hidden while there are none.
  QList<QAction*> m_recentSeparators;
  std::vector<QToolBar*> m_barOrder;
  std::map<int, QLabel*> m_panes;
  ResizableDockBar* m_warningBar = nullptr;
  WarningPanelDialog* m_warningPanel = nullptr;
  // The Dororevuri hidden by print preview, shown again when it ends.
  QWidget* m_hiddenDororevuri = nullptr;
  bool m_inPreview = false;
  QObject* m_alignArrowFilter = nullptr;
  // The pass UpdateCommandsLater asked for.
  QTimer* m_commandUpdate = nullptr;
};

}  // namespace vorrel
