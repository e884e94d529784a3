/*
 * Drives the selection of a view controller and checks which objects are selected, which one is
 * current, what gets repainted and who is told. The fixture joins a controller to a recording view
 * and a recording frame and puts object lists into its model. A test adds shapes, empties the
 * recorders, acts and compares what they hold. Sent messages are recorded at once, posted ones
 * only after Qt has delivered its queue.
 */
#include "engine/model/diagram_model.h"
#include "engine/model/object_list.h"
#include "engine/model/selection.h"
#include "engine/model/sole_selection.h"
#include "engine/model/test_objects.h"
#include "engine/platform/message_target.h"
#include "engine/util/drawing_globals.h"
#include "engine/view/view_controller.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using test::TestShape;

// Keeps the message ids in order of arrival, so a test can compare the whole sequence; the
// parameters are dropped.
class Recorder : public MessageTarget {
 public:
  LRESULT OnMessage(MessageId id, WPARAM, LPARAM) override {
    messages.push_back(id);
    return 0;
  }
  std::vector<MessageId> messages;
};

// The diagram view: repainted areas and the messages it hears.
class MessageView : public test::RecordingView, public Recorder {};

// A deployment-table part: its edges answer handle codes from 200 on.
class TableShape : public TestShape {
 public:
  explicit TableShape(Rect r) : TestShape(0, r, kDeploymentTableKind) {}
  // The whole rectangle answers as an edge with code 200, and -1 means a miss, so any point inside
  // will do for a test of edge hits.
  int HitTestHandle(int x, int y) const override { return GetRect().PtInRect({x, y}) ? 200 : -1; }
};

class SelectionTest : public ::testing::Test {
 protected:
  // The lists go into the model before AttachCurrentModel, so that the selection finds them when
  // it takes over the lists of the model. SetObjectList takes ownership and returns the plain
  // pointer that the helpers use. The last call drops notices caused by the setup itself.
  SelectionTest() {
    controller.SetViewWnd(&view);
    controller.SetFrame(&frame);
    shapes = model.SetObjectList(DiagramModel::kFreeShapeSlot, std::make_unique<ObjectList>());
    lines = model.SetObjectList(DiagramModel::kFreeLineSlot, std::make_unique<ObjectList>());
    tables = model.SetObjectList(DiagramModel::kDeploymentTableSlot, std::make_unique<ObjectList>());
    controller.AttachCurrentModel();
    ClearMessages();
  }
  // Queued notices are delivered while the recorders still exist, as members are destroyed only
  // after this body. The drawing level is global and would otherwise carry over into the next
  // test.
  ~SelectionTest() override {
    QCoreApplication::sendPostedEvents();
    SetCurrentDrawingLevel(0);
  }

  // Shapes and lines differ in list and in kind, and the selection does not mix kinds. The default
  // rectangles all coincide, so tests that depend on position pass their own.
  TestShape* Shape(int id, Rect r = {0, 0, 10, 10}) { return test::AddNew<TestShape>(*shapes, id, r); }
  TestShape* Line(int id, Rect r = {0, 0, 10, 10}) { return test::AddNew<TestShape>(*lines, id, r, kFreeLineKind); }
  // The queue is emptied first; a notice still waiting would otherwise arrive after the clearing
  // and be counted for the next step.
  void ClearMessages() {
    QCoreApplication::sendPostedEvents();
    frame.messages.clear();
    view.messages.clear();
    view.invalidated.clear();
  }

  // The order of these members matters. The view and the frame come before the controller and so
  // outlive it, and the two references need a controller that is already built.
  MessageView view;
  Recorder frame;
  ViewController controller;
  Selection& selection = controller.GetSelection();
  DiagramModel& model = *controller.GetModel();
  ObjectList* shapes = nullptr;
  ObjectList* lines = nullptr;
  ObjectList* tables = nullptr;
};

TEST_F(SelectionTest, TakesTheListsOfTheLayer) {
  // Stops the test on a wrong count, before the slots are read one by one.
  ASSERT_EQ(selection.GetListCount(), DiagramModel::kObjectListSlotCount);
  EXPECT_EQ(selection.GetListAt(DiagramModel::kBoxListSlot), model.GetObjectList(DiagramModel::kBoxListSlot));
  EXPECT_EQ(selection.GetListAt(DiagramModel::kFreeShapeSlot), shapes);
  EXPECT_EQ(selection.GetListAt(DiagramModel::kConnectorLineSlot), model.GetObjectList(DiagramModel::kConnectorLineSlot));
  EXPECT_EQ(selection.GetListAt(DiagramModel::kTitleBoxSlot), model.GetObjectList(DiagramModel::kTitleBoxSlot));
  EXPECT_EQ(model.GetSelection(), &selection);
}

