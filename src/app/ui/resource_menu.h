#pragma once

// Menus built from the viewer's menu description: the separators and
// submenus here, the commands and lists by the window that shows the menu,
// which knows whose actions they are.

#include "app/menu_resource.h"

#include <QString>

#include <functional>
#include <vector>

class QMenu;

namespace vorrel::viewer {

// A described title or caption: the first line of its string; none for 0.
QString DescribedMenuTitle(int id);

// Adds a command or a list of the description to the menu.
using DescribedEntryAdder = std::function<void(QMenu& menu, const MenuResourceItem& item)>;

void FillDescribedMenu(QMenu& menu, const std::vector<MenuResourceItem>& items, const DescribedEntryAdder& addEntry);

}  // namespace vorrel::viewer
