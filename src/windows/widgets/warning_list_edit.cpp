/*
 * Shows lines that can be selected and copied but not edited. A double click lets the base class
 * place the cursor, then ChooseLineAtCursor stores the start of that line and posts a message to
 * the main window. Printing is not done here: the menu only emits a signal for the owner to act
 * on.
 */
#include "windows/widgets/warning_list_edit.h"

#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/util/chosen_warning_line.h"
#include "engine/view/view_controller.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTextBlock>

namespace vorrel {

WarningListEdit::WarningListEdit(QWidget* parent) : QPlainTextEdit(parent) {
  // Read-only, yet the keyboard moves the cursor, so that the arrow keys
  // walk the lines.
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setUndoRedoEnabled(false);
}

void WarningListEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  // An event left unaccepted would go on to the parent widget, so other keys are stopped here.
  event->accept();
}

std::unique_ptr<QMenu> WarningListEdit::BuildContextMenu() {
  // The enabled states are taken once, at this moment, so each opening needs a newly built menu.
  auto menu = std::make_unique<QMenu>(this);
  QAction* copy = menu->addAction(LoadResourceString(kCopyCommand), this, &QPlainTextEdit::copy);
  copy->setData(kCopyCommand);
  copy->setEnabled(textCursor().hasSelection());
  menu->addSeparator();
  QAction* print = menu->addAction(LoadResourceString(kPrintCommand), this, &WarningListEdit::PrintRequested);
  print->setData(kPrintCommand);
  print->setEnabled(!document()->isEmpty());
  return menu;
}

void WarningListEdit::contextMenuEvent(QContextMenuEvent* event) {
  const std::unique_ptr<QMenu> menu = BuildContextMenu();
  menu->exec(event->globalPos());
}

void WarningListEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  // Has to run first: it moves the cursor to the clicked word, from which the line is found.
  QPlainTextEdit::mouseDoubleClickEvent(event);
  ChooseLineAtCursor();
}

void WarningListEdit::ChooseLineAtCursor() {
  // Cleared first, so a double click on an empty line leaves no earlier choice behind and posts
  // nothing.
  SetChosenWarningLine(QString());
  QTextCursor cursor = textCursor();
  const QTextBlock line = document()->findBlock(cursor.selectionStart());
  const QString text = line.text().left(kChosenLineLength);
  if (text.isEmpty()) return;
  // Stored before the message is posted, because the message itself does not carry the line.
  SetChosenWarningLine(text);
  if (MessageTarget* frame = ViewController::GetMainWindow()) PostMessage(frame, kMsgWarningLineChosen);
  cursor.setPosition(line.position());
  // A block's length counts its closing separator: a line of 12 characters has length 13, and the
  // selection ends at 12. The whole line is selected even where the stored text was cut.
  cursor.setPosition(line.position() + line.length() - 1, QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

}  // namespace vorrel
