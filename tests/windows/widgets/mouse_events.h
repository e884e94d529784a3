/*
 * Builds mouse events on the stack and delivers them with QApplication::sendEvent, so the widget
 * has handled an event by the time the call returns. SendMouse does the delivery; the other
 * helpers choose the type and buttons for it, with points in the widget's own coordinates.
 */
#pragma once

// Mouse events sent straight to a widget, with the buttons held and the keys
// given, so that no two presses ever merge into a double click.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace vorrel::test {

inline void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& point, Qt::MouseButton button,
                      Qt::MouseButtons held, Qt::KeyboardModifiers keys = Qt::NoModifier) {
  QMouseEvent event(type, QPointF(point), QPointF(widget->mapToGlobal(point)), button, held, keys);
  QApplication::sendEvent(widget, &event);
}

inline void Press(QWidget* widget, const QPoint& point, Qt::KeyboardModifiers keys = Qt::NoModifier,
                  Qt::MouseButton button = Qt::LeftButton) {
  // On a press Qt counts the new button among those held, so it is passed twice; Release passes
  // NoButton as held because the button is already up.
  SendMouse(widget, QEvent::MouseButtonPress, point, button, button, keys);
}

inline void MoveHeld(QWidget* widget, const QPoint& point, Qt::MouseButton button = Qt::LeftButton) {
  SendMouse(widget, QEvent::MouseMove, point, Qt::NoButton, button);
}

inline void Release(QWidget* widget, const QPoint& point, Qt::KeyboardModifiers keys = Qt::NoModifier,
                    Qt::MouseButton button = Qt::LeftButton) {
  SendMouse(widget, QEvent::MouseButtonRelease, point, button, Qt::NoButton, keys);
}

inline void Click(QWidget* widget, const QPoint& point, Qt::KeyboardModifiers keys = Qt::NoModifier,
                  Qt::MouseButton button = Qt::LeftButton) {
  Press(widget, point, keys, button);
  Release(widget, point, keys, button);
}

inline void DoubleClick(QWidget* widget, const QPoint& point) {
  Click(widget, point);
  // Qt replaces the second press of a double click with this event, so the sequence is press,
  // release, double click, release.
  SendMouse(widget, QEvent::MouseButtonDblClick, point, Qt::LeftButton, Qt::LeftButton);
  Release(widget, point);
}

}  // namespace vorrel::test