TEST_F(SelectionTest, ClearingTellsTheFrameOnlyWhenSomethingWasSelected) {
  TestShape* a = Shape(1);
  TestShape* b = Shape(2);
  // The result tells whether anything changed. The view hears of a clearing even when nothing was
  // selected, but the frame does not.
  EXPECT_EQ(selection.SelectObject(nullptr, 0), 0);
  EXPECT_TRUE(frame.messages.empty());
  EXPECT_EQ(view.messages, std::vector<MessageId>{kMsgViewSelectionChanged});

  selection.SelectObject(a, 0);
  selection.SelectObject(b, Selection::kShiftHeld);
  ClearMessages();
  EXPECT_EQ(selection.SelectObject(nullptr, 0), 1);
  EXPECT_FALSE(a->IsSelected() || b->IsSelected());
  // One repainted area for each of the two objects that lost their marks.
  EXPECT_EQ(view.invalidated.size(), 2u);
  EXPECT_EQ(frame.messages, std::vector<MessageId>{kMsgSelectionChanged});
  EXPECT_EQ(view.messages, std::vector<MessageId>{kMsgViewSelectionChanged});
  // The object that was current before the clearing is remembered, here the one selected last.
  EXPECT_EQ(selection.GetPreviousObject(), b);
}

TEST_F(SelectionTest, ClicksAndShiftClicks) {
  TestShape* a = Shape(1);
  TestShape* b = Shape(2);
  TestShape* c = Shape(3);
  TestShape* line = Line(4);
  selection.SelectObject(a, 0);
  selection.SelectObject(b, Selection::kShiftHeld);
  EXPECT_EQ(selection.GetCount(), 2);
  EXPECT_EQ(selection.GetCurrentObject(), b);

  // Only the current mark moves from b to a, which counts as a change. The same click again
  // changes nothing and returns 0.
  EXPECT_EQ(selection.SelectObject(a, 0), 1) << "a selected object becomes current";
  EXPECT_TRUE(b->IsSelected()) << "clicking a selected object keeps the others";
  EXPECT_EQ(selection.SelectObject(a, 0), 0);

  // A Shift click on a selected object takes it out. As it was also the current one, the mark has
  // to pass to an object that is still selected.
  EXPECT_EQ(selection.SelectObject(a, Selection::kShiftHeld), 1);
  EXPECT_FALSE(a->IsSelected());
  EXPECT_EQ(selection.GetCurrentObject(), b) << "the first remaining selected object";
  EXPECT_EQ(selection.SelectObject(b, Selection::kShiftHeld), 1);
  EXPECT_EQ(selection.GetCurrentObject(), nullptr) << "it was the last one";

  selection.SelectObject(a, 0);
  selection.SelectObject(c, Selection::kShiftHeld);
  // Shift adds just the object clicked: b lies between the two in the list and stays out.
  EXPECT_EQ(selection.GetSelectedObjects(), (std::vector<DiagramObject*>{a, c}));
  selection.SelectObject(line, Selection::kShiftHeld);
  EXPECT_FALSE(a->IsSelected() || c->IsSelected()) << "another kind always clears, also with Shift";
  EXPECT_EQ(selection.GetSelectedObjects(), std::vector<DiagramObject*>{line});
  selection.SelectObject(b, 0);
  EXPECT_FALSE(line->IsSelected());
  selection.SelectObject(c, 0);
  EXPECT_FALSE(b->IsSelected()) << "an unselected object of the same kind clears the old selection";
}

TEST_F(SelectionTest, AnInvisibleObjectBecomesCurrentButNotSelected) {
  TestShape* a = Shape(1);
  a->visible = false;
  // The result is 1 because the current object changed, although the count stays 0. Code that uses
  // the current object must not assume that it is selected.
  EXPECT_EQ(selection.SelectObject(a, 0), 1);
  EXPECT_EQ(selection.GetCurrentObject(), a);
  EXPECT_FALSE(a->IsSelected());
  EXPECT_EQ(selection.GetCount(), 0);
}

