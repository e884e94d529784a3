// The control's diagram view: the commands it takes over from the
// program's document and frames, and its context menu, shown only while
// the container allows context menus.

#include "control/ui/analyzer_view_ocx.h"
#include "control/ui/data_view_ocx.h"
#include "control/ui/diagram_view_ocx.h"
#include "control/ui/edit_view_ocx.h"
#include "control/ui/zorbocx_automation.h"
#include "control/ui/zorbocx_ctrl.h"
#include "control/zorbocx_module.h"
#include "engine/document/document_dialogs.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/selection.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "engine/script/structure_request.h"
#include "engine/view/undo_manager.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "ocx_recording_dialogs.h"
#include "support/pdf_pages.h"
#include "windows/analyzer/analysis_explorer_dialog.h"
#include "windows/analyzer/path_step_panel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace vorrel::test {
namespace {

// Runs a shown control through its own command and automation entry points and reads the outcome
// back from the controller's model, selection, layers and undo manager. A test starts from a fresh
// control holding one small diagram, changes selection or pending state, issues commands, and
// compares counts or geometry taken before and after. Dialog runners, the printer setup, the
// window list and the structure request are static or global, so they outlive a single control.
// Hooks set here are therefore put back before the locals they refer to go away, or in the
// destructor.
class ZorbocxViewsTest : public ::testing::Test {
 protected:
  // The members are constructed before this body runs, so the engine starts after the control
  // object exists but before Create and before the first automation call.
  ZorbocxViewsTest() {
    ZorbocxModule::Get().StartEngine();
    control.resize(900, 600);
    control.Create();
    control.show();
    // The text gives a title, a question and two tabbed answers. The tests rely on it for boxes at
    // positions 1 and 2 and for having both a top-level and an inner box.
    automation.GetDispatcher().Invoke(QStringLiteral("BuildDiagramFromText"),
                                      {QStringLiteral("Title\r\n\r\nAsk?\r\n\t(Yes) First.\r\n\t(No) Second.\r\n")});
    // Lets events queued by showing the control and building the diagram run first, so that tests
    // do not measure a half-settled window.
    QCoreApplication::processEvents();
    // The stub answers false at once and leaves both arguments alone, so no layer prompt can hold
    // up a test by waiting for input.
    CZorbocxCtrl::SetLayerPropertiesRunner([](std::vector<LayerInfo>&, bool&) { return false; });
  }
  // This body runs before the members are destroyed, so windows left open by a test are closed
  // while the control still exists.
  ~ZorbocxViewsTest() override {
    CZorbocxCtrl::SetLayerPropertiesRunner(nullptr);
    WindowList::Global().CloseAll();
  }
  // The cast is unchecked and the pointer is dereferenced, so the diagram view must already exist,
  // which holds once the constructor has run Create.
  DIAGRAM_VIEW& View() { return *static_cast<DIAGRAM_VIEW*>(control.GetDiagramView()); }
  ViewController& Controller() { return *control.GetController(); }
  // Looks the box up again on each call, so a test that asks after a command sees the list as it
  // then stands.
  Box* BoxAt(int position) { return Controller().GetModel()->GetBoxList()->GetAt(position); }
  // A point of the viewport inside the box; (-1, -1) when none shows.
  QPoint ClientPointOf(const Box* box) {
    // Works from pixels to the diagram: every third pixel is converted and compared with the box,
    // so zoom and scrolling are accounted for by the view's own conversion. Rows are scanned from
    // the top and each from the left, and the first hit wins.
    const Rect rect = box->GetRect();
    QWidget* viewport = View().viewport();
    for (int y = 2; y < viewport->height(); y += 3)
      for (int x = 2; x < viewport->width(); x += 3) {
        Point p{x, y};
        // Converts p in place, which is why the untouched x and y are returned and not p.
        View().DeviceToDiagram(p);
        // Keeps one diagram unit away from each edge. A box from left 100 to right 200 accepts an
        // x strictly between 101 and 199, so a click does not land on the border.
        if (p.x > rect.left + 1 && p.x < rect.right - 1 && p.y > rect.top + 1 && p.y < rect.bottom - 1)
          return {x, y};
      }
    // Reached also when a visible box is so small that the three-pixel steps miss it; callers must
    // test for this value before clicking.
    return {-1, -1};
  }
  // Right-clicks the point: true when a context menu came up (it is closed
  // again at once).
  bool RightClickShowsMenu(const QPoint& at) {
    QWidget* viewport = View().viewport();
    QTest::mousePress(viewport, Qt::RightButton, {}, at);
    QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
    bool shown = false;
    // Must be armed before the event is sent: a menu run modally keeps sendEvent from returning,
    // and this timer then fires inside the menu's own loop and closes it. With no popup it finds
    // nothing and shown stays false.
    QTimer::singleShot(0, [&shown] {
      if (QWidget* popup = QApplication::activePopupWidget()) {
        shown = true;
        popup->close();
      }
    });
    // The menu request is sent by hand after the press and release, with the same point in
    // viewport and in global coordinates.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QCoreApplication::sendEvent(viewport, &event);
    // Fires the timer if sendEvent returned without running an event loop. This has to happen
    // before the return, because the lambda holds a reference to the local shown.
    QCoreApplication::processEvents();
    return shown;
  }

