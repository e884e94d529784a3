/*
 * Checks a search tree over rectangles by comparing its answers with a plain scan of the same
 * rectangles. A search is valid only after Holds or HoldsNoted has returned true for the current
 * version, so the tests call one of them before they ask. How many searches a version waits before
 * it is filed is a setting shared through RectGrid; the random tests lower it to one, while others
 * depend on the usual four. The last tests move rectangles between versions, with the tree either
 * comparing them itself or being told which ones changed.
 */
#include "engine/model/rect_tree.h"

#include "engine/model/random_rects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>

namespace vorrel {
namespace {

using test::Meets;
using test::RandomRects;
using test::ScanAnswer;

// Segments across and down as the routing asks, in either direction,
// points, areas, and segments exactly on an edge of a rectangle.
Rect RandomArea(std::mt19937& random, const std::vector<Rect>& rects, int range, int q) {
  // Coordinates reach 10 beyond the range on both sides, so some areas can fall outside the
  // rectangles. The two corners are drawn independently and may come in either order.
  std::uniform_int_distribution<int> coordinate(-range - 10, range + 10);
  int x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random), y2 = coordinate(random);
  // The rectangle is picked by q modulo the count, so rects must not be empty.
  const Rect& r = rects[static_cast<std::size_t>(q) % rects.size()];
  switch (q % 5) {
    case 0:
      x2 = x1;
      break;
    case 1:
      y2 = y1;
      break;
    case 2:
      // Cases 2 and 3 lay the segment exactly on a right or top edge, where touching has to count
      // as meeting.
      x1 = x2 = r.right;
      break;
    case 3:
      y1 = y2 = r.top;
      break;
    default:
      break;
  }
  return {x1, y1, x2, y2};
}

// Collects what the tree hands out. The visit returns false to go on, and the vector is kept
// beside the set because a set alone would hide a rectangle handed out twice.
std::set<std::size_t> TreeAnswer(const RectTree& tree, const Rect& area) {
  std::vector<std::size_t> handed;
  tree.ForEachNear(area, [&](std::size_t n) {
    handed.push_back(n);
    return false;
  });
  const std::set<std::size_t> distinct(handed.begin(), handed.end());
  EXPECT_EQ(distinct.size(), handed.size()) << "a rectangle handed out twice";
  return distinct;
}

// A scan's answer of the extreme-edge search over the rectangles taken.
bool ScanEdge(const std::vector<Rect>& rects, const Rect& area, RectTree::Edge edge, int& found) {
  bool any = false;
  for (std::size_t n = 0; n < rects.size(); ++n) {
    // Skips the rectangles with n % 3 == 1, the same ones the filter given to FindExtremeEdge
    // refuses. Both conditions must change together.
    if (n % 3 == 1 || !Meets(rects[n], area)) continue;
    const Rect& r = rects[n];
    const int value = edge == RectTree::Edge::kLeft    ? r.left
                      : edge == RectTree::Edge::kTop   ? r.top
                      : edge == RectTree::Edge::kRight ? r.right
                                                       : r.bottom;
    // Left and top look for the least value, right and bottom for the greatest. The first match is
    // taken whatever found held before, so the caller's start value has no influence.
    const bool better = edge == RectTree::Edge::kLeft || edge == RectTree::Edge::kTop ? value < found : value > found;
    if (!any || better) found = value;
    any = true;
  }
  return any;
}

// Compares the whole search, searches limited to a range, and the four extreme edges with the
// scan. A failed ASSERT leaves only this function, so callers must look at HasFatalFailure
// themselves.
void ExpectScanAnswers(const RectTree& tree, const std::vector<Rect>& rects, const Rect& area) {
  ASSERT_EQ(TreeAnswer(tree, area), ScanAnswer(rects, area));
  // Rectangles from first to last only: a run that starts and ends inside
  // runs of the tree, one rectangle, none.
  const std::size_t count = rects.size();
  // The ranges include first and exclude last. With 26 rectangles they are 8 to 18, 13 to 14, the
  // empty 13 to 13, and 3 to 31, which runs past the end. With a single rectangle the last range
  // even starts beyond it.
  for (const auto& [first, last] : {std::pair<std::size_t, std::size_t>{count / 3, 2 * count / 3 + 1},
                                    {count / 2, count / 2 + 1}, {count / 2, count / 2}, {3, count + 5}}) {
    std::set<std::size_t> inRange;
    for (std::size_t n : ScanAnswer(rects, area))
      if (n >= first && n < last) inRange.insert(n);
    std::vector<std::size_t> handed;
    tree.ForEachNear(area, [&](std::size_t n) { return handed.push_back(n), false; }, first, last);
    // Limited searches must hand out the indices in ascending order, so this is checked before the
    // set below discards the order.
    ASSERT_TRUE(std::is_sorted(handed.begin(), handed.end()));
    ASSERT_EQ(std::set<std::size_t>(handed.begin(), handed.end()), inRange) << "from " << first << " to " << last;
  }
  for (const RectTree::Edge edge :
       {RectTree::Edge::kLeft, RectTree::Edge::kTop, RectTree::Edge::kRight, RectTree::Edge::kBottom}) {
    int scanned = 0;
    int found = 0;
    const bool scanFound = ScanEdge(rects, area, edge, scanned);
    ASSERT_EQ(tree.FindExtremeEdge(area, edge, [](std::size_t n) { return n % 3 != 1; }, found), scanFound)
        << "edge " << static_cast<int>(edge);
    // The value is compared only when something was found; without a match it has no meaning.
    if (scanFound) {
      ASSERT_EQ(found, scanned) << "edge " << static_cast<int>(edge);
    }
  }
}

// Makes a tree file its rectangles at the first search for as long as this object lives. The
// destructor puts back 4, also on an early return from a test, because the setting is shared by
// all trees. Copying is forbidden since the end of a copy would reset it too early.
class FileAtOnce {
 public:
  FileAtOnce() { RectGrid::SetSearchesBeforeFiling(1); }
  ~FileAtOnce() { RectGrid::SetSearchesBeforeFiling(4); }
  FileAtOnce(const FileAtOnce&) = delete;
  FileAtOnce& operator=(const FileAtOnce&) = delete;
};

TEST(RectTree, FindsWhatAScanFindsOnRandomLayers) {
  FileAtOnce filing;
  std::mt19937 random(23);
  // Layers grow from 1 to 976 rectangles. Odd layers crowd them into a small range with many
  // overlaps, even layers spread them widely. The fixed seed makes a failing layer repeatable.
  for (int layer = 0; layer < 40; ++layer) {
    const int range = layer % 2 ? 60 : 4000;
    const std::vector<Rect> rects = RandomRects(random, 1 + layer * 25, range, 16, layer % 4 == 3);
    RectTree tree;
    ASSERT_TRUE(tree.Holds(1, rects.size(), [&](std::size_t n) { return rects[n]; }));
    for (int q = 0; q < 200; ++q) {
      const Rect area = RandomArea(random, rects, range, q);
      ExpectScanAnswers(tree, rects, area);
      // Stops at the first wrong answer and names the layer and area, instead of repeating the
      // failure for the remaining searches.
      if (HasFatalFailure()) {
        ADD_FAILURE() << "layer " << layer << " area " << area.left << "," << area.top << " " << area.right << ","
                      << area.bottom;
        return;
      }
    }
  }
}

TEST(RectTree, StopsWhenTheVisitSaysSoAndFindsNothingWhereNothingIs) {
  FileAtOnce filing;
  const std::vector<Rect> rects{{0, 0, 10, 10}, {5, 5, 20, 20}, {100, 100, 110, 110}};
  RectTree tree;
  ASSERT_TRUE(tree.Holds(1, rects.size(), [&](std::size_t n) { return rects[n]; }));
  int visits = 0;
  // Two rectangles meet this area, but the visit says stop at the first, so the search returns
  // true after one call.
  EXPECT_TRUE(tree.ForEachNear({0, 0, 30, 30}, [&](std::size_t) { return ++visits == 1; }));
  EXPECT_EQ(visits, 1);
  // The visit would say stop, yet false comes back because it is not called at all.
  EXPECT_FALSE(tree.ForEachNear({200, 200, 300, 300}, [](std::size_t) { return true; }));
  int found = 0;
  // The segment at x = 50 passes between the boxes that end at 20 and the one that starts at 100.
  // In the next check boxes do meet the area, but the filter refuses them, which counts as finding
  // nothing.
  EXPECT_FALSE(tree.FindExtremeEdge({50, 0, 50, 300}, RectTree::Edge::kLeft, [](std::size_t) { return true; }, found));
  EXPECT_FALSE(tree.FindExtremeEdge({0, 0, 30, 30}, RectTree::Edge::kLeft, [](std::size_t) { return false; }, found));
  // The segment touches the second box's left edge: it counts.
  EXPECT_TRUE(tree.FindExtremeEdge({5, 15, 5, 40}, RectTree::Edge::kRight, [](std::size_t) { return true; }, found));
  // The first box ends at y = 10, above the segment that starts at 15, so only the second box with
  // its right edge at 20 remains.
  EXPECT_EQ(found, 20);
  RectTree empty;
  // A tree of no rectangles counts as held and its searches end at once.
  EXPECT_TRUE(empty.Holds(1, 0, [&](std::size_t n) { return rects[n]; }));
  EXPECT_FALSE(empty.ForEachNear({0, 0, 30, 30}, [](std::size_t) { return true; }));
}

// Runs with the usual setting of 4: three calls of Holds answer false and the fourth files the
// version. Until then a caller has to scan the rectangles itself.
TEST(RectTree, FilesAVersionOnlyOnceItIsSearchedOften) {
  std::vector<Rect> rects{{0, 0, 10, 10}};
  RectTree tree;
  const auto rectAt = [&](std::size_t n) { return rects[n]; };
  EXPECT_FALSE(tree.Holds(1, rects.size(), rectAt));
  EXPECT_FALSE(tree.Holds(1, rects.size(), rectAt));
  EXPECT_FALSE(tree.Holds(1, rects.size(), rectAt));
  EXPECT_TRUE(tree.Holds(1, rects.size(), rectAt));
  EXPECT_TRUE(tree.Holds(1, rects.size(), rectAt));
  rects.push_back({50, 50, 60, 60});
  EXPECT_FALSE(tree.Holds(2, rects.size(), rectAt)) << "a new version is searched by scans first";
  // Together with the call above these make four searches of version 2, so the tree is filed when
  // it is asked next.
  for (int i = 0; i < 3; ++i) tree.Holds(2, rects.size(), rectAt);
  EXPECT_EQ(TreeAnswer(tree, {55, 55, 55, 55}), std::set<std::size_t>{1});
  tree.Forget();
  // Forgetting drops the filed version, so the same number has to wait again.
  EXPECT_FALSE(tree.Holds(2, rects.size(), rectAt));
  rects[0] = {30, 30, 40, 40};
  EXPECT_TRUE(tree.Holds(3, rects.size(), rectAt, true)) << "a caller that searches many times files at the first";
  EXPECT_EQ(TreeAnswer(tree, {35, 35, 35, 35}), std::set<std::size_t>{0});
}

// Versions in which a few rectangles move (their runs bounded again), then
// many (all bounded again), a rectangle moves back, the count changes, and
// the tree is told to forget: every search finds what a scan of the
// rectangles as they are now finds. Once as a tree that compares every
// rectangle of a new version, once as one told of each rectangle that
// moved (which also loses the track now and then, and is told of a
// rectangle it does not hold).
TEST(RectTree, FollowsMovingRectanglesAsAScanDoes) {
  FileAtOnce filing;
  for (const bool noted : {false, true}) {
    SCOPED_TRACE(noted ? "told of the moves" : "comparing every rectangle");
    std::mt19937 random(55);
    const int range = 3000;
    std::vector<Rect> rects = RandomRects(random, 400, range, 16, false);
    RectTree tree;
    const auto rectAt = [&](std::size_t n) { return rects[n]; };
    // Both ways of following a version go through this one call, so the moves and checks below are
    // the same for either.
    const auto holds = [&](quint64 version) {
      return noted ? tree.HoldsNoted(version, rects.size(), rectAt) : tree.Holds(version, rects.size(), rectAt);
    };
    std::uniform_int_distribution<int> shift(-range / 2, range / 2);
    for (int version = 1; version <= 60; ++version) {
      // Shrinks the layer before any index is drawn, so that the moves of this version stay within
      // the 300 rectangles left.
      if (version == 45) rects.resize(300);
      if (version == 50) tree.Forget();
      if (noted && version == 20) tree.LoseTrack();
      // The index is one past the last rectangle, so the tree is told of one it does not hold and
      // must still answer correctly.
      if (noted && version == 35) tree.NoteChanged(rects.size());
      // Each tenth version moves half of the rectangles, 200 out of 400. The others move from none
      // to six, such as six in version 13 and none in version 14.
      const std::size_t moves = version % 10 == 0 ? rects.size() / 2 : static_cast<std::size_t>(version % 7);
      for (std::size_t m = 0; m < moves; ++m) {
        const std::size_t n = static_cast<std::size_t>(random()) % rects.size();
        Rect& r = rects[n];
        const int dx = shift(random), dy = shift(random);
        r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
        if (noted) tree.NoteChanged(n);
      }
      if (version == 30) {
        const int dx = 7;
        rects[3] = {rects[3].left + dx, rects[3].top, rects[3].right + dx, rects[3].bottom};
        if (noted) tree.NoteChanged(3);
        // Files an extra version with rectangle 3 moved 7 to the right, then moves it back for the
        // regular one. The number goes from 1030 down to 30, so a version is new when it differs,
        // not when it is greater.
        ASSERT_TRUE(holds(static_cast<quint64>(1000 + version)));
        rects[3] = {rects[3].left - dx, rects[3].top, rects[3].right - dx, rects[3].bottom};
        if (noted) tree.NoteChanged(3);
      }
      ASSERT_TRUE(holds(static_cast<quint64>(version)));
      if (noted) {
        // After filing the tree takes notes again, also in the versions where it lost track, was
        // told to forget or got a new count.
        ASSERT_TRUE(tree.IsNoting());
      }
      for (int q = 0; q < 40; ++q) {
        const Rect area = RandomArea(random, rects, range, q);
        ExpectScanAnswers(tree, rects, area);
        if (HasFatalFailure()) {
          ADD_FAILURE() << "version " << version;
          return;
        }
      }
    }
  }
}

// A tree told of the moves takes a new version at once, without the scans
// a compared version waits for; one that lost the track, or whose count
// changed, waits and compares again.
TEST(RectTree, TakesANotedVersionAtOnceAndWaitsAfterLosingTheTrack) {
  std::vector<Rect> rects{{0, 0, 10, 10}, {20, 0, 30, 10}};
  RectTree tree;
  const auto rectAt = [&](std::size_t n) { return rects[n]; };
  // A note given before anything is filed does not shorten the wait: three calls still answer
  // false and the fourth files.
  tree.NoteChanged(0);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(tree.HoldsNoted(1, rects.size(), rectAt));
  ASSERT_TRUE(tree.HoldsNoted(1, rects.size(), rectAt));
  rects[1] = {100, 100, 110, 110};
  tree.NoteChanged(1);
  ASSERT_TRUE(tree.HoldsNoted(2, rects.size(), rectAt));
  EXPECT_EQ(TreeAnswer(tree, {105, 105, 105, 105}), std::set<std::size_t>{1});
  // The old place of the moved rectangle must be empty, not just the new place filled.
  EXPECT_EQ(TreeAnswer(tree, {25, 5, 25, 5}), std::set<std::size_t>{});
  tree.LoseTrack();
  // This move is not noted, so only comparing the rectangles again can find it. That takes the
  // usual four searches: the one below, two in the loop and the one that succeeds.
  rects[0] = {200, 200, 210, 210};
  EXPECT_FALSE(tree.HoldsNoted(3, rects.size(), rectAt)) << "a lost track is compared again, after a few searches";
  for (int i = 0; i < 2; ++i) tree.HoldsNoted(3, rects.size(), rectAt);
  ASSERT_TRUE(tree.HoldsNoted(3, rects.size(), rectAt));
  EXPECT_EQ(TreeAnswer(tree, {205, 205, 205, 205}), std::set<std::size_t>{0});
  rects.push_back({0, 0, 1, 1});
  EXPECT_FALSE(tree.HoldsNoted(4, rects.size(), rectAt)) << "a new count is filed anew";
}

}  // namespace
}  // namespace vorrel
