// The diagram view's coordinates, scrolling, zoom, Navigator pick, drawing
// and messages.

#include "engine/model/page_grid.h"
#include "engine/model/selection.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/recording_dc.h"
#include "windows/view/view_fixture.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>

namespace vorrel::test {
namespace {

// Checks that a view keeps client pixels and diagram units in step while it scrolls, zooms, picks
// a point in the Navigator and paints. A diagram point is the client point plus the scroll offset,
// times 100, divided by the zoom percent. The client area is 400 x 300, which is why (200, 150)
// stands for its centre throughout. Several tests set the zoom, then update the extent, and only
// then scroll, because the scroll range depends on the zoom.
class DviewBaseTest : public ViewFixture {
 protected:
  // Pages of 8,000 units square at 100 %: both axes scroll.
  void UseLargePageGrid() {
    Model().GetPageGrid().SetPageSize(1000, 1000);
    Model().GetPageGrid().SetColumnsRows(8, 8);
    Controller().GetZoom().SetPercent(100);
    Controller().UpdateViewExtent();
  }
};

TEST_F(DviewBaseTest, DeviceToDiagramAddsTheScrollAndUndoesTheZoom) {
  view.SetScrollSizes(Size(4000, 4000));
  Controller().GetZoom().SetPercent(50);
  view.ScrollToPosition(Point(100, 60));
  Point p(10, 20);
  view.DeviceToDiagram(p);
  // At 50 % with the scroll at (100, 60): (10 + 100) * 100 / 50 = 220 and (20 + 60) * 100 / 50 =
  // 160.
  EXPECT_EQ(p, Point(220, 160));
  // The conversion also stores its result as the last cursor point, so a call to it is not free of
  // side effects.
  EXPECT_EQ(view.GetLastCursorPoint(), Point(220, 160));
}

TEST_F(DviewBaseTest, CentringMovesOnlyAlongTheAxesThatScroll) {
  struct Case {
    Size total;
    Point expected;
  };
  Controller().GetZoom().SetPercent(100);
  // Client 400 x 300: the point (1000, 1000) comes to (200, 150).
  for (const Case& c : {Case{Size(4000, 4000), Point(800, 850)}, Case{Size(300, 4000), Point(0, 850)},
                        Case{Size(4000, 200), Point(800, 0)}, Case{Size(300, 200), Point(0, 0)}}) {
    view.SetScrollSizes(c.total);
    view.ScrollToPosition(Point(0, 0));
    // On an axis that scrolls, the offset becomes the point less half the client: 1000 - 200 = 800
    // and 1000 - 150 = 850. A total of 300 across or 200 down fits in the client, so that axis
    // stays at 0.
    view.CentreOnPoint(Point(1000, 1000));
    EXPECT_EQ(view.GetScrollPosition(), c.expected) << c.total.cx << " x " << c.total.cy;
  }
}

TEST_F(DviewBaseTest, ScrollToObjectLeavesAVisibleObjectAndCentresAHiddenOne) {
  Controller().GetZoom().SetPercent(100);
  view.SetScrollSizes(Size(8000, 8000));
  Box* box = FindBox(QStringLiteral("One."));
  ASSERT_NE(box, nullptr);
  // No object and no selection: nothing happens.
  Controller().GetSelection().SelectObject(nullptr, 0);
  EXPECT_EQ(view.ScrollToObject(nullptr), 0);
  EXPECT_EQ(view.GetScrollPosition(), Point(0, 0));

  EXPECT_NE(view.ScrollToObject(box), 0);
  EXPECT_EQ(view.GetScrollPosition(), Point(0, 0));

  view.ScrollToPosition(Point(3000, 3000));
  // Zero comes back both when there is nothing to show and when the view had to scroll; nonzero
  // means the object was already visible.
  EXPECT_EQ(view.ScrollToObject(box), 0);
  const Point centre = box->GetRect().CenterPoint();
  // The offset cannot go below 0, so a box near the origin ends up left of or above the centre.
  EXPECT_EQ(view.GetScrollPosition(), Point(std::max(0, centre.x - 200), std::max(0, centre.y - 150)));
}

TEST_F(DviewBaseTest, ZoomKeepsTheDiagramPointAtTheClientCentre) {
  UseLargePageGrid();
  view.ScrollToPosition(Point(500, 400));
  Point before(200, 150);
  // At 100 % this gives (200 + 500, 150 + 400) = (700, 550). At 110 % that point lies at pixel
  // (770, 605), so the scroll has to become (570, 455) to hold it at the centre.
  view.DeviceToDiagram(before);
  view.ZoomBy(+10);
  EXPECT_EQ(Controller().GetZoom().GetPercent(), 110);
  EXPECT_TRUE(Controller().IsDrawingEnabled());
  Point after(200, 150);
  view.DeviceToDiagram(after);
  EXPECT_NEAR(after.x, before.x, 1);
  EXPECT_NEAR(after.y, before.y, 1);

  view.ZoomAroundCentre(70);
  EXPECT_EQ(Controller().GetZoom().GetPercent(), 70);
  Point third(200, 150);
  view.DeviceToDiagram(third);
  // Still compared with the point from before the first zoom, so the rounding of two zooms adds up
  // and the tolerance is 2.
  EXPECT_NEAR(third.x, before.x, 2);
  EXPECT_NEAR(third.y, before.y, 2);
}

TEST(DviewBaseNavigator, FittingPercentTakesTheTighterSideWithAFloorOfOne) {
  // Width allows 400 * 100 / 1000 = 40 % and height 300 * 100 / 1000 = 30 %, so 30 wins.
  EXPECT_EQ(DviewBase::NavigatorPercent(Size(400, 300), Size(1000, 1000)), 30);
  EXPECT_EQ(DviewBase::NavigatorPercent(Size(400, 300), Size(1000, 500)), 40);
  // Both sides come to 0 in whole percents; the floor keeps the zoom usable as a divisor.
  EXPECT_EQ(DviewBase::NavigatorPercent(Size(400, 300), Size(1000000, 1000000)), 1);
}

TEST_F(DviewBaseTest, NavigatorPickCentresThePickedPointAtTheOldZoom) {
  UseLargePageGrid();
  view.OnNavigatorWindow();
  ASSERT_TRUE(view.IsNavigatorPicking());
  // The pages are 8,000 units each way: 300 * 100 / 8000 is 3.75, cut to 3, and is tighter than
  // the 5 of the width.
  EXPECT_EQ(Controller().GetZoom().GetPercent(), 3);
  EXPECT_EQ(view.viewport()->cursor().shape(), CursorTable::Global().GetCursor(DviewBase::kNavigatorCursor).shape());

  // Read before the pick ends, because ending it puts the old 100 % back.
  const int fitting = Controller().GetZoom().GetPercent();
  const Point click(100, 100);
  view.EndNavigatorPick(click);
  EXPECT_FALSE(view.IsNavigatorPicking());
  EXPECT_EQ(Controller().GetZoom().GetPercent(), 100);
  // 100 * 100 / 3 = 3333 on both axes. No scroll is added, since 8,000 units at 3 % are 240 pixels
  // and fit in the client.
  const Point picked(click.x * 100 / fitting, click.y * 100 / fitting);
  Point centre(200, 150);
  view.DeviceToDiagram(centre);
  // Where a scroll bar can move, the picked point is at the centre.
  EXPECT_NEAR(centre.x, picked.x, 2);
  EXPECT_NEAR(centre.y, picked.y, 2);
}

TEST_F(DviewBaseTest, EscapeEndsTheNavigatorWithTheOldZoomAndScroll) {
  UseLargePageGrid();
  Controller().GetZoom().SetPercent(150);
  Controller().UpdateViewExtent();
  view.ScrollToPosition(Point(120, 90));
  // Read back instead of assumed, so the test compares with the position the view really took.
  const Point scroll = view.GetScrollPosition();
  view.OnNavigatorWindow();
  ASSERT_TRUE(view.IsNavigatorPicking());
  QTest::keyClick(&view, Qt::Key_Escape);
  EXPECT_FALSE(view.IsNavigatorPicking());
  EXPECT_EQ(Controller().GetZoom().GetPercent(), 150);
  EXPECT_EQ(view.GetScrollPosition(), scroll);
}

TEST_F(DviewBaseTest, TheBoxQueryAnswersBusyWithoutTouchingTheOutPointer) {
  // A marker that is only compared, never dereferenced. Any write by the handler, even of null,
  // would change it.
  DiagramObject* out = reinterpret_cast<DiagramObject*>(0x1);
  Controller().SetAnalyzerMode(1);
  EXPECT_EQ(SendMessage(&view, kMsgBoxUnderCursor, 0, reinterpret_cast<LPARAM>(&out)), 8);
  EXPECT_EQ(out, reinterpret_cast<DiagramObject*>(0x1));
  Controller().SetAnalyzerMode(0);
}

TEST_F(DviewBaseTest, TheRenderedViewShowsTheBoxesWhereTheModelHasThemAtTwoZooms) {
  for (int percent : {100, 50}) {
    Controller().GetZoom().SetPercent(percent);
    Controller().UpdateViewExtent();
    view.ScrollToPosition(Point(0, 0));
    const QImage image = view.RenderClientImage();
    const QRgb background = view.palette().color(QPalette::Base).rgb();
    Box* box = FindBox(QStringLiteral("One."));
    ASSERT_NE(box, nullptr);
    Rect r = box->GetRect();
    // The model's rectangle is in diagram units; with the scroll at 0, scaling alone turns it into
    // image pixels.
    Controller().GetZoom().ScaleRect(r);
    ASSERT_LT(r.right, image.width());
    ASSERT_LT(r.bottom, image.height());
    // Any pixel that differs from the background counts, so the check does not depend on fonts or
    // on the box's style.
    int drawn = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) drawn += image.pixel(x, y) != background;
    EXPECT_GT(drawn, 0) << percent;
    // Far right of the boxes the view shows the background only.
    EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), background);
  }
}

