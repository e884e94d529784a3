/*
 * Runs one edit from the constructor, which shows and focuses the editor at once, to a single
 * closing step that Enter, Escape and loss of focus all reach. That step reports the result once
 * and schedules the deletion, so a holder must not rely on the pointer afterwards.
 */
#include "windows/widgets/in_place_edit.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>

#include <algorithm>

namespace vorrel {

InPlaceEdit::InPlaceEdit(int row, int column, const QString& initialText, QWidget* viewport, const QRect& rect,
                         Qt::Alignment alignment)
    : QLineEdit(viewport), m_row(row), m_column(column), m_initialText(initialText) {
  setObjectName(QStringLiteral("control%1").arg(kControlId));
  setFont(viewport->font());
  setAlignment(alignment);
  setGeometry(rect);
  setText(initialText);
  show();
  setFocus(Qt::OtherFocusReason);
  selectAll();
}

bool InPlaceEdit::event(QEvent* event) {
  // Enter, Escape, Delete and Ctrl combinations belong to the editor, not
  // to the buttons or shortcuts of the dialog around the list.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = key->key();
    if (code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Escape || code == Qt::Key_Delete ||
        (key->modifiers() & Qt::ControlModifier)) {
      // Accepting the override makes Qt deliver the key to this widget as an ordinary key press.
      event->accept();
      return true;
    }
  }
  return QLineEdit::event(event);
}

void InPlaceEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      // Set before EndEdit, which reads it to choose between the text and none.
      m_cancelled = 1;
      event->accept();
      EndEdit();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      EndEdit();
      return;
    default:
      break;
  }
  QLineEdit::keyPressEvent(event);
  // Keys the line edit leaves unhandled stop here and do not travel on to the viewport.
  event->accept();
  if (!event->text().isEmpty()) WidenToText();
}

// Only grows, and not past the viewport's right edge: at x 150 in a viewport 200 wide the limit is
// 50, so an editor 40 wide that wants 80 becomes 50, while one already 60 wide stays at 60.
void InPlaceEdit::WidenToText() {
  const int wanted = QFontMetrics(font()).horizontalAdvance(text()) + kTextMargin;
  if (width() >= wanted) return;
  const int limit = parentWidget() ? parentWidget()->width() - x() : wanted;
  resize(std::max(width(), std::min(wanted, limit)), height());
}

void InPlaceEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  EndEdit();
}

void InPlaceEdit::EndEdit() {
  if (m_ended) return;
  // Set before the focus moves, because setFocus below triggers focusOutEvent, which calls this
  // method again.
  m_ended = true;
  // The list takes the focus back, as the edit's end hands it over.
  if (QWidget* list = parentWidget() ? parentWidget()->parentWidget() : nullptr) list->setFocus();
  emit EditEnded(m_row, m_column, m_cancelled ? QString() : text(), m_cancelled == 0);
  hide();
  // Deferred, since the editor's own event handlers are still running here.
  deleteLater();
}

}  // namespace vorrel
