#include "engine/model/box_list.h"

#include "engine/model/diagram_model.h"
#include "engine/model/rects_overlap.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// A clear-run search as the plainest loop over the saved rectangles: each
// step unites the boxes the segment crosses that no earlier step passed,
// and moves the segment past them (across for a vertical segment, down for
// a horizontal one).
int ClearRunByPassing(BoxList& list, bool vertical, int at, int from, int to, bool forward, bool scopeOnly,
                      int step) {
  const std::vector<Rect>& rects = list.GetBoxRects();
  const std::size_t stored = std::min(rects.size(), static_cast<std::size_t>(list.GetCount()));
  std::vector<bool> passed(stored);
  for (;;) {
    const Rect segment = vertical ? Rect(at, from, at, to) : Rect(from, at, to, at);
    bool any = false;
    Rect hit;
    for (std::size_t n = 0; n < stored; ++n) {
      const Rect& r = rects[n];
      const Box* box = list.GetAt(static_cast<int>(n));
      if (passed[n] || !RectsOverlap(r.left, r.top, r.right, r.bottom, segment.left, segment.top, segment.right,
                                     segment.bottom))
        continue;
      if (!box->IsVisible() || (scopeOnly && !box->HasState(Box::kInScope))) continue;
      passed[n] = true;
      hit = any ? Rect(std::min(hit.left, r.left), std::min(hit.top, r.top), std::max(hit.right, r.right),
                       std::max(hit.bottom, r.bottom))
                : r;
      any = true;
    }
    if (!any) return at;
    if (vertical)
      at = forward ? hit.right + step : hit.left - step;
    else
      at = forward ? hit.bottom + step : hit.top - step;
  }
}

// The obstacle searches through the index of the box rectangles against
// the same searches as plain scans, on random layers: boxes of no size,
// boxes that share edges, columns of stacked boxes a segment crosses many
// of, segments that end exactly on box edges, boxes that move and are saved
// again between searches, boxes that move without being saved, boxes put
// back on stored centres by a pass over the whole list, the whole list
// saved again, boxes that enter or leave the scope one by one, a box
// added, positions numbered anew without a new index (the moves and scope
// changes of such boxes cannot tell where they stand), and spacings that
// make the clearance beside a box one unit, or none (a clear-run search
// that could come back to a box it passed).
class ObstacleSearches {
 public:
  explicit ObstacleSearches(int searchesBeforeFiling) { RectGrid::SetSearchesBeforeFiling(searchesBeforeFiling); }
  ~ObstacleSearches() { RectGrid::SetSearchesBeforeFiling(4); }
  ObstacleSearches(const ObstacleSearches&) = delete;
  ObstacleSearches& operator=(const ObstacleSearches&) = delete;

