/*
 * Checks how a line layer answers questions about boxes, and how connector lines and line lists
 * behave on top of those answers. Each test builds its own small tree, a head with a left and a
 * right box, and changes boxes or lines through the fixture. It then asks the layer, or lets the
 * lines clip, validate or load themselves, and compares the outcome. The boxes are 40 wide and 20
 * high, which is where the expected coordinates come from.
 */
#include "engine/model/box_list_line_layer.h"

#include "engine/model/box_layer_fixture.h"
#include "engine/platform/archive.h"

#include <gtest/gtest.h>

using namespace vorrel;

namespace {

struct TreeLayer : test::BoxTreeFixture {
  // Binds to the layer of the inherited model, which the base has already constructed when this
  // initializer runs.
  const LineLayer& layer = model.GetLineLayer();
};

}  // namespace

TEST(BoxListLineLayer, AnswersFromTheBoxesThemselves) {
  TreeLayer f;
  f.head->GetFormat().SetBoxType(kBoxTypeIfHead);
  Box* b = f.left;
  b->SetSelected(1);  // while it is not hidden yet
  BoxFormat& format = b->GetFormat();
  // Visibility and the Hidden field are set separately because the layer reports them through
  // separate questions.
  format.SetVisible(false);
  format.Set(BoxFormat::Field::Hidden, 1);
  format.Set(BoxFormat::Field::NoLines, 1);
  format.Set(BoxFormat::Field::Orientation, 3);
  format.Set(BoxFormat::Field::ShapeNumber, 40);
  b->SetState(Box::kSubtreeMark, true);
  b->SetMark(1);
  const LineLayer& layer = f.layer;

  EXPECT_EQ(layer.GetCenter(b), Point(50, 100));
  // The centre (50, 100) less and plus the half size (20, 10) gives the corners (30, 90) and (70,
  // 110).
  EXPECT_EQ(layer.GetRect(b), Rect(30, 90, 70, 110));
  EXPECT_EQ(layer.GetHalfSize(b), Size(20, 10));
  EXPECT_EQ(layer.GetParent(b), f.head);
  EXPECT_EQ(layer.GetParent(f.head), f.model.GetRootBox());

  // Every flag as the changed box and an untouched sibling give it.
  const struct {
    const char* question;
    bool (LineLayer::*ask)(const Box*) const;
    bool changed;
    bool untouched;
  } flags[] = {
      {"visible", &LineLayer::IsVisible, false, true},
      {"hidden", &LineLayer::IsHidden, true, false},
      {"subtree flag", &LineLayer::GetSubtreeFlag, true, false},
      {"marked", &LineLayer::IsMarked, true, false},
      {"selected", &LineLayer::IsSelected, true, false},
      {"plain box", &LineLayer::IsPlainBox, false, false},
      {"no lines", &LineLayer::HasNoLines, true, false},
  };
  for (const auto& c : flags) {
    // The parentheses around the member access are required, since a call binds tighter than the
    // pointer-to-member operator.
    EXPECT_EQ((layer.*c.ask)(b), c.changed) << c.question;
    EXPECT_EQ((layer.*c.ask)(f.right), c.untouched) << c.question;
  }
  // Both children answer false in the table, so the head supplies the true case.
  EXPECT_TRUE(layer.IsPlainBox(f.head)) << "an If head is a decision head";

  EXPECT_EQ(layer.GetShapeNumber(b), 40);
  EXPECT_EQ(layer.GetShapeNumber(f.head), 9);
  EXPECT_EQ(layer.GetOrientation(b), 3);
  EXPECT_EQ(layer.GetOrientation(f.right), 0);
  EXPECT_EQ(layer.GetBoxType(f.head), kBoxTypeIfHead);
  EXPECT_EQ(layer.GetBoxType(b), kBoxTypeRegular);
  EXPECT_FALSE(layer.IsPathDisplayOn());
}

TEST(BoxListLineLayer, FindsBoxesByTheirCurrentListPositions) {
  TreeLayer f;
  const LineLayer& layer = f.layer;
  EXPECT_EQ(layer.GetBoxAt(0), f.head);
  EXPECT_EQ(layer.GetBoxAt(2), f.right);
  // Three boxes occupy positions 0 to 2, so 3 is the first position past the end.
  EXPECT_EQ(layer.GetBoxAt(3), nullptr);
  EXPECT_EQ(layer.GetBoxAt(-1), nullptr);
  EXPECT_EQ(layer.GetBoxIndex(f.right), 2);

  // A box put in front moves every position on.
  f.boxes.AddFirst(new Box(QStringLiteral("First")));
  EXPECT_EQ(layer.GetBoxIndex(f.right), 3);
  EXPECT_EQ(layer.GetBoxAt(3), f.right);

  test::BoxLayerFixture other;
  Box* stranger = other.AddBox(QStringLiteral("Elsewhere"), 0, 0);
  EXPECT_EQ(layer.GetBoxIndex(stranger), -1);
  // The root box is the head's parent but has no position in the list.
  EXPECT_EQ(layer.GetBoxIndex(f.model.GetRootBox()), -1);
  EXPECT_EQ(layer.GetBoxIndex(nullptr), -1);
}

