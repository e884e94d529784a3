// The diagram view's own commands: tools, pagination and snap to grid.

#include "engine/model/box_description_label.h"
#include "engine/model/connector_line.h"
#include "engine/model/free_line.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/line_attributes.h"
#include "engine/model/line_list.h"
#include "engine/model/page_grid.h"
#include "engine/platform/memory_dc.h"
#include "engine/view/mouse_tracker.h"
#include "engine/view/undo_step.h"
#include "windows/view/view_command_ids.h"
#include "windows/view/view_fixture.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace vorrel::test {
namespace {

// A view whose picture question answers with a picture file of the test's.
class PictureView : public DviewBase {
 public:
  // Answers with the path the test stored, so the picture command gets its file without asking a
  // user. The path is empty until a test assigns it, so it must be set before the command runs.
  QString ChoosePictureFile() override { return picturePath; }
  QString picturePath;
};

// Two trees: "Top." over "Kid." over "Grandkid.", and "Other." alone.
const QString kTreesScript =
    QStringLiteral("Title\r\n\r\n[HEAD]\r\nTop.\r\n\tKid.\r\n\t\tGrandkid.\r\n[HEAD]\r\nOther.\r\n");

// Builds the fixture around PictureView, so that `view` answers the picture question itself. The
// tests start with the boxes of the base fixture's script, such as "One.", "Five." and "Is it
// two?", unless they call UseTrees.
class ViewCommandTest : public ViewFixtureOf<PictureView> {
 protected:
  // Replaces the script, and with it the boxes the tests find by text. Call it first and look
  // boxes up afterwards, as the tests here do. A failed ASSERT leaves just this helper; the
  // calling test goes on.
  void UseTrees() {
    Controller().SetScriptAndApply(kTreesScript);
    ASSERT_NE(FindBox(QStringLiteral("Grandkid.")), nullptr);
    ASSERT_NE(FindBox(QStringLiteral("Other.")), nullptr);
  }
  FreeShapeList& Shapes() { return *GetFreeShapes(&Model()); }
  Selection& Sel() { return Controller().GetSelection(); }
  // Clears the selection, then adds the boxes one by one with the shift flag, which keeps those
  // already selected. The order of the texts is the order of selecting, and Connect depends on it
  // for the direction of its line.
  void Select(std::initializer_list<const char*> texts) {
    Sel().SelectObject(nullptr, 0);
    for (const char* text : texts) Sel().SelectObject(FindBox(QString::fromLatin1(text)), DviewBase::kShiftFlag);
  }
  // The GOTO lines have a list of their own, apart from GetConnectorLines, which holds the lines
  // of the box tree.
  LineList& Gotos() { return *Model().GetGotoLines(); }
  // Connects the boxes with a GOTO line the way the user does: the first
  // selected, then the second, then the command.
  ConnectorLine* Connect(const char* from, const char* to, CommandId id = kCmdConnectRightAngled) {
    // EXPECT is used below because ASSERT cannot stand in a function that returns a value. The
    // line is looked up by its two ends after the command, and the result is null when no such
    // GOTO line exists, so callers assert on it.
    Select({from, to});
    EXPECT_TRUE(view.RunCommand(id));
    return Gotos().FindBetween(FindBox(QString::fromLatin1(from)), FindBox(QString::fromLatin1(to)));
  }
};

// Both states are set up first, a selected box and the glue tool, so that the command has
// something to clear and something to disarm.
TEST_F(ViewCommandTest, SelectPointerClearsTheSelectionAndDisarmsTheTool) {
  Controller().GetSelection().SelectObject(FindBox(QStringLiteral("One.")), 0);
  Controller().GetTracker().SetTool(MouseTracker::kGlueTool);
  EXPECT_TRUE(view.RunCommand(kCmdSelectPointer));
  EXPECT_EQ(Controller().GetSelection().GetCount(), 0);
  EXPECT_EQ(Controller().GetTracker().GetTool(), MouseTracker::kPointerTool);
}

TEST_F(ViewCommandTest, DrawingToolsArmTheirToolAndClearTheSelection) {
  // The drawing commands form one unbroken range of ids, and a command's tool number is its
  // distance from the first id: the third command of the range must arm tool 2. A new command
  // inside the range shifts the numbers after it.
  for (CommandId id = kCmdFirstDrawingTool; id <= kCmdLastDrawingTool; ++id) {
    // The box is selected again on each pass, because the command before has just emptied the
    // selection. Without this the count of 0 below would prove nothing after the first pass.
    Controller().GetSelection().SelectObject(FindBox(QStringLiteral("One.")), 0);
    EXPECT_TRUE(view.IsCommandEnabled(id));
    EXPECT_TRUE(view.RunCommand(id));
    EXPECT_EQ(Controller().GetTracker().GetTool(), static_cast<int>(id - kCmdFirstDrawingTool)) << id;
    EXPECT_EQ(Controller().GetSelection().GetCount(), 0) << id;
  }
}

// In each case the frame is 160 x 240. Around (400, 500) that gives 400 - 80 = 320 to 480 across
// and 500 - 120 = 380 to 620 down. An x of 1200 lies beyond the width of 800, so 400 takes its
// place; a y of 2000 lies beyond 1000, so 500 does. Each axis is decided by itself: the last case
// keeps its x of 300.
TEST_F(ViewCommandTest, PictureFrameIsCentredOnThePointOrOnTheNarrowerPageGrid) {
  struct Case {
    Point centre;
    Size extent;
    Rect expected;
  };
  for (const Case& c : {
           Case{Point(400, 500), Size(800, 1000), Rect(320, 380, 480, 620)},
           // The view shows more than the page grid across: the middle of
           // the grid's width.
           Case{Point(1200, 500), Size(800, 1000), Rect(320, 380, 480, 620)},
           Case{Point(300, 2000), Size(800, 1000), Rect(220, 380, 380, 620)},
       }) {
    EXPECT_EQ(DviewBase::PictureToolFrame(c.centre, c.extent), c.expected) << c.centre.x << ", " << c.centre.y;
  }
}

TEST_F(ViewCommandTest, PictureToolPutsThePictureInTheMiddleOfANarrowPageGrid) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The view hands this path to the command, so a real picture has to be saved under it before the
  // command runs.
  view.picturePath = dir.filePath(QStringLiteral("picture.png"));
  QImage image(16, 24, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(view.picturePath));
  // A page grid of 150 x 100 units, shown at 100 % in a 400 x 300 window:
  // the window's centre (200, 150) lies beyond it both ways.
  Model().GetPageGrid().SetPageSize(150, 100);
  // One column and one row make the grid exactly one page in size, which puts its middle at (75,
  // 50), the point expected below.
  Model().GetPageGrid().SetColumnsRows(1, 1);
  Controller().GetZoom().SetPercent(100);
  const int before = Shapes().GetCount();

