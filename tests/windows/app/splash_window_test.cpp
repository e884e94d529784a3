// The splash picture: shown only when enabled, gone after its time or at
// the first press anywhere, which it swallows.

#include "windows/app/splash_window.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// Each test starts and ends without a splash: the program's start-up tests
// in the same process may have left one showing.
class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override { HideAnySplash(); }
  void TearDown() override { HideAnySplash(); }

  static void HideAnySplash() {
    if (SplashWindow* splash = SplashWindow::GetSplash()) splash->Hide();
    SplashWindow::EnableSplashScreen(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(SplashTest, ShowsOnlyWhenEnabledAndOnce) {
  SplashWindow::ShowSplashScreen();
  EXPECT_EQ(SplashWindow::GetSplash(), nullptr);
  SplashWindow::EnableSplashScreen(true);
  SplashWindow::ShowSplashScreen();
  SplashWindow* splash = SplashWindow::GetSplash();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->isVisible());
  EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(splash->size(), QSize(480, 300));
  SplashWindow::ShowSplashScreen();
  EXPECT_EQ(SplashWindow::GetSplash(), splash);
  // The picture is painted in its own size.
  QImage image(splash->size(), QImage::Format_RGB32);
  splash->render(&image);
  EXPECT_NE(image.pixel(240, 5), image.pixel(100, 100));
}

TEST_F(SplashTest, GoesAfterItsTime) {
  SplashWindow::EnableSplashScreen(true);
  SplashWindow::ShowSplashScreen();
  SplashWindow* splash = SplashWindow::GetSplash();
  ASSERT_NE(splash, nullptr);
  QTimer& timer = splash->GetTimer();
  EXPECT_TRUE(timer.isActive());
  EXPECT_TRUE(timer.isSingleShot());
  EXPECT_EQ(timer.interval(), SplashWindow::kShowMilliseconds);
  // The test sets the clock: the tick comes at once.
  timer.setInterval(0);
  timer.start();
  EXPECT_TRUE(QTest::qWaitFor([] { return SplashWindow::GetSplash() == nullptr; }, 2000));
}

TEST_F(SplashTest, AClickAnywhereHidesItAndIsSwallowed) {
  SplashInputFilter filter;
  qApp->installEventFilter(&filter);
  QPushButton button(QStringLiteral("Elsewhere"));
  button.show();
  QSignalSpy clicks(&button, &QPushButton::clicked);
  SplashWindow::EnableSplashScreen(true);
  SplashWindow::ShowSplashScreen();
  ASSERT_NE(SplashWindow::GetSplash(), nullptr);
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(SplashWindow::GetSplash(), nullptr);
  EXPECT_EQ(clicks.count(), 0);
  // Without the splash the next click goes through.
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicks.count(), 1);
  qApp->removeEventFilter(&filter);
}

// Showing the splash hands on the events that wait, and a press among
// them hides it while it is still being shown.
TEST_F(SplashTest, APressWaitingWhenItIsShownHidesIt) {
  SplashInputFilter filter;
  qApp->installEventFilter(&filter);
  QPushButton button(QStringLiteral("Elsewhere"));
  button.show();
  QCoreApplication::postEvent(&button, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
  SplashWindow::EnableSplashScreen(true);
  SplashWindow::ShowSplashScreen();
  EXPECT_EQ(SplashWindow::GetSplash(), nullptr);
  qApp->removeEventFilter(&filter);
}

}  // namespace
}  // namespace vorrel::test
