#include "engine/layout/level_edge_runs.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/routing/level_channels.h"

#include <gtest/gtest.h>

#include <random>

namespace vorrel {
namespace {

// The runs against the level table itself: the same spreads, ranges and
// placements, from edges that repeat, fall and go below 0, with ranges that
// open at -1, run backwards or past the table, and levels read first from
// any part of the table (none, some, or all of it).
class LevelEdgeRunsTest : public ::testing::Test {
 protected:
  LevelEdgeRunsTest() {
    model.SetSpacing({17, 30});
    // The deepest box sizes both tables (its level and the spare levels).
    Box* deepest = AddBox();
    deepest->SetLayoutLevel(6);
    table.SetModel(&model);
    mirror.SetModel(&model);
    table.Allocate();
    mirror.Allocate();
  }
  Box* AddBox() {
    auto* box = new Box(QStringLiteral("box"));
    model.GetBoxList()->AddBox(box);
    model.GetRootBox()->AddChild(box);
    return box;
  }
  static std::vector<int> Edges(LevelChannels& levels) {
    std::vector<int> edges;
    for (int i = 0; i < levels.GetCount(); ++i) edges.push_back(levels.GetLevel(i)->rightEdge);
    return edges;
  }

  DiagramModel model;
  LevelChannels table;
  LevelChannels mirror;
};

TEST_F(LevelEdgeRunsTest, SpreadsSetsAndPlacesAsTheLevelTableDoes) {
  const int count = table.GetCount();
  ASSERT_GT(count, 10);
  Box* placed = AddBox();
  Box* twin = AddBox();
  std::mt19937 random(39);
  const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int round = 0; round < 40; ++round) {
    for (int level = 0; level < count; ++level) {
      const int edge = pick(0, 3) == 0 ? pick(-40, 0) : pick(0, 5) * 50;
      table.SetRightEdge(level, edge);
      mirror.SetRightEdge(level, edge);
    }
    LevelEdgeRuns runs;
    runs.Load(mirror, pick(-1, count), pick(-1, count + 1));
    for (int step = 0; step < 30; ++step) {
      const int first = pick(-1, count + 2);
      const int last = pick(-1, count + 2);
      switch (pick(0, 3)) {
        case 0:
          table.SpreadMax(first, last);
          runs.SpreadMax(first, last);
          break;
        case 1: {
          const int value = pick(-20, 400);
          table.SetRange(first, last, value);
          runs.SetRange(first, last, value);
          break;
        }
        case 2: {
          const int level = pick(-1, count);
          const Size half{pick(5, 60), 10};
          for (Box* box : {placed, twin}) {
            box->SetLayoutLevel(level);
            box->SetHalfSize(half);
            box->SetCenter({-1000, 0});
          }
          table.PlaceRightOf(placed);
          runs.PlaceRightOf(twin);
          EXPECT_EQ(twin->GetCenter(), placed->GetCenter()) << "round " << round << " step " << step;
          break;
        }
        default: {
          const int level = pick(-2, count + 1);
          const LevelRecord* record = table.GetLevel(level);
          EXPECT_EQ(runs.RightEdgeOf(level), record ? record->rightEdge : 0) << "level " << level;
        }
      }
    }
    runs.Store();
    ASSERT_EQ(Edges(mirror), Edges(table)) << "round " << round;
  }
}

}  // namespace
}  // namespace vorrel