  CZorbocxCtrl control;
  // Keeps a pointer to control, so it must stay declared after it: members are built in this order
  // and destroyed in reverse.
  ZorbocxAutomation automation{&control};
};

TEST_F(ZorbocxViewsTest, WithoutPopupMenusARightClickSelectsButShowsNoMenu) {
  Box* box = BoxAt(1);
  const QPoint at = ClientPointOf(box);
  ASSERT_NE(at, QPoint(-1, -1));
  control.EnablePopupMenu(false);
  EXPECT_FALSE(RightClickShowsMenu(at));
  EXPECT_EQ(Controller().GetSelection().GetCurrentObject(), box);
  control.EnablePopupMenu(true);
  // The first click has already selected the box; without clearing, the last check would pass even
  // if the second click selected nothing.
  Controller().GetSelection().Clear();
  EXPECT_TRUE(RightClickShowsMenu(at));
  EXPECT_EQ(Controller().GetSelection().GetCurrentObject(), box);
}

TEST_F(ZorbocxViewsTest, ContextMenuByTheCurrentObjectWithTheControlsSubmenus) {
  Box* topLevel = nullptr;
  Box* inner = nullptr;
  for (Box* box : Controller().GetModel()->GetBoxList()->GetBoxes()) {
    // A reference to one of the two pointers, so the assignment below fills the right one and
    // keeps the first box of each kind.
    Box*& kind = box->IsTopLevel() ? topLevel : inner;
    if (!kind) kind = box;
  }
  ASSERT_TRUE(topLevel && inner);
  struct Case {
    const char* what;
    Box* box;  // null for none selected
    const char* menu;
    bool orientation;
    bool background;  // the drawing tools, deployment and tool bar submenus
  };
  // Both kinds of box share the menu name menu107 and differ in the orientation submenu, while the
  // three background submenus come or go together.
  const Case cases[] = {
      {"background", nullptr, "menu170", true, true},
      {"top-level box", topLevel, "menu107", true, false},
      {"inner box", inner, "menu107", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Controller().GetSelection().Clear();
    if (c.box) Controller().GetSelection().SelectObject(c.box, 0);
    const std::unique_ptr<QMenu> menu = View().BuildControlContextMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->objectName(), QString::fromLatin1(c.menu));
    // findChild searches nested children too and gives null when there is no match, so the
    // comparison turns presence into a bool for the table.
    EXPECT_EQ(menu->findChild<QMenu*>(QStringLiteral("orientationMenu")) != nullptr, c.orientation);
    for (const char* name : {"drawingToolsMenu", "deploymentMenu", "toolBarMenu"})
      EXPECT_EQ(menu->findChild<QMenu*>(QString::fromLatin1(name)) != nullptr, c.background) << name;
    // The direction, drawing-tool and deployment items carry their tool-bar
    // pictures; the other submenus' items do not.
    const QStringList picturedMenus{QStringLiteral("orientationMenu"), QStringLiteral("drawingToolsMenu"),
                                    QStringLiteral("deploymentMenu")};
    for (QMenu* submenu : menu->findChildren<QMenu*>()) {
      const bool pictured = picturedMenus.contains(submenu->objectName());
      for (const QAction* action : submenu->actions())
        EXPECT_EQ(!action->icon().isNull(), pictured) << submenu->objectName().toStdString() << " "
                                                      << action->text().toStdString();
    }
  }

  // The shape library's commands are the program's alone.
  Controller().GetSelection().Clear();
  {
    const std::unique_ptr<QMenu> menu = View().BuildControlContextMenu();
    const QList<QAction*> actions = menu->actions();
    // Items are found by the command id kept in their data, which does not depend on their text or
    // position. An item without data reads as 0.
    const auto removeAll = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
      return action->data().toInt() == DiagramView::kCmdRemoveAllShapes;
    });
    ASSERT_NE(removeAll, actions.end());
    // The item stays in the menu but is greyed, so the test looks for it first and then checks its
    // state.
    EXPECT_FALSE((*removeAll)->isEnabled());
  }
  for (const CommandId id : {DiagramView::kCmdAddShape, DiagramView::kCmdRemoveAllShapes, DiagramView::kCmdAddAsTextArea})
    EXPECT_FALSE(control.IsCommandEnabled(id)) << id;

  // The deployment items insert through the control's command routing.
  OcxRecordingDialogs dialogs;
  // The recorder stands in for the dialogs and is a local, so it is detached again before the test
  // ends.
  control.SetDialogs(&dialogs);
  {
    const std::unique_ptr<QMenu> menu = View().BuildControlContextMenu();
    QMenu* deployment = menu->findChild<QMenu*>(QStringLiteral("deploymentMenu"));
    ASSERT_TRUE(deployment);
    ASSERT_EQ(deployment->actions().size(), 3);
    // Triggering the item stands in for a user's click; one dialog call and one new table are
    // expected from it.
    deployment->actions().first()->trigger();
  }
  control.SetDialogs(nullptr);
  EXPECT_EQ(dialogs.tables, 1);
  EXPECT_EQ(Controller().GetModel()->GetDeploymentTables()->GetCount(), 1);

  // While an Editor text waits to be applied only a box gets a menu, that
  // of its information pages.
  Controller().SetRefreshPending(1);
  Controller().GetSelection().Clear();
  EXPECT_FALSE(View().BuildControlContextMenu());
  Controller().GetSelection().SelectObject(inner, 0);
  const std::unique_ptr<QMenu> busy = View().BuildControlContextMenu();
  // Reset before the assertion, since a failing ASSERT leaves the test at once; the menu has been
  // built by then and can still be examined.
  Controller().SetRefreshPending(0);
  ASSERT_TRUE(busy);
  EXPECT_EQ(busy->objectName(), QStringLiteral("menu597"));
  EXPECT_EQ(busy->actions().size(), 4);
}

