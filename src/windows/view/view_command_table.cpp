/*
 * Describes the view's commands as data: each entry ties a command id to a menu group, its
 * shortcuts and its check state behaviour. The table is built once, on first use, and is constant
 * from then on. Lookups by id search it from the start, and a separate function turns a group into
 * the string id of its menu title. Entries of one group stand together, in the order in which
 * BuildTable adds them.
 */
#include "windows/view/view_command_table.h"

#include "windows/view/view_command_ids.h"

#include <algorithm>

namespace vorrel {

namespace {
using G = ViewCommandGroup;

// Titles of the menus that carry the view's commands.
constexpr int kEditMenuTitle = 57351;
constexpr int kInsertMenuTitle = 40320;
constexpr int kToolsMenuTitle = 40321;
constexpr int kDrawingToolsMenuTitle = 40322;
constexpr int kSelectMenuTitle = 40323;
constexpr int kBoxMenuTitle = 40324;
constexpr int kLineMenuTitle = 40325;
constexpr int kArrangeMenuTitle = 40326;
constexpr int kTableMenuTitle = 40327;
constexpr int kSuperHeaderMenuTitle = 40328;

// Adds one entry for each id from first to last, both included, so the ids must run without gaps
// or foreign commands between them. The fifth field is true for the first entry alone. For 33006
// to 33008 this gives three entries, with the field set on 33006. If last is below first, nothing
// is added.
void AddRange(std::vector<ViewCommandEntry>& table, CommandId first, CommandId last, G group, bool checkable = false) {
  for (CommandId id = first; id <= last; ++id) table.push_back({id, group, {}, checkable, id == first});
}

// To add a command, put it beside its group's other entries at the place it should have there; the
// numeric value of the id plays no part in the order.
std::vector<ViewCommandEntry> BuildTable() {
  // Fields left out at the end of an entry take their defaults. An entry can carry several
  // shortcuts, as cut, copy and paste do.
  std::vector<ViewCommandEntry> table = {
      {kCmdEditCut,
       G::kEdit,
       {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
       false,
       true},
      {kCmdEditCopy, G::kEdit, {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
      {kCmdEditPaste, G::kEdit, {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
      {kCmdCopyDiagramMetafile, G::kEdit, {}},
      {kCmdSelectAllBoxes, G::kSelect, {}},
      {kCmdSelectAllBoxesKey, G::kSelect, {QKeySequence(Qt::CTRL | Qt::Key_A)}, false, false, true},
      {kCmdSelectAllLines, G::kSelect, {}},
      {kCmdSelectAllGotoLines, G::kSelect, {}},
      {kCmdSelectAllTables, G::kSelect, {}},
      {kCmdSelectUnfittedBoxes, G::kSelect, {}},
      {kCmdSelectCluster, G::kSelect, {}, false, true},
      {kCmdSelectClusterLines, G::kSelect, {}},
      {kCmdSelectIncomingLines, G::kSelect, {}},
      {kCmdSelectOutgoingLines, G::kSelect, {}},
      {kCmdSelectLikeBoxes, G::kSelect, {}, false, true},
      {kCmdSelectGluedBox, G::kSelect, {}},
      {kCmdSelectPointer, G::kDrawingTools, {}},
  };
  // The ids 32821 to 32828 give eight tools, placed right after the pointer.
  AddRange(table, kCmdFirstDrawingTool, kCmdLastDrawingTool, G::kDrawingTools);
  table.push_back({kCmdGlueObject, G::kDrawingTools, {}, false, true});
  table.push_back({kCmdUnglueObject, G::kDrawingTools, {}});
  table.push_back({kCmdInsertPictureTool, G::kInsert, {}});

  table.push_back({kCmdInsertBoxPicture, G::kBox, {}});
  table.push_back({kCmdRemoveBoxPicture, G::kBox, {}});
  table.push_back({kCmdEditProcessInfo, G::kBox, {}, false, true});
  AddRange(table, kCmdConnectRightAngled, kCmdConnectCurved, G::kBox);
  // The ids 33038 to 33046 run on without a break, but three separate calls make each set of three
  // start with its fifth field set.
  AddRange(table, kCmdGrowToTextProportional, kCmdGrowToTextVertical, G::kBox);
  AddRange(table, kCmdAdjustToTextProportional, kCmdAdjustToTextVertical, G::kBox);
  AddRange(table, kCmdFontToBox, kCmdFontEnlargeToBox, G::kBox);
  // The last argument makes all three description entries checkable.
  AddRange(table, kCmdHideDescription, kCmdDescriptionRight, G::kBox, true);
  table.push_back({kCmdOptimizeSpace, G::kBox, {}, true, true});
  AddRange(table, kCmdLockOff, kCmdLockRelative, G::kBox, true);
  // Added by itself because its id, 33440, does not follow on from the range that ends at 33436.
  table.push_back({kCmdLockToggle, G::kBox, {}, true});

  table.push_back({kCmdRemoveGoto, G::kLine, {}});
  // The break point ids are numbered among the tools, but the group given here is what places them
  // with the line commands.
  table.push_back({kCmdAddBreakPoint, G::kLine, {}, false, true});
  table.push_back({kCmdRemoveBreakPoint, G::kLine, {}});
  table.push_back({kCmdHideLine, G::kLine, {}, false, true});
  table.push_back({kCmdGlueHead, G::kLine, {}, true});
  table.push_back({kCmdEditLineText, G::kLine, {}});

  // The order here differs from the numeric one: 32962 comes before 32960 further down, for
  // example. Sorting these lines by id would rearrange the group.
  table.push_back({kCmdInsertHeader, G::kTable, {}});
  table.push_back({kCmdInsertHeaderBefore, G::kTable, {}});
  table.push_back({kCmdInsertTableColumn, G::kTable, {}});
  table.push_back({kCmdInsertTableRow, G::kTable, {}});
  table.push_back({kCmdRemoveHeader, G::kTable, {}, false, true});
  table.push_back({kCmdDeleteTableColumn, G::kTable, {}});
  table.push_back({kCmdDeleteTableRow, G::kTable, {}});
  table.push_back({kCmdMergeWithNext, G::kTable, {}, false, true});
  table.push_back({kCmdSplitHeader, G::kTable, {}});
  table.push_back({kCmdUnifyColumns, G::kTable, {}, false, true});
  table.push_back({kCmdUnifyRows, G::kTable, {}});
  table.push_back({kCmdFitTableToDiagram, G::kTable, {}});
  table.push_back({kCmdRotateClockwise, G::kTable, {}, false, true});
  table.push_back({kCmdRotateCounterClockwise, G::kTable, {}});
  table.push_back({kCmdReverseColumns, G::kTable, {}});
  table.push_back({kCmdReverseRows, G::kTable, {}});
  table.push_back({kCmdCenterLaneBoxes, G::kTable, {}, false, true});
  table.push_back({kCmdSelectLaneBoxes, G::kTable, {}});
  table.push_back({kCmdAssociateHierarchy, G::kTable, {}, true});
  // The super header commands form a group of their own with its own title, though their ids are
  // declared together with the table commands.
  table.push_back({kCmdAddSuperHeader, G::kSuperHeader, {}});
  table.push_back({kCmdSyncSuperHeader, G::kSuperHeader, {}, true});
  table.push_back({kCmdEqualizeSuperHeader, G::kSuperHeader, {}});
  table.push_back({kCmdReverseSuperHeader, G::kSuperHeader, {}});

  table.push_back({kCmdBringToFront, G::kArrange, {}});
  table.push_back({kCmdSendToBack, G::kArrange, {}});
  // Checkable, with the fifth field set as well; snap to grid below is checkable without it.
  table.push_back({kCmdAutomaticPagination, G::kArrange, {}, true, true});
  table.push_back({kCmdSnapToGrid, G::kTools, {}, true});
  return table;
}
}  // namespace

// The local static is initialised on the first call, which C++ guarantees to happen once even with
// several threads. Since the vector never changes afterwards, references to it and pointers to its
// entries stay valid until static objects are destroyed at exit.
const std::vector<ViewCommandEntry>& GetViewCommandTable() {
  static const std::vector<ViewCommandEntry> table = BuildTable();
  return table;
}

// Returns null for an id without an entry, such as kCmdImportLayer, so callers must check the
// result. The first match wins: an id added twice would give its earlier entry. The search is
// linear over the whole table.
const ViewCommandEntry* FindViewCommand(CommandId id) {
  const std::vector<ViewCommandEntry>& table = GetViewCommandTable();
  const auto it = std::find_if(table.begin(), table.end(), [id](const ViewCommandEntry& e) { return e.id == id; });
  return it == table.end() ? nullptr : &*it;
}

// The switch has no default, so a compiler that checks enum switches can warn when a new group
// lacks a title.
int GetViewCommandGroupTitle(ViewCommandGroup group) {
  switch (group) {
    case G::kEdit:
      return kEditMenuTitle;
    case G::kInsert:
      return kInsertMenuTitle;
    case G::kTools:
      return kToolsMenuTitle;
    case G::kDrawingTools:
      return kDrawingToolsMenuTitle;
    case G::kSelect:
      return kSelectMenuTitle;
    case G::kBox:
      return kBoxMenuTitle;
    case G::kLine:
      return kLineMenuTitle;
    case G::kArrange:
      return kArrangeMenuTitle;
    case G::kTable:
      return kTableMenuTitle;
    case G::kSuperHeader:
      return kSuperHeaderMenuTitle;
  }
  // Reached only by a value outside the cases above, which then gets the title of the Edit menu.
  return kEditMenuTitle;
}

}  // namespace vorrel
