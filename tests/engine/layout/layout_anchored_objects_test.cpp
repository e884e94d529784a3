// Free objects glued to boxes through a relayout.

#include "engine/model/free_line.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "layout_fixture.h"

namespace vorrel {
namespace {

class LayoutAnchorsTest : public test::LayoutFixture {};

TEST_F(LayoutAnchorsTest, GluedObjectsTravelWithTheirBoxes) {
  Box* head = Fan(kStyleTree, 2);
  Box* leaf = Children(head).back();
  // The anchors below refer to the box by its position, so the index is brought up to date before
  // GetPosition is read.
  list.RebuildIndex(1);
  FreeShape* shape = GetFreeShapes(&model)->AddShape(new FreeShape(Rect(0, 0, 20, 20)));
  shape->SetAnchor(leaf->GetPosition(), 60, 5, 0);
  FreeLine* line = GetFreeLines(&model)->AddLine(new FreeLine);
  line->SetPoints({{0, 0}, {10, 20}});
  line->SetAnchor(leaf->GetPosition(), 0, 30, 0);
  FreeShape* loose = GetFreeShapes(&model)->AddShape(new FreeShape(Rect(500, 500, 520, 520)));

  Layout();
  const Point at = At(leaf);
  // A leaf still at the origin would mean that the layout had not placed it.
  ASSERT_NE(at, Point());
  EXPECT_EQ(shape->GetCenter(), at + Point(60, 5));
  // The first point lands on the anchor offset and the second keeps its distance of (10, 20) from
  // it, giving (10, 50).
  EXPECT_EQ(line->GetPoints(), (PointArray{at + Point(0, 30), at + Point(10, 50)}));
  EXPECT_EQ(loose->GetRect(), Rect(500, 500, 520, 520));
}

}  // namespace
}  // namespace vorrel
