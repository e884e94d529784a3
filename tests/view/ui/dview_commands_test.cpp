// The diagram view's own commands: tools, pagination and snap to grid.

#include "document/layer_free_objects.h"
#include "model/free_shape.h"
#include "model/free_shape_list.h"
#include "output/page_grid.h"
#include "view/mouse_tracker.h"
#include "view/ui/view_command_ids.h"
#include "view/ui/view_fixture.h"
#include "view/undo_step.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace vorrel::test {
namespace {

// A view whose picture question answers with a picture file of the test's.
class PictureView : public DviewBase {
 public:
  QString ChoosePictureFile() override { return picturePath; }
  QString picturePath;
};

// Built on PictureView, so a test sets view.picturePath beforehand and the picture command gets
// its answer without a file dialog.
class ViewCommandTest : public ViewFixtureOf<PictureView> {
 protected:
  FreeShapeList& Shapes() { return *GetFreeShapes(&Model()); }
};

TEST_F(ViewCommandTest, SelectPointerClearsTheSelectionAndDisarmsTheTool) {
  // Selection and tool are both moved away from the expected end state first, so neither check can
  // pass on the initial state.
  Controller().GetSelection().SelectObject(FindBox(QStringLiteral("One.")), 0);
  Controller().GetTracker().SetTool(MouseTracker::kGlueTool);
  EXPECT_TRUE(view.RunCommand(kCmdSelectPointer));
  EXPECT_EQ(Controller().GetSelection().GetCount(), 0);
  EXPECT_EQ(Controller().GetTracker().GetTool(), MouseTracker::kPointerTool);
}

TEST_F(ViewCommandTest, DrawingToolsArmTheirToolAndClearTheSelection) {
  // The drawing commands are numbered without gaps in the order of the tools, so a command's
  // offset from kCmdFirstDrawingTool is its tool number. A command inserted out of step breaks
  // this.
  for (CommandId id = kCmdFirstDrawingTool; id <= kCmdLastDrawingTool; ++id) {
    // Selected again in each round, because the command of the round before has cleared the
    // selection.
    Controller().GetSelection().SelectObject(FindBox(QStringLiteral("One.")), 0);
    EXPECT_TRUE(view.IsCommandEnabled(id));
    EXPECT_TRUE(view.RunCommand(id));
    EXPECT_EQ(Controller().GetTracker().GetTool(), static_cast<int>(id - kCmdFirstDrawingTool)) << id;
    EXPECT_EQ(Controller().GetSelection().GetCount(), 0) << id;
  }
}

TEST_F(ViewCommandTest, PictureFrameIsCentredOnThePointOrOnTheNarrowerPageGrid) {
  struct Case {
    Point centre;
    Size extent;
    Rect expected;
  };
  // The frame is 160 x 240 and each axis is settled on its own. A centre of (1200, 500) on an 800
  // x 1000 grid gives x = 800 / 2 = 400, hence 320 to 480, while y stays at 500.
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
  view.picturePath = dir.filePath(QStringLiteral("picture.png"));
  QImage image(16, 24, QImage::Format_RGB32);
  image.fill(Qt::red);
  // The view is handed a path and no image, so the file has to exist before the command runs.
  ASSERT_TRUE(image.save(view.picturePath));
  // A page grid of 200 x 100 units, shown at 100 % in a 400 x 300 window:
  // the window's centre lies beyond it both ways.
  Model().GetPageGrid().SetPageSize(200, 100);
  Model().GetPageGrid().SetColumnsRows(1, 1);
  Controller().GetZoom().SetPercent(100);
  const int before = Shapes().GetCount();

  EXPECT_TRUE(view.RunCommand(kCmdInsertPictureTool));
  ASSERT_EQ(Shapes().GetCount(), before + 1);
  auto* shape = dynamic_cast<FreeShape*>(Shapes().GetLast());
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->GetShapeType(), FreeShapeType::Picture);
  // One page of 200 x 100 units has its middle at (100, 50).
  EXPECT_EQ(shape->GetRect().CenterPoint(), Point(100, 50));
  EXPECT_EQ(Controller().GetTracker().GetTool(), MouseTracker::kPointerTool);
}

TEST_F(ViewCommandTest, AutomaticPaginationTogglesAsAnUndoableStep) {
  ASSERT_EQ(view.GetCommandCheck(kCmdAutomaticPagination), 0);
  EXPECT_TRUE(view.RunCommand(kCmdAutomaticPagination));
  EXPECT_EQ(view.GetCommandCheck(kCmdAutomaticPagination), 1);

  int value = -1;
  // The second argument is 0 for undo and 1 for redo. The returned action and the value filled in
  // both go to AfterUndoRedo before the check mark is read again.
  const int action = Controller().UndoRedo(&value, 0);
  ASSERT_EQ(action, kUndoDiagramPagination);
  view.AfterUndoRedo(action, value);
  EXPECT_EQ(view.GetCommandCheck(kCmdAutomaticPagination), 0);

  const int redone = Controller().UndoRedo(&value, 1);
  view.AfterUndoRedo(redone, value);
  EXPECT_EQ(view.GetCommandCheck(kCmdAutomaticPagination), 1);
}

TEST_F(ViewCommandTest, AutomaticPaginationWaitsWhileTheControllerIsBusy) {
  Controller().SetAnalyzerMode(1);
  EXPECT_FALSE(view.IsCommandEnabled(kCmdAutomaticPagination));
  // Running the command directly must be refused too, not just shown as disabled, and the model's
  // setting must stay at 0.
  EXPECT_FALSE(view.RunCommand(kCmdAutomaticPagination));
  EXPECT_EQ(Model().GetAutomaticPagination(), 0);
  Controller().SetAnalyzerMode(0);
}

TEST_F(ViewCommandTest, SnapToGridIsOneSettingForEveryOpenDocument) {
  PictureView other;
  // The setting is static in MouseTracker and outlives the views. The test needs it off at the
  // start, and its two toggles leave it off for the tests that follow.
  ASSERT_FALSE(MouseTracker::IsSnapToGrid());
  EXPECT_TRUE(view.RunCommand(kCmdSnapToGrid));
  EXPECT_EQ(other.GetCommandCheck(kCmdSnapToGrid), 1);
  EXPECT_TRUE(other.RunCommand(kCmdSnapToGrid));
  EXPECT_EQ(view.GetCommandCheck(kCmdSnapToGrid), 0);
  EXPECT_FALSE(MouseTracker::IsSnapToGrid());
}

}  // namespace
}  // namespace vorrel::test
