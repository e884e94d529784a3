#include "model/box_list.h"

#include "document/diagram_model.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace vorrel {
namespace {

// The clear-run searches look only at the saved rectangles that can reach
// the segment; these cases would go wrong if that window were too narrow.
struct ClearRunLayer {
  DiagramModel model;
  BoxList& list = *model.GetBoxList();

  Box* Add(int x, int y, int halfWidth, int halfHeight = 20) {
    auto* box = new Box(QStringLiteral("box"));
    list.AddBox(box);
    model.GetRootBox()->AddChild(box);
    box->SetCenter({x, y});
    box->SetHalfSize({halfWidth, halfHeight});
    box->SetState(Box::kInScope, true);
    return box;
  }
};

TEST(BoxListClearRuns, StepPastAWideBoxWhoseLeftEdgeLiesFarBeforeTheSegment) {
  ClearRunLayer l;
  Box* from = l.Add(0, 0, 10);
  Box* to = l.Add(2000, 0, 10);
  for (int x = 100; x < 1000; x += 100) l.Add(x, 500, 10);
  l.Add(500, 300, 450);  // (50, 280)-(950, 320), crossed at x 900
  l.list.SaveBoxRects();
  // Half the spacing of 23 and one more: 12 beyond the wide box's right.
  EXPECT_EQ(l.list.FindClearX(from, to, 2000, 250, 900, 350, 0, 1), Point(962, 350));
  EXPECT_EQ(l.list.FindClearY(from, to, 890, 300, 910, 2), Point(910, 332));
}

TEST(BoxListClearRuns, LeaveTheBoxesMarksAsTheyWere) {
  ClearRunLayer l;
  Box* from = l.Add(0, 0, 10);
  Box* to = l.Add(400, 0, 10);
  Box* marked = l.Add(900, 0, 10);
  Box* crossed = l.Add(200, 100, 40);
  marked->SetMark(1);
  l.list.SaveBoxRects();
  EXPECT_EQ(l.list.FindClearX(from, to, 1000, 50, 200, 150, 0, 1), Point(252, 150));
  EXPECT_TRUE(marked->IsMarked());
  EXPECT_FALSE(crossed->IsMarked());
}

TEST(BoxListClearRuns, SeeBoxesSavedAgainAfterTheyMoved) {
  ClearRunLayer l;
  Box* from = l.Add(0, 0, 10);
  Box* to = l.Add(400, 0, 10);
  Box* box = l.Add(200, 100, 40);
  l.list.SaveBoxRects();
  EXPECT_EQ(l.list.FindClearX(from, to, 1000, 50, 200, 150, 0, 1), Point(252, 150));
  box->SetCenter({600, 100});
  l.list.SaveBoxRects();
  EXPECT_EQ(l.list.FindClearX(from, to, 1000, 50, 200, 150, 0, 1), Point(200, 150));
  EXPECT_EQ(l.list.FindClearX(from, to, 1000, 50, 600, 150, 0, 1), Point(652, 150));
}

// The obstacle searches through the box rectangles' grid against the same
// searches as plain scans, on random layers: boxes of no size, boxes that
// share edges, and segments that end exactly on box edges.
class ObstacleSearches {
 public:
  explicit ObstacleSearches(int searchesBeforeFiling) { RectGrid::SetSearchesBeforeFiling(searchesBeforeFiling); }
  ~ObstacleSearches() { RectGrid::SetSearchesBeforeFiling(4); }
  ObstacleSearches(const ObstacleSearches&) = delete;
  ObstacleSearches& operator=(const ObstacleSearches&) = delete;

  // Every answer of the layer made from seed, in one list.
  static std::vector<int> Answers(unsigned seed) {
    std::mt19937 random(seed);
    const auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    ClearRunLayer l;
    std::vector<Box*> boxes;
    for (int i = pick(1, 300); i > 0; --i) {
      // A grid of 20, so that edges meet and segments end on them.
      Box* box = l.Add(20 * pick(0, 40), 20 * pick(0, 40), 10 * pick(0, 3), 10 * pick(0, 2));
      box->SetState(Box::kInScope, pick(0, 4) != 0);
      if (pick(0, 9) == 0) box->GetFormat().SetVisible(false);
      boxes.push_back(box);
    }
    l.list.SaveBoxRects();
    std::vector<int> answers;
    for (int q = 0; q < 200; ++q) {
      const Box* a = boxes[static_cast<std::size_t>(pick(0, static_cast<int>(boxes.size()) - 1))];
      const Box* b = boxes[static_cast<std::size_t>(pick(0, static_cast<int>(boxes.size()) - 1))];
      const int x = 10 * pick(-2, 82), y = 10 * pick(-2, 82), along = 10 * pick(-2, 82);
      answers.push_back(l.list.AnyBoxOverlaps({x, y, x, along}, q % 2));
      answers.push_back(l.list.AnyBoxOverlaps({x, y, along, y}, 0));
      answers.push_back(l.list.AnyBoxOverlaps({x, y, along, y + 10 * pick(0, 8)}, 1));
      answers.push_back(l.list.FindClearX(a, b, along, y, x, y + 10 * pick(-20, 20), pick(0, 2), q % 2).x);
      answers.push_back(l.list.FindClearY(a, b, x, y, along, pick(0, 2)).y);
    }
    return answers;
  }
};

TEST(BoxListClearRuns, AnswerThroughTheGridAsThePlainScansDo) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    std::vector<int> scanned;
    {
      ObstacleSearches scans(std::numeric_limits<int>::max());
      scanned = ObstacleSearches::Answers(seed);
    }
    ObstacleSearches grid(1);
    EXPECT_EQ(ObstacleSearches::Answers(seed), scanned) << "seed " << seed;
  }
}

}  // namespace
}  // namespace vorrel
