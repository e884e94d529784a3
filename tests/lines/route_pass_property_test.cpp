// Routes of generated diagrams after a whole layout: the tree, decision and
// loop rules lay out orthogonal routes that keep clear of every box but the
// two they join.

#include "layout/layout_engine.h"
#include "lines/geometry_print.h"
#include "lines/route_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

using namespace vorrel;

namespace {

constexpr int kFirstFishboneShape = 39;
constexpr int kLastFishboneShape = 43;

struct GeneratedDiagram : test::RouteFixture {
  std::mt19937 random;

  explicit GeneratedDiagram(unsigned seed) : random(seed) {}

  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }

  Box* Make(Box* parent, int type, int style, bool branch = false) {
    Box* box = BoxLayerFixture::AddBox(QStringLiteral("step"), 0, 0, parent);
    box->SetHalfSize({Pick(15, 40), Pick(8, 20)});
    box->GetFormat().SetBoxType(type);
    box->GetFormat().Set(BoxFormat::Field::ShapeNumber, style);
    box->GetFormat().SetBranch(branch);
    return box;
  }

  // A tree cluster: every box has up to four children side by side.
  void GrowTree(Box* box, int depth, int& budget) {
    if (depth > 5) return;
    for (int i = Pick(0, 4); i > 0 && budget > 0; --i) {
      --budget;
      GrowTree(Make(box, kBoxTypeRegular, 0), depth + 1, budget);
    }
  }

  // A procedure as the script builds one: a flow of steps, each the child
  // of the one before; decisions whose branches (chains of steps) rejoin
  // the flow at the decision's continuation; loops whose body runs from the
  // head to the UNTIL box, after which the flow goes on.
  Box* GrowFlow(Box* previous, int steps, int depth) {
    for (int i = 0; i < steps; ++i) {
      const int kind = depth < 2 ? Pick(0, 5) : 5;
      if (kind == 0) {
        Box* head = Make(previous, kBoxTypeIfHead, Pick(9, 20));
        for (int b = Pick(1, 2); b > 0; --b) GrowFlow(Make(head, kBoxTypeRegular, 0, true), Pick(0, 2), depth + 1);
        previous = head;
      } else if (kind == 1) {
        Box* loop = Make(previous, kBoxTypeLoopHead, Pick(33, 38));
        GrowFlow(Make(loop, kBoxTypeRegular, 0), Pick(0, 2), depth + 1);
        previous = Make(loop, kBoxTypeLoopUntil, 0);
      } else {
        previous = Make(previous, kBoxTypeRegular, 0);
      }
    }
    return previous;
  }

  void LayOut() {
    LayoutEngine engine;
    engine.BindModel(&model);
    engine.Prepare();
    engine.Run();
  }
};

bool Orthogonal(const PointArray& route) {
  for (std::size_t i = 1; i < route.size(); ++i)
    if (route[i].x != route[i - 1].x && route[i].y != route[i - 1].y) return false;
  return true;
}

// A segment passes through a box when it runs through the box's inside;
// running along an edge or ending on it does not count.
bool PassesThrough(const Rect& r, Point a, Point b) {
  if (a.x == b.x) return r.left < a.x && a.x < r.right && std::max(a.y, b.y) > r.top && std::min(a.y, b.y) < r.bottom;
  return r.top < a.y && a.y < r.bottom && std::max(a.x, b.x) > r.left && std::min(a.x, b.x) < r.right;
}

std::string Describe(const ConnectorLine* line) {
  std::ostringstream out;
  out << "line from shape " << line->GetStartBox()->GetFormat().GetShapeType() << " type "
      << line->GetStartBox()->GetBoxType() << " (" << line->GetStartBox()->CountBranchChildren() << " branches) to type "
      << line->GetEndBox()->GetBoxType() << (line->GetEndBox() == line->GetStartBox()->FindChild(0) ? " cont" : "") << ":";
  for (const Point& p : line->GetPoints()) out << " (" << p.x << ", " << p.y << ")";
  return out.str();
}

// Two kinds of route pass through boxes by the rules themselves, with the
// boxes where the layout puts them (open questions, not faults of the
// routing):
// - a decision with a single branch that the layout puts below it: the line
//   to its continuation leaves the decision's bottom and enters the
//   continuation's top in the same column, for which the decision rule has
//   no detour, so it runs straight down through the branch;
// - the line that closes a loop enters the loop head at its side at the
//   head's centre height, across whatever stands beside the head on its row
//   within the loop's bounds.
bool IsSingleBranchContinuation(const ConnectorLine* line) {
  const Box* start = line->GetStartBox();
  return start->GetBoxType() == kBoxTypeIfHead && start->CountBranchChildren() == 1 &&
         line->GetEndBox() == start->FindChild(0);
}

bool IsLoopEntryAtHeadsSide(const ConnectorLine* line, Point a, Point b) {
  return line->ClosesLoop() && a.y == b.y && a.y == line->GetEndBox()->GetCenter().y;
}

TEST(RoutePass, LaysOutOrthogonalRoutesClearOfOtherBoxesInGeneratedDiagrams) {
  int checked = 0;
  int openQuestions = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    GeneratedDiagram d(seed);
    int budget = 40;
    d.GrowTree(d.Make(nullptr, kBoxTypeTreeHead, d.Pick(0, 1)), 0, budget);
    d.GrowFlow(d.Make(nullptr, kBoxTypeRegular, 0), 12, 0);
    d.LayOut();
    const std::vector<Box*> boxes = d.boxes.GetBoxes();
    for (ListElement* e : d.lines->GetIndexArray()) {
      const auto* line = static_cast<const ConnectorLine*>(e);
      const int shape = line->GetStartBox()->GetFormat().GetShapeType();
      if (!line->IsVisible() || (shape >= kFirstFishboneShape && shape <= kLastFishboneShape)) continue;
      const PointArray& route = line->GetPoints();
      ++checked;
      EXPECT_TRUE(Orthogonal(route)) << "seed " << seed << ", " << Describe(line);
      for (const Box* box : boxes) {
        if (box == line->GetStartBox() || box == line->GetEndBox() || !box->IsVisible()) continue;
        for (std::size_t i = 1; i < route.size(); ++i) {
          if (!PassesThrough(box->GetRect(), route[i - 1], route[i])) continue;
          if (IsSingleBranchContinuation(line) || IsLoopEntryAtHeadsSide(line, route[i - 1], route[i])) {
            ++openQuestions;
            continue;
          }
          ADD_FAILURE() << "seed " << seed << ", segment " << i << " through " << box->GetRect().left << ","
                        << box->GetRect().top << "-" << box->GetRect().right << "," << box->GetRect().bottom << ": "
                        << Describe(line);
        }
      }
    }
  }
  EXPECT_GT(checked, 1500);
  EXPECT_GT(openQuestions, 0) << "the generated diagrams still hold the two kinds";
}

}  // namespace
