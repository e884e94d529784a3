/*
 * Shows a delayed text label beside the pointer and takes it away again. Create must come first
 * and the tip must be enabled, or Set does nothing. Set records text, screen point and time and
 * starts both timers; OnTimer then checks the delay against the tick clock before it shows or
 * hides the label. All tips share one pointer to the tip that shows, so a new one hides the one
 * before it.
 */
#include "windows/widgets/data_tip_wnd.h"

#include "engine/platform/tick_clock.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace vorrel {

namespace {
// Set by Show and cleared by Hide and DestroyWindow, together with the application-wide event
// filter: the two must change together.
DataTipWnd* g_shownTip = nullptr;
// The tip's text starts two pixels in; the window is four wider each side
// and two higher each side than the text.
constexpr int kTextInset = 2;
constexpr int kPadX = 4;
constexpr int kPadY = 2;
}  // namespace

DataTipWnd::DataTipWnd() {
  m_showTimer.setSingleShot(true);
  m_hideTimer.setSingleShot(true);
  connect(&m_showTimer, &QTimer::timeout, this, [this] { OnTimer(kShowTimerId); });
  connect(&m_hideTimer, &QTimer::timeout, this, [this] { OnTimer(kHideTimerId); });
}

DataTipWnd::~DataTipWnd() { DestroyWindow(); }

bool DataTipWnd::Create(QWidget* owner) {
  if (!owner) return false;
  // An earlier window goes first, so Create may be called again for another owner. A null owner
  // returns before this and leaves the present window alone.
  DestroyWindow();
  m_owner = owner;
  m_window = new QLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint);
  m_window->setAttribute(Qt::WA_ShowWithoutActivating);
  m_window->setForegroundRole(QPalette::ToolTipText);
  m_window->setBackgroundRole(QPalette::ToolTipBase);
  m_window->setAutoFillBackground(true);
  m_window->setFrameStyle(QFrame::Box | QFrame::Plain);
  m_window->setContentsMargins(kTextInset, 0, 0, 0);
  m_window->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Without tracking, the label would get move events only while a button is held, and eventFilter
  // could not see the pointer wander over it.
  m_window->setMouseTracking(true);
  m_window->installEventFilter(this);
  m_window->resize(10, 10);
  return true;
}

void DataTipWnd::Set(Point clientPoint, const QString& text) {
  if (!m_enabled || !m_owner) return;
  if (!m_owner->rect().contains(clientPoint.toQPoint())) return;
  const QPoint global = m_owner->mapToGlobal(clientPoint.toQPoint());
  const Point screen(global.x(), global.y());
  // Repeated calls for a resting pointer stop here; otherwise each would restart the delay and the
  // tip would never come up. The comparison is in screen coordinates, as is the one in OnTimer.
  if (screen == m_lastPoint) return;
  m_text = text;
  m_lastPoint = screen;
  m_setTime = GetTickCount();
  m_showTimer.start(kShowDelayMs);
  m_hideTimer.start(kHideDelayMs);
}

void DataTipWnd::OnTimer(int id) {
  // Unsigned subtraction gives the right span even when the tick count wraps past zero between the
  // two readings.
  const std::uint32_t elapsed = GetTickCount() - m_setTime;
  if (id == kHideTimerId) {
    if (elapsed < static_cast<std::uint32_t>(kHideDelayMs)) {
      // A timer that fires early waits only for the rest: at 5990 ms it starts again for 10 ms.
      // The show timer below does the same with its 500 ms.
      m_hideTimer.start(static_cast<int>(kHideDelayMs - elapsed));
      return;
    }
    m_hideTimer.stop();
    Hide();
    return;
  }
  if (id != kShowTimerId) return;
  if (elapsed < static_cast<std::uint32_t>(kShowDelayMs)) {
    m_showTimer.start(static_cast<int>(kShowDelayMs - elapsed));
    return;
  }
  m_showTimer.stop();
  const QPoint pos = QCursor::pos();
  // A pointer that has moved since the request gets no tip; even one pixel is enough.
  if (Point(pos.x(), pos.y()) == m_lastPoint) Show();
}

void DataTipWnd::Show() {
  if (!m_window) return;
  if (g_shownTip) g_shownTip->Hide();
  const QFontMetrics metrics(m_window->font());
  // The 1 x 1 rectangle does not limit the result: without a wrap flag the text is measured at its
  // natural size and breaks only at its own newlines.
  const QRect textRect = metrics.boundingRect(QRect(0, 0, 1, 1), Qt::AlignLeft | Qt::AlignTop, m_text);
  m_window->setText(m_text);
  // For a request at (100, 100) and a text of 50 x 13 the window stands at (106, 119) and measures
  // 58 x 17.
  m_window->setGeometry(m_lastPoint.x + kOffsetX - kPadX, m_lastPoint.y + kOffsetY - kPadY,
                        textRect.width() + 2 * kPadX, textRect.height() + 2 * kPadY);
  m_window->show();
  m_window->raise();
  m_hoverRect = Rect(m_lastPoint.x - kHoverMargin, m_lastPoint.y - kHoverMargin, m_lastPoint.x + kHoverMargin,
                     m_lastPoint.y + kHoverMargin);
  g_shownTip = this;
  // Any key of the program hides the tip; the filter stays only while a
  // tip shows.
  qApp->installEventFilter(this);
}

void DataTipWnd::Hide() {
  if (!m_window) return;
  m_window->hide();
  // Stops a pending request too, so a key pressed over a visible tip also cancels the one that was
  // to follow it.
  m_showTimer.stop();
  if (g_shownTip == this) {
    g_shownTip = nullptr;
    qApp->removeEventFilter(this);
  }
}

void DataTipWnd::DestroyWindow() {
  m_showTimer.stop();
  m_hideTimer.stop();
  if (g_shownTip == this) {
    g_shownTip = nullptr;
    // The application object may already be gone when a tip is destroyed late in the exit.
    if (qApp) qApp->removeEventFilter(this);
  }
  // The QPointer turns null by itself, here and when the owner takes the label with it, so the
  // label is not deleted twice.
  delete m_window.data();
}

bool DataTipWnd::IsShown() const { return m_window && m_window->isVisible(); }

QWidget* DataTipWnd::GetWindow() const { return m_window.data(); }

DataTipWnd* DataTipWnd::GetShownTip() { return g_shownTip; }

// Sees the label's events at all times and the whole program's while the tip shows, hence the
// tests of the watched object for mouse events.
bool DataTipWnd::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
      if (IsShown()) Hide();
      break;
    case QEvent::MouseButtonPress:
      if (watched == m_window.data()) Hide();
      break;
    case QEvent::MouseMove:
      if (watched == m_window.data()) {
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (!m_hoverRect.PtInRect(Point(global.x(), global.y()))) Hide();
      }
      break;
    default:
      break;
  }
  // The event is only observed: the key that hides the tip still reaches the window it was meant
  // for.
  return false;
}

}  // namespace vorrel
