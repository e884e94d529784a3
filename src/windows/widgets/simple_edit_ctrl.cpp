/*
 * Passes Up and Down to the text box and ignores other keys, which makes Qt offer them to the
 * parent widget.
 */
#include "windows/widgets/simple_edit_ctrl.h"

#include <QKeyEvent>

namespace vorrel {

SIMPLE_EDIT_CTRL::SIMPLE_EDIT_CTRL(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void SIMPLE_EDIT_CTRL::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  event->ignore();
}

}  // namespace vorrel