  EXPECT_TRUE(view.RunCommand(kCmdInsertPictureTool));
  ASSERT_EQ(Shapes().GetCount(), before + 1);
  // The new shape is expected at the end of the list. The cast gives null for an object of another
  // type, which the ASSERT catches before the shape is used.
  auto* shape = dynamic_cast<FreeShape*>(Shapes().GetLast());
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->GetShapeType(), FreeShapeType::Picture);
  EXPECT_EQ(shape->GetRect().CenterPoint(), Point(75, 50));
  // Inserting the picture is finished with the command: no tool stays armed for a following click.
  EXPECT_EQ(Controller().GetTracker().GetTool(), MouseTracker::kPointerTool);
}

TEST_F(ViewCommandTest, AutomaticPaginationTogglesAsAnUndoableStep) {
  ASSERT_EQ(view.GetCommandCheck(kCmdAutomaticPagination), 0);
  EXPECT_TRUE(view.RunCommand(kCmdAutomaticPagination));
  EXPECT_EQ(view.GetCommandCheck(kCmdAutomaticPagination), 1);

  int value = -1;
  // The second argument chooses the direction, 0 for undo and 1 for redo. The call returns the
  // kind of step and fills in its value.
  const int action = Controller().UndoRedo(&value, 0);
  ASSERT_EQ(action, kUndoDiagramPagination);
  // An undo has two halves here: the controller takes back the step, then the view is given its
  // action and value. The check mark is read after both, and the redo below goes the same way.
  view.AfterUndoRedo(action, value);
  EXPECT_EQ(view.GetCommandCheck(kCmdAutomaticPagination), 0);

  const int redone = Controller().UndoRedo(&value, 1);
  view.AfterUndoRedo(redone, value);
  EXPECT_EQ(view.GetCommandCheck(kCmdAutomaticPagination), 1);
}

