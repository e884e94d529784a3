#include "viewer/ui/viewer_tool_windows.h"

#include "app/ui/find_replace_dialog.h"
#include "dialogs/ui/box_info_dialog.h"

namespace vorrel::viewer {

void RegisterViewerToolWindows(WindowList& list) {
  RegisterBoxInformationWindow(list);
  RegisterFindReplaceWindow(list);
}

}  // namespace vorrel::viewer
