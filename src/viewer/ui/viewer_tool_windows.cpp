/*
 * Enters two tool windows in the caller's list, which the entry point does before start-up.
 */
#include "viewer/ui/viewer_tool_windows.h"

#include "windows/app/find_replace_dialog.h"
#include "windows/dialogs/box_info_dialog.h"

namespace vorrel::viewer {

void RegisterViewerToolWindows(WindowList& list) {
  RegisterBoxInformationWindow(list);
  RegisterFindReplaceWindow(list);
}

}  // namespace vorrel::viewer
