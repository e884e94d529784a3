/*
 * Gives the main window its title from the string table and a starting size.
 */
#include "app/ui/main_frame.h"

#include "platform/string_table.h"

namespace vorrel {

namespace {
constexpr int kAppTitleId = 128;
}

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(LoadResourceString(kAppTitleId));
  resize(1024, 768);
}

}  // namespace vorrel
