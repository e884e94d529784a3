#pragma once

// The small tip a diagram view shows beside the pointer when it rests on a
// box marker: shown half a second after the pointer stopped, gone six
// seconds after it was asked for, and at once on any key, any button press
// or a move off the spot. At most one data tip of the program shows at a
// time.

#include "engine/platform/geometry.h"

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <cstdint>

class QWidget;

namespace vorrel {

class DataTipWnd : public QObject {
  Q_OBJECT

 public:
  static constexpr int kShowTimerId = 1010;
  static constexpr int kHideTimerId = 1020;
  static constexpr int kShowDelayMs = 500;
  static constexpr int kHideDelayMs = 6000;
  // Where the tip stands relative to the pointer.
  static constexpr int kOffsetX = 10;
  static constexpr int kOffsetY = 21;
  // How far the pointer may move over the tip before it goes.
  static constexpr int kHoverMargin = 2;

  DataTipWnd();
  ~DataTipWnd() override;
  DataTipWnd(const DataTipWnd&) = delete;
  DataTipWnd& operator=(const DataTipWnd&) = delete;

  // The tip window over the owner, whose client area the tip belongs to.
  bool Create(QWidget* owner);
  bool IsCreated() const { return m_window != nullptr; }
  void Enable(bool enabled) { m_enabled = enabled; }
  bool IsEnabled() const { return m_enabled; }

  // Asks for the tip at a point in the owner's client coordinates; the
  // same point again does not restart the delay.
  void Set(Point clientPoint, const QString& text);
  void Hide();
  void DestroyWindow();

  // The two timers' work; the program's timers call it, tests may too.
  // The show timer shows the tip only when the pointer is still where it
  // was asked for and the delay has passed on the tick clock.
  void OnTimer(int id);

  bool IsShown() const;
  const QString& GetText() const { return m_text; }
  Point GetLastPoint() const { return m_lastPoint; }
  QWidget* GetWindow() const;
  bool IsShowTimerRunning() const { return m_showTimer.isActive(); }
  bool IsHideTimerRunning() const { return m_hideTimer.isActive(); }

  // The tip of the program that shows, or null.
  static DataTipWnd* GetShownTip();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Show();

  QPointer<QWidget> m_owner;
  QString m_text;
  Rect m_hoverRect;
  Point m_lastPoint;
  bool m_enabled = false;
  // A child of the owner's window: it goes with the owner too.
  QPointer<QLabel> m_window;
  QTimer m_showTimer;
  QTimer m_hideTimer;
  std::uint32_t m_setTime = 0;
};

}  // namespace vorrel