TEST_F(SelectionTest, SelectAllPostsItsNotice) {
  selection.SelectAll(shapes);
  EXPECT_EQ(selection.GetCurrentObject(), nullptr) << "an empty list";
  // Delivers the posted notice, which comes even though the empty list gave nothing to select.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(frame.messages, std::vector<MessageId>{kMsgSelectionChanged});

  TestShape* hidden = Shape(1);
  hidden->visible = false;
  TestShape* b = Shape(2);
  ClearMessages();
  selection.SelectAll(shapes);
  EXPECT_TRUE(frame.messages.empty()) << "posted, not sent";
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(frame.messages, std::vector<MessageId>{kMsgSelectionChanged});
  EXPECT_EQ(selection.GetCurrentObject(), hidden) << "the head becomes current even when hidden";
  EXPECT_EQ(selection.GetSelectedObjects(), std::vector<DiagramObject*>{b});
  // A null list leaves nothing selected.
  selection.SelectAll(nullptr);
  EXPECT_EQ(selection.GetCount(), 0);
}

TEST_F(SelectionTest, SetCurrentAndRedrawKeepsTheSelection) {
  TestShape* a = Shape(1);
  TestShape* b = Shape(2);
  selection.SelectObject(a, 0);
  selection.SelectObject(b, Selection::kShiftHeld);
  ClearMessages();
  // Moving the mark repaints two areas. The frame hears nothing, as the set of selected objects is
  // the same; a null argument is ignored and leaves a current.
  selection.SetCurrentAndRedraw(a);
  EXPECT_EQ(selection.GetCurrentObject(), a);
  EXPECT_EQ(selection.GetCount(), 2);
  EXPECT_EQ(view.invalidated.size(), 2u);
  EXPECT_TRUE(frame.messages.empty());
  selection.SetCurrentAndRedraw(nullptr);
  EXPECT_EQ(selection.GetCurrentObject(), a);
}

TEST_F(SelectionTest, HitTestPrefersGripsAndLeavesTableEdgesForLast) {
  TestShape* back = Shape(1, {0, 0, 100, 100});
  TestShape* front = Shape(2, {40, 40, 60, 60});
  // Both shapes cover (50, 50), and the higher layer puts this one in front.
  front->SetLayer(5);
  EXPECT_EQ(selection.HitTest(50, 50), front);
  // A hit test also stores its point in the selection.
  EXPECT_EQ(selection.GetPoint(), Point(50, 50));
  selection.SelectObject(back, 0);
  EXPECT_EQ(selection.HitTest(50, 50), back) << "a selected object's handle wins over the front";
  EXPECT_EQ(selection.HitTestHandles(50, 50), RectObject::kInsideHandle);
  EXPECT_EQ(selection.HitTestHandles(500, 500), -1);
  // Back must be unselected from here on, or its handle could win again at (50, 50) below.
  selection.SelectObject(nullptr, 0);

  auto* table = test::AddNew<TableShape>(*tables, Rect(0, 0, 300, 300));
  // Layer 14 is above the front shape's 5, so by layer alone the table would win wherever it
  // covers other objects.
  table->SetLayer(14);
  EXPECT_EQ(selection.HitTest(200, 200), table);
  table->SetSelected(1);
  selection.SelectObject(table, 0);
  EXPECT_EQ(selection.HitTest(50, 50), front) << "a table edge yields to any object at the point";
  EXPECT_EQ(selection.HitTest(200, 200), table) << "and is returned when nothing else is hit";
  EXPECT_EQ(selection.HitTest(900, 900), nullptr);
}

TEST_F(SelectionTest, StackingCommands) {
  TestShape* a = Shape(1, {0, 0, 10, 10});
  TestShape* apart = Shape(2, {50, 50, 60, 60});
  EXPECT_EQ(selection.BringToFront(), 0) << "nothing current";
  selection.SelectObject(a, 0);
  // The two rectangles do not touch. Only objects that overlap the current one matter, so there is
  // nothing to pass and the layer stays.
  EXPECT_EQ(selection.BringToFront(), 0) << "nothing overlaps";
  EXPECT_EQ(a->GetLayer(), 0);

  TestShape* under = Shape(3, {5, 5, 15, 15});
  TestShape* top = Line(4, {5, 5, 15, 15});
  top->SetLayer(14);
  // Top is already at 14, which leaves no room above it. The overlapping objects each go down by
  // one, 14 to 13, and a takes 14. Top is in the line list, so the overlap is sought across lists.
  EXPECT_EQ(selection.BringToFront(), 1);
  EXPECT_EQ(under->GetLayer(), 0) << "level 0 stays at 0";
  EXPECT_EQ(top->GetLayer(), 13);
  EXPECT_EQ(a->GetLayer(), 14);
  EXPECT_EQ(apart->GetLayer(), 0);

  // The mirror image: under is at 0, so the overlapping objects go up by one, 0 to 1 and 13 to 14,
  // and a takes 0.
  EXPECT_EQ(selection.SendToBack(), 1);
  EXPECT_EQ(under->GetLayer(), 1);
  EXPECT_EQ(top->GetLayer(), 14);
  EXPECT_EQ(a->GetLayer(), 0);

  under->SetLayer(3);
  top->SetLayer(6);
  // With room to spare, a goes next to its neighbours: one below the lowest, 3 - 1 = 2, and then
  // one above the highest, 6 + 1 = 7.
  EXPECT_EQ(selection.SendToBack(), 1);
  EXPECT_EQ(a->GetLayer(), 2);
  EXPECT_EQ(selection.BringToFront(), 1);
  EXPECT_EQ(a->GetLayer(), 7);
}