TEST_F(ViewCommandTest, AutomaticPaginationWaitsWhileTheControllerIsBusy) {
  Controller().SetAnalyzerMode(1);
  EXPECT_FALSE(view.IsCommandEnabled(kCmdAutomaticPagination));
  // Running a disabled command is refused with false rather than carried out, so the model's
  // setting stays 0.
  EXPECT_FALSE(view.RunCommand(kCmdAutomaticPagination));
  EXPECT_EQ(Model().GetAutomaticPagination(), 0);
  Controller().SetAnalyzerMode(0);
}

// The setting is read through a static function of MouseTracker, so it belongs to no single view
// and outlives the test. The test needs it off at the start and switches it twice, once through
// each view, which leaves it off for the tests after it.
TEST_F(ViewCommandTest, SnapToGridIsOneSettingForEveryOpenDocument) {
  PictureView other;
  ASSERT_FALSE(MouseTracker::IsSnapToGrid());
  EXPECT_TRUE(view.RunCommand(kCmdSnapToGrid));
  EXPECT_EQ(other.GetCommandCheck(kCmdSnapToGrid), 1);
  EXPECT_TRUE(other.RunCommand(kCmdSnapToGrid));
  EXPECT_EQ(view.GetCommandCheck(kCmdSnapToGrid), 0);
  EXPECT_FALSE(MouseTracker::IsSnapToGrid());
}

