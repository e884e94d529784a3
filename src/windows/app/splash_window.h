#pragma once

// The picture shown for a moment at start-up: a frameless top-most window in
// the middle of the screen that goes after 750 ms or at the first key press
// or mouse click anywhere in the program, which it swallows.

#include <QByteArray>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace vorrel {

class SplashWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPictureId = 590;
  static constexpr int kShowMilliseconds = 750;

  static void EnableSplashScreen(bool enable);
  // Shows the one splash window unless it is disabled or already shown;
  // nothing when its picture cannot be read.
  static void ShowSplashScreen(QWidget* parent = nullptr);
  // The splash window while it is shown; null otherwise.
  static SplashWindow* GetSplash();
  // What the application's input filter asks of every event: true when the
  // event was a key press or mouse press that hid the splash window.
  static bool PreTranslateAppMessage(const QEvent* event);

  // Hides and deletes the window and repaints the main window.
  void Hide();
  QTimer& GetTimer() { return m_timer; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SplashWindow(QImage picture, QByteArray buffer, QWidget* parent);
  ~SplashWindow() override;

  QImage m_picture;
  QByteArray m_buffer;
  QTimer m_timer;
  // Set while show() runs: it processes waiting events, and a press among
  // them hides the splash, which must not be deleted under the show.
  bool m_showing = false;
};

// Hides the splash window at the first key or mouse press anywhere in the
// program; installed on the application at start-up.
class SplashInputFilter : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vorrel