TEST_F(ZorbocxViewsTest, AnalyzerViewHasTheExplorerAboveTheWalkPanel) {
  control.RunCommand(CZorbocxCtrl::kCmdAnalyzerView);
  auto* view = static_cast<ANALYZER_VIEW*>(control.GetAnalyzerView());
  ASSERT_TRUE(view->isVisible());
  // The program's tabs and Work page are not the control's.
  EXPECT_EQ(view->GetTabs(), nullptr);
  EXPECT_EQ(view->GetWorkSheet(), nullptr);
  QWidget* explorer = view->GetExplorer();
  QWidget* walkPanel = view->GetWalkPanel();
  ASSERT_TRUE(walkPanel->isVisible());
  EXPECT_EQ(explorer->parentWidget(), view);
  // The panel's height is read once and must then hold for all sizes: resizing the view changes
  // the panel's width and top but not its height.
  const int panel = walkPanel->height();
  // The last two sizes squeeze the Explorer. At panel + 40 it gets 40 less the gap; at panel + 2
  // only 2 pixels remain, and the expected height is held at 0 if the gap is larger.
  const QSize sizes[] = {{600, 500}, {300, panel + 40}, {200, panel + 2}};
  for (const QSize& size : sizes) {
    SCOPED_TRACE(size.height());
    view->resize(size);
    EXPECT_EQ(walkPanel->geometry(), QRect(0, size.height() - panel, size.width(), panel));
    EXPECT_EQ(explorer->geometry(),
              QRect(0, 0, size.width(), std::max(0, size.height() - panel - ANALYZER_VIEW::kPaneGap)));
  }
  // Without the walk panel the Explorer takes the height less the gap.
  view->ShowWalkPanel(false);
  // The view still has its last size, so the expected height is panel + 2 less the gap.
  EXPECT_EQ(explorer->height(), view->height() - ANALYZER_VIEW::kPaneGap);
}

