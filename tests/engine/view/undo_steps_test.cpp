// The edge cases of the steps that keep their state in memory.

#include "engine/model/connector_line.h"
#include "engine/model/line_list.h"
#include "engine/model/selection.h"
#include "engine/view/undo_fixture.h"

namespace vorrel::test {
namespace {

class UndoSteps : public UndoFixture {
 protected:
  void Select(DiagramObject* object, bool add = false) {
    controller.GetSelection().SelectObject(object, add ? Selection::kShiftHeld : 0);
  }
  // Shapes are listed by address, so a comparison shows both the order and that the very same
  // objects came back.
  std::vector<DiagramObject*> ShapeOrder() {
    std::vector<DiagramObject*> order;
    for (ListElement* e = Shapes().GetFirst(); e; e = e->GetNext()) order.push_back(static_cast<DiagramObject*>(e));
    return order;
  }
};

// Undo appends the restored shapes instead of using their old places: first, second, third becomes
// third alone, then third, first, second.
TEST_F(UndoSteps, CutFreeShapesComeBackAtTheEndOfTheirList) {
  DiagramObject* first = ShapeAt(0);
  DiagramObject* second = ShapeAt(1);
  DiagramObject* third = ShapeAt(2);
  first->SetMark(1);
  second->SetMark(1);
  // The step is recorded while the marked shapes are still in the list, because DeleteMarked takes
  // them out on the next line.
  Record(kUndoCutObject, &Shapes());
  Shapes().DeleteMarked();
  EXPECT_EQ(ShapeOrder(), std::vector<DiagramObject*>{third});
  UndoRedo(0);
  EXPECT_EQ(ShapeOrder(), (std::vector<DiagramObject*>{third, first, second}));
  UndoRedo(1);
  EXPECT_EQ(ShapeOrder(), std::vector<DiagramObject*>{third});
}

// The step cannot rely on the line's address, since the line it was recorded for is deleted; the
// two boxes at its ends identify the replacement.
TEST_F(UndoSteps, AnEditedVertexIsFoundAgainByItsEndBoxesAfterARoute) {
  ConnectorLine* line = Model().GetConnectorLines()->FirstLine();
  Box* start = line->GetStartBox();
  Box* end = line->GetEndBox();
  line->GetPoints() = {{100, 70}, {100, 130}};
  Select(line);
  Record(kUndoEditVertex, nullptr);
  line->GetPoints() = {{100, 70}, {150, 100}, {100, 130}};
  // Routing replaced the line by a new one between the same boxes.
  delete line;
  ConnectorLine* rerouted = Connect(Model(), Model().GetConnectorLines(), start, end, {{100, 70}, {120, 130}});
  UndoRedo(0);
  EXPECT_EQ(rerouted->GetPoints(), (PointArray{{100, 70}, {100, 130}}));
  // Redo brings back the points the new line had just before the undo, not the edit through (150,
  // 100), which went with the deleted line.
  UndoRedo(1);
  EXPECT_EQ(rerouted->GetPoints(), (PointArray{{100, 70}, {120, 130}}));
}

TEST_F(UndoSteps, APictureStepSwapsOnlyThePictureIndex) {
  Box* box = Boxes().GetAt(1);
  Select(box);
  const int picture = box->GetPictureIndex();
  Record(kUndoInsertPicture, &Boxes());
  box->SetPictureIndex(picture + 7);
  const Rect resized(0, 0, 300, 300);
  box->SetRect(resized);
  // The resize after recording must survive the undo: the rectangle stays 300 by 300 while the
  // index goes back by 7.
  UndoRedo(0);
  EXPECT_EQ(box->GetPictureIndex(), picture);
  EXPECT_EQ(box->GetRect(), resized);
  UndoRedo(1);
  EXPECT_EQ(box->GetPictureIndex(), picture + 7);
}

TEST_F(UndoSteps, ARedoneBoxMoveLeavesNothingSelected) {
  Box* box = Boxes().GetAt(4);
  const Point centre = box->GetCenter();
  Select(box);
  Boxes().MoveSelectedClamped(40, 30, 0);
  // The box has already moved, so the step carries the way back: (-40, -30) for a move by (40,
  // 30).
  Record(kUndoMoveBox, &Boxes(), 0, -1, {-40, -30});
  UndoRedo(0);
  EXPECT_EQ(box->GetCenter(), centre);
  UndoRedo(1);
  EXPECT_EQ(box->GetCenter(), (Point{centre.x + 40, centre.y + 30}));
  EXPECT_EQ(controller.GetSelection().GetCount(), 0);
  for (Box* each : Boxes().GetBoxes()) EXPECT_FALSE(each->IsSelected());
}

TEST_F(UndoSteps, StepsSkipObjectsDestroyedMeanwhile) {
  Select(ShapeAt(0));
  Select(ShapeAt(1), true);
  Record(kUndoMoveFree, &Shapes(), -1, -1, {-10, -5});
  const Rect kept = ShapeAt(1)->GetRect();
  delete ShapeAt(0);
  // Deleting shape 0 moves the second shape up to index 0, so this is the object whose rectangle
  // was kept above.
  DiagramObject* survivor = ShapeAt(0);
  survivor->MoveBy(10, 5, 0);
  // A new object may take the address of the one destroyed.
  Shapes().AddShape(new FreeShape(Rect(0, 0, 10, 10)));
  const Rect added = static_cast<DiagramObject*>(Shapes().GetLast())->GetRect();
  EXPECT_EQ(UndoRedo(0), kUndoMoveFree);
  EXPECT_EQ(survivor->GetRect(), kept);
  EXPECT_EQ(static_cast<DiagramObject*>(Shapes().GetLast())->GetRect(), added);
}

}  // namespace
}  // namespace vorrel::test
