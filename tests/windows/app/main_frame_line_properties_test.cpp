// The Line Properties and Description Properties windows as the program's
// main window reaches them: the Diagram menu and the line's context menu
// open the window on the clicked line, a GOTO line enables its routing, a
// side picked on the preview moves the line's end in the laid-out diagram,
// and a description label's context menu opens Description Properties.

#include "engine/document/document_commands.h"
#include "engine/model/box.h"
#include "engine/model/box_description_label.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/line_list.h"
#include "windows/app/child_frame.h"
#include "windows/app/main_frame.h"
#include "windows/app/main_frame_tool_window_fixture.h"
#include "windows/view/connection_point_preview.h"
#include "windows/view/connection_points_page.h"
#include "windows/view/description_properties_dialog.h"
#include "windows/view/diagram_view.h"
#include "windows/view/line_properties_dialog.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace vorrel {
namespace {

// Drives a live main frame with synthesized mouse clicks and triggered actions, then reads back
// the selection, the tool window's current object and the points of the laid-out line. Each
// fixture passes its base class one window id and the function that registers that window. The
// order matters: an object is clicked first, a menu command then opens the window on that
// selection, and only then is the window fetched and inspected. An open Line Properties window
// also follows later clicks, which the GOTO test relies on.
class MainFrameLinePropertiesTest : public MainFrameToolWindowFixture {
 protected:
  MainFrameLinePropertiesTest() : MainFrameToolWindowFixture(kLinePropertiesWindow, RegisterLinePropertiesWindow) {}

  // GOTO lines are kept in a list apart from the ordinary connectors, so the flag picks the list
  // to search. Direction counts: the jump from box 2 back to box 1 is looked up as (2, 1, true).
  ConnectorLine* LineBetween(int start, int end, bool gotoList = false) {
    DiagramModel* model = Controller().GetModel();
    return (gotoList ? model->GetGotoLines() : model->GetConnectorLines())->FindBetween(BoxNumber(start), BoxNumber(end));
  }
  // Clicks the middle of the line's longest leg, as the user selects it.
  bool ClickLine(ConnectorLine* line) {
    const PointArray& points = line->GetPoints();
    Point mid;
    // Starting below zero lets even a leg of length 0 be chosen.
    int longest = -1;
    for (std::size_t i = 1; i < points.size(); ++i) {
      // The sum of both distances is the exact length of a horizontal or vertical leg: (10,20) to
      // (10,80) gives 60 and the middle (10,50). On a tie the earlier leg stays.
      const int length = std::abs(points[i].x - points[i - 1].x) + std::abs(points[i].y - points[i - 1].y);
      if (length <= longest) continue;
      longest = length;
      mid = Point((points[i].x + points[i - 1].x) / 2, (points[i].y + points[i - 1].y) / 2);
    }
    QTest::mouseClick(child->GetView().viewport(), Qt::LeftButton, {}, ClientPoint(mid));
    QCoreApplication::sendPostedEvents();
    // Comparing pointers makes the result false when the click selected a different object, such
    // as a box lying over the line.
    return Controller().GetSelection().GetCurrentObject() == line;
  }
  // The caller's pointer receives the menu and must outlive the use of the returned action, which
  // belongs to that menu. Null means no diagram view, no menu or no such entry; submenus are not
  // searched.
  QAction* ContextMenuAction(std::unique_ptr<QMenu>& menu, CommandId command) {
    auto* view = dynamic_cast<DiagramView*>(&child->GetView());
    if (!view) return nullptr;
    menu = view->BuildContextMenu();
    if (!menu) return nullptr;
    for (QAction* action : menu->actions())
      if (action->data().toInt() == static_cast<int>(command)) return action;
    return nullptr;
  }
  LinePropertiesDialog* Window() { return OpenToolWindow<LinePropertiesDialog>(); }
};

TEST_F(MainFrameLinePropertiesTest, TheMenuAndTheLineContextMenuOpenTheWindowOnTheClickedLine) {
  ConnectorLine* line = LineBetween(1, 2);
  ASSERT_NE(line, nullptr);
  ASSERT_TRUE(ClickLine(line));
  QAction* action = frame.CommandAction(kDocCmdLineProperties, true);
  ASSERT_NE(action, nullptr);
  // A disabled QAction ignores trigger(), so the enabled states are refreshed after the selection
  // has changed.
  frame.UpdateCommands();
  action->trigger();
  LinePropertiesDialog* dlg = Window();
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(dlg->GetCurrentObject(), line);
  WindowList::Global().Close(kLinePropertiesWindow);
  // Deferred deletions normally wait for the event loop. Running them here keeps a closed first
  // window from being taken for the one opened next.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  ConnectorLine* second = LineBetween(2, 3);
  ASSERT_TRUE(ClickLine(second));
  std::unique_ptr<QMenu> menu;
  QAction* item = ContextMenuAction(menu, kDocCmdLineProperties);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "Line Properties");
  item->trigger();
  dlg = Window();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->GetCurrentObject(), second);
}

