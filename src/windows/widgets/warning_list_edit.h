#pragma once

// The list of the Warning panel: one warning per line, read, scrolled and
// selected but never typed into. A double click on a line chooses it as the
// program's chosen warning line and tells the main frame, which goes to the
// box the warning is about.

#include <QPlainTextEdit>

#include <memory>

class QMenu;

namespace vorrel {

class WarningListEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  static constexpr int kCopyCommand = 33104;
  static constexpr int kPrintCommand = 33105;
  // How much of a double-clicked line becomes the chosen warning line.
  static constexpr int kChosenLineLength = 200;

  explicit WarningListEdit(QWidget* parent = nullptr);

  // "&Copy" while a selection exists, a separator, "&Print" while the list
  // holds text.
  std::unique_ptr<QMenu> BuildContextMenu();
  // What a double click on the line of the cursor's selection start does.
  void ChooseLineAtCursor();

 signals:
  void PrintRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace vorrel
