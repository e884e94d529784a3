/*
 * Drives the mouse tracker through a view controller with made-up presses, moves, releases and
 * keys, and checks the resulting geometry, feedback, cursors and undo steps. Each test starts from
 * the same layer of three boxes, one free shape and one line. Time comes from a counter the tests
 * advance, because a drag starts only with a move that comes late enough after the press. The
 * usual order is therefore select, press, advance the clock, move once to start the drag, move on
 * and release. The undo list and the message log are emptied after the setup, so a test sees only
 * its own entries.
 */
#include "engine/view/mouse_tracker.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/cursor_table_data.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_line.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/line_attributes.h"
#include "engine/model/page_grid.h"
#include "engine/platform/recording_dc.h"
#include "engine/platform/tick_clock.h"
#include "engine/platform/window_messages.h"
#include "engine/view/controller_test_support.h"
#include "engine/view/undo_step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorrel::test {
namespace {

using T = MouseTracker;

// One tree: Boss above First and Second.
const QString kTree = QStringLiteral("Title\r\n\r\n[TREE]\r\nBoss.\r\n\tFirst.\r\n\tSecond.\r\n");

// The diagram view as the tracker sees it: it counts the feedback calls and
// logs what is posted to it.
class TrackerView : public LoggingTarget, public ViewWindow {
 public:
  explicit TrackerView(MessageLog& log) : LoggingTarget(log, "view") {}
  Point GetScrollPosition() const override { return scroll; }
  void InvalidateRect(const Rect&, bool) override { ++invalidated; }
  Rect GetClientRect() const override { return {0, 0, 800, 600}; }
  // Keeps the rectangle the tracker confines the mouse to, which the last test compares.
  void BeginDragFeedback(const Rect& c) override {
    ++begun;
    clip = c;
  }
  void UpdateDragFeedback() override { ++updated; }
  void EndDragFeedback() override { ++ended; }
  QString ChoosePictureFile() override { return {}; }
  void SetFocus() override {}

  // Settable, so that a test can scroll the view before it presses.
  Point scroll;
  Rect clip;
  int begun = 0;
  int updated = 0;
  int ended = 0;
  int invalidated = 0;
};

// The part of an undo step the tests compare. The defaulted equality lets whole undo lists be
// checked in one expectation.
struct Step {
  int action;
  int oldValue;
  friend bool operator==(const Step&, const Step&) = default;
};

class MouseTrackerTest : public ::testing::Test {
 protected:
  // The clock and the layout runner are replaced before the script is applied. The runner does
  // nothing, so the boxes stay where the loop below puts them.
  MouseTrackerTest() {
    SetTickSource([this] { return now; });
    ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
    controller.GetUndoManager().OpenSnapshotFile();
    controller.SetViewWnd(&view);
    controller.SetScriptAndApply(kTree);
    controller.GetZoom().SetPercent(100);
    boxes = Model().GetBoxList()->GetBoxes();
    // With half sizes of 50 by 20, the centre (200, 100) gives the rectangle (150, 80, 250, 120).
    // The other two boxes become (50, 230, 150, 270) and (250, 230, 350, 270).
    const Point centres[] = {{200, 100}, {100, 250}, {300, 250}};
    for (int i = 0; i < 3; ++i) {
      boxes[static_cast<std::size_t>(i)]->SetHalfSize({50, 20});
      boxes[static_cast<std::size_t>(i)]->SetCenter(centres[i]);
    }
    shape = GetFreeShapes(&Model())->AddShape(new FreeShape(Rect(400, 400, 500, 500)));
    line = GetFreeLines(&Model())->AddLine(new FreeLine);
    line->SetPoints({{600, 100}, {700, 100}, {700, 200}});
    // The setup may leave undo steps and messages behind; both are dropped here.
    controller.GetUndoManager().Clear();
    log.Take();
  }
  // Grid snapping, the layout runner and the tick source are not held by the fixture and would
  // carry over into the next test. The tick source also captures the fixture, so it must be gone
  // before the fixture is.
  ~MouseTrackerTest() override {
    MouseTracker::SetSnapToGrid(false);
    ViewController::SetLayoutRunner({});
    SetTickSource({});
  }

