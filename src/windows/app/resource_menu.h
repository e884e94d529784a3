#pragma once

// Menus built from a menu description (app/menu_resource.h): the
// separators and the submenus here, a submenu taking the name the
// description gives it; the commands and the lists by the window that shows
// the menu, which knows whose actions they are. The program's and the
// viewer's main frames and the viewer's Editor build their menus with it.

#include "engine/app/menu_resource.h"

#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace vorrel {

// A described title or caption: the first line of its string; none for 0.
QString MenuResourceTitle(int id);

// Adds a command or a list of the description to the menu.
using MenuEntryAdder = std::function<void(QMenu& menu, const MenuResourceItem& item)>;

void FillResourceMenu(QMenu& menu, const std::vector<MenuResourceItem>& items, const MenuEntryAdder& addEntry);

// Adds a command item's action to the menu, with the item's caption (when
// it has one) and key.
void AddResourceCommand(QMenu& menu, QAction* action, const MenuResourceItem& item);

// The top-level popups of each menu description of ids, as menus on parent,
// by description id; a description that cannot be read has no entry.
std::map<int, QList<QMenu*>> CreateResourceMenus(std::initializer_list<int> ids, QWidget* parent,
                                                 const MenuEntryAdder& addEntry);

}  // namespace vorrel