  // Every answer of the layer made from seed, in one list. With
  // searchingMany, most searches are made as by a pass that says it
  // searches many times.
  static std::vector<int> Answers(unsigned seed, bool searchingMany = false) {
    std::mt19937 random(seed);
    const auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    ClearRunLayer l;
    if (seed % 5 == 1) l.model.SetSpacing({0, 0});
    if (seed % 5 == 2) l.model.SetSpacing({-6, -4});
    std::vector<Box*> boxes;
    for (int i = pick(1, 300); i > 0; --i) {
      // A grid of 20, so that edges meet and segments end on them.
      Box* box = l.Add(20 * pick(0, 40), 20 * pick(0, 40), 10 * pick(0, 3), 10 * pick(0, 2));
      box->SetState(Box::kInScope, pick(0, 4) != 0);
      if (pick(0, 9) == 0) box->GetFormat().SetVisible(false);
      boxes.push_back(box);
    }
    for (int column = pick(0, 3); column > 0; --column) {
      const int x = 20 * pick(0, 40);
      for (int y = 0; y <= 800; y += 20 * pick(1, 3)) boxes.push_back(l.Add(x + 10 * pick(-1, 1), y, 10 * pick(0, 2), 10));
    }
    l.list.SaveBoxRects();
    std::vector<int> answers;
    for (int q = 0; q < 200; ++q) {
      if (q % 50 == 49) {
        // A run of boxes moves, and their rectangles are saved again.
        const int first = pick(0, static_cast<int>(boxes.size()) - 1);
        const int last = std::min(first + pick(1, 20), static_cast<int>(boxes.size()));
        const int dx = 20 * pick(-10, 10), dy = 20 * pick(-10, 10);
        for (int n = first; n < last; ++n) {
          Box* box = l.list.GetAt(n);
          box->SetCenter({box->GetCenter().x + dx, box->GetCenter().y + dy});
        }
        l.list.SaveBoxRectsInRange(first, last);
      }
      if (q % 40 == 39) {
        // Another run of boxes is the scope.
        const int first = pick(0, static_cast<int>(boxes.size()) - 1);
        const int last = std::min(first + pick(0, 30), static_cast<int>(boxes.size()));
        for (int n = 0; n < static_cast<int>(boxes.size()); ++n)
          l.list.GetAt(n)->SetState(Box::kInScope, n >= first && n < last);
      }
      if (q % 30 == 14) {
        for (int m = pick(1, 4); m > 0; --m) {
          Box* box = boxes[static_cast<std::size_t>(pick(0, static_cast<int>(boxes.size()) - 1))];
          box->SetCenter({20 * pick(0, 40), 20 * pick(0, 40)});
        }
      }
      if (q % 45 == 22) {
        for (int m = pick(1, 6); m > 0; --m) {
          Box* box = boxes[static_cast<std::size_t>(pick(0, static_cast<int>(boxes.size()) - 1))];
          box->SetState(Box::kInScope, !box->HasState(Box::kInScope));
        }
      }
      if (q % 40 == 19) {
        // A few boxes go back to other centres than they had, all boxes in
        // one pass over the list that tells of the moves once for all.
        l.list.StoreCentres();
        for (int m = pick(1, 4); m > 0; --m) {
          Box* box = boxes[static_cast<std::size_t>(pick(0, static_cast<int>(boxes.size()) - 1))];
          box->SetMoveTotal({20 * pick(0, 40), 20 * pick(0, 40)});
        }
        l.list.RestoreCentres();
      }
      if (q % 60 == 29) l.list.SaveBoxRects();
      if (q == 100) {
        boxes.push_back(l.Add(20 * pick(0, 40), 20 * pick(0, 40), 10 * pick(0, 3)));
        l.list.SaveBoxRects();
      }
      if (q == 130) {
        const int count = static_cast<int>(boxes.size());
        for (int n = 0; n < count; ++n) l.list.GetAt(n)->SetPosition(count - 1 - n);
        Box* box = l.list.GetAt(pick(0, count - 1));
        box->SetCenter({box->GetCenter().x + 40, box->GetCenter().y});
        l.list.GetAt(pick(0, count - 1))->SetState(Box::kInScope, pick(0, 1) != 0);
      }
      const Box* a = boxes[static_cast<std::size_t>(pick(0, static_cast<int>(boxes.size()) - 1))];
      const Box* b = boxes[static_cast<std::size_t>(pick(0, static_cast<int>(boxes.size()) - 1))];
      const int x = 10 * pick(-2, 82), y = 10 * pick(-2, 82), along = 10 * pick(-2, 82);
      l.list.SetSearchingMany(searchingMany && q % 7 != 0);
      answers.push_back(l.list.AnyBoxOverlaps({x, y, x, along}, q % 2));
      answers.push_back(l.list.AnyBoxOverlaps({x, y, along, y}, 0));
      answers.push_back(l.list.AnyBoxOverlaps({x, y, along, y + 10 * pick(0, 8)}, 1));
      const int y2 = y + 10 * pick(-20, 20);
      const int sideX = pick(0, 2);
      const int sideY = pick(0, 2);
      answers.push_back(l.list.FindClearX(a, b, along, y, x, y2, sideX, q % 2).x);
      answers.push_back(l.list.FindClearY(a, b, x, y, along, sideY).y);
      // Against the loop that passes boxes one step at a time.
      const Size step{l.model.GetSpacing().cx / 2 + 1, l.model.GetSpacing().cy / 2 + 1};
      const bool toRight = sideX == 2 || (sideX == 0 && a->GetCenter().x < b->GetCenter().x);
      const bool down = sideY == 2 || (sideY == 0 && a->GetCenter().y < b->GetCenter().y);
      EXPECT_EQ(l.list.FindClearX(a, b, along, y, x, y2, sideX, 1).x,
                ClearRunByPassing(l.list, true, x, y, y2, toRight, true, step.cx))
          << "seed " << seed << " query " << q;
      EXPECT_EQ(l.list.FindClearY(a, b, x, y, along, sideY).y,
                ClearRunByPassing(l.list, false, y, x, along, down, false, step.cy))
          << "seed " << seed << " query " << q;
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
    // Filed at once, and after the searches a version waits for by default.
    for (const int searchesBeforeFiling : {1, 4}) {
      ObstacleSearches grid(searchesBeforeFiling);
      EXPECT_EQ(ObstacleSearches::Answers(seed), scanned) << "seed " << seed << " filed after " << searchesBeforeFiling;
    }
    // Filed at the first search of a version while the list is told that
    // many follow, and after the default wait in between.
    ObstacleSearches grid(4);
    EXPECT_EQ(ObstacleSearches::Answers(seed, true), scanned) << "seed " << seed << " searching many";
  }
}

}  // namespace
}  // namespace vorrel