  DiagramModel& Model() { return *controller.GetModel(); }
  MouseTracker& Tracker() { return controller.GetTracker(); }
  void Select(DiagramObject* object, int flags = 0) { controller.GetSelection().SelectObject(object, flags); }

  // Press, wait past the drag delay, move and release; points in diagram
  // units at 100 %, so the view's points are the same.
  int Drag(Point from, Point to, int flags = 0) {
    // The first move stays on the press point and only starts the drag; the second covers the
    // distance. Without the clock step between press and move no drag would start. The flags go to
    // both moves and the release, and the result is that of the release.
    Tracker().OnButtonDown(from.x, from.y);
    now += 20;
    Tracker().OnMouseMove(T::kLeftButtonFlag | flags, from.x, from.y);
    Tracker().OnMouseMove(T::kLeftButtonFlag | flags, to.x, to.y);
    return Tracker().OnButtonUp(flags, to.x, to.y);
  }
  // No time passes and no move is sent, so no drag can begin between press and release.
  void Click(Point p) {
    Tracker().OnButtonDown(p.x, p.y);
    Tracker().OnButtonUp(0, p.x, p.y);
  }

  // The undo list, oldest first.
  std::vector<Step> UndoLog() {
    // Walks the list from its first element and reads each one as an UndoStep; the list must hold
    // nothing else.
    std::vector<Step> steps;
    for (ListElement* e = controller.GetUndoManager().GetFirst(); e; e = e->GetNext()) {
      const auto* step = static_cast<const UndoStep*>(e);
      steps.push_back({step->GetAction(), step->GetOldValue()});
    }
    return steps;
  }
  void Undo() {
    int value = 0;
    controller.UndoRedo(&value, 0);
  }
  Rect BoxRect(int i) { return boxes[static_cast<std::size_t>(i)]->GetRect(); }

