// Entry point of pell, the read-only viewer: the viewer's variant of the
// engine first, then its tool windows, the application's start-up, the
// event loop and the end.
#include "engine/platform/build_variant.h"
#include "engine/platform/heap_pages.h"
#include "engine/platform/message_beep.h"
#include "engine/view/window_list.h"
#include "viewer/ui/pell_app.h"
#include "viewer/ui/viewer_tool_windows.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
  vorrel::UseLargeHeapPages();
  vorrel::SetBuildVariant(vorrel::BuildVariant::kViewer);
  QApplication qtApplication(argc, argv);
  // The window class (the application's name) matches the viewer's desktop
  // entry; the settings tree is the main program's whatever the name.
  QApplication::setOrganizationName(QString());
  QApplication::setApplicationName(QStringLiteral("vorrel-viewer"));
  QApplication::setApplicationDisplayName(QStringLiteral("Vorrel Viewer"));
  QGuiApplication::setDesktopFileName(QStringLiteral("vorrel-viewer"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/vorrel/ICONS/105")));
  vorrel::SetBeepHandler([](unsigned) { QApplication::beep(); });
  vorrel::viewer::RegisterViewerToolWindows(vorrel::WindowList::Global());

  vorrel::viewer::CPellApp program;
  if (!program.InitInstance(QApplication::arguments())) return program.ExitInstance(1);
  return program.ExitInstance(QApplication::exec());
}
