#pragma once

// A read-only text that the keyboard can only scroll line by line: of the
// keys only Up and Down reach it, typed characters and every other key go
// to the dialog. The mouse selects and copies as in any text box.

#include <QPlainTextEdit>

namespace vorrel {

class SIMPLE_EDIT_CTRL : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit SIMPLE_EDIT_CTRL(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vorrel
