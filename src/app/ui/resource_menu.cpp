/*
 * Walks a menu description depth first, appending to the menu in the order of the items and
 * handing the same callback down to each submenu.
 */
#include "viewer/ui/described_menu.h"

#include "platform/string_table.h"

#include <QMenu>

namespace vorrel::viewer {

// Zero or a negative id gives an empty title without a string lookup.
QString DescribedMenuTitle(int id) { return id > 0 ? LoadResourceString(id).section(u'\n', 0, 0) : QString(); }

void FillDescribedMenu(QMenu& menu, const std::vector<MenuResourceItem>& items, const DescribedEntryAdder& addEntry) {
  for (const MenuResourceItem& item : items) {
    if (item.kind == MenuResourceItem::Kind::kSeparator)
      menu.addSeparator();
    else if (item.kind == MenuResourceItem::Kind::kPopup)
      FillDescribedMenu(*menu.addMenu(DescribedMenuTitle(item.caption)), item.items, addEntry);
    else
      addEntry(menu, item);
  }
}

}  // namespace vorrel::viewer