TEST_F(ZorbocxViewsTest, LayerStepsAreEnabledOnlyWhereALayerLies) {
  automation.GetDispatcher().Invoke(QStringLiteral("CreateNewLayer"), {});
  LayerList& layers = Controller().GetLayerList();
  ASSERT_EQ(layers.GetLayerCount(), 2);
  // The new layer becomes the current one, so with indexes 0 and 1 there is a previous layer but
  // no next.
  ASSERT_EQ(layers.GetCurrentLayerIndex(), 1);
  EXPECT_FALSE(control.IsCommandEnabled(DIAGRAM_VIEW::kCmdNextLayer));
  EXPECT_TRUE(control.IsCommandEnabled(DIAGRAM_VIEW::kCmdPreviousLayer));
  control.RunCommand(DIAGRAM_VIEW::kCmdPreviousLayer);
  EXPECT_EQ(layers.GetCurrentLayerIndex(), 0);
  EXPECT_FALSE(control.IsCommandEnabled(DIAGRAM_VIEW::kCmdPreviousLayer));
  // Running the command while it is disabled must do nothing: the index stays at 0 and does not
  // wrap or go negative.
  control.RunCommand(DIAGRAM_VIEW::kCmdPreviousLayer);
  EXPECT_EQ(layers.GetCurrentLayerIndex(), 0);
  control.RunCommand(DIAGRAM_VIEW::kCmdNextLayer);
  EXPECT_EQ(layers.GetCurrentLayerIndex(), 1);
  // Delete Layer waits while an Editor text is not yet applied.
  EXPECT_TRUE(control.IsCommandEnabled(CZorbocxCtrl::kCmdDeleteLayer));
  Controller().SetRefreshPending(1);
  EXPECT_FALSE(control.IsCommandEnabled(CZorbocxCtrl::kCmdDeleteLayer));
  Controller().SetRefreshPending(0);
}

TEST_F(ZorbocxViewsTest, CreateLayerCopiesThePreviousLayersDataFields) {
  auto field = std::make_unique<DataField>();
  field->SetName(QStringLiteral("Cost"));
  // The field goes into the model of the layer that is current before the command, and the list
  // takes over ownership.
  Controller().GetModel()->GetDataFields().AddField(std::move(field));
  control.RunCommand(CZorbocxCtrl::kCmdCreateLayer);
  ASSERT_EQ(Controller().GetLayerList().GetLayerCount(), 2);
  // The model is fetched again after the command, because the current layer, and with it the
  // model, may have changed.
  const DataFieldList& fields = Controller().GetModel()->GetDataFields();
  ASSERT_EQ(fields.GetFieldCount(), 1);
}

TEST_F(ZorbocxViewsTest, ZoomGridDirectionAndWindowsOfTheDocumentsCommands) {
  // Expected values are relative to the starting zoom, so the test does not depend on the default
  // percentage; one step in and one out must cancel exactly.
  const int zoom = Controller().GetZoom().GetPercent();
  control.RunCommand(DIAGRAM_VIEW::kCmdZoomIn);
  EXPECT_EQ(Controller().GetZoom().GetPercent(), zoom + DIAGRAM_VIEW::kZoomStep);
  control.RunCommand(DIAGRAM_VIEW::kCmdZoomOut);
  EXPECT_EQ(Controller().GetZoom().GetPercent(), zoom);

  const int grid = Controller().GetModel()->GetPageGrid().GetShowGrid();
  control.RunCommand(DIAGRAM_VIEW::kCmdShowGrid);
  EXPECT_NE(Controller().GetModel()->GetPageGrid().GetShowGrid(), grid);
  // The check mark follows the new state: a grid value of 0 before the toggle means checked
  // afterwards, any other value means unchecked.
  EXPECT_EQ(control.IsCommandChecked(DIAGRAM_VIEW::kCmdShowGrid), grid == 0);

  // With nothing selected the direction command acts on the diagram as a whole, which is what the
  // next check reads.
  Controller().GetSelection().Clear();
  control.RunCommand(DIAGRAM_VIEW::kCmdLastDirection);
  EXPECT_EQ(Controller().GetModel()->GetDiagramDirection(), 3);
  EXPECT_TRUE(control.IsCommandChecked(DIAGRAM_VIEW::kCmdLastDirection));
  EXPECT_FALSE(control.IsCommandChecked(DIAGRAM_VIEW::kCmdFirstDirection));

  // Rebuild and Centering Diagram each leave an undo step.
  const int steps = Controller().GetUndoManager().GetUndoCount();
  control.RunCommand(DIAGRAM_VIEW::kCmdRebuild);
  ASSERT_TRUE(control.IsCommandEnabled(DIAGRAM_VIEW::kCmdCenterDiagram));
  control.RunCommand(DIAGRAM_VIEW::kCmdCenterDiagram);
  // The count was taken just before both commands, so exactly one step from each gives steps + 2.
  EXPECT_EQ(Controller().GetUndoManager().GetUndoCount(), steps + 2);

  // Box Properties and the Box Information window open for the current box.
  Controller().GetSelection().SelectObject(BoxAt(1), 0);
  control.RunCommand(32780);
  EXPECT_TRUE(WindowList::Global().IsOpen(kBoxPropertiesWindow));
  control.RunCommand(32996);
  EXPECT_TRUE(WindowList::Global().IsOpen(kBoxInformationWindow));
}

