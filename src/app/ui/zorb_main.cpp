// Entry point of zorb, the main program.
#include "app/ui/main_frame.h"
#include "model/ui/cursor_table.h"
#include "model/ui/picture_dialogs.h"
#include "view/shape_library.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Vorrel"));
  QApplication::setApplicationName(QStringLiteral("Vorrel"));
  vorrel::CursorTable::Global().Load();
  vorrel::LoadUserShapePictures();
  vorrel::GetShapeLibrary().LoadBuiltIn();
  vorrel::CMainFrame frame;
  frame.show();
  const int result = app.exec();
  vorrel::SaveUserShapePictures(&frame);
  return result;
}
