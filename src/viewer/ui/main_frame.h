#pragma once

// The viewer's main window: the document windows in a work area, the menus
// of the viewer's own description (465 without a document, 471 with one,
// 472 during print preview), the Standard bar with the zoom box, the Layers
// bar with the layer box, the Analyzer bar and the status bar. Every menu
// item and button is a command of the command table: the application's,
// the frame's, the active window's or its document's; one that none of them
// answers shows disabled. Print preview takes the whole window (full view).

#include "engine/platform/command_ids.h"
#include "engine/platform/message_target.h"

#include <QByteArray>
#include <QList>
#include <QMainWindow>

#include <map>
#include <memory>
#include <vector>

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;

namespace vorrel {
class FrameToolBar;
class LayersToolBar;
struct MenuResourceItem;
}  // namespace vorrel

namespace vorrel::viewer {

class CPellApp;
class CZorbDoc;
class VChildFrame;

class CMainFrame : public QMainWindow, public MessageTarget {
  Q_OBJECT

 public:
  static constexpr int kNoDocumentMenu = 465;
  static constexpr int kDocumentMenu = 471;
  static constexpr int kPreviewMenu = 472;
  static constexpr int kSwitchViewMenu = 158;
  static constexpr int kStandardBar = 465;
  static constexpr int kLayersBar = 467;
  static constexpr int kAnalyzerBar = 469;
  static constexpr CommandId kCmdSwitchView = 32791;

  // The application runs the application's commands; null in tests of the
  // frame alone.
  explicit CMainFrame(CPellApp* app = nullptr);
  ~CMainFrame() override;

  QMdiArea& GetMdiArea() { return *m_mdiArea; }
  VChildFrame* GetActiveChild() const;
  std::vector<VChildFrame*> GetChildFrames() const;
  // The active window's document; null without one.
  CZorbDoc* GetActiveDocument() const;
  // Shows a new document window for the frame given.
  void AddChildFrame(VChildFrame* child);

  QAction* GetAction(CommandId id) const;
  void RunCommand(CommandId id);
  bool IsCommandEnabled(CommandId id) const;
  // The menu bar now shown: 465, 471 or 472.
  int GetFrameMenu() const { return m_frameMenu; }
  bool IsFullView() const { return m_fullView; }
  // The layer box's entries, "<n> : <name>".
  QStringList GetLayerBoxEntries() const;
  int GetZoomBoxPercent() const;
  std::unique_ptr<QMenu> BuildSwitchViewMenu();

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  // The window's close stays unavailable while the print preview has it.
  void closeEvent(QCloseEvent* event) override;

 private:
  QAction* CommandAction(CommandId id);
  void CreateMenus();
  void FillMenu(QMenu& menu, const std::vector<MenuResourceItem>& items);
  // A command or a list of the menu description.
  void AddMenuEntry(QMenu& menu, const MenuResourceItem& item);
  // The File menu's recent files, shown as the application keeps them.
  void AddRecentFileItems(QMenu& menu);
  // The Attachments menu: the current box's attachments.
  void AddAttachmentItems(QMenu& menu);
  void CreateBars();
  void SetFrameMenu(int id);
  void UpdateCommands();
  void RefillLayerBox();
  void SetFullView(bool on);
  void ShowSwitchViewMenu();

  CPellApp* m_app;
  QMdiArea* m_mdiArea;
  std::map<CommandId, QAction*> m_actions;
  std::map<int, QList<QMenu*>> m_frameMenus;
  FrameToolBar* m_standardBar = nullptr;
  LayersToolBar* m_layersBar = nullptr;
  QToolBar* m_analyzerBar = nullptr;
  int m_frameMenu = 0;
  int m_menuBeforeFullView = 0;
  bool m_fullView = false;
  QByteArray m_barState;
};

}  // namespace vorrel::viewer