TEST_F(ViewCommandTest, EnablingRulesFollowTheCurrentObject) {
  UseTrees();
  Box* parent = FindBox(QStringLiteral("Top."));
  Box* child = FindBox(QStringLiteral("Kid."));
  Box* leaf = FindBox(QStringLiteral("Grandkid."));
  // The shape and the free line are created here and handed to the lists of the model; the test
  // does not delete them.
  FreeShape* shape = Shapes().AddShape(new FreeShape(Rect(0, 0, 20, 20)));
  FreeLine* freeLine = GetFreeLines(&Model())->AddLine(new FreeLine);
  freeLine->SetPoints({{0, 0}, {30, 30}});
  // This is a line of the box tree, not a GOTO, which is why removing a GOTO and gluing a head are
  // expected to be off for it. The cast is unchecked; the ASSERT below guards just against an
  // empty list.
  auto* line = static_cast<ConnectorLine*>(Model().GetConnectorLines()->GetFirst());
  ASSERT_NE(line, nullptr);
  struct Case {
    DiagramObject* current;
    std::vector<CommandId> enabled;
    std::vector<CommandId> disabled;
  };
  // Each row names the current object, then the commands that must be on and off for it. The three
  // boxes differ by their place in the tree: "Top." has nothing above it, so no incoming lines;
  // "Grandkid." has nothing below it, so no cluster and no outgoing lines; "Kid." has both.
  const std::vector<Case> cases = {
      {nullptr,
       {kCmdSelectAllBoxes, kCmdSelectAllLines, kCmdSelectPointer, kCmdSnapToGrid},
       {kCmdSelectAllGotoLines, kCmdSelectAllTables, kCmdSelectCluster, kCmdSelectIncomingLines, kCmdGlueObject,
        kCmdBringToFront, kCmdRemoveGoto, kCmdHideLine, kCmdLockOff, kCmdAdjustToTextProportional, kCmdEditCopy}},
      {parent,
       {kCmdSelectCluster, kCmdSelectClusterLines, kCmdSelectOutgoingLines, kCmdBringToFront, kCmdLockAbsolute,
        kCmdAdjustToTextHorizontal, kCmdFontToBox, kCmdEditCopy, kCmdEditCut},
       {kCmdSelectIncomingLines, kCmdGlueObject, kCmdUnglueObject, kCmdRemoveBoxPicture, kCmdHideLine,
        kCmdAddBreakPoint, kCmdConnectCurved, kCmdHideDescription}},
      {child, {kCmdSelectIncomingLines, kCmdSelectCluster}, {kCmdOptimizeSpace}},
      {leaf,
       {kCmdLockRelative, kCmdSelectIncomingLines},
       {kCmdSelectCluster, kCmdSelectOutgoingLines, kCmdOptimizeSpace}},
      {shape, {kCmdGlueObject, kCmdEditCopy}, {kCmdUnglueObject, kCmdLockOff, kCmdSelectGluedBox, kCmdHideLine}},
      {freeLine, {kCmdGlueObject}, {kCmdAddBreakPoint, kCmdUnglueObject}},
      {line,
       {kCmdHideLine, kCmdAddBreakPoint},
       {kCmdEditCopy, kCmdEditCut, kCmdRemoveGoto, kCmdGlueHead, kCmdGlueObject}},
  };
  for (const Case& c : cases) {
    // Selecting without the shift flag replaces the selection, and null empties it, so no row
    // depends on the one before.
    Sel().SelectObject(c.current, 0);
    // EXPECT lets the remaining commands and rows run after a failure. The message therefore names
    // the command and the kind of object, with 0 for no object.
    for (CommandId id : c.enabled)
      EXPECT_TRUE(view.IsCommandEnabled(id)) << id << " on kind " << (c.current ? c.current->GetKind() : 0);
    for (CommandId id : c.disabled)
      EXPECT_FALSE(view.IsCommandEnabled(id)) << id << " on kind " << (c.current ? c.current->GetKind() : 0);
  }
  // A glued shape can be unglued and shows its box; a description label not.
  shape->AttachTo(0, 0, 0);
  // The loop ended with the connector line selected, so the shape has to be made current again.
  Sel().SelectObject(shape, 0);
  EXPECT_TRUE(view.IsCommandEnabled(kCmdUnglueObject));
  EXPECT_TRUE(view.IsCommandEnabled(kCmdSelectGluedBox));
  EXPECT_FALSE(view.IsCommandEnabled(kCmdGlueObject));
  // The shape is still attached and selected, so its type alone switches the command off.
  shape->SetShapeType(FreeShapeType::DescriptionLabel);
  EXPECT_FALSE(view.IsCommandEnabled(kCmdUnglueObject));
  // The Analyzer's mode keeps the stacking order.
  Sel().SelectObject(parent, 0);
  // The same box had this command enabled in the table above, so the difference comes from the
  // mode. It is set back at once to keep it out of the checks that follow.
  Controller().SetAnalyzerMode(1);
  EXPECT_FALSE(view.IsCommandEnabled(kCmdBringToFront));
  Controller().SetAnalyzerMode(0);
  // Connecting needs two selected objects with a box current.
  Select({"Other.", "Grandkid."});
  // With "Top." alone in the table a connect command was off; the second selected box makes the
  // difference.
  EXPECT_TRUE(view.IsCommandEnabled(kCmdConnectSlanted));
  // Import Layer only into a layer without boxes.
  EXPECT_FALSE(view.CanImportLayer());
}