TEST_F(MainFrameLinePropertiesTest, AGotoLineEnablesRoutingAndAPickedSideMovesTheLineEnd) {
  // The label stands before box 1 and the GOTO after box 2, which yields a GOTO line from 2 to 1
  // beside the ordinary line from 1 to 2.
  Controller().SetScriptAndApply(QStringLiteral("Flow\r\n\r\n[LABEL = A]\r\nOne.\r\nTwo.\r\n[GOTO = A]\r\nThree.\r\n"));
  QCoreApplication::sendPostedEvents();
  ConnectorLine* gotoLine = LineBetween(2, 1, true);
  ASSERT_NE(gotoLine, nullptr);
  // The window opens on an ordinary line first, to show the vertical check disabled; the later
  // click on the GOTO line must enable it without reopening the window.
  ASSERT_TRUE(ClickLine(LineBetween(1, 2)));
  frame.UpdateCommands();
  frame.CommandAction(kDocCmdLineProperties, true)->trigger();
  LinePropertiesDialog* dlg = Window();
  ASSERT_NE(dlg, nullptr);
  ConnectionPointsPage& page = dlg->GetConnectionPage();
  EXPECT_FALSE(page.GetControl(ConnectionPointsPage::kVerticalCheck)->isEnabled());
  ASSERT_TRUE(ClickLine(gotoLine));
  EXPECT_EQ(dlg->GetCurrentObject(), gotoLine);
  EXPECT_TRUE(page.GetControl(ConnectionPointsPage::kVerticalCheck)->isEnabled());

  // The GOTO line enters box 1 on the side picked for it.
  const Rect target = BoxNumber(1)->GetRect();
  ASSERT_FALSE(gotoLine->GetPoints().empty());
  // The last point is the end at box 1. One unit of tolerance is allowed: with a right edge of
  // 200, an x of 199 still counts as the right side. The opposite side is picked below, so an
  // unmoved end fails the test.
  const bool onRight = gotoLine->GetPoints().back().x >= target.right - 1;
  dlg->SetCurrentTab(LinePropertiesDialog::kConnectionTab);
  ConnectionPointPreview* preview = page.GetPreview();
  const Point side = preview->GetPoint(onRight ? 10 : 4);  // the middle of the left or right side
  QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(side.x, side.y));
  QTest::mouseClick(dlg->GetButton(LinePropertiesDialog::kApplyButton), Qt::LeftButton);
  QCoreApplication::sendPostedEvents();
  // The line is looked up again, and the box rectangle read again below, so that nothing held from
  // before Apply is used on the new layout.
  gotoLine = LineBetween(2, 1, true);
  ASSERT_NE(gotoLine, nullptr);
  ASSERT_FALSE(gotoLine->GetPoints().empty());
  const Point end = gotoLine->GetPoints().back();
  if (onRight)
    EXPECT_LE(end.x, BoxNumber(1)->GetRect().left + 1);
  else
    EXPECT_GE(end.x, BoxNumber(1)->GetRect().right - 1);
}

class MainFrameDescriptionPropertiesTest : public MainFrameToolWindowFixture {
 protected:
  MainFrameDescriptionPropertiesTest()
      : MainFrameToolWindowFixture(kDescriptionPropertiesWindow, RegisterDescriptionPropertiesWindow) {}
};

TEST_F(MainFrameDescriptionPropertiesTest, TheLabelsContextMenuOpensTheWindowAndApplyChangesTheDocument) {
  Box* box = BoxNumber(2);
  box->SetDescription(QStringLiteral("Why"));
  ShowDescriptionLabel(*box, 2);
  // The label is found through its box's position, so it has to be shown before this lookup.
  FreeShape* label = GetFreeShapes(Controller().GetModel())->FindDescriptionLabel(box->GetPosition());
  ASSERT_NE(label, nullptr);
  // The setup above may have marked the document modified; clearing the flag ties the final check
  // to what follows.
  child->SetModifiedFlag(false);
  QTest::mouseClick(child->GetView().viewport(), Qt::LeftButton, {}, ClientPoint(label->GetRect().CenterPoint()));
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(Controller().GetSelection().GetCurrentObject(), label);
  auto* view = dynamic_cast<DiagramView*>(&child->GetView());
  ASSERT_NE(view, nullptr);
  const std::unique_ptr<QMenu> menu = view->BuildContextMenu();
  ASSERT_NE(menu, nullptr);
  QAction* item = nullptr;
  for (QAction* action : menu->actions())
    if (action->data().toInt() == kDocCmdDescriptionProperties) item = action;
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "Description Properties");
  item->trigger();
  auto* dlg = OpenToolWindow<DescriptionPropertiesDialog>();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->GetCurrentObject(), label);
  dlg->GetSizeButton(1)->click();
  QTest::mouseClick(dlg->GetButton(DescriptionPropertiesDialog::kApplyButton), Qt::LeftButton);
  // Only the low four bits are compared, so higher bits in the same field do not matter: 0x21
  // would also give 1.
  EXPECT_EQ(label->GetStyle().frameDepth & 0x0F, 1);
  EXPECT_TRUE(child->IsModified());
}

}  // namespace
}  // namespace vorrel
