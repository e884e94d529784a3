/*
 * Checks the zoom arithmetic, the page grid it scales, and the way a controller steps and restores
 * the zoom and the split of its frame. The first tests use a bare zoom, converting between logical
 * and device units and remembering one earlier zoom. The next ones attach a page grid, from which
 * the window, viewport and scroll sizes are derived. The controller tests compare the messages
 * logged for the view and the frame, so they empty the log before the call they examine.
 */
#include "engine/model/view_zoom.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_grid_limits.h"
#include "engine/util/preferences.h"
#include "engine/view/controller_test_support.h"
#include "support/file_version_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace vorrel::test {
namespace {

using Log = std::vector<std::string>;

// Device is value * percent / 100 and logical is value * 100 / percent. At 50 %, 7 gives 3.5 and
// so 4, and -7 gives -4; at 150 %, 1 goes back to 0.67 and so 1. Positive and negative values must
// mirror each other, or shapes would shift by one unit on crossing the origin.
TEST(ViewZoom, ConversionsRoundHalvesAwayFromZero) {
  struct Case {
    int percent;
    int value;
    int device;
    int logical;
  };
  const Case cases[] = {
      {50, 0, 0, 0},     {50, 1, 1, 2},     {50, -1, -1, -2},  {50, 7, 4, 14},    {50, -7, -4, -14},
      {150, 3, 5, 2},    {150, -3, -5, -2}, {150, 1, 2, 1},    {150, -1, -2, -1}, {100, 5, 5, 5},
      {100, -5, -5, -5}, {200, 3, 6, 2},    {200, -3, -6, -2}, {33, 10, 3, 30},   {7, 5, 0, 71},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.percent << "% of " << c.value);
    ViewZoom zoom;
    zoom.SetPercent(c.percent);
    EXPECT_EQ(zoom.ToDevice(c.value), c.device);
    EXPECT_EQ(zoom.ToLogical(c.value), c.logical);
    Point p(c.value, -c.value);
    zoom.PointToDevice(p);
    // The point takes the negated value as y, so both signs pass through one call.
    EXPECT_EQ(p, Point(c.device, zoom.ToDevice(-c.value)));
    Rect r(c.value, 0, 2 * c.value, c.value);
    zoom.RectToLogical(r);
    EXPECT_EQ(r, Rect(c.logical, 0, zoom.ToLogical(2 * c.value), c.logical));
  }
  // Far values stay within int instead of overflowing.
  ViewZoom zoom;
  zoom.SetPercent(200);
  // Twice the largest int does not fit, so the result is held at the limit and keeps its sign.
  EXPECT_EQ(zoom.ToDevice(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
  EXPECT_EQ(zoom.ToDevice(std::numeric_limits<int>::min()), std::numeric_limits<int>::min());
}

// The device size is the zoomed value rounded half away from zero as a
// double gives it, over runs of values and at the ends of int, at zooms
// that divide evenly and ones that do not.
TEST(ViewZoom, DeviceSizesAreTheRoundedProductsAtEveryZoom) {
  // An independent reference: it computes in double and rounds by adding half away from zero and
  // cutting off the rest. The clamp comes before the cast, because converting a double outside the
  // range of int is undefined.
  const auto rounded = [](int value, int percent) {
    const double exact = static_cast<double>(value) * percent / ViewZoom::kFullSize;
    const double away = std::trunc(exact >= 0 ? exact + 0.5 : exact - 0.5);
    return static_cast<int>(std::clamp<double>(away, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  };
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  for (const int percent : {1, 3, 7, 33, 49, 50, 51, 99, 101, 150, 199, 200, 1000, kMax}) {
    ViewZoom zoom;
    zoom.SetPercent(percent);
    // These values sit where int arithmetic would break. kMax / percent is the largest value whose
    // product with the percent still fits, and 21474836 * 100 = 2147483600 fits while 21474837 *
    // 100 does not.
    std::vector<int> values = {kMin, kMin + 1, kMax - 1, kMax, kMax / percent, -(kMax / percent), 21474836, -21474837};
    for (int v = -1000; v <= 1000; ++v) values.push_back(v);
    for (const int v : values) EXPECT_EQ(zoom.ToDevice(v), rounded(v, percent)) << percent << "% of " << v;
  }
}

TEST(ViewZoom, PercentsBelowOneAreRefusedAndRestoreNeedsAPreviousPercent) {
  ViewZoom zoom;
  EXPECT_EQ(zoom.GetPercent(), 50);
  // -2 means that there is no earlier zoom, and restoring then changes nothing.
  EXPECT_EQ(zoom.GetPreviousPercent(), -2);
  zoom.RestorePrevious();
  EXPECT_EQ(zoom.GetPercent(), 50);
  // A percent of 0 would make the way back to logical units a division by zero, so values below 1
  // leave the zoom as it was.
  for (int refused : {0, -1, std::numeric_limits<int>::min()}) zoom.SetPercent(refused);
  EXPECT_EQ(zoom.GetPercent(), 50);
  zoom.SetPercent(120);
  EXPECT_EQ(zoom.GetPreviousPercent(), 50);
  zoom.RestorePrevious();
  EXPECT_EQ(zoom.GetPercent(), 50);
}

// Below 1 % the zoom is 1 % shrunk by a divisor: conversions, extents and
// restoring the zoom before follow it, and the percent it reports stays 1.
TEST(ViewZoom, BelowOnePercentShrinksOnePercentByTheDivisor) {
  ViewZoom zoom;
  zoom.SetPercent(120);
  zoom.SetPercentBelowOne(15);
  EXPECT_EQ(zoom.GetPercent(), 1);
  EXPECT_EQ(zoom.GetDivisor(), 15);
  // One device unit now stands for 100 * 15 = 1500 logical ones. 749 is just under half of that
  // and gives 0, while 750 is exactly half and rounds up to 1.
  EXPECT_EQ(zoom.ToDevice(1500), 1);
  EXPECT_EQ(zoom.ToDevice(-3000), -2);
  EXPECT_EQ(zoom.ToDevice(749), 0);
  EXPECT_EQ(zoom.ToDevice(750), 1);
  EXPECT_EQ(zoom.ToLogical(2), 3000);
  ViewZoom onePercent;
  onePercent.SetPercent(1);
  // Both zooms report 1 %, so comparing percents alone would take them for equal; the divisor has
  // to count too.
  EXPECT_FALSE(zoom.SameScale(onePercent));
  PageGrid grid;
  grid.SetPageSize(1500000, 3000);
  grid.SetColumnsRows(1, 1);
  zoom.SetPageGrid(&grid);
  Size viewport;
  zoom.GetViewportExtent(viewport);
  // 1500000 / 1500 = 1000 and 3000 / 1500 = 2.
  EXPECT_EQ(viewport, Size(1000, 2));
  zoom.RestorePrevious();
  EXPECT_EQ(zoom.GetPercent(), 120);
  EXPECT_EQ(zoom.GetDivisor(), 1);
  // A divisor of 0 is refused like a percent of 0, and the zoom stays at 120 %.
  zoom.SetPercentBelowOne(0);
  EXPECT_EQ(zoom.GetPercent(), 120);
  zoom.SetPercentBelowOne(4);
  zoom.SetPercent(100);
  EXPECT_EQ(zoom.ToDevice(7), 7);
  zoom.RestorePrevious();
  // The divisor is remembered together with the percent. SetPercent(100) had put it back to 1, as
  // the 7 for 7 above shows, and restoring brings back the 4.
  EXPECT_EQ(zoom.GetDivisor(), 4);
}

TEST(ViewZoom, ExtentsNeverExceedTheTotalSizeAndScaleByTheZoom) {
  PageGrid grid;
  grid.SetPageSize(800, 1000);
  grid.SetColumnsRows(2, 1);
  struct Case {
    int percent;
    Size window;
    Size viewport;
  };
  // Two pages of 800 across and one of 1000 down make a total of 1600 x 1000. At 50 % the window
  // is held at that total and the viewport shrinks to half; at 200 % the viewport is held and the
  // window shrinks to 1600 * 100 / 200 = 800. In each row viewport divided by window equals the
  // zoom.
  const Case cases[] = {
      {50, {1600, 1000}, {800, 500}},
      {100, {1600, 1000}, {1600, 1000}},
      {200, {800, 500}, {1600, 1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    ViewZoom zoom;
    zoom.SetPageGrid(&grid);
    zoom.SetPercent(c.percent);
    Size window;
    Size viewport;
    zoom.GetWindowExtent(window);
    zoom.GetViewportExtent(viewport);
    EXPECT_EQ(window, c.window);
    EXPECT_EQ(viewport, c.viewport);
  }
  ViewZoom unattached;
  // Starts at a size other than zero, so the check shows that a zoom without a grid writes an
  // empty size instead of leaving the argument alone.
  Size none{1, 1};
  unattached.GetWindowExtent(none);
  EXPECT_EQ(none, Size());
}

TEST(ViewZoom, ScrollSizeBringsStoredPercentsIntoRange) {
  PageGrid grid;
  grid.SetPageSize(800, 1000);
  struct Case {
    int stored;
    int percent;
    Size scroll;
  };
  // 250 is first brought down to 200, then 800 * 100 / 200 = 400. At 50 % the width is also 400,
  // this time as 800 * 50 / 100, so the largest scroll size in the table is the one at 100 %.
  const Case cases[] = {{250, 200, {400, 500}}, {200, 200, {400, 500}}, {100, 100, {800, 1000}}, {50, 50, {400, 500}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ViewZoom zoom;
    zoom.SetPageGrid(&grid);
    zoom.SetPercent(c.stored);
    Size scroll;
    zoom.GetScrollSize(scroll);
    // Asking for the scroll size also corrects the zoom itself, so it is not a plain query.
    EXPECT_EQ(zoom.GetPercent(), c.percent);
    EXPECT_EQ(scroll, c.scroll);
  }
  // Values below 1 become 50, the percent of a new zoom, instead of the nearest allowed one;
  // values that are too large are cut to 200.
  EXPECT_EQ(ViewZoom::ClampStoredPercent(0), 50);
  EXPECT_EQ(ViewZoom::ClampStoredPercent(-40), 50);
  EXPECT_EQ(ViewZoom::ClampStoredPercent(std::numeric_limits<int>::max()), 200);
}

TEST(PageGrid, FitsToTheExtentAndSaysWhenTheCountsChanged) {
  struct Case {
    Size extent;
    int across;
    int down;
    int changed;
  };
  // Pages of 800 x 1000, from one page each, refitted in turn: whole pages
  // of the extent plus one; an extent equal to the page size changes nothing.
  const Case cases[] = {
      {{0, 0}, 1, 1, 0},
      {{1700, 900}, 3, 1, 1},
      {{800, 1000}, 3, 1, 0},
      {{801, 1000}, 2, 2, 1},
      {{1599, 1999}, 2, 2, 0},
      {{2400, 3001}, 4, 4, 1},
      {{-50, -50}, 1, 1, 1},
      // More pages across than a grid has tiles: the page grows to 164 times
      // its width and height, the fewest that bring the tiles within the
      // limit, and stays so.
      {{std::numeric_limits<int>::max(), 1}, 16369, 1, 1},
      {{std::numeric_limits<int>::max(), 1}, 16369, 1, 0},
  };
  // One grid goes through the cases in turn, so their order matters: the 3 x 1 from the second row
  // is what the third row must leave unchanged.
  PageGrid grid;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.extent.cx << " x " << c.extent.cy);
    // The result is 1 when the counts changed. For 1700 x 900 they become 1700 / 800 + 1 = 3 and
    // 900 / 1000 + 1 = 1, with whole-number division.
    EXPECT_EQ(grid.UpdateForExtent(c.extent), c.changed);
    int across = 0;
    int down = 0;
    grid.GetColumnsRows(&across, &down);
    EXPECT_EQ(across, c.across);
    EXPECT_EQ(down, c.down);
    EXPECT_EQ(grid.GetPageCount(), across * down);
  }
  // The enlarged page is 131200 wide, and 2147483647 / 131200 + 1 = 16369 tiles. At 163 times the
  // width it would take 16469.
  EXPECT_EQ(grid.GetPageSizeAsSize(), Size(800 * 164, 1000 * 164));
  grid.UpdateForExtent({std::numeric_limits<int>::max(), std::numeric_limits<int>::max()});
  EXPECT_LE(grid.GetPageCount(), kMostPageGridTiles);
  int width = 0;
  int height = 0;
  grid.GetTotalWidthHeight(&width, &height);
  // The tiles together may reach past the largest int, so the total is held there and must not
  // wrap to a negative width.
  EXPECT_EQ(width, std::numeric_limits<int>::max()) << "the tiles reach the far corner";
  EXPECT_EQ(height, std::numeric_limits<int>::max());
  // A page without size is never divided by: one page.
  grid.SetPageSize(0, 0);
  EXPECT_EQ(grid.UpdateForExtent({500, 500}), 1);
  EXPECT_EQ(grid.GetPageCount(), 1);
}

// The sum of percent and step is held between 10 and 200. The rows with the int limits check that
// adding such a step to 100 does not overflow first.
TEST_F(ControllerTest, ZoomStepsStayWithinTenAndTwoHundredPercent) {
  struct Case {
    int start;
    int delta;
    int percent;
    bool redrawn;
  };
  const Case cases[] = {
      {190, 25, 200, true},
      {20, -25, 10, true},
      {200, 25, 200, false},
      {10, -10, 10, false},
      {100, 10, 110, true},
      {100, std::numeric_limits<int>::max(), 200, true},
      {100, std::numeric_limits<int>::min(), 10, true},
  };
  Wire();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " by " << c.delta);
    controller.GetZoom().SetPercent(c.start);
    // Throws away what the set-up may have logged, so the comparison below sees the messages of
    // ZoomBy alone.
    log.Take();
    controller.ZoomBy(c.delta);
    EXPECT_EQ(controller.GetZoom().GetPercent(), c.percent);
    if (c.redrawn) {
      const std::string extent =
          "view sent 805 " + std::to_string(800 * c.percent / 100) + " " + std::to_string(1000 * c.percent / 100);
      // The view gets its new size before it is told to repaint. For 110 % that size is 880 x
      // 1100, from a page of 800 x 1000.
      EXPECT_EQ(log.Take(), (Log{extent, "view invalidate erase"}));
    } else {
      // At a limit the percent stays the same, and then neither a new size nor a repaint is sent.
      EXPECT_TRUE(log.Take().empty());
    }
  }
}

// The split and the zoom that a loaded document gives its frame, by file
// version and the view state words that imported settings set.
TEST_F(ControllerTest, ZoomFixUpAfterLoadingFollowsTheVersionAndTheViewState) {
  struct Case {
    const char* name;
    int version;
    float storedRatio;
    int storedOrientation;
    ViewController::ViewStateWord word;  // set when not kImportedSplitRatioWord
    bool boxes;
    float ratio;
    int orientation;
    int percent;
    // Expected log in order: the split goes out first with its ratio and orientation, then the
    // zoom with its percent.
    Log messages;
  };
  // The layer stores its split as a fraction, while the controller counts in 100000ths of the
  // frame, so 0.25 becomes 25000.
  const float fromLayer = 0.25f * 100000;
  // From version 6329 on a usable stored ratio wins, and a negative or NaN one gives way to the
  // layer's. Older documents take the preference unless settings were imported, and log nothing.
  // The layer's zoom of 80 is used only where there are no boxes and no imported orientation.
  const Case cases[] = {
      {"old document: the preferences' split",
       6328,
       30000,
       1,
       ViewController::kImportedSplitRatioWord,
       false,
       64000,
       1,
       50,
       {}},
      {"old document with imported settings",
       6328,
       30000,
       1,
       ViewController::kImportedSettingsWord,
       false,
       30000,
       1,
       50,
       {}},
      {"stored split, empty layer",
       6329,
       30000,
       2,
       ViewController::kImportedSplitRatioWord,
       false,
       30000,
       2,
       80,
       {"frame sent 886 30000 2", "frame posted 837 80 0"}},
      {"stored split, boxes keep the zoom",
       6335,
       30000,
       2,
       ViewController::kImportedSplitRatioWord,
       true,
       30000,
       2,
       50,
       {"frame sent 886 30000 2"}},
      {"imported orientation", 6335, 30000, 2, ViewController::kImportedOrientationWord, false, 30000, 2, 50, {}},
      {"no split: the layer's",
       6335,
       -1,
       0,
       ViewController::kImportedSplitRatioWord,
       false,
       fromLayer,
       1,
       80,
       {"frame sent 886 25000 1", "frame posted 837 80 0"}},
      {"NaN: the layer's",
       6335,
       std::nanf(""),
       7,
       ViewController::kImportedSplitRatioWord,
       true,
       fromLayer,
       1,
       50,
       {"frame sent 886 25000 1"}},
      {"huge: the whole frame",
       6335,
       1e30f,
       2,
       ViewController::kImportedSplitRatioWord,
       true,
       100000,
       2,
       50,
       {"frame sent 886 100000 2"}},
  };
  // Differs from the stored and the layer's ratios, so a result of 64000 can have come only from
  // the preferences. It is global and is set back at the end.
  GetPreferences().general.splitterRatio = 64000;
  Wire();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileVersionGuard version(c.version);
    // Drops the box that an earlier case may have added; the cases for an empty layer depend on
    // it.
    controller.ClearDiagram();
    controller.GetZoom().SetPercent(50);
    DiagramModel* layer = controller.GetModel();
    layer->GetProperties().defaultZoom = 80;
    layer->GetProperties().defaultSplitterPosition = 0.25f;
    if (c.boxes) layer->GetBoxList()->AddBox(new Box(QStringLiteral("box")));
    controller.GetLayerList().SetSplitRatio(c.storedRatio);
    controller.GetLayerList().SetSplitOrientation(c.storedOrientation);
    // The controller is shared by the cases, so a word set for one would otherwise decide the
    // next.
    for (int w = 0; w < 4; ++w) controller.SetViewStateWord(static_cast<ViewController::ViewStateWord>(w), 0);
    // kImportedSplitRatioWord serves here as the mark for "set no word", so no case covers that
    // word being set.
    if (c.word != ViewController::kImportedSplitRatioWord) controller.SetViewStateWord(c.word, 1);
    log.Take();

    controller.FixUpZoomAfterLoad();
    EXPECT_EQ(controller.GetSplitRatio(), c.ratio);
    // For versions before 6329 the stored orientation is expected unchanged.
    EXPECT_EQ(controller.GetSplitOrientation(), c.version < 6329 ? c.storedOrientation : c.orientation);
    EXPECT_EQ(controller.GetZoom().GetPercent(), c.percent);
    EXPECT_EQ(log.Take(), c.messages);
  }
  GetPreferences().general.splitterRatio = kDefaultSplitterRatio;
}

TEST_F(ControllerTest, ANegativeLayerSplitAsksForTheFramesOwnSplit) {
  Wire();
  FileVersionGuard version(6335);
  DiagramModel* layer = controller.GetModel();
  layer->GetProperties().defaultSplitterPosition = -1.0f;
  layer->GetProperties().defaultZoom = 0;
  controller.FixUpZoomAfterLoad();
  // A negative layer split is passed on as -1 and is not scaled by 100000 like a real fraction.
  EXPECT_EQ(controller.GetSplitRatio(), -1.0f);
  EXPECT_EQ(controller.GetZoom().GetPercent(), 50) << "a stored percent of 0 becomes the new zoom's";
  EXPECT_EQ(log.Take(), (Log{"frame sent 886 -1 0", "frame posted 837 50 0"}));

  // With this word set the layer's 120 is ignored and no zoom is posted, but the split is still
  // sent to the frame.
  controller.SetViewStateWord(ViewController::kImportedZoomWord, 1);
  layer->GetProperties().defaultZoom = 120;
  controller.FixUpZoomAfterLoad();
  EXPECT_EQ(controller.GetZoom().GetPercent(), 50);
  EXPECT_EQ(log.Take(), (Log{"frame sent 886 -1 0"}));
}

TEST(ViewController, SplitRatioAndOrientationFromTheFrameStaySane) {
  ViewController controller;
  struct Case {
    float given;
    float kept;
  };
  // A finite ratio is held between 0 and 100000, while a negative one becomes -1. Infinity and NaN
  // also become -1, so positive infinity is not treated as a very large ratio.
  const Case cases[] = {{50000, 50000},
                        {0, 0},
                        {-3, -1},
                        {250000, 100000},
                        {std::numeric_limits<float>::infinity(), -1},
                        {-std::numeric_limits<float>::infinity(), -1},
                        {std::nanf(""), -1}};
  for (const Case& c : cases) {
    controller.SetSplitRatio(c.given);
    EXPECT_EQ(controller.GetSplitRatio(), c.kept) << c.given;
  }
  // 1 and 2 are the orientations that are kept; the other values tried fall back to 1.
  for (const auto& [given, kept] : {std::pair{1, 1}, {2, 2}, {0, 1}, {3, 1}, {-2, 1}}) {
    controller.SetSplitOrientation(given);
    EXPECT_EQ(controller.GetSplitOrientation(), kept) << given;
  }
}

}  // namespace
}  // namespace vorrel::test
