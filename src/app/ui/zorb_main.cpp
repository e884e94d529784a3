// Entry point of zorb, the main program.
#include "app/ui/main_frame.h"
#include "app/ui/shape_library_exit.h"
#include "model/ui/cursor_table.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Vorrel"));
  QApplication::setApplicationName(QStringLiteral("Vorrel"));
  vorrel::CursorTable::Global().Load();
  vorrel::LoadShapeLibrary();
  vorrel::CMainFrame frame;
  frame.show();
  const int result = app.exec();
  vorrel::AskToSaveShapeLibrary(&frame);
  return result;
}
