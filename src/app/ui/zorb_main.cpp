// Entry point of zorb, the main program.
#include "app/ui/main_frame.h"
#include "model/ui/cursor_table.h"
#include "model/ui/picture_dialogs.h"
#include "view/shape_library.h"
#include "view/window_list.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Vorrel"));
  QApplication::setApplicationName(QStringLiteral("Vorrel"));
  vorrel::CursorTable::Global().Load();
  vorrel::LoadUserShapePictures();
  vorrel::GetShapeLibrary().LoadBuiltIn();
  vorrel::CMainFrame frame;
  // Tool windows that lie off the main window are brought back onto it.
  vorrel::WindowList::Global().SetMainWindowRect([&frame]() -> std::optional<vorrel::Rect> {
    const QRect r = frame.frameGeometry();
    return vorrel::Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
  });
  frame.show();
  const int result = app.exec();
  vorrel::WindowList::Global().SetMainWindowRect(nullptr);
  vorrel::SaveUserShapePictures(&frame);
  return result;
}
