// Entry point of zorb, the main program.
#include "app/global_objects.h"
#include "app/ui/main_frame.h"
#include "app/ui/shape_library_exit.h"
#include "app/ui/zorb_app.h"
#include "lines/ui/connections_dlg.h"
#include "model/ui/cursor_table.h"
#include "view/window_list.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Vorrel"));
  QApplication::setApplicationName(QStringLiteral("Vorrel"));
  // Before anything else touches them, so that they are built in their
  // fixed order and destroyed in its reverse at exit.
  vorrel::ConstructGlobalObjects();
  vorrel::CursorTable::Global().Load();
  vorrel::LoadShapeLibrary();
  vorrel::RegisterConnectionsWindow(vorrel::WindowList::Global());
  vorrel::CZorbApp program;
  vorrel::CMainFrame& frame = program.CreateMainFrame();
  // Tool windows that lie off the main window are brought back onto it.
  vorrel::WindowList::Global().SetMainWindowRect([&frame]() -> std::optional<vorrel::Rect> {
    const QRect r = frame.frameGeometry();
    return vorrel::Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
  });
  frame.show();
  // The documents named on the command line open in order.
  QStringList paths = QApplication::arguments();
  paths.removeFirst();
  program.OpenCommandLine(paths);
  const int result = app.exec();
  vorrel::WindowList::Global().SetMainWindowRect(nullptr);
  vorrel::AskToSaveShapeLibrary(&frame);
  return result;
}
