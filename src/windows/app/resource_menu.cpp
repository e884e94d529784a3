/*
 * Turns menu descriptions into QMenu trees. CreateResourceMenus loads each description and makes a
 * menu of every top-level popup; FillResourceMenu then recurses through the submenus and hands the
 * remaining entries to the caller's adder, which can use AddResourceCommand for its actions.
 */
#include "windows/app/resource_menu.h"

#include "engine/platform/string_table.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace vorrel {

namespace {
void NameMenu(QMenu& menu, const MenuResourceItem& item) {
  if (!item.name.isEmpty()) menu.setObjectName(item.name);
}
}  // namespace

// Only the text before the first line break counts: "Open\nOpen a file" gives "Open".
QString MenuResourceTitle(int id) { return id > 0 ? LoadResourceString(id).section(u'\n', 0, 0) : QString(); }

void FillResourceMenu(QMenu& menu, const std::vector<MenuResourceItem>& items, const MenuEntryAdder& addEntry) {
  for (const MenuResourceItem& item : items) {
    if (item.kind == MenuResourceItem::Kind::kSeparator) {
      menu.addSeparator();
    } else if (item.kind == MenuResourceItem::Kind::kPopup) {
      QMenu* sub = menu.addMenu(MenuResourceTitle(item.caption));
      NameMenu(*sub, item);
      FillResourceMenu(*sub, item.items, addEntry);
    } else {
      addEntry(menu, item);
    }
  }
}

// Caption and key are set on the action itself, so an action placed in several menus shows the
// last caption in all of them. Without a key the action keeps the shortcut it has.
void AddResourceCommand(QMenu& menu, QAction* action, const MenuResourceItem& item) {
  if (item.caption > 0) action->setText(MenuResourceTitle(item.caption));
  if (!item.key.isEmpty()) action->setShortcut(QKeySequence(item.key, QKeySequence::PortableText));
  menu.addAction(action);
}

std::map<int, QList<QMenu*>> CreateResourceMenus(std::initializer_list<int> ids, QWidget* parent,
                                                 const MenuEntryAdder& addEntry) {
  std::map<int, QList<QMenu*>> menus;
  for (const int id : ids) {
    const std::optional<MenuResource> resource = LoadMenuResource(id);
    if (!resource) continue;
    // The entry is made before the popups are looked for, so a readable description without popups
    // gives an empty list rather than no entry.
    QList<QMenu*>& list = menus[id];
    for (const MenuResourceItem& item : resource->items) {
      if (item.kind != MenuResourceItem::Kind::kPopup) continue;
      auto* menu = new QMenu(MenuResourceTitle(item.caption), parent);
      NameMenu(*menu, item);
      FillResourceMenu(*menu, item.items, addEntry);
      list.append(menu);
    }
  }
  return menus;
}

}  // namespace vorrel
