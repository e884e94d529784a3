// Entry point of zorb, the main program: the globals in their fixed order,
// the application's start-up, the event loop and the end.
#include "app/global_objects.h"
#include "app/ui/main_frame.h"
#include "app/ui/zorb_app.h"
#include "controls/message_box_notice.h"
#include "dialogs/ui/box_information_window.h"
#include "layout/ui/cluster_layout_dialog.h"
#include "lines/ui/connections_dlg.h"
#include "model/ui/cursor_table.h"
#include "platform/message_beep.h"
#include "view/ui/dororevuri.h"
#include "view/window_list.h"

#include <QApplication>
#include <QIcon>

#include <optional>

int main(int argc, char** argv) {
  QApplication qtApplication(argc, argv);
  // Per-user data lies in $XDG_DATA_HOME/vorrel, beside the settings in
  // $XDG_CONFIG_HOME/vorrel; the desktop entry and the window class share
  // the name.
  QApplication::setOrganizationName(QString());
  QApplication::setApplicationName(QStringLiteral("vorrel"));
  QApplication::setApplicationDisplayName(QStringLiteral("Vorrel"));
  QGuiApplication::setDesktopFileName(QStringLiteral("vorrel"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/vorrel/ICONS/105")));
  vorrel::SetBeepHandler([](unsigned) { QApplication::beep(); });

  std::optional<vorrel::CZorbApp> program;
  vorrel::GlobalObjectBuilders builders;
  builders.application = [&program] { program.emplace(); };
  builders.cursorTable = [] { vorrel::CursorTable::Global(); };
  vorrel::ConstructGlobalObjects(builders);
  vorrel::RegisterConnectionsWindow(vorrel::WindowList::Global());
  vorrel::RegisterBoxInformationWindow(vorrel::WindowList::Global());
  vorrel::RegisterClusterLayoutWindow(vorrel::WindowList::Global());
  vorrel::RegisterDororevuriWindow(vorrel::WindowList::Global());

  if (!program->InitInstance(QApplication::arguments())) return program->ExitInstance(0);
  vorrel::CMainFrame* frame = program->GetMainWindow();
  // Tool windows that lie off the main window are brought back onto it.
  vorrel::WindowList::Global().SetMainWindowRect([frame]() -> std::optional<vorrel::Rect> {
    const QRect r = frame->frameGeometry();
    return vorrel::Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
  });
  const int result = QApplication::exec();
  vorrel::WindowList::Global().SetMainWindowRect(nullptr);
  return program->ExitInstance(result);
}
