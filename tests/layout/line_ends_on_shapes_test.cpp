// Line ends on the outlines of the boxes' library shapes, after the real
// layout engine has placed the boxes and routed the lines.

#include "layout/layout_fixture.h"
#include "lines/connector_line.h"
#include "view/shape_library.h"

#include <cstdlib>

namespace vorrel::test {
namespace {

// The built-in diamond that decision boxes draw.
constexpr int kDiamondCode = 2;

class LineEndsOnShapes : public LayoutFixture {
 protected:
  void SetUp() override { GetShapeLibrary().LoadBuiltIn(); }
  // Other tests of this program may rely on the library being loaded.
  void TearDown() override {
    if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
  }

  // A tree head over two children of the given shape codes, linked and laid
  // out; the lines from the head in child order.
  std::vector<ConnectorLine*> LayOutFan(int leftCode, int rightCode) {
    Box* head = AddStyled(nullptr, kBoxTypeTreeHead, 0, {40, 20});
    Box* left = Add(head, {40, 20});
    Box* right = Add(head, {40, 20});
    left->GetFormat().SetShapeCode(leftCode);
    right->GetFormat().SetShapeCode(rightCode);
    head->LinkChildren();
    Layout();
    std::vector<ConnectorLine*> lines;
    for (Box* child : {left, right}) {
      ConnectorLine* found = nullptr;
      for (ListElement* e : model.GetConnectorLines()->GetIndexArray()) {
        auto* line = static_cast<ConnectorLine*>(e);
        if (line->GetStartBox() == head && line->GetEndBox() == child) found = line;
      }
      lines.push_back(found);
    }
    return lines;
  }

  // How far p lies off the diamond drawn in the box's rectangle, in units
  // of the box's half sizes times each other: 0 on the edge.
  static int DiamondOffset(const Box* box, Point p) {
    const Point c = box->GetCenter();
    const Size h = box->GetHalfSize();
    return std::abs(p.x - c.x) * h.cy + std::abs(p.y - c.y) * h.cx - h.cx * h.cy;
  }
  static bool OnRectangle(const Rect& r, Point p) {
    const bool insideX = p.x >= r.left && p.x <= r.right;
    const bool insideY = p.y >= r.top && p.y <= r.bottom;
    return insideX && insideY && (p.x == r.left || p.x == r.right || p.y == r.top || p.y == r.bottom);
  }
};

TEST_F(LineEndsOnShapes, ALineIntoADiamondEndsOnItsEdgeAndIntoARectangleOnTheRectangle) {
  const auto lines = LayOutFan(kDiamondCode, 1);
  ASSERT_NE(lines[0], nullptr);
  ASSERT_NE(lines[1], nullptr);
  const Box* diamond = lines[0]->GetEndBox();
  const Box* rectangle = lines[1]->GetEndBox();
  // The end point lies on the segment between the two centres, so it meets
  // the diamond's slanted edge, inside the box's rectangle.
  const Point end = lines[0]->GetEndPoint(1);
  EXPECT_LE(std::abs(DiamondOffset(diamond, end)), diamond->GetHalfSize().cx + diamond->GetHalfSize().cy) << end;
  EXPECT_FALSE(OnRectangle(diamond->GetRect(), end)) << end;
  EXPECT_TRUE(OnRectangle(rectangle->GetRect(), lines[1]->GetEndPoint(1))) << lines[1]->GetEndPoint(1);
  // The route's last point enters the diamond at its top corner.
  EXPECT_EQ(lines[0]->GetPoints().back(), Point(diamond->GetCenter().x, diamond->GetRect().top));
}

TEST_F(LineEndsOnShapes, AUserShapeEndsTheLineOnTheCentredSquareOfAnEmptyShape) {
  const auto lines = LayOutFan(ShapeLibrary::kFirstUserShapeCode, 1);
  ASSERT_NE(lines[0], nullptr);
  const Box* box = lines[0]->GetEndBox();
  // Code 0 has no outline: its fitted rectangle is the box's centred square.
  Rect square = box->GetRect();
  const int d = (square.Width() - square.Height()) / 2;
  square.left += d;
  square.right -= d;
  EXPECT_TRUE(OnRectangle(square, lines[0]->GetEndPoint(1))) << lines[0]->GetEndPoint(1);
}

TEST_F(LineEndsOnShapes, WithTheLibraryClearedTheEndsStayWhereRoutingPutThem) {
  GetShapeLibrary().Clear();
  const auto lines = LayOutFan(kDiamondCode, 1);
  ASSERT_NE(lines[0], nullptr);
  EXPECT_EQ(lines[0]->GetEndPoint(1), lines[0]->GetEndBox()->GetCenter());
  EXPECT_EQ(lines[0]->GetEndPoint(0), lines[0]->GetStartBox()->GetCenter());
}

}  // namespace
}  // namespace vorrel::test
