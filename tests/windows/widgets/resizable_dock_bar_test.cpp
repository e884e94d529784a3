/*
 * Docks a bar in a real QMainWindow and checks its sizes while it is docked, dragged, closed and
 * floated. Dock must run first in a fixture test, since it builds and shows the frame and creates
 * the bar. Drags go through the frame's own separator, so Qt's layout and the bar's limits work
 * together. Events are processed after each change before geometry is read.
 */
#include "windows/widgets/resizable_dock_bar.h"

#include "windows/widgets/mouse_events.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QStyle>
#include <QTest>

using namespace vorrel;
using namespace vorrel::test;

namespace {

// A main window with documents in the middle and one bar whose panel is
// 200 x 150.
class ResizableDockBarTest : public ::testing::Test {
 protected:
  void Dock(Qt::DockWidgetArea side) {
    m_frame.setCentralWidget(new QWidget);
    m_frame.resize(900, 700);
    auto* panel = new QWidget;
    panel->resize(200, 150);
    m_bar = new ResizableDockBar(&m_frame);
    ASSERT_TRUE(m_bar->Create(&m_frame, 0x801D, panel, QStringLiteral("Panel"), side));
    m_frame.show();
    // Geometry is settled only once the window is exposed and its pending layout events have run;
    // the tests read widths straight after this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
    QCoreApplication::processEvents();
  }
  // Drags the separator on the bar's right side by dx.
  void DragRightEdge(int dx) {
    const int extent = m_frame.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, &m_frame);
    const QRect bar = m_bar->geometry();
    // QRect::right() is the last pixel inside the bar, so adding 1 reaches the separator and half
    // its extent reaches its middle. With an extent of 4 the press lands 3 pixels past right().
    const QPoint start(bar.right() + 1 + extent / 2, bar.center().y());
    // The separator belongs to the main window and is no widget of its own, so the events go to
    // the frame and not to the bar.
    Press(&m_frame, start);
    // The frame moves its separator on a zero timer after each move.
    MoveHeld(&m_frame, start + QPoint(dx / 2, 0));
    QCoreApplication::processEvents();
    MoveHeld(&m_frame, start + QPoint(dx, 0));
    QCoreApplication::processEvents();
    Release(&m_frame, start + QPoint(dx, 0));
    QCoreApplication::processEvents();
  }

  QMainWindow m_frame;
  ResizableDockBar* m_bar = nullptr;
};

}  // namespace

TEST_F(ResizableDockBarTest, TakesItsSizesFromThePanel) {
  Dock(Qt::LeftDockWidgetArea);
  EXPECT_EQ(m_bar->GetFloatingSize(), Size(200, 150));
  // A bar docked at a side is 9 wider than its panel, 200 + 9 = 209; docked along the top or
  // bottom it is 9 taller, 150 + 9 = 159.
  EXPECT_EQ(m_bar->GetVerticalSize(), Size(209, 150));
  EXPECT_EQ(m_bar->GetHorizontalSize(), Size(200, 159));
  EXPECT_EQ(m_bar->GetDockSide(), ResizableDockBar::kDockLeft);
  EXPECT_EQ(m_bar->width(), 209);
}

TEST_F(ResizableDockBarTest, DraggingTheEdgeOfALeftBarWidensItWithinItsLimits) {
  Dock(Qt::LeftDockWidgetArea);
  const int before = m_bar->width();
  DragRightEdge(50);
  EXPECT_EQ(m_bar->width(), before + 50);
  EXPECT_EQ(m_bar->GetVerticalSize().cx, before + 50);
  // The move is far larger than the bar, so the width must stop at the minimum depth instead of
  // collapsing.
  DragRightEdge(-2000);
  EXPECT_EQ(m_bar->width(), m_bar->GetMinimumDepth());
  EXPECT_LE(m_bar->GetMinimumDepth(), 64);
  // The limit lifts once the drag is over.
  EXPECT_EQ(m_bar->maximumWidth(), QWIDGETSIZE_MAX);
}

TEST_F(ResizableDockBarTest, TheDepthRuleStopsAtTheMinimumAndAtTheOldDepthPlusTheFrame) {
  // The depth plus the move is held between the minimum of 32 and the old depth plus the frame. So
  // 209 - 500 = -291 is raised to 32, and 209 + 5000 = 5209 is cut to 209 + 900 = 1109. With no
  // move and a frame of 0 the limit equals the depth, and 40 stays 40.
  const struct {
    int depth, move, frame, expected;
  } cases[] = {{209, 50, 900, 259}, {209, -50, 900, 159}, {209, -500, 900, 32}, {209, 5000, 900, 1109}, {40, 0, 0, 40}};
  for (const auto& c : cases)
    EXPECT_EQ(ResizableDockBar::LimitDepth(c.depth, c.move, 32, c.frame), c.expected) << c.depth << " " << c.move;
}

