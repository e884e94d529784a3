#pragma once

#include <QMainWindow>

namespace vorrel {

// The program's main window: it holds the document windows, menus and bars.
class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  explicit CMainFrame(QWidget* parent = nullptr);
};

}  // namespace vorrel
