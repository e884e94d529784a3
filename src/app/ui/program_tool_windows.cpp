/*
 * Registers tool windows by passing one window list to each window's own registration function.
 * RegisterProgramToolWindows takes in the whole editing set and then adds the find and replace
 * window, so calling both functions on the same list would run the editing registrations twice.
 */
#include "app/ui/program_tool_windows.h"

#include "analyzer/ui/analyzer_tool_windows.h"
#include "app/ui/find_replace_dialog.h"
#include "dialogs/ui/box_info_dialog.h"
#include "layout/ui/cluster_layout_dialog.h"
#include "model/ui/connections_dlg.h"
#include "view/ui/box_properties_dialog.h"
#include "view/ui/description_properties_dialog.h"
#include "view/ui/dororevuri.h"
#include "view/ui/free_box_properties_dialog.h"
#include "view/ui/free_line_properties_dialog.h"
#include "view/ui/line_properties_dialog.h"
#include "view/window_list.h"

namespace vorrel {

// Leaves out the find and replace window, which the function below adds.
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

void RegisterProgramToolWindows(WindowList& windows) {
  RegisterEditingToolWindows(windows);
  RegisterFindReplaceWindow(windows);
}

}  // namespace vorrel
