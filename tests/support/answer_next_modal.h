#pragma once

// Answers the next modal dialog in place of the user, once it is shown, so
// that a test can drive a window whose exec() would otherwise wait.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace vorrel::test {

inline void AnswerNextModal(std::function<void(QWidget*)> answer) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      answer(modal);
    }
  });
  timer->start();
}

}  // namespace vorrel::test