TEST(DviewBaseDrawing, AViewWithoutALayerPaintsNothing) {
  DviewBase view;
  view.resize(200, 100);
  view.GetController().SetLayerList(std::make_unique<LayerList>());
  const QImage image = view.RenderClientImage();
  const QRgb background = view.palette().color(QPalette::Base).rgb();
  for (int y = 0; y < image.height(); y += 7)
    for (int x = 0; x < image.width(); x += 7) ASSERT_EQ(image.pixel(x, y), background);
}

TEST_F(DviewBaseTest, PrintingHidesTheLockIconThatTheScreenShows) {
  Box* box = FindBox(QStringLiteral("One."));
  box->SetPositionLock(kLockAbsolute);
  // Draws the view into a recorder and counts the image records. Other images would be counted
  // too, so only the difference between screen and print matters.
  const auto images = [this](bool printing) {
    RecordingDC dc(Size(96, 96), RecordingDC::Unbounded(), printing);
    view.OnDraw(&dc);
    int count = 0;
    for (const auto& record : dc.Records()) count += record.op == DrawOp::Image;
    return count;
  };
  const int onScreen = images(false);
  EXPECT_GT(onScreen, images(true));
  // Drawn for the screen once more after the print, to show that printing leaves the icon's state
  // alone.
  EXPECT_EQ(images(false), onScreen);
}

