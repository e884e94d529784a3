#pragma once

// The program's main window: the document windows in a multiple-document
// area, the menus built from the command table, and the answers to the
// messages the engine sends the frame.

#include "platform/command_ids.h"
#include "platform/message_target.h"

#include <QMainWindow>

#include <map>

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;

namespace vorrel {

class CChildFrame;
class CZorbApp;
class CZorbDoc;
class DocumentCommandActions;
class DviewBase;
class EditView;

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
};

class CMainFrame : public QMainWindow, public MessageTarget {
  Q_OBJECT

 public:
  // Zoom In and Zoom Out step the zoom by this many percent.
  static constexpr int kZoomStep = 10;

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
  // Whether a command can run now, as its menu item shows it.
  bool IsCommandEnabled(CommandId id) const;
  // Runs a command as its menu item or shortcut does.
  void RunCommand(CommandId id);
  // Enables the menu items from the active document's state.
  void UpdateCommands();

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

  // A tool bar by its resource number, null for one not created.
  QToolBar* GetToolBar(int resourceId) const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Opens the Dororevuri, or closes it when it is open.
  void ToggleDororevuri();
  void CreateActions();
  void CreateMenus();
  // The application's file commands: New from template on the menu's New
  // item, Close All and the recent files.
  void CreateFileCommands();
  void FillFileMenu(QMenu* file);
  void UpdateRecentFileItems();
  bool RunFileCommand(CommandId id);
  bool IsFileCommandEnabled(CommandId id, bool& enabled) const;
  CZorbDoc* GetActiveDocument() const;
  // The tool bars and the document window's view commands
  // (main_frame_tool_bars.cpp).
  void CreateToolBars();
  void CreateViewSwitchCommands();
  void UpdateFrameCommands();
  void RefillLayerBox();
  // The Editor's commands (main_frame_editor_commands.cpp): each answers
  // true when the command is the Editor's.
  void CreateEditorCommands();
  void FillEditorMenus(QMenu* file, QMenu* view);
  bool IsEditorCommandEnabled(CommandId id, bool& enabled) const;
  bool RunEditorCommand(CommandId id);
  bool GetEditorCommandCheck(CommandId id, bool& checked) const;
  LRESULT OnToolBarMessage(MessageId id, WPARAM wParam, LPARAM lParam);

  CZorbApp* m_app;
  QMdiArea* m_mdiArea;
  std::map<CommandId, QAction*> m_actions;
  std::map<int, QToolBar*> m_toolBars;
  std::map<CommandId, QAction*> m_frameActions;
  // The commands the active document answers: zoom, display switches,
  // direction, artists, layers, page setup, history.
  DocumentCommandActions* m_documentActions;
  QMenu* m_fileMenu = nullptr;
  QAction* m_recentSeparator = nullptr;
};

}  // namespace vorrel
