// Entry point of zorb, the main program.
#include "app/ui/main_frame.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Vorrel"));
  QApplication::setApplicationName(QStringLiteral("Vorrel"));
  vorrel::CMainFrame frame;
  frame.show();
  return app.exec();
}