TEST_F(ViewCommandTest, BreakPointsNeedOneRoutedLineAndRemovingOneAThirdPoint) {
  auto* line = static_cast<ConnectorLine*>(Model().GetConnectorLines()->GetFirst());
  ASSERT_NE(line, nullptr);
  Sel().SelectObject(line, 0);
  // Two points on a polyline allow adding a point but not removing one. The third point set
  // further down is what turns removing on.
  line->SetPoints({{0, 0}, {0, 50}});
  line->GetAttributes().Set(LineAttributes::Field::Kind, LineAttributes::kKindPolyline);
  EXPECT_TRUE(view.IsCommandEnabled(kCmdAddBreakPoint));
  EXPECT_FALSE(view.IsCommandEnabled(kCmdRemoveBreakPoint));
  line->SetPoints({{0, 0}, {0, 50}, {40, 50}});
  EXPECT_TRUE(view.IsCommandEnabled(kCmdRemoveBreakPoint));
  // The three points stay as they are and just the kind changes, so both commands go off because
  // of the straight kind, not for lack of points.
  line->GetAttributes().Set(LineAttributes::Field::Kind, LineAttributes::kKindStraight);
  EXPECT_FALSE(view.IsCommandEnabled(kCmdAddBreakPoint));
  EXPECT_FALSE(view.IsCommandEnabled(kCmdRemoveBreakPoint));
  // A curve with three points allows removing again. The command itself arms the tool, which is
  // what the test checks.
  line->GetAttributes().Set(LineAttributes::Field::Kind, LineAttributes::kKindCurve);
  ASSERT_TRUE(view.RunCommand(kCmdRemoveBreakPoint));
  EXPECT_EQ(Controller().GetTracker().GetTool(), MouseTracker::kRemoveBreakPointTool);
}

TEST_F(ViewCommandTest, ConnectingTwoBoxesMakesAGotoLineFromTheFirstSelected) {
  ConnectorLine* line = Connect("Five.", "One.", kCmdConnectCurved);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetStartBox()->GetText(), QStringLiteral("Five."));
  EXPECT_EQ(line->GetEndBox()->GetText(), QStringLiteral("One."));
  EXPECT_EQ(line->GetAttributes().Get(LineAttributes::Field::Kind), LineAttributes::kKindCurve);
  // Not a line of the box tree, and the script holds its statements.
  EXPECT_EQ(Model().GetConnectorLines()->FindBetween(FindBox(QStringLiteral("Five.")), FindBox(QStringLiteral("One."))),
            nullptr);
  // The text is put in upper case so that the search does not depend on how the script writes its
  // keywords.
  const QString script = Model().GetScriptText().toUpper();
  EXPECT_TRUE(script.contains(QStringLiteral("GOTO"))) << script.toStdString();
  EXPECT_TRUE(script.contains(QStringLiteral("LABEL"))) << script.toStdString();
}

TEST_F(ViewCommandTest, RemoveGotoUndoneBringsTheGotoBack) {
  ConnectorLine* line = Connect("Five.", "One.");
  ASSERT_NE(line, nullptr);
  Sel().SelectObject(line, 0);
  ASSERT_TRUE(view.IsCommandEnabled(kCmdRemoveGoto));
  // Counted after Connect, so that a step recorded for making the line is not taken for the
  // removal's.
  const int steps = Controller().GetUndoManager().GetUndoCount();
  ASSERT_TRUE(view.RunCommand(kCmdRemoveGoto));
  EXPECT_EQ(Gotos().GetFirst(), nullptr);
  EXPECT_EQ(Controller().GetUndoManager().GetUndoCount(), steps + 1);
  // The removal is recorded as a step of the cut kind. The value is of no interest here, so null
  // is passed for it.
  ASSERT_EQ(Controller().UndoRedo(nullptr, 0), kUndoCutHierarchy);
  Controller().RelayoutAndRedraw(nullptr);
  ASSERT_NE(Gotos().GetFirst(), nullptr);
  // The line is fetched afresh from the list. The pointer from Connect refers to the line that was
  // removed and must not be used after the command.
  auto* back = static_cast<ConnectorLine*>(Gotos().GetFirst());
  EXPECT_EQ(back->GetStartBox()->GetText(), QStringLiteral("Five."));
  EXPECT_EQ(back->GetEndBox()->GetText(), QStringLiteral("One."));
}