  // Declaration order matters: members are destroyed in reverse, so the controller goes before the
  // view it points to, and the view before the log it refers to.
  std::uint32_t now = 1000;
  MessageLog log;
  TrackerView view{log};
  ViewController controller;
  // Plain pointers to objects of the controller's model, fetched once after the script is applied.
  // Applying another script in a test would call for fetching them again.
  std::vector<Box*> boxes;
  FreeShape* shape = nullptr;
  FreeLine* line = nullptr;
};

TEST_F(MouseTrackerTest, APressAndReleaseWithinTwoUnitsIsAClick) {
  Select(boxes[0]);
  // The distance is the sum of both offsets: 1 + 1 is still a click, while 2 + 1 below is a move.
  EXPECT_EQ(Drag({200, 100}, {201, 101}), 0);
  EXPECT_EQ(BoxRect(0), Rect(150, 80, 250, 120));
  EXPECT_TRUE(UndoLog().empty());
  EXPECT_FALSE(Tracker().IsDragging());
  // Even a press that ends as a click may have begun feedback; whatever was begun must have been
  // ended.
  EXPECT_EQ(view.begun, view.ended);

  // Three units is a move.
  EXPECT_EQ(Drag({200, 100}, {202, 101}), 1);
  EXPECT_EQ(BoxRect(0), Rect(152, 81, 252, 121));
  EXPECT_EQ(UndoLog(), (std::vector<Step>{{kUndoMoveBox, 1}}));
}

TEST_F(MouseTrackerTest, NoDragStartsBeforeTheDelayAfterThePress) {
  Select(shape);
  EXPECT_EQ(Tracker().OnButtonDown(450, 450), T::kMoveHit);
  // One millisecond short of the delay no drag starts. The next step brings the wait to exactly
  // the delay, and that is enough.
  now += T::kDragDelayMs - 1;
  Tracker().OnMouseMove(T::kLeftButtonFlag, 460, 450);
  EXPECT_FALSE(Tracker().IsDragging());
  EXPECT_EQ(view.begun, 0);
  now += 1;
  Tracker().OnMouseMove(T::kLeftButtonFlag, 465, 450);
  EXPECT_TRUE(Tracker().IsDragging());
  EXPECT_EQ(view.begun, 1);
  // The feedback starts where the drag started and follows the mouse.
  EXPECT_EQ(Tracker().GetFeedbackRects(), std::vector<Rect>{Rect(400, 400, 500, 500)});
  Tracker().OnMouseMove(T::kLeftButtonFlag, 475, 460);
  // The offset counts from the point where the drag began, (465, 450), not from the press at (450,
  // 450). The mouse at (475, 460) therefore moves the outline by 10 and 10.
  EXPECT_EQ(Tracker().GetFeedbackRects(), std::vector<Rect>{Rect(410, 410, 510, 510)});
  // A move to the same point changes nothing.
  const int updates = view.updated;
  Tracker().OnMouseMove(T::kLeftButtonFlag, 475, 460);
  EXPECT_EQ(view.updated, updates);
  // A move without the button before any drag does nothing.
  Tracker().Reset();
  Tracker().OnMouseMove(0, 10, 10);
  EXPECT_FALSE(Tracker().IsDragging());
  // The one end call comes from Reset, which closes the running feedback; the move without a
  // button adds none.
  EXPECT_EQ(view.ended, 1);
}

TEST_F(MouseTrackerTest, ABoxMovesWithItsSubtreeUnlessCtrlStartsTheDrag) {
  Select(boxes[0]);
  Tracker().OnButtonDown(200, 100);
  now += 20;
  Tracker().OnMouseMove(T::kLeftButtonFlag, 200, 100);
  // The dragged box is in the first list, and the two boxes below it are in the second.
  EXPECT_EQ(Tracker().GetFeedbackRects().size(), 1u);
  EXPECT_EQ(Tracker().GetSecondFeedbackRects().size(), 2u);
  Tracker().OnMouseMove(T::kLeftButtonFlag, 240, 130);
  EXPECT_EQ(Tracker().OnButtonUp(0, 240, 130), 1);
  EXPECT_EQ(BoxRect(0), Rect(190, 110, 290, 150));
  EXPECT_EQ(BoxRect(1), Rect(90, 260, 190, 300));
  EXPECT_EQ(BoxRect(2), Rect(290, 260, 390, 300));
  // One step covers the whole subtree. Its old value records the move mode: 1 with the subtree, 0
  // for the box alone, as after the Ctrl drag below.
  EXPECT_EQ(UndoLog(), (std::vector<Step>{{kUndoMoveBox, 1}}));
  Undo();
  EXPECT_EQ(BoxRect(0), Rect(150, 80, 250, 120));
  EXPECT_EQ(BoxRect(1), Rect(50, 230, 150, 270));
  EXPECT_EQ(BoxRect(2), Rect(250, 230, 350, 270));

  controller.GetUndoManager().Clear();
  Select(boxes[0]);
  // Ctrl is already down in the move that starts the drag, and the boxes below stay where they
  // are.
  Drag({200, 100}, {240, 130}, T::kControlFlag);
  EXPECT_EQ(BoxRect(0), Rect(190, 110, 290, 150));
  EXPECT_EQ(BoxRect(1), Rect(50, 230, 150, 270));
  EXPECT_EQ(UndoLog(), (std::vector<Step>{{kUndoMoveBox, 0}}));
}

TEST_F(MouseTrackerTest, FeedbackIsInViewPixelsAndTheMoveInDiagramUnits) {
  controller.GetZoom().SetPercent(50);
  Select(boxes[0]);
  // Press and release are given in diagram units, the moves in view pixels. At 50 % the press at
  // (200, 100) and the move to (100, 50) are the same point, and the outline is half of (150, 80,
  // 250, 120). The release at (240, 120) is 40 and 20 units away, which matches the 20 and 10
  // pixels of feedback.
  Tracker().OnButtonDown(200, 100);
  now += 20;
  Tracker().OnMouseMove(T::kLeftButtonFlag, 100, 50);
  EXPECT_EQ(Tracker().GetFeedbackRects().front(), Rect(75, 40, 125, 60));
  Tracker().OnMouseMove(T::kLeftButtonFlag | T::kControlFlag, 120, 60);
  EXPECT_EQ(Tracker().GetFeedbackRects().front(), Rect(95, 50, 145, 70));
  Tracker().OnButtonUp(0, 240, 120);
  EXPECT_EQ(BoxRect(0), Rect(190, 100, 290, 140));
}

TEST_F(MouseTrackerTest, FreeShapeGripsResizeAsTheirEdgesSayAndFeedbackMatches) {
  // Grips count clockwise from the top-left corner, 0 to 7, and are grabbed 3 units outside the
  // shape. A corner grip moves the two edges that meet there, a side grip just its own: grip 1 at
  // the top turns a drag of (20, 20) into a top edge of 420 and leaves the rest.
  struct Case {
    int grip;
    Point grab;
    Rect expected;
  };
  // Every grip dragged by (+20, +20).
  const Case cases[] = {
      {0, {397, 397}, {420, 420, 500, 500}}, {1, {450, 397}, {400, 420, 500, 500}},
      {2, {503, 397}, {400, 420, 520, 500}}, {3, {503, 450}, {400, 400, 520, 500}},
      {4, {503, 503}, {400, 400, 520, 520}}, {5, {450, 503}, {400, 400, 500, 520}},
      {6, {397, 503}, {420, 400, 500, 520}}, {7, {397, 450}, {420, 400, 500, 500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grip);
    // Each grip starts from the same rectangle and an empty undo list, as the case before has
    // resized the shape.
    shape->SetRect(Rect(400, 400, 500, 500));
    Select(shape);
    controller.GetUndoManager().Clear();
    ASSERT_EQ(Tracker().OnButtonDown(c.grab.x, c.grab.y), c.grip);
    now += 20;
    Tracker().OnMouseMove(T::kLeftButtonFlag, c.grab.x, c.grab.y);
    Tracker().OnMouseMove(T::kLeftButtonFlag, c.grab.x + 20, c.grab.y + 20);
    EXPECT_EQ(Tracker().GetFeedbackRects(), std::vector<Rect>{c.expected});
    EXPECT_EQ(Tracker().OnButtonUp(0, c.grab.x + 20, c.grab.y + 20), 0);
    EXPECT_EQ(shape->GetRect(), c.expected);
    EXPECT_EQ(UndoLog(), (std::vector<Step>{{kUndoSizeFree, -1}}));
  }
  // A free shape never becomes smaller than 10 by 10.
  shape->SetRect(Rect(400, 400, 500, 500));
  // A drag by -150 would carry the corner to (350, 350), beyond the opposite one. The top-left
  // corner stays put and the size stops at the minimum instead of turning over.
  Drag({503, 503}, {353, 353});
  EXPECT_EQ(shape->GetRect(), Rect(400, 400, 410, 410));
}

TEST_F(MouseTrackerTest, BoxesResizeAboutTheirCentreLikeTheirFeedback) {
  Select(boxes[0]);
  // The bottom-right grip dragged out by (10, 6): the box grows by that
  // much on every side.
  Tracker().OnButtonDown(253, 123);
  now += 20;
  Tracker().OnMouseMove(T::kLeftButtonFlag, 253, 123);
  Tracker().OnMouseMove(T::kLeftButtonFlag, 263, 129);
  // The centre stays at (200, 100) while the half size grows from 50 by 20 to 60 by 26, so the far
  // edges move as well.
  EXPECT_EQ(Tracker().GetFeedbackRects().front(), Rect(140, 74, 260, 126));
  EXPECT_EQ(Tracker().OnButtonUp(0, 263, 129), 1);
  EXPECT_EQ(BoxRect(0), Rect(140, 74, 260, 126));
  EXPECT_EQ(UndoLog(), (std::vector<Step>{{kUndoSizeBox, -1}}));
  // The top grip moves vertically only; dragged down, the box shrinks.
  Drag({200, 71}, {230, 76});
  // The sideways 30 is ignored. The 5 downwards is taken off at both ends: the top goes from 74 to
  // 79 and the bottom from 126 to 121.
  EXPECT_EQ(BoxRect(0), Rect(140, 79, 260, 121));
}

TEST_F(MouseTrackerTest, DrawingToolsCreateTheirObjects) {
  FreeShapeList& shapes = *GetFreeShapes(&Model());
  FreeLineList& lines = *GetFreeLines(&Model());

  // Free text at the press, without dragging.
  Tracker().SetTool(T::kFreeTextTool);
  Tracker().OnButtonDown(300, 300);
  // The shape exists after the press alone, and the tool is disarmed by then. The release that
  // follows must not add a second one.
  auto* text = static_cast<FreeShape*>(shapes.Last());
  ASSERT_NE(text, shape);
  EXPECT_EQ(text->GetShapeType(), FreeShapeType::Text);
  EXPECT_EQ(text->GetText(), QStringLiteral("Type\r\nTEXT"));
  EXPECT_FALSE(Tracker().IsToolArmed());
  Tracker().OnButtonUp(0, 300, 300);
  EXPECT_EQ(shapes.GetCount(), 2);

  // A rectangle drawn 3 wide becomes 10 wide.
  Tracker().SetTool(T::kFreeEllipseTool);
  Drag({50, 500}, {53, 560});
  auto* ellipse = static_cast<FreeShape*>(shapes.Last());
  EXPECT_EQ(ellipse->GetShapeType(), FreeShapeType::Ellipse);
  // The left edge stays at the press and the right one is pushed from 53 to 60. The height of 60
  // is above the minimum and is kept.
  EXPECT_EQ(ellipse->GetRect(), Rect(50, 500, 60, 560));

  // The arc's four points.
  Tracker().SetTool(T::kFreeArcTool);
  Drag({0, 0}, {100, 60});
  auto* arc = static_cast<FreeLine*>(lines.Last());
  // The two middle points sit at half the width, x = 50, one at the height of the start and one at
  // the height of the end.
  EXPECT_EQ(arc->GetPoints(), (PointArray{{0, 0}, {50, 0}, {50, 60}, {100, 60}}));
  EXPECT_EQ(arc->GetAttributes().GetKind(), LineAttributes::kKindCurve);

  // Polyline and polygon: a point per click, made on the double click.
  for (int tool : {T::kFreePolylineTool, T::kFreePolygonTool}) {
    Tracker().SetTool(tool);
    Click({10, 10});
    Click({100, 10});
    Click({100, 80});
    // The clicks only collect points. The count is still what it was before the tool was used: the
    // fixture's line and the arc, then the polyline as well.
    EXPECT_EQ(lines.GetCount(), tool == T::kFreePolylineTool ? 2 : 3);
    EXPECT_EQ(Tracker().OnDoubleClick(), 1);
    auto* drawn = static_cast<FreeLine*>(lines.Last());
    EXPECT_EQ(drawn->GetPoints(), (PointArray{{10, 10}, {100, 10}, {100, 80}}));
    EXPECT_EQ(drawn->GetAttributes().GetKind(),
              tool == T::kFreePolygonTool ? LineAttributes::kKindPolygon : LineAttributes::kKindPolyline);
  }
  // The result is 0 when no drawing is waiting to be finished.
  EXPECT_EQ(Tracker().OnDoubleClick(), 0);

  // Five steps in order of creation: text, ellipse, arc, polyline and polygon. For a creation the
  // old value holds the kind of the new object.
  EXPECT_EQ(UndoLog(), (std::vector<Step>{{kUndoCreateFreeObject, kFreeShapeKind},
                                          {kUndoCreateFreeObject, kFreeShapeKind},
                                          {kUndoCreateFreeObject, kFreeLineKind},
                                          {kUndoCreateFreeObject, kFreeLineKind},
                                          {kUndoCreateFreeObject, kFreeLineKind}}));
  // Undoing the last step takes the polygon away, from 4 lines back to 3.
  Undo();
  EXPECT_EQ(lines.GetCount(), 3);
}

TEST_F(MouseTrackerTest, APictureThatCannotBeLoadedCreatesNothing) {
  Tracker().SetTool(T::kPictureTool);
  // The corners are set directly and the creation is called by hand, so no press, drag or file
  // dialog is involved. The one shape counted afterwards is the fixture's, and the tool is
  // disarmed although nothing was made.
  Tracker().SetAnchorPoints({10, 10}, {170, 250});
  Tracker().CreateObject(QStringLiteral("/nonexistent/picture.png"));
  EXPECT_EQ(GetFreeShapes(&Model())->GetCount(), 1);
  EXPECT_TRUE(UndoLog().empty());
  EXPECT_FALSE(Tracker().IsToolArmed());
}

TEST_F(MouseTrackerTest, TheRubberBandSelectsTheBoxesInside) {
  Drag({0, 0}, {400, 300});
  EXPECT_EQ(controller.GetSelection().GetCount(), 3);
  // This band encloses only (50, 230, 150, 270). It replaces the selection of three instead of
  // adding to it, and selecting leaves no undo step.
  Drag({0, 200}, {170, 300});
  EXPECT_EQ(controller.GetSelection().GetCount(), 1);
  EXPECT_EQ(controller.GetSelection().GetCurrentObject(), boxes[1]);
  EXPECT_TRUE(UndoLog().empty());
}

TEST_F(MouseTrackerTest, GlueAttachesTheSelectionToTheBoxUnderThePress) {
  Select(shape);
  Tracker().SetTool(T::kGlueTool);
  // Empty space: nothing happens, the tool stays.
  Tracker().OnButtonDown(700, 500);
  EXPECT_EQ(Tracker().OnButtonUp(0, 700, 500), 0);
  EXPECT_FALSE(shape->IsAnchored());
  EXPECT_TRUE(Tracker().IsToolArmed());
  EXPECT_TRUE(UndoLog().empty());

  // Here the press alone attaches the shape and disarms the tool; the miss above left it armed for
  // another try.
  Tracker().OnButtonDown(300, 250);
  EXPECT_TRUE(shape->IsAnchoredTo(Model().GetBoxList()->IndexOf(boxes[2])));
  // Measured from centre to centre: the shape's (450, 450) minus the box's (300, 250).
  EXPECT_EQ(shape->GetAnchor().offset, Point(150, 200));
  EXPECT_FALSE(Tracker().IsToolArmed());
  EXPECT_EQ(UndoLog(), (std::vector<Step>{{kUndoGlueObject, -1}}));
}

TEST_F(MouseTrackerTest, BreakPointsAreAddedAndRemovedOnTheCurrentLine) {
  Select(line);
  Tracker().SetTool(T::kAddBreakPointTool);
  // The press lies on the first segment, so the new point goes between that segment's ends and not
  // at the end of the line.
  Tracker().OnButtonDown(650, 100);
  EXPECT_EQ(line->GetPoints(), (PointArray{{600, 100}, {650, 100}, {700, 100}, {700, 200}}));
  // Off the line nothing changes.
  Tracker().SetTool(T::kAddBreakPointTool);
  Tracker().OnButtonDown(650, 150);
  EXPECT_EQ(line->GetPointCount(), 4);
  Tracker().SetTool(T::kRemoveBreakPointTool);
  // Removing needs a press on an existing point. The miss before it left no undo step, so the log
  // holds two.
  Tracker().OnButtonDown(700, 100);
  EXPECT_EQ(line->GetPoints(), (PointArray{{600, 100}, {650, 100}, {700, 200}}));
  EXPECT_EQ(UndoLog(), (std::vector<Step>{{kUndoEditVertex, -1}, {kUndoEditVertex, -1}}));
  Undo();
  EXPECT_EQ(line->GetPointCount(), 4);
}

TEST_F(MouseTrackerTest, DraggingALinePointAlignsItWithThePreviousPoint) {
  Select(line);
  // Hits on line points are numbered from kFirstPointHit, so the third point answers with an
  // offset of 2.
  ASSERT_EQ(Tracker().OnButtonDown(700, 200), T::kFirstPointHit + 2);
  now += 20;
  Tracker().OnMouseMove(T::kLeftButtonFlag, 700, 200);
  Tracker().OnMouseMove(T::kLeftButtonFlag, 803, 240);
  // The feedback is the line with its point moved.
  ASSERT_NE(Tracker().GetFeedbackLines().FirstLine(), nullptr);
  EXPECT_EQ(Tracker().GetFeedbackLines().FirstLine()->GetPoints().back(), Point(803, 240));
  Tracker().OnButtonUp(0, 803, 240);
  EXPECT_EQ(line->GetPoints().back(), Point(803, 240));
  Drag({803, 240}, {701, 300});
  // The previous point has x = 700, and 701 is close enough to be pulled onto it, which makes the
  // segment vertical. The earlier release at 803 was too far away to be aligned.
  EXPECT_EQ(line->GetPoints().back(), Point(700, 300));
  EXPECT_EQ(UndoLog(), (std::vector<Step>{{kUndoEditVertex, -1}, {kUndoEditVertex, -1}}));
}

TEST_F(MouseTrackerTest, ArrowKeysNudgeByAUnitOrTheGridWithOneUndoStep) {
  Select(shape);
  Tracker().OnNudgeKey(T::kKeyRight, 0);
  Tracker().OnNudgeKey(T::kKeyRight, 0);
  Tracker().OnNudgeKey(T::kKeyDown, 0);
  EXPECT_TRUE(Tracker().IsDragging());
  // The key presses add up in one running drag: two to the right and one down. Only the feedback
  // moves; the shape itself waits for the end of the nudge.
  EXPECT_EQ(Tracker().GetFeedbackRects(), std::vector<Rect>{Rect(402, 401, 502, 501)});
  EXPECT_EQ(shape->GetRect(), Rect(400, 400, 500, 500));
  EXPECT_EQ(Tracker().OnNudgeEnd(), 1);
  EXPECT_EQ(shape->GetRect(), Rect(402, 401, 502, 501));
  // Free objects keep no move mode.
  EXPECT_EQ(UndoLog(), (std::vector<Step>{{kUndoMoveFree, -1}}));
  // With no nudge running, a second end does nothing and answers 0.
  EXPECT_EQ(Tracker().OnNudgeEnd(), 0);

  // With snap to grid a step is the grid spacing, and the shape's corner
  // lands on the grid.
  controller.GetUndoManager().Clear();
  shape->SetRect(Rect(400, 400, 500, 500));
  MouseTracker::SetSnapToGrid(true);
  Model().GetPageGrid().SetGridSpacing({24, 24});
  Tracker().OnNudgeKey(T::kKeyLeft, 0);
  Tracker().OnNudgeEnd();
  // One step left gives 400 - 24 = 376, and the nearest multiple of 24 is 384. The vertical
  // position is snapped too, from 400 to 408, though the key only moved sideways.
  EXPECT_EQ(shape->GetRect().TopLeft(), Point(384, 408));
  EXPECT_EQ(UndoLog().size(), 1u);

  // Without a current object there is nothing to nudge.
  Select(nullptr);
  Tracker().OnNudgeKey(T::kKeyLeft, 0);
  EXPECT_FALSE(Tracker().IsDragging());
}

TEST_F(MouseTrackerTest, SnapToGridMovesPressAndReleaseToTheNearestGridPoint) {
  MouseTracker::SetSnapToGrid(true);
  Model().GetPageGrid().SetGridSpacing({24, 24});
  Tracker().SetTool(T::kFreeRectangleTool);
  Drag({13, 11}, {61, 83});
  // On a grid of 24, 13 goes up to 24 and 11 down to 0; 61 goes up to 72 and 83 down to 72.
  EXPECT_EQ(GetFreeShapes(&Model())->Last()->GetRect(), Rect(24, 0, 72, 72));
}

TEST_F(MouseTrackerTest, TheCursorFollowsTheToolTheGripAndTheMarkers) {
  using C = TrackerCursor;
  Tracker().SetTool(T::kFreeRectangleTool);
  EXPECT_EQ(Tracker().GetCursor(10, 10), (C{C::kTool, T::kFreeRectangleTool}));
  Tracker().SetTool(T::kMarkedEllipseTool);
  // A marked tool shows the cursor of its free counterpart.
  EXPECT_EQ(Tracker().GetCursor(10, 10), (C{C::kTool, T::kFreeEllipseTool}));
  Tracker().SetTool(T::kGlueTool);
  EXPECT_EQ(Tracker().GetCursor(10, 10), (C{C::kMain, kNotAllowedCursor}));
  // The tool's own cursor appears only where a press would work: glue over a box, adding over the
  // line, removing over one of its points.
  EXPECT_EQ(Tracker().GetCursor(200, 100), (C{C::kTool, T::kGlueTool}));
  Select(line);
  Tracker().SetTool(T::kAddBreakPointTool);
  EXPECT_EQ(Tracker().GetCursor(10, 10), (C{C::kMain, kNotAllowedCursor}));
  EXPECT_EQ(Tracker().GetCursor(650, 100), (C{C::kTool, T::kAddBreakPointTool}));
  Tracker().SetTool(T::kRemoveBreakPointTool);
  EXPECT_EQ(Tracker().GetCursor(650, 100), (C{C::kMain, kNotAllowedCursor}));
  EXPECT_EQ(Tracker().GetCursor(700, 100), (C{C::kTool, T::kRemoveBreakPointTool}));

  Tracker().SetTool(T::kPointerTool);
  // At a line point the point wins over the line's body; halfway along the segment the cursor is
  // the one for moving.
  EXPECT_EQ(Tracker().GetCursor(700, 100), (C{C::kGrip, 9}));
  EXPECT_EQ(Tracker().GetCursor(650, 100), (C{C::kGrip, T::kMoveHit}));
  Select(shape);
  EXPECT_EQ(Tracker().GetCursor(503, 450), (C{C::kGrip, 3}));
  // Drops what the cursor calls so far have posted, since the last check expects exactly two
  // messages.
  log.Take();

  boxes[0]->SetNotes(QStringLiteral("Remember"));
  // The notes are set first, and the marker's position is asked from the box instead of being
  // fixed here.
  const Point marker = boxes[0]->GetMarkerRect(kNotesMarker).CenterPoint();
  EXPECT_EQ(Tracker().GetCursor(marker.x, marker.y), (C{C::kMain, kMarkerCursor}));
  EXPECT_EQ(Tracker().GetCursor(10, 10), C{});
  const std::string tip = QStringLiteral("view posted %1 ").arg(kMsgDataTip, 0, 16).toStdString();
  // Entering the marker posts a tip with the marker's kind and the box's index. Leaving it posts
  // the same message with zeros, which takes the tip back.
  EXPECT_EQ(log.Take(), (std::vector<std::string>{tip + std::to_string(kNotesMarker) + " " +
                                                      std::to_string(Model().GetBoxList()->IndexOf(boxes[0])),
                                                  tip + "0 0"}));
}

TEST_F(MouseTrackerTest, FeedbackPaintsOnlyWhileDragging) {
  RecordingDC dc;
  Tracker().PaintFeedback(dc);
  EXPECT_TRUE(dc.Records().empty());
  Select(boxes[0]);
  Tracker().OnButtonDown(200, 100);
  now += 20;
  Tracker().OnMouseMove(T::kLeftButtonFlag, 200, 100);
  Tracker().PaintFeedback(dc);
  // The three outlines in one stroke.
  ASSERT_EQ(dc.Records().size(), 1u);
  // Five points make a closed rectangle: four corners and the first again. The dragged box and the
  // two below it give three of them.
  EXPECT_EQ(dc.Records().front().counts, (std::vector<int>{5, 5, 5}));
  Tracker().Reset();
  EXPECT_EQ(view.ended, 1);
  dc.Clear();
  Tracker().PaintFeedback(dc);
  EXPECT_TRUE(dc.Records().empty());
}

TEST_F(MouseTrackerTest, AMoveCannotDragTheObjectsPastTheTopLeftEdge) {
  // The press is 50 units inside the shape's left and top edges. Across, 50 less the scroll of 100
  // lies outside the view, so the window's edge 0 is the limit. Down, 50 less 50 falls on the
  // view's top, and the expected clip starts one pixel further in. The right and bottom limits are
  // those of the 800 by 600 window.
  view.scroll = {100, 50};
  Select(shape);
  Tracker().OnButtonDown(450, 450);
  now += 20;
  Tracker().OnMouseMove(T::kLeftButtonFlag, 450, 450);
  // The mouse stays far enough right and down that the shape's corner
  // cannot pass the diagram's origin.
  EXPECT_EQ(view.clip, Rect(0, 1, 800, 600));
}

}  // namespace
}  // namespace vorrel::test