TEST_F(ResizableDockBarTest, ABarAtTheTopSpansTheDockSite) {
  Dock(Qt::TopDockWidgetArea);
  EXPECT_EQ(m_bar->GetDockSide(), ResizableDockBar::kDockTop);
  EXPECT_EQ(m_bar->width(), m_frame.width());
  EXPECT_EQ(m_bar->height(), 159);
  // Along the top the fixed layout asks for 4 more than the frame's width; with the first argument
  // true the length becomes kStretchedLength instead, while the depth of 159 stays.
  EXPECT_EQ(m_bar->CalcFixedLayout(false, true), Size(m_frame.width() + 4, 159));
  EXPECT_EQ(m_bar->CalcFixedLayout(true, true), Size(ResizableDockBar::kStretchedLength, 159));
  EXPECT_EQ(m_bar->CalcDynamicLayout(0, ResizableDockBar::kLayoutHorizontalDock | ResizableDockBar::kLayoutHorizontal),
            Size(m_frame.width() + 4, 159));
}

TEST_F(ResizableDockBarTest, ClosingHidesTheBarAndShowingRestoresItsSize) {
  Dock(Qt::LeftDockWidgetArea);
  // The drag gives the bar a width other than the one it was created with, so the check after
  // reopening proves that the dragged width was kept.
  DragRightEdge(70);
  const int width = m_bar->width();
  m_bar->close();
  QCoreApplication::processEvents();
  EXPECT_FALSE(m_bar->isVisible());
  EXPECT_FALSE(m_bar->toggleViewAction()->isChecked());
  m_bar->toggleViewAction()->trigger();
  QCoreApplication::processEvents();
  EXPECT_TRUE(m_bar->isVisible());
  EXPECT_EQ(m_bar->width(), width);
  EXPECT_EQ(m_frame.dockWidgetArea(m_bar), Qt::LeftDockWidgetArea);
}

TEST_F(ResizableDockBarTest, FloatsAndDocksAgainWithItsSizes) {
  Dock(Qt::RightDockWidgetArea);
  const int depth = m_bar->width();
  m_bar->ToggleDocking();
  QCoreApplication::processEvents();
  EXPECT_TRUE(m_bar->isFloating());
  // The same call that gives a docked top bar the frame's width answers with the floating size
  // while the bar floats.
  EXPECT_EQ(m_bar->CalcFixedLayout(false, true), m_bar->GetFloatingSize());
  m_bar->ToggleDocking();
  QCoreApplication::processEvents();
  EXPECT_FALSE(m_bar->isFloating());
  EXPECT_EQ(m_frame.dockWidgetArea(m_bar), Qt::RightDockWidgetArea);
  EXPECT_EQ(m_bar->GetDockSide(), ResizableDockBar::kDockRight);
  EXPECT_EQ(m_bar->width(), depth);
}

TEST_F(ResizableDockBarTest, DynamicLayoutAnswersEachMode) {
  Dock(Qt::LeftDockWidgetArea);
  EXPECT_EQ(m_bar->CalcDynamicLayout(0, ResizableDockBar::kLayoutRecentWidth), Size(200, 150));
  // A requested length of 10 is raised to the minimum of 32, while the height stays at the panel's
  // 150.
  EXPECT_EQ(m_bar->CalcDynamicLayout(10, 0), Size(32, 150));
  EXPECT_EQ(m_bar->CalcDynamicLayout(300, 0), Size(300, 150));
  EXPECT_EQ(m_bar->GetFloatingSize(), Size(200, 150));  // not stored
  EXPECT_EQ(m_bar->CalcDynamicLayout(20, ResizableDockBar::kLayoutLengthIsHeight), Size(200, 32));
  // The height is 32 and no longer 150, so the length given in the call before carries over. The
  // order of these calls matters.
  EXPECT_EQ(m_bar->CalcDynamicLayout(260, ResizableDockBar::kLayoutCommit), Size(260, 32));
  EXPECT_EQ(m_bar->GetFloatingSize(), Size(260, 32));
  const Size vertical = m_bar->CalcDynamicLayout(0, ResizableDockBar::kLayoutVerticalDock);
  EXPECT_EQ(vertical.cx, m_bar->width());
  EXPECT_EQ(vertical.cy, m_frame.centralWidget()->height() + 4);
}
