// A box dragged in the window with its subtree, laid out as the window lays
// it out after the drop, then undone and done again: every state shows each
// line joined to its boxes, and undo and redo give back the layer as it
// stood before and after the drag.

#include "engine/view/view_controller.h"

#include "engine/layout/line_ends_check.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/shape_library.h"
#include "engine/platform/tick_clock.h"
#include "engine/script/syntax_warning_list.h"
#include "engine/view/mouse_tracker.h"
#include "support/screen_metrics_scope.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <vector>

namespace vorrel::test {
namespace {

// Where the boxes stand and every line's route.
struct DraggedLayer {
  std::vector<Rect> boxes;
  std::vector<PointArray> routes;
  bool operator==(const DraggedLayer&) const = default;
};

DraggedLayer TakeDragged(DiagramModel& model) {
  DraggedLayer layer;
  for (const Box* box : model.GetBoxList()->GetBoxes()) layer.boxes.push_back(box->GetRect());
  for (LineList* list : {model.GetConnectorLines(), model.GetGotoLines()})
    for (ConnectorLine* line = list->FirstLine(); line; line = list->NextLine()) layer.routes.push_back(line->GetPoints());
  return layer;
}

Box* FindDraggedBox(DiagramModel& model, const QString& text) {
  for (Box* box : model.GetBoxList()->GetBoxes())
    if (box->GetText() == text) return box;
  return nullptr;
}

TEST(BoxDragLines, TheGotoLineFollowsTheDraggedTargetThroughUndoAndRedo) {
  ScreenMetricsScope metrics;
  SyntaxWarningList::Global().RemoveAll();
  QSettings().clear();
  GetShapeLibrary().LoadBuiltIn();
  std::uint32_t now = 1000;
  SetTickSource([&now] { return now; });
  ViewController controller;
  controller.GetUndoManager().OpenSnapshotFile();
  controller.SetScriptAndApply(kGotoProcedure);
  controller.GetZoom().SetPercent(50);
  controller.RelayoutAndRedraw(nullptr);
  DiagramModel& model = *controller.GetModel();
  ASSERT_EQ(LooseEnds(model), "");
  const DraggedLayer before = TakeDragged(model);

  // The GOTO line's target, dragged 100 pixels to the right at 50 %.
  Box* target = FindDraggedBox(model, QStringLiteral("Step delivery order form."));
  ASSERT_NE(target, nullptr);
  controller.GetSelection().SelectObject(target, 0);
  // The press and release come in diagram units, the moves in view pixels.
  const Point press = target->GetCenter();
  Point shown = press;
  controller.GetZoom().PointToDevice(shown);
  MouseTracker& tracker = controller.GetTracker();
  tracker.OnButtonDown(press.x, press.y);
  now += 20;
  tracker.OnMouseMove(MouseTracker::kLeftButtonFlag, shown.x, shown.y);
  tracker.OnMouseMove(MouseTracker::kLeftButtonFlag, shown.x + 100, shown.y);
  ASSERT_EQ(tracker.OnButtonUp(0, press.x + 200, press.y), 1);
  controller.RelayoutAndRedraw(nullptr);
  EXPECT_EQ(target->GetCenter().x, press.x + 200);
  EXPECT_EQ(LooseEnds(model), "");
  const DraggedLayer after = TakeDragged(model);

  int value = 0;
  controller.UndoRedo(&value, 0);
  controller.RelayoutAndRedraw(nullptr);
  EXPECT_EQ(LooseEnds(model), "");
  EXPECT_EQ(TakeDragged(model), before);
  controller.UndoRedo(&value, 1);
  controller.RelayoutAndRedraw(nullptr);
  EXPECT_EQ(LooseEnds(model), "");
  EXPECT_EQ(TakeDragged(model), after);
  SetTickSource({});
}

}  // namespace
}  // namespace vorrel::test
