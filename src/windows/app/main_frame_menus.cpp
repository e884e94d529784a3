// The main window's menus, built from the program's menu description over
// the command actions: the menu bars without a document (105), with one
// (106) and during print preview (472), the pop-up menus of the Switch
// View, Next Layer and Locked Position arrows, and the lists that follow
// the program's state as a menu opens.

#include "engine/app/menu_resource.h"
#include "engine/app/recent_file_list.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/string_table.h"
#include "windows/app/child_frame.h"
#include "windows/app/main_frame.h"
#include "windows/app/resource_menu.h"
#include "windows/app/zorb_app.h"
#include "windows/document/document_command_table.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace vorrel {

namespace {
constexpr int kLayerItemLimit = 10;  // layers the Next Layer arrow lists
constexpr CommandId kFirstLayerItem = 32860;
constexpr CommandId kMoreLayersItem = 32870;
constexpr int kMoreText = 40310;  // "More..."

}  // namespace

void CMainFrame::CreateMenus() {
  m_frameMenus = CreateResourceMenus({kNoDocumentMenu, kDocumentMenu, kPreviewMenu}, this,
                                     [this](QMenu& menu, const MenuResourceItem& item) { AddMenuEntry(menu, item); });
  // Every menu takes its enabling from the document's state as it opens,
  // and loses the "Save Shapes" group wherever it holds it: saving shapes
  // is offered by the question at exit.
  for (QMenu* menu : findChildren<QMenu*>()) {
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
    connect(menu, &QMenu::aboutToShow, menu, [menu] { RemoveSaveShapesGroup(*menu); });
  }
  SetFrameMenu(kNoDocumentMenu);
}

void CMainFrame::FillMenu(QMenu& menu, const std::vector<MenuResourceItem>& items) {
  FillResourceMenu(menu, items, [this](QMenu& into, const MenuResourceItem& item) { AddMenuEntry(into, item); });
}

void CMainFrame::AddMenuEntry(QMenu& menu, const MenuResourceItem& item) {
  if (item.kind == MenuResourceItem::Kind::kList)
    FillMenuList(item.name, menu);
  else
    AddResourceCommand(menu, CommandAction(item.command, item.fromDocument), item);
}

QAction* CMainFrame::CommandAction(CommandId id, bool fromDocument) {
  if (fromDocument) {
    if (QAction* action = m_documentActions->GetAction(id)) return action;
  }
  for (const std::map<CommandId, QAction*>* table : {&m_actions, &m_frameActions, &m_shellActions}) {
    const auto found = table->find(id);
    if (found != table->end()) return found->second;
  }
  if (QAction* action = m_documentActions->GetAction(id)) return action;
  if (auto* named = findChild<QAction*>(QStringLiteral("command%1").arg(id))) return named;
  // A command no table holds yet: its item runs through RunCommand, whose
  // enabling rule shows it disabled until a handler answers it.
  auto* action = new QAction(LoadResourceString(static_cast<int>(id)).section(u'\n', 0, 0), this);
  action->setObjectName(QStringLiteral("command%1").arg(id));
  connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
  action->setEnabled(IsCommandEnabled(id));
  m_actions[id] = action;
  return action;
}

void CMainFrame::FillMenuList(const QString& name, QMenu& menu) {
  if (name == QLatin1String("recent-files")) {
    m_recentSeparators.append(menu.addSeparator());
    for (int i = 0; i < RecentFileList::kMaxEntries; ++i)
      menu.addAction(m_actions[kCmdFirstRecentFile + static_cast<CommandId>(i)]);
    connect(&menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateRecentFileItems);
    UpdateRecentFileItems();
  } else if (name == QLatin1String("windows")) {
    QAction* start = menu.addSeparator();
    connect(&menu, &QMenu::aboutToShow, this, [this, &menu, start] { FillWindowList(menu, start); });
    FillWindowList(menu, start);
  } else if (name == QLatin1String("layers")) {
    m_documentActions->AddLayerItems(menu);
  } else if (name == QLatin1String("attachments")) {
    m_documentActions->AddAttachmentItems(menu);
  }
}

void CMainFrame::FillWindowList(QMenu& menu, QAction* start) {
  const QList<QAction*> actions = menu.actions();
  for (qsizetype i = actions.indexOf(start) + 1; i < actions.size(); ++i) {
    menu.removeAction(actions[i]);
    delete actions[i];
  }
  const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
  start->setVisible(!windows.isEmpty());
  int number = 1;
  for (QMdiSubWindow* window : windows) {
    // The document's title: the window title carries the placeholder of
    // the modified marker, which only the window's own caption resolves.
    const auto* child = qobject_cast<const CChildFrame*>(window->widget());
    const QString title = child ? child->GetTitle() : window->windowTitle();
    QAction* action = menu.addAction(QStringLiteral("&%1 %2").arg(number++).arg(title));
    action->setCheckable(true);
    action->setChecked(window == m_mdiArea->activeSubWindow());
    connect(action, &QAction::triggered, this, [this, window] { m_mdiArea->setActiveSubWindow(window); });
  }
}

void CMainFrame::SetFrameMenu(int id) {
  if (id == m_frameMenuId || !m_frameMenus.count(id)) return;
  QMenuBar* bar = menuBar();
  for (QAction* action : bar->actions()) bar->removeAction(action);
  for (QMenu* menu : m_frameMenus[id]) bar->addMenu(menu);
  m_frameMenuId = id;
  bar->update();
}

std::unique_ptr<QMenu> CMainFrame::BuildPopupMenu(int id) {
  const std::optional<MenuResource> resource = LoadMenuResource(id);
  if (!resource) return nullptr;
  for (const MenuResourceItem& item : resource->items) {
    if (item.kind != MenuResourceItem::Kind::kPopup) continue;
    auto menu = std::make_unique<QMenu>(MenuResourceTitle(item.caption));
    FillMenu(*menu, item.items);
    return menu;
  }
  return nullptr;
}

void CMainFrame::FillLayerDropDown(QMenu& menu) {
  // The first entry of the description stands for the first layer; one
  // item per layer from it, and "More..." in place of the eleventh.
  menu.clear();
  CZorbDoc* document = GetActiveDocument();
  if (!document) return;
  CommandId first = kFirstLayerItem;
  if (const std::optional<MenuResource> resource = LoadMenuResource(kLayerPopupMenu)) {
    for (const MenuResourceItem& popup : resource->items) {
      if (popup.kind != MenuResourceItem::Kind::kPopup || popup.items.empty()) continue;
      first = popup.items.front().command;
      break;
    }
  }
  QStringList names;
  document->GetLayers().GetLayerNames(names);
  for (int i = 0; i < names.size(); ++i) {
    const bool more = i == kLayerItemLimit;
    const CommandId command = more ? kMoreLayersItem : first + static_cast<CommandId>(i);
    QAction* item = menu.addAction(more ? LoadResourceString(kMoreText) : names.at(i));
    item->setData(static_cast<uint>(command));
    connect(item, &QAction::triggered, this, [this, command] { m_documentActions->Run(command); });
    if (more) break;
  }
}

}  // namespace vorrel
