/*
 * Shows a single picture window and takes it down after a timeout or at the first key or mouse
 * press. ShowSplashScreen does nothing unless EnableSplashScreen(true) came before it; it records
 * the window in g_splash, which also prevents a second one. The timer and the input filter both
 * end in Hide, which clears g_splash and arranges the deletion.
 */
#include "windows/app/splash_window.h"

#include "engine/util/resource_image.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScreen>

namespace vorrel {

namespace {
bool g_splashEnabled = false;
SplashWindow* g_splash = nullptr;
}  // namespace

void SplashWindow::EnableSplashScreen(bool enable) { g_splashEnabled = enable; }

SplashWindow* SplashWindow::GetSplash() { return g_splash; }

void SplashWindow::ShowSplashScreen(QWidget* parent) {
  if (!g_splashEnabled || g_splash) return;
  QImage picture;
  QByteArray buffer;
  if (!LoadGifResource(picture, buffer, kPictureId)) return;
  auto* splash = new SplashWindow(std::move(picture), std::move(buffer), parent);
  g_splash = splash;
  // Hide may be called while show() is still running. The flag then keeps Hide from scheduling the
  // deletion, since the pointer is still used below; the deletion is left to this function.
  splash->m_showing = true;
  splash->show();
  splash->m_showing = false;
  // A changed g_splash means the window was hidden during show(). Otherwise it is painted at once,
  // without waiting for the event loop.
  if (g_splash == splash)
    splash->repaint();
  else
    splash->deleteLater();
}

SplashWindow::SplashWindow(QImage picture, QByteArray buffer, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_picture(std::move(picture)),
      m_buffer(std::move(buffer)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(m_picture.size());
  QRect area;
  if (parent && parent->isVisible())
    area = parent->frameGeometry();
  else if (QScreen* screen = QGuiApplication::primaryScreen())
    area = screen->geometry();
  // Without a visible parent or a screen the area stays invalid, and the window system chooses the
  // position.
  if (area.isValid()) move(area.center() - rect().center());
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, &SplashWindow::Hide);
  m_timer.start(kShowMilliseconds);
}

SplashWindow::~SplashWindow() {
  // Covers a window destroyed without Hide, for example along with its parent, which would leave
  // g_splash dangling.
  if (g_splash == this) g_splash = nullptr;
}

void SplashWindow::Hide() {
  m_timer.stop();
  if (g_splash == this) g_splash = nullptr;
  hide();
  if (QWidget* main = parentWidget() ? parentWidget()->window() : QApplication::activeWindow()) main->update();
  if (!m_showing) deleteLater();
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, m_picture);
}

// The press that dismisses the splash is consumed and does nothing else. Hide clears g_splash, so
// later presses pass through.
bool SplashWindow::PreTranslateAppMessage(const QEvent* event) {
  if (!g_splash) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
      g_splash->Hide();
      return true;
    default:
      return false;
  }
}

bool SplashInputFilter::eventFilter(QObject* watched, QEvent* event) {
  // Every press reaches the filter once for each widget it passes on its
  // way up; only window objects are asked, so it is consumed at the first.
  if (watched->isWidgetType() && SplashWindow::PreTranslateAppMessage(event)) return true;
  return QObject::eventFilter(watched, event);
}

}  // namespace vorrel