// Parts of the view painted again (the marks of a new selection, areas
// across grid lines, dashed page breaks, box texts and a lock icon) show
// the pixels a paint of the whole view shows, at a zoom that scales too.
TEST_F(DviewBaseTest, ARepaintOfPartOfTheViewShowsWhatAWholeRepaintShows) {
  PageGrid& grid = Model().GetPageGrid();
  // The spacing of 23 divides neither 170 nor 130, so grid lines and page edges fall on different
  // pixels. At 150 % it becomes 34.5, which brings rounding into play.
  grid.SetPageSize(170, 130);
  grid.SetColumnsRows(6, 6);
  grid.SetGridSpacing(Size(23, 23));
  grid.SetShowGrid(1);
  grid.SetShowPageBreaks(1);
  FindBox(QStringLiteral("One."))->SetPositionLock(kLockAbsolute);
  for (int percent : {100, 150}) {
    Controller().GetZoom().SetPercent(percent);
    Controller().UpdateViewExtent();
    view.ScrollToPosition(Point(0, 0));
    view.viewport()->repaint();
    Controller().GetSelection().SetCurrentAndRedraw(FindBox(QStringLiteral("Four.")));
    QCoreApplication::processEvents();
    for (const QRect area : {QRect(37, 21, 90, 70), QRect(151, 97, 123, 88), QRect(0, 140, 400, 3)})
      view.viewport()->repaint(area);
    // The kept image has grown from the full paint and the partial ones after it, while the other
    // is rendered whole; QImage compares them by content.
    EXPECT_TRUE(view.GetKeptImage() == view.RenderClientImage()) << percent;
  }
}

}  // namespace
}  // namespace vorrel::test
