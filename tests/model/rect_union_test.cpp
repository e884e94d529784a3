// The inline union the box passes gather their bounds with must give what
// Rect::UnionRect gives, empty rectangles of every kind included: the
// route check's bounds decide which routes it takes as clear.

#include "model/rect_union.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

TEST(RectUnion, UnitesAsTheRectangleUnionDoes) {
  struct Case {
    const char* name;
    Rect into;
    Rect r;
  };
  const Case cases[] = {
      {"both empty", Rect(), Rect()},
      {"both empty, off the origin", Rect(5, 5, 5, 9), Rect(7, 3, 2, 3)},
      {"into empty", Rect(), Rect(-4, 2, 10, 8)},
      {"into empty off the origin", Rect(9, 9, 1, 1), Rect(-4, 2, 10, 8)},
      {"r empty", Rect(-4, 2, 10, 8), Rect(3, 3, 3, 7)},
      {"overlapping", Rect(0, 0, 10, 10), Rect(5, -5, 20, 6)},
      {"apart", Rect(0, 0, 1, 1), Rect(100, 200, 101, 205)},
      {"one inside the other", Rect(0, 0, 50, 50), Rect(10, 10, 20, 20)},
  };
  for (const Case& c : cases) {
    Rect expected = c.into;
    expected.UnionRect(c.into, c.r);
    Rect united = c.into;
    UniteInto(united, c.r);
    EXPECT_EQ(united, expected) << c.name;
  }
}

}  // namespace
}  // namespace vorrel