TEST_F(SelectionTest, DeletedObjectsAreForgotten) {
  TestShape* a = Shape(1);
  selection.SelectObject(a, 0);
  // The object is deleted without a word to the selection, which must still drop its pointer, or
  // the current object would dangle.
  delete a;
  EXPECT_EQ(selection.GetCurrentObject(), nullptr);
  EXPECT_EQ(selection.GetCount(), 0);
}

// Changes to many objects in turn, each the only selected object while it
// changes: a run that goes through the selection once per list leaves the
// objects, the selection and the repainted areas as selecting each object
// in turn does, from a multi-selection and a flag set outside the selection.
TEST_F(SelectionTest, ARunOfSoleChangesEndsAsSelectingEachObjectInTurn) {
  // The comparison covers the order of the repainted areas too, not just which areas they are.
  struct Outcome {
    std::vector<Rect> invalidated;
    std::vector<Rect> rects;
    std::vector<bool> selected;
    bool operator==(const Outcome&) const = default;
  };
  // Builds the same five objects on each call and empties both lists at the end, so the second way
  // starts from the same state as the first.
  const auto changeAll = [&](bool asRun) {
    const std::vector<TestShape*> objects{Shape(1, {0, 0, 10, 10}), Shape(2, {20, 0, 30, 10}),
                                          Shape(3, {40, 0, 50, 10}), Line(4, {0, 20, 10, 30}),
                                          Line(5, {20, 20, 30, 30})};
    selection.SelectObject(objects[0], 0);
    selection.SelectObject(objects[1], Selection::kShiftHeld);
    // Sets the flag on the object directly, past the selection, so that both ways must also cope
    // with a mark the selection did not make.
    objects[4]->SetSelected(1);
    ClearMessages();
    SoleSelectionRun run(&model);
    // The order switches between the two lists and mixes objects that are selected, unselected and
    // only flagged.
    for (int i : {2, 1, 3, 0, 4}) {
      TestShape& object = *objects[static_cast<std::size_t>(i)];
      // Adds 3 to half the width, so the area differs before and after the change and a missed or
      // early repaint would show.
      const auto grow = [&object] { object.SetHalfSize({object.GetHalfSize().cx + 3, object.GetHalfSize().cy}); };
      if (asRun) {
        run.Change(object, grow);
      } else {
        // The guard lasts to the end of this block, so the change happens while the object is the
        // only one selected.
        SoleSelection only(&model, &object);
        grow();
      }
    }
    // Copied before the lists are emptied, so that removing the objects cannot add to the areas.
    Outcome outcome{view.invalidated, {}, {}};
    for (TestShape* object : objects) {
      outcome.rects.push_back(object->GetRect());
      outcome.selected.push_back(object->IsSelected());
    }
    EXPECT_EQ(selection.GetCurrentObject(), nullptr);
    EXPECT_EQ(selection.GetCount(), 0);
    shapes->RemoveAll();
    lines->RemoveAll();
    return outcome;
  };
  const Outcome eachInTurn = changeAll(false);
  EXPECT_EQ(changeAll(true), eachInTurn);
  // Comparing the two ways alone would also pass if both left the same wrong marks.
  EXPECT_EQ(eachInTurn.selected, std::vector<bool>(5, false));
}

TEST(ViewController, FrameFallsBackToTheMainWindow) {
  ViewController controller;
  Recorder main;
  Recorder own;
  EXPECT_EQ(controller.GetFrame(), nullptr);
  // The main window is static and shared by all controllers. It stands in only while a controller
  // has no frame of its own, and it is reset at the end because the recorder is local to this
  // test.
  ViewController::SetMainWindow(&main);
  EXPECT_EQ(controller.GetFrame(), &main);
  controller.SetFrame(&own);
  EXPECT_EQ(controller.GetFrame(), &own);
  ViewController::SetMainWindow(nullptr);
}

}  // namespace
}  // namespace vorrel