TEST_F(ZorbocxViewsTest, EditorScriptPrintsEveryLayerWhicheverViewShows) {
  automation.GetDispatcher().Invoke(QStringLiteral("BuildDiagramFromText"),
                                    {QStringLiteral("Title\r\n\r\nOne.\r\n")});
  automation.GetDispatcher().Invoke(QStringLiteral("CreateNewLayer"), {});
  automation.GetDispatcher().Invoke(QStringLiteral("SwitchView"), {2});
  QTemporaryDir folder;
  const QString pdf = folder.filePath(QStringLiteral("script.pdf"));
  // Sends the print job to a file without a prompt. The lambda refers to the local pdf, so the
  // hook is cleared right after printing.
  EditView::SetPrinterSetup([&pdf](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  // The Switch View menu's print entries answer while the Data view shows.
  for (const CommandId id : {CommandId{EDIT_VIEW::kCmdPrintEditorScript}, CommandId{EDIT_VIEW::kCmdPreviewEditorScript},
                             DATA_VIEW::kCmdPrintData, DATA_VIEW::kCmdPreviewData, DIAGRAM_VIEW::kCmdPreviewDiagram})
    EXPECT_TRUE(control.IsCommandEnabled(id)) << id;
  control.RunCommand(EDIT_VIEW::kCmdPrintEditorScript);
  EditView::SetPrinterSetup(nullptr);
  EXPECT_EQ(control.GetEditView()->GetLayersToPrint().size(), 2u);
  // Two layers were queued, so at least one page for each is expected; a longer script may take
  // more.
  EXPECT_GE(ReadPdfPages(pdf).count, 2);
}

TEST_F(ZorbocxViewsTest, PageSetupOfTheCurrentOrEveryLayer) {
  OcxRecordingDialogs dialogs;
  control.SetDialogs(&dialogs);
  for (const CommandId id : {DIAGRAM_VIEW::kCmdPageSetup, DIAGRAM_VIEW::kCmdPageSetupCurrentLayer,
                             DIAGRAM_VIEW::kCmdPageSetupAllLayers}) {
    ASSERT_TRUE(control.IsCommandEnabled(id));
    control.RunCommand(id);
  }
  control.SetDialogs(nullptr);
  // The plain command and the current-layer one record the same pair, while the all-layers command
  // records 33378 in first place.
  EXPECT_EQ(dialogs.pageSetups, (QList<QPair<int, int>>{{33379, 1}, {33379, 1}, {33378, 1}}));
}

TEST_F(ZorbocxViewsTest, DocumentDialogCommandsChangeTheLayerUnlessCancelled) {
  OcxRecordingDialogs dialogs;
  control.SetDialogs(&dialogs);
  DiagramModel* layer = nullptr;
  DIAGRAM_VIEW::SetDiagramPropertiesRunner([&layer](DiagramModel& model, QWidget*) {
    layer = &model;
    return true;
  });
  DeploymentTableList& tables = *Controller().GetModel()->GetDeploymentTables();
  UndoManager& undo = Controller().GetUndoManager();
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
    dialogs.confirm = confirm;
    // Both counts are taken afresh in each pass, so the confirmed pass is measured apart from the
    // cancelled one.
    const int steps = undo.GetUndoCount();
    const int count = tables.GetCount();
    for (const CommandId id : {DIAGRAM_VIEW::kCmdInsertTable, DIAGRAM_VIEW::kCmdVerticalSuperHeader,
                               DIAGRAM_VIEW::kCmdHorizontalSuperHeader}) {
      ASSERT_TRUE(control.IsCommandEnabled(id)) << id;
      control.RunCommand(id);
    }
    // Each of the three commands adds one table when confirmed, so a pass adds 3 tables and 3 undo
    // steps; a cancelled pass must add neither.
    EXPECT_EQ(tables.GetCount(), count + (confirm ? 3 : 0));
    EXPECT_EQ(undo.GetUndoCount(), steps + (confirm ? 3 : 0));
  }
  // Dialogs are counted even when cancelled: one table command over two passes gives 2, two super
  // header commands over two passes give 4.
  EXPECT_EQ(dialogs.tables, 2);
  EXPECT_EQ(dialogs.superHeaders, 4);

  control.RunCommand(DIAGRAM_VIEW::kCmdBoxNumbering);
  control.RunCommand(DIAGRAM_VIEW::kCmdPageLayout);
  control.RunCommand(DIAGRAM_VIEW::kCmdDiagramProperties);
  // The runner writes to the local layer, so it is removed before that variable goes out of scope.
  DIAGRAM_VIEW::SetDiagramPropertiesRunner(nullptr);
  control.SetDialogs(nullptr);
  EXPECT_EQ(dialogs.boxNumberings, 1);
  EXPECT_EQ(dialogs.pageLayouts, 1);
  EXPECT_EQ(layer, Controller().GetModel());
}

TEST_F(ZorbocxViewsTest, AlignNeedsTwoSelectedObjectsAndLeavesAnUndoStep) {
  Selection& selection = Controller().GetSelection();
  selection.Clear();
  selection.SelectObject(BoxAt(1), 0);
  EXPECT_FALSE(control.IsCommandEnabled(DIAGRAM_VIEW::kCmdFirstAlign));
  // The shift flag adds to the selection, so the first box stays selected and the count becomes 2.
  selection.SelectObject(BoxAt(2), Selection::kShiftHeld);
  ASSERT_EQ(selection.GetCount(), 2);
  // Walks the ids from first to last, which needs the align commands to keep consecutive numbers.
  for (CommandId id = DIAGRAM_VIEW::kCmdFirstAlign; id <= DIAGRAM_VIEW::kCmdLastAlign; ++id)
    EXPECT_TRUE(control.IsCommandEnabled(id)) << id;
  const int steps = Controller().GetUndoManager().GetUndoCount();
  control.RunCommand(DIAGRAM_VIEW::kCmdFirstAlign);
  EXPECT_EQ(Controller().GetUndoManager().GetUndoCount(), steps + 1);
  // The first align command lines up left edges, so both boxes must end with the same left value.
  EXPECT_EQ(BoxAt(1)->GetRect().left, BoxAt(2)->GetRect().left);
}

TEST_F(ZorbocxViewsTest, TheStructureToolWindowsRequestGoesUnderItsBoxWithAnUndoStep) {
  const int boxes = Controller().GetModel()->GetBoxList()->GetCount();
  const QString script = control.GetEditView()->Lines().GetScriptText();
  const int steps = Controller().GetUndoManager().GetUndoCount();
  // The request is shared by the whole program and carries the command's arguments, so it has to
  // be filled in before the command is checked or posted.
  StructureRequest& request = StructureRequest::Global();
  request.structureType = kStructureList;
  request.boxCount = 2;
  request.targetBox = BoxAt(2);
  request.coordinateKind = 1;
  request.flags = StructureRequest::kKeepLayoutPosition;
  ASSERT_TRUE(control.IsCommandEnabled(DIAGRAM_VIEW::kCmdInsertStructure));
  // The window posts the command to the control.
  PostMessage(&control, kMsgCommand, DIAGRAM_VIEW::kCmdInsertStructure);
  // The posted command is handled here, not at the call that posts it, so the checks must come
  // after this line.
  QCoreApplication::processEvents();
  EXPECT_GT(Controller().GetModel()->GetBoxList()->GetCount(), boxes);
  // Two boxes are requested, yet the whole insertion must count as a single undo step.
  EXPECT_EQ(Controller().GetUndoManager().GetUndoCount(), steps + 1);
  // The request must let go of its box once handled, so the global keeps no pointer into a diagram
  // that may later change or be destroyed.
  EXPECT_EQ(StructureRequest::Global().targetBox, nullptr);
  // The script took the structure's lines.
  EXPECT_GT(control.GetEditView()->Lines().GetScriptText().size(), script.size());
}

}  // namespace
}  // namespace vorrel::test
