#pragma once

// The main window's menus as the program's resources describe them
// (resources/menus/menus.txt): for each menu number its entries, each a
// command of the command table, a separator, a submenu, or a list that the
// program fills as the menu opens (recent files, windows, layers). The
// windows side builds the menus from it over the command actions.

#include "engine/platform/command_ids.h"

#include <QString>

#include <optional>
#include <vector>

namespace vorrel {

struct MenuResourceItem {
  enum class Kind { kCommand, kSeparator, kPopup, kList };
  Kind kind = Kind::kCommand;
  // kCommand: the command.
  CommandId command = 0;
  // A string id: the submenu's title, or a command's caption in place of
  // its own text; 0 for none.
  int caption = 0;
  // kCommand: a key in portable text ("Ctrl+N") in place of the table's.
  QString key;
  // kCommand: the document's action of the command, where the main window
  // has one of its own under the same number.
  bool fromDocument = false;
  // kPopup: the name code finds the submenu by; kList: which list.
  QString name;
  // kPopup: its entries.
  std::vector<MenuResourceItem> items;
};

struct MenuResource {
  int id = 0;
  std::vector<MenuResourceItem> items;
};

// Reads a description; none, with the line and what is wrong in error,
// when it is damaged.
std::optional<std::vector<MenuResource>> ParseMenuResources(const QString& text, QString* error = nullptr);
// A menu of the program's own description; none for a number it lacks.
std::optional<MenuResource> LoadMenuResource(int id);

}  // namespace vorrel
