// Line ends on the outlines of the boxes' library shapes, after the real
// layout engine has placed the boxes and routed the lines.

#include "engine/layout/layout_fixture.h"
#include "engine/model/connector_line.h"
#include "engine/model/shape_library.h"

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

// Every routing puts the route's ends back where they were, and the ends
// clipped from them are remembered: what is remembered must give way to
// every change of the route, the box, its shape code and the library.
TEST_F(LineEndsOnShapes, RememberedEndsGiveWayToEveryChangeOfRouteBoxShapeAndLibrary) {
  const auto lines = LayOutFan(kDiamondCode, 1);
  ConnectorLine* line = lines[0];
  ASSERT_NE(line, nullptr);
  const Box* head = line->GetStartBox();
  Box* box = line->GetEndBox();
  const LineLayer& layer = model.GetLineLayer();
  // A route from centre to centre with a bend, and a slanted straight line,
  // so that the diamond and the rectangle answer differently.
  const auto routeAndClip = [&](int bendY) {
    const Point a = head->GetCenter();
    const Point d = box->GetCenter();
    const Point b(a.x, bendY);
    const Point c(d.x, bendY);
    line->GetPoints() = {a, b, c, d};
    line->SetEndPoint(0, a);
    line->SetEndPoint(1, d);
    line->ClipEndsToShapes();
    // What clipping without anything remembered gives.
    const Box* from = layer.GetClipStart(head);
    const Point start = layer.ClipToOutline(from, a, d);
    const PointArray expected{layer.ClipToOutline(from, a, b), b, c, layer.ClipToEndOutline(box, d, c)};
    EXPECT_EQ(line->GetPoints(), expected);
    EXPECT_EQ(line->GetEndPoint(0), start);
    EXPECT_EQ(line->GetEndPoint(1), layer.ClipToEndOutline(box, d, start));
  };
  const int middle = (head->GetCenter().y + box->GetCenter().y) / 2;
  routeAndClip(middle);
  routeAndClip(middle);
  {
    SCOPED_TRACE("another bend");
    routeAndClip(middle + 3);
  }
  {
    SCOPED_TRACE("box moved");
    box->SetCenter({box->GetCenter().x + 7, box->GetCenter().y + 3});
    routeAndClip(middle);
  }
  {
    SCOPED_TRACE("box resized");
    box->SetHalfSize({box->GetHalfSize().cx + 5, box->GetHalfSize().cy});
    routeAndClip(middle);
  }
  {
    SCOPED_TRACE("box offset");
    box->Offset(-4, 6);
    routeAndClip(middle);
  }
  {
    SCOPED_TRACE("box rectangle set");
    Rect r = box->GetRect();
    r.right += 12;
    box->SetRect(r);
    routeAndClip(middle);
  }
  {
    SCOPED_TRACE("shape code changed");
    box->GetFormat().SetShapeCode(1);
    routeAndClip(middle);
    box->GetFormat().SetShapeCode(kDiamondCode);
    routeAndClip(middle);
  }
  {
    SCOPED_TRACE("whole format taken over");
    BoxFormat rectangle = box->GetFormat();
    rectangle.SetShapeCode(1);
    const BoxFormat diamond = box->GetFormat();
    box->GetFormat() = rectangle;
    routeAndClip(middle);
    box->GetFormat() = diamond;
    routeAndClip(middle);
  }
  {
    SCOPED_TRACE("start box hidden, clipped at its parent");
    Box* start = line->GetStartBox();
    Box* parent = start->GetParent();
    ASSERT_NE(parent, nullptr);
    parent->SetCenter(start->GetCenter());
    parent->SetHalfSize({start->GetHalfSize().cx + 11, start->GetHalfSize().cy + 9});
    start->GetFormat().Set(BoxFormat::Field::Hidden, 1);
    routeAndClip(middle);
    // Another parent, elsewhere: the hidden start is clipped at that one.
    Box* other = Add(nullptr, {70, 50});
    other->SetCenter({start->GetCenter().x - 9, start->GetCenter().y + 4});
    start->SetParent(other);
    routeAndClip(middle);
    start->SetParent(parent);
    routeAndClip(middle);
    start->GetFormat().Set(BoxFormat::Field::Hidden, 0);
    routeAndClip(middle);
  }
  {
    SCOPED_TRACE("library cleared");
    GetShapeLibrary().Clear();
    routeAndClip(middle);
  }
  {
    SCOPED_TRACE("library loaded again");
    GetShapeLibrary().LoadBuiltIn();
    routeAndClip(middle);
  }
}

}  // namespace
}  // namespace vorrel::test
