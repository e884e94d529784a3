#pragma once

// The table of the commands the diagram view answers itself: per command
// its id, the menu it belongs in, its keys and whether its item carries a
// check or radio mark. Menus, tool bars and context menus are built from it;
// the texts are the strings of the ids, and the enabling and check rules are
// the view's (DviewBase::IsCommandEnabled, DviewBase::GetCommandCheck).

#include "engine/platform/command_ids.h"

#include <QKeySequence>
#include <QList>

#include <vector>

namespace vorrel {

// The object a command acts on, which is the menu it is grouped in.
enum class ViewCommandGroup {
  kEdit,          // clipboard commands beside Undo and Redo
  kInsert,        // Insert Picture
  kTools,         // Snap To Grid
  kDrawingTools,  // the pointer and the drawing tools
  kSelect,        // the selection commands
  kBox,           // pictures, connecting, fitting, descriptions, locks
  kLine,          // GOTO and connector lines, free-object gluing
  kArrange,       // stacking order and pagination
  kTable,         // deployment tables
  kSuperHeader,   // super headers
};

struct ViewCommandEntry {
  CommandId id;
  ViewCommandGroup group;
  // The first key is the one a menu shows.
  QList<QKeySequence> keys;
  bool checkable = false;
  // Starts a new section of its menu.
  bool separatorBefore = false;
  // Reached by its keys only, in no menu.
  bool keysOnly = false;
};

// In menu order within each group.
const std::vector<ViewCommandEntry>& GetViewCommandTable();
const ViewCommandEntry* FindViewCommand(CommandId id);
// The title of a group's menu (a string id).
int GetViewCommandGroupTitle(ViewCommandGroup group);

}  // namespace vorrel
