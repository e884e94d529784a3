/*
 * Hands the window list to each tool window's own register function, in two sets, the larger built
 * on the smaller.
 */
#include "windows/app/program_tool_windows.h"

#include "engine/view/window_list.h"
#include "windows/analyzer/analyzer_tool_windows.h"
#include "windows/app/find_replace_dialog.h"
#include "windows/dialogs/box_info_dialog.h"
#include "windows/layout/cluster_layout_dialog.h"
#include "windows/model/connections_dlg.h"
#include "windows/view/box_properties_dialog.h"
#include "windows/view/description_properties_dialog.h"
#include "windows/view/dororevuri.h"
#include "windows/view/free_box_properties_dialog.h"
#include "windows/view/free_line_properties_dialog.h"
#include "windows/view/line_properties_dialog.h"

namespace vorrel {

// A window added here also reaches the callers of RegisterProgramToolWindows.
void RegisterEditingToolWindows(WindowList& windows) {
  RegisterConnectionsWindow(windows);
  RegisterBoxInformationWindow(windows);
  RegisterBoxPropertiesWindow(windows);
  RegisterLinePropertiesWindow(windows);
  RegisterDescriptionPropertiesWindow(windows);
  RegisterFreeBoxPropertiesWindow(windows);
  RegisterFreeLinePropertiesWindow(windows);
  RegisterAnalyzerToolWindows(windows);
  RegisterClusterLayoutWindow(windows);
  RegisterDororevuriWindow(windows);
}

// Runs the editing registration itself, so a host calls one of the two functions; calling both
// would run the editing windows' register functions twice on the same list.
void RegisterProgramToolWindows(WindowList& windows) {
  RegisterEditingToolWindows(windows);
  RegisterFindReplaceWindow(windows);
}

}  // namespace vorrel