TEST_F(ViewCommandTest, GlueHeadIsOfferedForGotosToOtherTopBoxes) {
  // Two trees are needed: a line from "Other." to "Top." runs from one tree to the top box of
  // another, while one from "Kid." to "Top." stays within a single tree.
  UseTrees();
  ConnectorLine* line = Connect("Other.", "Top.");
  ASSERT_NE(line, nullptr);
  Sel().SelectObject(line, 0);
  ASSERT_TRUE(view.IsCommandEnabled(kCmdGlueHead));
  EXPECT_EQ(view.GetCommandCheck(kCmdGlueHead), 0);
  view.RunCommand(kCmdGlueHead);
  EXPECT_EQ(view.GetCommandCheck(kCmdGlueHead), 1);
  // From inside the end box's own tree it is not.
  ConnectorLine* down = Connect("Kid.", "Top.");
  ASSERT_NE(down, nullptr);
  Sel().SelectObject(down, 0);
  EXPECT_FALSE(view.IsCommandEnabled(kCmdGlueHead));
}

TEST_F(ViewCommandTest, FittingWithNothingSelectedFirstSelectsTheBoxesTooSmallForTheirText) {
  Box* box = FindBox(QStringLiteral("Five."));
  // Growing is switched off before the long text is set, so that the box stays too small for it.
  box->GetFormat().Set(BoxFormat::Field::GrowToText, 0);
  box->SetText(QStringLiteral("A much longer text than this tiny box could ever show in one piece."));
  box->SetHalfSize(Size(3, 2));
  BoxList* boxes = Model().GetBoxList();
  // The texts are marked for layout and laid out on a memory device context, without painting the
  // view. The view can then tell that the text does not fit.
  boxes->SetLayoutPending(1);
  MemoryDC dc;
  boxes->LayoutPendingTexts(&dc);
  ASSERT_TRUE(view.HasUnfittedBoxes());
  Sel().SelectObject(nullptr, 0);
  EXPECT_TRUE(view.IsCommandEnabled(kCmdGrowToTextProportional));
  EXPECT_FALSE(view.IsCommandEnabled(kCmdAdjustToTextProportional));  // needs a current box
  ASSERT_TRUE(view.RunCommand(kCmdGrowToTextProportional));
  EXPECT_EQ(Sel().GetCurrentObject(), box);
  // Both halves must exceed the starting 3 x 2; growing in one direction alone would fail.
  EXPECT_TRUE(box->GetHalfSize().cx > 3 && box->GetHalfSize().cy > 2);
}

TEST_F(ViewCommandTest, DescriptionCommandsMarkTheSideTheBoxShows) {
  Box* box = FindBox(QStringLiteral("One."));
  Sel().SelectObject(box, 0);
  EXPECT_FALSE(view.IsCommandEnabled(kCmdDescriptionLeft));
  box->SetDescription(QStringLiteral("Why it is here"));
  ASSERT_TRUE(view.IsCommandEnabled(kCmdDescriptionLeft));
  EXPECT_EQ(view.GetCommandCheck(kCmdHideDescription), 1);
  // The description starts hidden, so this order makes each command a real change: hidden to
  // right, right to left, left to hidden. After each one just the mark of that command may be set.
  for (CommandId id : {kCmdDescriptionRight, kCmdDescriptionLeft, kCmdHideDescription}) {
    ASSERT_TRUE(view.RunCommand(id));
    for (CommandId mark : {kCmdHideDescription, kCmdDescriptionLeft, kCmdDescriptionRight})
      EXPECT_EQ(view.GetCommandCheck(mark), mark == id ? 1 : 0) << id << " " << mark;
  }
}

