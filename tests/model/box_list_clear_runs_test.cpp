#include "model/box_list.h"

#include "document/diagram_model.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vorrel