TEST(BoxListLineLayer, ClipsLineEndsAtTheBoxRectangles) {
  TreeLayer f;
  ConnectorLine* line = f.Connect(f.lines, f.head, f.left);
  line->SetEndPoint(0, {100, 0});
  line->SetEndPoint(1, {50, 100});
  line->GetPoints() = {{100, 0}, {100, 50}, {50, 50}, {50, 100}};
  line->ClipEndsToShapes();
  // The route is clipped along its own end segments: it leaves the head's centre straight down and
  // meets the bottom edge at y = 0 + 10, and it enters the left box from above at y = 100 - 10.
  EXPECT_EQ(line->GetPoints().front(), Point(100, 10));
  EXPECT_EQ(line->GetPoints().back(), Point(50, 90));
  // The end points are clipped along the straight line between them, not along the route. From
  // (100, 0) to (50, 100), x falls by 5 for every 10 in y, giving 95 at y = 10 and 55 at y = 90.
  EXPECT_EQ(line->GetEndPoint(0), Point(95, 10));
  EXPECT_EQ(line->GetEndPoint(1), Point(55, 90));

  // A hidden start box clips at its parent.
  f.left->GetFormat().Set(BoxFormat::Field::Hidden, 1);
  ConnectorLine* through = f.Connect(f.lines, f.left, f.right);
  through->GetPoints() = {{100, 0}, {100, 50}, {150, 50}, {150, 100}};
  through->ClipEndsToShapes();
  // The route starts at the head's centre, so the front lands on the head's bottom edge, not on
  // that of the hidden left box.
  EXPECT_EQ(through->GetPoints().front(), Point(100, 10));
}

TEST(BoxListLineLayer, ValidationKeepsTreeLinesAndDropsTheOthersAfterPurge) {
  TreeLayer f;
  ConnectorLine* tree = f.Connect(f.lines, f.head, f.left);
  f.Connect(f.lines, f.left, f.right);
  ConnectorLine* jump = f.Connect(f.gotoLines, f.right, f.left);
  f.right->GetFormat().SetVisible(false);
  for (LineList* list : {f.lines, f.gotoLines}) {
    list->ValidateLines();
    // Purging relies on the marks left by validation, so it has to come second.
    list->PurgeUnmarked();
  }
  ASSERT_EQ(f.lines->GetCount(), 1);
  EXPECT_EQ(f.lines->LineAt(0), tree);
  EXPECT_TRUE(tree->IsVisible());
  // A goto line need not join parent and child to be kept; the invisible start box only makes it
  // invisible.
  ASSERT_EQ(f.gotoLines->GetCount(), 1);
  EXPECT_FALSE(jump->IsVisible()) << "its start box is not visible";
}

TEST(BoxListLineLayer, StoredEndBoxesAreListPositionsAndOnesOutsideTheListAreNoBox) {
  TreeLayer f;
  f.Connect(f.lines, f.head, f.right);
  f.Connect(f.gotoLines, f.right, f.left);
  Archive out;
  LineList::WriteLineSection(out, *f.lines);
  LineList::WriteLineSection(out, *f.gotoLines);

  TreeLayer g;
  Archive in(out.Data());
  // Sections are read in the order they were written, because both reads continue through one
  // archive.
  LineList::ReadLineSection(in, *g.lines);
  LineList::ReadLineSection(in, *g.gotoLines);
  ASSERT_EQ(g.lines->GetCount(), 1);
  // The boxes found belong to the second tree, so a stored position is resolved against the list
  // of the layer that reads it.
  EXPECT_EQ(g.lines->LineAt(0)->GetStartBox(), g.head);
  EXPECT_EQ(g.lines->LineAt(0)->GetEndBox(), g.right);
  EXPECT_EQ(g.gotoLines->LineAt(0)->GetStartBox(), g.right);
  EXPECT_EQ(g.gotoLines->LineAt(0)->GetEndBox(), g.left);

  // Read into a layer of two boxes, the right box's position is beyond the
  // list: the lines lose that box and validation drops them.
  test::BoxLayerFixture small;
  small.AddBox(QStringLiteral("Head"), 100, 0);
  small.AddBox(QStringLiteral("Left"), 50, 100);
  Archive again(out.Data());
  LineList::ReadLineSection(again, *small.lines);
  // The right box was stored as position 2, while this list has only 0 and 1; the line itself is
  // still loaded.
  EXPECT_EQ(small.lines->LineAt(0)->GetEndBox(), nullptr);
  // A line without an end box goes during validation itself, with no purge needed.
  small.lines->ValidateLines();
  EXPECT_EQ(small.lines->GetCount(), 0);
}