TEST_F(ViewCommandTest, OptimizeSpaceIsOfferedForTopBoxesOfItsShapesOnly) {
  UseTrees();
  Box* top = FindBox(QStringLiteral("Top."));
  Box* below = FindBox(QStringLiteral("Kid."));
  struct Case {
    Box* box;
    int shape;
    bool enabled;
  };
  // For a top box the shape numbers 39 to 43 qualify: 38 and 44 are the first ones outside at
  // either end. "Kid." has number 40, inside the range, and is refused because it is not a top
  // box.
  for (const Case& c :
       {Case{top, 38, false}, Case{top, 39, true}, Case{top, 43, true}, Case{top, 44, false}, Case{below, 40, false}}) {
    c.box->GetFormat().Set(BoxFormat::Field::ShapeNumber, c.shape);
    Sel().SelectObject(c.box, 0);
    EXPECT_EQ(view.IsCommandEnabled(kCmdOptimizeSpace), c.enabled) << c.shape;
  }
  // The loop left this box with shape 44, for which the command is off, so it gets a number from
  // inside the range before the command runs.
  top->GetFormat().Set(BoxFormat::Field::ShapeNumber, 41);
  Sel().SelectObject(top, 0);
  ASSERT_TRUE(view.RunCommand(kCmdOptimizeSpace));
  EXPECT_EQ(view.GetCommandCheck(kCmdOptimizeSpace), 1);
}

TEST_F(ViewCommandTest, LockedPositionSetsTheModeOnTheSelectedBoxesAsOneStep) {
  Select({"One.", "Five."});
  // The count is taken after selecting and must rise by one, although the command changes two
  // boxes.
  const int steps = Controller().GetUndoManager().GetUndoCount();
  ASSERT_TRUE(view.RunCommand(kCmdLockRelative));
  EXPECT_EQ(FindBox(QStringLiteral("One."))->GetPositionLock(), 2);
  EXPECT_EQ(FindBox(QStringLiteral("Five."))->GetPositionLock(), 2);
  // A box outside the selection keeps its mode of 0.
  EXPECT_EQ(FindBox(QStringLiteral("Is it two?"))->GetPositionLock(), 0);
  EXPECT_EQ(view.GetCommandCheck(kCmdLockRelative), 1);
  EXPECT_EQ(view.GetCommandCheck(kCmdLockOff), 0);
  EXPECT_EQ(Controller().GetUndoManager().GetUndoCount(), steps + 1);
  // The Locked Position button: checked while every selected box is locked.
  EXPECT_TRUE(view.IsCommandEnabled(kCmdLockToggle));
  EXPECT_EQ(view.GetCommandCheck(kCmdLockToggle), 1);
  // The mode is changed on the box directly, not by a command, and the selection stays the same.
  // One unlocked box among the two is enough to clear the button's check.
  FindBox(QStringLiteral("Five."))->ApplyPositionLock(0);
  EXPECT_EQ(view.GetCommandCheck(kCmdLockToggle), 0);
  Sel().SelectObject(nullptr, 0);
  EXPECT_FALSE(view.IsCommandEnabled(kCmdLockToggle));
}

TEST_F(ViewCommandTest, SelectionCommandsSelectWhatTheySay) {
  UseTrees();
  Sel().SelectObject(FindBox(QStringLiteral("Top.")), 0);
  ASSERT_TRUE(view.RunCommand(kCmdSelectCluster));
  // The cluster is "Top.", "Kid." and "Grandkid."; "Other." belongs to the second tree and stays
  // out.
  EXPECT_EQ(Sel().GetCount(), 3);
  EXPECT_EQ(Sel().GetCurrentObject(), FindBox(QStringLiteral("Top.")));
  ASSERT_TRUE(view.RunCommand(kCmdSelectAllBoxesKey));
  EXPECT_EQ(Sel().GetCount(), static_cast<int>(Model().GetBoxList()->GetBoxes().size()));
  Sel().SelectObject(nullptr, 0);
  Sel().SelectObject(FindBox(QStringLiteral("Top.")), 0);
  ASSERT_TRUE(view.RunCommand(kCmdSelectOutgoingLines));
  ASSERT_NE(Sel().GetCurrentObject(), nullptr);
  EXPECT_EQ(Sel().GetCurrentObject()->GetKind(), kConnectorLineKind);
  // "Top." has one box directly below it, so one line goes out. The count of 1 also shows that the
  // box itself has left the selection.
  EXPECT_EQ(Sel().GetCount(), 1);
}

}  // namespace
}  // namespace vorrel::test
