// The last look at the routes: a route that runs through boxes it does not
// join takes a clear way past them. The lines of a head whose children
// stand in a column come one after the other and follow on from the way
// the line before took; each must come out as the way it takes when it is
// cleared on its own.

#include "model/route_pass.h"

#include "lines/geometry_print.h"
#include "lines/route_pass_fixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vorrel;
using test::RoutePassFixture;

namespace {

constexpr int kChildren = 8;
constexpr int kRowPitch = 60;

// A head over a column of its children, each line drawn straight down from
// the head's centre to its child's, through the siblings above.
struct HeadOverColumn : RoutePassFixture {
  Box* head = AddBox(300, 40);
  std::vector<Box*> children;
  std::vector<ConnectorLine*> toChildren;

  HeadOverColumn() {
    for (int i = 1; i <= kChildren; ++i) {
      Box* child = AddBox(300, 40 + kRowPitch * i, head);
      children.push_back(child);
      toChildren.push_back(Connect(lines, head, child, Straight(child)));
    }
  }
  PointArray Straight(const Box* child) const { return {head->GetCenter(), child->GetCenter()}; }
  void Clear() {
    boxes.SaveBoxRects();
    pass.ClearBlockedRoutes();
  }
};

struct ColumnCase {
  const char* name;
  void (*arrange)(HeadOverColumn&);
};

const ColumnCase kColumns[] = {
    {"even column", [](HeadOverColumn&) {}},
    {"a wider child halfway", [](HeadOverColumn& f) { f.children[3]->SetHalfSize({70, 20}); }},
    {"a narrower child", [](HeadOverColumn& f) { f.children[2]->SetHalfSize({20, 20}); }},
    // The way the lines above took is shut from there on.
    {"a box beside the lower children", [](HeadOverColumn& f) { f.AddBox(230, 40 + kRowPitch * 6, nullptr, 20, 60); }},
};

TEST(RoutePassClearWays, EachLineOfAColumnTakesTheWayItTakesAlone) {
  for (const ColumnCase& c : kColumns) {
    SCOPED_TRACE(c.name);
    HeadOverColumn together;
    c.arrange(together);
    together.Clear();
    HeadOverColumn alone;
    c.arrange(alone);
    // Every other line already clear: the pass looks at this one only.
    for (std::size_t j = 0; j < alone.toChildren.size(); ++j) alone.toChildren[j]->SetRoute(together.toChildren[j]->GetPoints());
    for (std::size_t j = 1; j < alone.toChildren.size(); ++j) {
      SCOPED_TRACE(j);
      ConnectorLine* line = alone.toChildren[j];
      line->SetRoute(alone.Straight(alone.children[j]));
      alone.Clear();
      EXPECT_EQ(line->GetPoints(), together.toChildren[j]->GetPoints());
      EXPECT_NE(line->GetPoints(), alone.Straight(alone.children[j])) << "the straight line runs through a sibling";
    }
  }
}

}  // namespace
