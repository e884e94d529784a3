#include "engine/layout/level_contours.h"

#include "engine/model/box.h"
#include "engine/model/box_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vorrel {
namespace {

class LevelContoursTest : public ::testing::Test {
 protected:
  LevelContoursTest() { contours.Allocate(12); }

  // A box on a level spanning left to right.
  Box* At(int level, int left, int right, int type = kBoxTypeRegular) {
    boxes.push_back(std::make_unique<Box>());
    Box* box = boxes.back().get();
    box->GetFormat().SetBoxType(type);
    box->SetLayoutLevel(level);
    box->SetHalfSize({(right - left) / 2, 5});
    box->SetCenter({(left + right) / 2, 0});
    return box;
  }
  void Near(const std::vector<Box*>& flagged) {
    contours.BeginNear();
    for (Box* b : flagged) contours.AddNearBox(b);
    contours.EndNear();
  }

  std::vector<std::unique_ptr<Box>> boxes;
  LevelContours contours;
};

TEST_F(LevelContoursTest, MeasuresTheTightestGapOverTheSharedLevels) {
  contours.AddFarBox(At(1, 60, 100), -1);
  contours.AddFarBox(At(2, 80, 120), -1);
  Near({At(1, 150, 170), At(2, 130, 150)});
  EXPECT_EQ(contours.MinGap(1), 10);
  // Levels above the far contour are skipped; none shared gives 0.
  EXPECT_EQ(contours.MinGap(0), 10);
  EXPECT_EQ(contours.MinGap(3), 0);
}

// A wide diagram has gaps of any size: a gap is measured however far the
// subtree stands from the boxes left of it, never read as no gap.
TEST_F(LevelContoursTest, MeasuresAGapWiderThanAnySentinel) {
  contours.AddFarBox(At(1, 60, 100), -1);
  Near({At(1, 100100, 100140)});
  EXPECT_EQ(contours.MinGap(1), 100000);
}

TEST_F(LevelContoursTest, StopsAtTheFirstLevelWhereAContourEnds) {
  contours.AddFarBox(At(1, 60, 100), -1);
  contours.AddFarBox(At(3, 60, 300), -1);
  Near({At(1, 150, 170), At(2, 130, 150), At(3, 130, 150)});
  // Level 2 has no far bound: the overlap on level 3 is never seen.
  EXPECT_EQ(contours.MinGap(1), 50);
}

TEST_F(LevelContoursTest, FollowsALeafsLineDownAndKeepsTheNearContourBelowTheSubtree) {
  // A leaf with a line to level 4 carries its bound over levels 2 and 3;
  // below the near subtree its deepest left edge goes on while the far
  // contour does.
  contours.AddFarBox(At(1, 60, 100), 4);
  Near({At(1, 150, 170)});
  EXPECT_EQ(contours.GetFar(3), 100);
  EXPECT_EQ(contours.GetFar(4), LevelContours::kNone);
  EXPECT_EQ(contours.GetNear(3), 150);
  EXPECT_EQ(contours.MinGap(1), 50);
}

TEST_F(LevelContoursTest, CarriesTheFarContourDownBelowALoop) {
  contours.AddFarBox(At(1, 60, 100), -1);
  Near({At(1, 150, 170, kBoxTypeLoopHead), At(2, 110, 130)});
  for (int level = 2; level < 12; ++level) EXPECT_EQ(contours.GetFar(level), 100) << level;
  EXPECT_EQ(contours.GetNear(11), 110);
  EXPECT_EQ(contours.MinGap(1), 10);
  // Clearing takes the run away with the single levels.
  contours.ClearFar();
  contours.ClearNear();
  EXPECT_EQ(contours.GetFar(5), LevelContours::kNone);
  EXPECT_EQ(contours.MinGap(1), 0);
}

// A decision saves the right edges below its second branch as one largest
// edge: the near contour follows the branch's deepest left side down them,
// so the gap is the one the edges level by level give.
TEST_F(LevelContoursTest, MeasuresASavedRunBelowTheSubtreeAsTheEdgesLevelByLevel) {
  constexpr int kNone = LevelContours::kNone;
  struct Case {
    const char* name;
    std::vector<int> subtreeEdges;
    std::vector<int> run;
    bool loop;
  };
  const Case cases[] = {{"run tightest", {100, 120, 95}, {90, 135, 110}, false},
                        {"subtree tightest", {100, 120, 95}, {60, 70, 40}, false},
                        {"run to the last level", {100, 120, 95}, {90, 90, 90, 90, 90, 90, 90, 90}, false},
                        {"a loop carries its bound down instead", {100, kNone, 95}, {90, 135, 110}, true}};
  for (const Case& c : cases) {
    // Levels 1 to 3 hold the subtree; the run starts at level 4.
    SavedContour explicitEdges{1, c.subtreeEdges};
    explicitEdges.edges.insert(explicitEdges.edges.end(), c.run.begin(), c.run.end());
    SavedContour summed{1, c.subtreeEdges};
    summed.runEnd = 4 + static_cast<int>(c.run.size());
    for (int edge : c.run) summed.runMax = std::max(summed.runMax, edge);
    const std::vector<Box*> subtree{At(1, 150, 170, c.loop ? kBoxTypeLoopHead : kBoxTypeRegular),
                                    At(2, 140, 160), At(3, 145, 165)};
    const auto gaps = [&](const SavedContour& saved) {
      contours.LoadFar(saved);
      Near(subtree);
      return std::vector<int>{contours.MinGap(1), contours.MinGap(2)};
    };
    EXPECT_EQ(gaps(summed), gaps(explicitEdges)) << c.name;
  }
}

}  // namespace
}  // namespace vorrel
