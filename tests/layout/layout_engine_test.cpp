/*
 * Pins one small layout: three leaves whose centres stand 63 apart in one row, the head centred
 * above the middle one.
 */
#include "layout/layout_engine.h"

#include "layout_fixture.h"

namespace vorrel {
namespace {

using test::LayoutFixture;
using LayoutEngineTest = LayoutFixture;

TEST_F(LayoutEngineTest, PlacesThreeLeavesUnderAPlainHead) {
  Box* head = Fan(kStyleTree, 3);
  Layout();
  EXPECT_EQ(Centres(), (std::vector<Point>{{106, 77}, {43, 120}, {106, 120}, {169, 120}}));
  EXPECT_EQ(head->GetLayoutLevel(), 0);
}

}  // namespace
}  // namespace vorrel
