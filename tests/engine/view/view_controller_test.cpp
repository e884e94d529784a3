/*
 * Drives a view controller both on its own, without windows, and wired by the ControllerTest
 * fixture to logging windows. A wired test usually builds its layers before Wire(), so that their
 * messages stay out of the log, then calls one operation and compares log.Take(), which also
 * empties the log. The comparison covers order, and tells sent messages from posted ones. Message
 * numbers in the entries are hexadecimal, parameters decimal. The view sizes come from an 800 by
 * 1000 page at the initial zoom of 50 percent, hence 400 by 500.
 */
#include "engine/view/view_controller.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/platform/recording_dc.h"
#include "engine/script/script_compiler.h"
#include "engine/util/drawing_globals.h"
#include "engine/view/controller_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace vorrel::test {
namespace {

using Log = std::vector<std::string>;

// Two boxes under a head, as a script makes them.
const QString kTreeScript = QStringLiteral("Title\r\n\r\n[TREE]\r\nBoss.\r\n\tFirst.\r\n\tSecond.\r\n");

// Beyond the start values, this pins the wiring that later operations rely on: the layer, tracker,
// selection and undo manager point back to the one controller or its parts.
TEST(ViewController, NewControllerHasOneEmptyLayerAndItsInitialState) {
  ViewController controller;
  LayerList& layers = controller.GetLayerList();
  ASSERT_EQ(layers.GetLayerCount(), 1);
  DiagramModel* layer = controller.GetModel();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer, layers.GetAt(0));
  EXPECT_EQ(layer->GetBoxList()->GetCount(), 0);
  EXPECT_EQ(layers.GetController(), &controller);
  EXPECT_EQ(controller.GetZoom().GetPercent(), 50);
  EXPECT_EQ(controller.GetZoom().GetPreviousPercent(), -2);
  // The zoom belongs to the controller and is shared with the layer, while its page grid is
  // borrowed from the current layer. A layer change therefore has to hand the zoom a new grid.
  EXPECT_EQ(controller.GetZoom().GetPageGrid(), &layer->GetPageGrid());
  EXPECT_EQ(layer->GetZoom(), &controller.GetZoom());
  EXPECT_EQ(layer->GetSelection(), &controller.GetSelection());
  EXPECT_EQ(controller.GetTracker().GetModel(), layer);
  EXPECT_EQ(controller.GetTracker().GetController(), &controller);
  EXPECT_EQ(controller.GetTracker().GetTool(), MouseTracker::kPointerTool);
  EXPECT_EQ(controller.GetUndoManager().GetController(), &controller);
  EXPECT_EQ(controller.GetSelection().GetCount(), 0);
  EXPECT_EQ(controller.GetSelection().GetController(), &controller);
  EXPECT_EQ(controller.IsDrawingEnabled(), 1);
  EXPECT_EQ(controller.IsLayoutSuspended(), 0);
  EXPECT_EQ(controller.IsModelChanged(), 0);
  EXPECT_EQ(controller.IsRefreshPending(), 0);
  EXPECT_EQ(controller.IsStyleImportPending(), 0);
  EXPECT_EQ(controller.GetAnalyzerMode(), 0);
  EXPECT_EQ(controller.GetEditorColouring(), 1);
  EXPECT_EQ(controller.GetDocumentFlags(), 0);
  EXPECT_EQ(controller.GetViewStateWord(ViewController::kImportedZoomWord), 0);
  EXPECT_EQ(controller.GetViewWnd(), nullptr);
  EXPECT_EQ(controller.GetEditView(), nullptr);
  EXPECT_EQ(controller.GetLayerList().GetSplitRatio(), -1.0f);
  EXPECT_EQ(controller.GetLayerList().GetSplitOrientation(), 1);
  EXPECT_TRUE(controller.IsIdle());
  EXPECT_FALSE(controller.CanUndo());
  EXPECT_FALSE(controller.CanRedo());
}

// Each condition is switched on in turn to show that it blocks idling. A controller with no editor
// at all counts as idle too, as the initial state shows; only an editor that exists but is hidden
// blocks it. The controller is declared last, so it is destroyed before the editor it points to.
TEST(ViewController, IdleNeedsAShownEditorAndNothingPendingOrRunning) {
  MessageLog log;
  LoggingEditor editor(log, "editor");
  ViewController controller;
  controller.SetEditView(&editor);
  EXPECT_TRUE(controller.IsIdle());
  editor.visible = false;
  EXPECT_FALSE(controller.IsIdle());
  editor.visible = true;
  controller.SetNeedsRebuild();
  EXPECT_FALSE(controller.IsIdle());
  controller.SetRefreshPending(0);
  controller.SetAnalyzerMode(1);
  EXPECT_FALSE(controller.IsIdle());
  controller.SetAnalyzerMode(0);
  controller.SetSimulationState(1);
  EXPECT_FALSE(controller.IsIdle());
}

// The template preview: a controller without any window builds, lays out,
// refreshes, draws and changes layers.
TEST(ViewController, ControllerWithoutWindowsIsFullyUsable) {
  ViewController controller;
  controller.SetScriptAndApply(kTreeScript);
  DiagramModel* layer = controller.GetModel();
  // The title line makes no box, so the script gives Boss, First and Second, in that order.
  ASSERT_EQ(layer->GetBoxList()->GetCount(), 3);
  const std::vector<Box*> boxes = layer->GetBoxList()->GetBoxes();
  // Coordinates grow downwards: a larger y puts First below Boss. The next check makes sure that
  // the two children were not left on the same spot.
  EXPECT_GT(boxes[1]->GetCenter().y, boxes[0]->GetCenter().y);
  EXPECT_NE(boxes[1]->GetCenter(), boxes[2]->GetCenter());
  controller.SetNeedsRebuild();
  controller.RefreshModel();
  controller.RelayoutAndRedraw(nullptr);
  controller.NotifyPanels();
  RecordingDC dc;
  controller.Draw(&dc, Rect());
  EXPECT_FALSE(dc.Records().empty());
  controller.CreateLayer();
  controller.SwitchToLayer(0);
  controller.DeleteCurrentLayer();
  controller.ClearDiagram();
  EXPECT_EQ(controller.GetLayerList().GetLayerCount(), 1);
  int value = 0;
  // ClearDiagram has left no history, so undo reports 0 and sets the output to -1 instead of
  // leaving it as it was.
  EXPECT_EQ(controller.UndoRedo(&value, 0), 0);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(controller.RecordUndo(1, 0, nullptr, 0, 0, 0, QString()), nullptr);
}

// With no boxes there is nothing to lay out, so the view hears a single repaint and none of the
// 84d, wait and 829 entries that a layer with boxes causes.
TEST_F(ControllerTest, RelayoutOfAnEmptyLayerOnlyRepaintsAndCopiesTheDirection) {
  Wire();
  DiagramModel* layer = controller.GetModel();
  layer->SetDiagramDirection(3);
  controller.SetNeedsRebuild();
  controller.RelayoutAndRedraw(nullptr);
  EXPECT_EQ(log.Take(), (Log{"view invalidate erase"}));
  EXPECT_EQ(layer->GetPreviousDirection(), 3);
  // The flags belong to the layout, which did not run.
  EXPECT_EQ(controller.IsModelChanged(), 1);
}

// The script is applied before Wire(), so the log holds only the relayout. 84d has to arrive
// before the layout starts, the repaint falls inside the wait, and 829 is posted once the wait is
// over.
TEST_F(ControllerTest, RelayoutOfALaidOutLayerTellsTheViewAroundTheLayout) {
  controller.SetScriptAndApply(kTreeScript);
  Wire();
  DiagramModel* layer = controller.GetModel();
  layer->SetDiagramDirection(2);
  // Set by hand so that the check after the relayout proves the layout clears it, along with the
  // two flags that SetNeedsRebuild raises.
  layer->SetTextGrown(1);
  controller.SetNeedsRebuild();
  controller.RelayoutAndRedraw(nullptr);
  EXPECT_EQ(log.Take(),
            (Log{"view sent 84d 0 0", "view wait", "view invalidate erase", "view end wait", "view posted 829 0 0"}));
  EXPECT_EQ(controller.IsModelChanged(), 0);
  EXPECT_EQ(controller.IsRefreshPending(), 0);
  EXPECT_EQ(layer->IsTextGrown(), 0);
  EXPECT_EQ(layer->GetPreviousDirection(), 2);
}

// Suspension must keep the request as well as skip the work: both flags stay at 1, so the pending
// relayout is not forgotten. The previous direction also stays, although the current one was
// changed to 1.
TEST_F(ControllerTest, RelayoutWhileSuspendedChangesNothing) {
  controller.SetScriptAndApply(kTreeScript);
  Wire();
  DiagramModel* layer = controller.GetModel();
  // A copy of the position, not a reference, since the box itself could be moved by the call under
  // test.
  const Point before = layer->GetBoxList()->GetBoxes()[1]->GetCenter();
  layer->SetDiagramDirection(1);
  const int previous = layer->GetPreviousDirection();
  controller.SetNeedsRebuild();
  controller.SetLayoutSuspended(1);
  controller.RelayoutAndRedraw(nullptr);
  EXPECT_TRUE(log.Take().empty());
  EXPECT_EQ(controller.IsModelChanged(), 1);
  EXPECT_EQ(controller.IsRefreshPending(), 1);
  EXPECT_EQ(layer->GetPreviousDirection(), previous);
  EXPECT_EQ(layer->GetBoxList()->GetBoxes()[1]->GetCenter(), before);
}

TEST_F(ControllerTest, RefreshRebuildsAndHandsTheWarningsToTheFrame) {
  Wire();
  DiagramModel* layer = controller.GetModel();
  // The text is set and compiled directly rather than through SetScriptAndApply, which leaves the
  // rebuild to RefreshModel.
  layer->SetScriptText(QStringLiteral("Orders\r\n\r\n[NOTHING]\r\n"));
  layer->GetCompiler().Compile(layer->GetScriptText());
  layer->SetScriptState(2);
  controller.SetRefreshPending(1);
  controller.RefreshModel();
  const QString& warnings = layer->GetWarningText();
  // The unknown section is on the third line, after the title and the empty line. The number is
  // padded to four places, which gives the three blanks before the 3.
  EXPECT_TRUE(warnings.startsWith("line=   3 :")) << warnings.toStdString();
  // The frame gets the address of the layer's own warning text as a parameter. The comparison
  // works only because GetWarningText returns a reference to that string; a returned copy would
  // have another address.
  const std::string warningsAddress = std::to_string(reinterpret_cast<LPARAM>(&warnings));
  // The rebuild made the title only: no layout, a repaint.
  EXPECT_EQ(log.Take(), (Log{"view sent 828 0 0", "view sent 861 0 0", "view invalidate erase",
                             "frame sent 811 1 " + warningsAddress, "view posted 829 0 0"}));
  EXPECT_EQ(controller.IsRefreshPending(), 0);
  EXPECT_EQ(layer->GetScriptState(), 0);
}

// Both passes switch to layer 1. The first comes from layer 2, the second finds layer 1 already
// current and still expects the full list, so switching to the current layer is not cut short.
TEST_F(ControllerTest, SwitchingLayersTellsTheEditorTheFrameAndAShownDataView) {
  controller.CreateLayer();
  controller.CreateLayer();
  Wire();
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    data.visible = shown;
    controller.SwitchToLayer(1);
    EXPECT_EQ(controller.GetModel(), controller.GetLayerList().GetAt(1));
    EXPECT_EQ(controller.GetZoom().GetPageGrid(), &controller.GetModel()->GetPageGrid());
    // The selection tells the view it was cleared; the new layer's pages
    // give the view its scroll size.
    Log expected{"view sent 828 0 0", "view sent 805 400 500", "view invalidate erase", "view focus",
                 "editor sent 871 0 0"};
    // The data view is told only while it is visible, after the editor and before the posts to the
    // frame.
    if (shown) expected.push_back("data sent 832 0 0");
    expected.push_back("frame posted 827 0 0");
    expected.push_back("frame posted 879 0 0");
    EXPECT_EQ(log.Take(), expected);
  }
  // A null layer is ignored: no message goes out and layer 1 stays current.
  controller.SwitchToLayerObject(nullptr);
  EXPECT_TRUE(log.Take().empty());
  EXPECT_EQ(controller.GetModel(), controller.GetLayerList().GetAt(1));
  // The data view is still visible from the last pass, yet the expected list has no 832 entry:
  // switching by object tells the view, the editor and the frame only.
  controller.SwitchToLayerObject(controller.GetLayerList().GetAt(2));
  EXPECT_EQ(controller.GetModel(), controller.GetLayerList().GetAt(2));
  EXPECT_EQ(log.Take(), (Log{"view sent 828 0 0", "view sent 805 400 500", "view invalidate erase", "view focus",
                             "editor sent 871 0 0", "frame posted 827 0 0", "frame posted 879 0 0"}));
}

TEST_F(ControllerTest, ClearDiagramLeavesOneEmptyLayerAndNoHistory) {
  // Four new layers beside the initial one make five. The script goes to the last, since a created
  // layer becomes current.
  for (int i = 0; i < 4; ++i) controller.CreateLayer();
  controller.SetScriptAndApply(kTreeScript);
  ASSERT_EQ(controller.GetLayerList().GetLayerCount(), 5);
  Wire();
  controller.ClearDiagram();
  EXPECT_EQ(controller.GetLayerList().GetLayerCount(), 1);
  DiagramModel* layer = controller.GetModel();
  EXPECT_EQ(layer->GetBoxList()->GetCount(), 0);
  EXPECT_EQ(layer->GetReference(), "1");
  // The layer counter starts again too, so the next layer will not carry on from 5.
  EXPECT_EQ(controller.GetLayerList().GetLastLayerNumber(), 1);
  EXPECT_EQ(controller.GetUndoManager().GetUndoCount(), 0);
  EXPECT_EQ(controller.GetUndoManager().GetRedoCount(), 0);
  // Only the closing message is pinned; the entries before it may change without breaking this
  // test.
  const Log heard = log.Take();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), "editor sent 87f 0 0");
}

TEST_F(ControllerTest, LayerServicesLeaveTheLayerThePartSays) {
  DiagramModel* first = controller.GetModel();
  first->GetPageGrid().SetPageSize(600, 400);
  controller.CreateLayer();
  DiagramModel* second = controller.GetModel();
  EXPECT_NE(second, first);
  // A new layer takes the page size of the layer that was current, here 600 by 400, not the
  // default.
  EXPECT_EQ(second->GetPageGrid().GetPageSizeAsSize(), Size(600, 400));
  controller.CreateLayer();
  DiagramModel* third = controller.GetModel();
  EXPECT_EQ(third->GetReference(), "3");

  // The layer after the deleted one becomes current, the first when none.
  controller.SwitchToLayer(1);
  // Of layers 1, 2 and 3 the second goes, so the third follows it as current. When the third is
  // deleted nothing comes after it, and the first takes over.
  controller.DeleteCurrentLayer();
  EXPECT_EQ(controller.GetModel(), third);
  controller.DeleteCurrentLayer();
  EXPECT_EQ(controller.GetModel(), first);
  EXPECT_EQ(controller.GetLayerList().GetLayerCount(), 1);
  // The zoom must have been given the grid of the remaining layer, or it would still point into a
  // deleted one.
  EXPECT_EQ(controller.GetZoom().GetPageGrid(), &first->GetPageGrid());

  controller.CreateLayer();
  controller.CreateLayer();
  controller.SwitchToLayer(2);
  // Called with the last of three layers current, to show that the one left is numbered 1 and the
  // counter is back at 1.
  controller.RemoveAllButOneLayer();
  ASSERT_EQ(controller.GetLayerList().GetLayerCount(), 1);
  EXPECT_EQ(controller.GetModel()->GetReference(), "1");
  EXPECT_EQ(controller.GetLayerList().GetLastLayerNumber(), 1);
}

TEST_F(ControllerTest, ViewExtentGoesToTheViewOnlyWhenThereIsOne) {
  // A frame alone is not enough: the size is meant for the view, so nothing is logged until Wire()
  // supplies one.
  controller.SetFrame(&frame);
  controller.UpdateViewExtent();
  EXPECT_TRUE(log.Take().empty());

  Wire();
  controller.UpdateViewExtent();
  EXPECT_EQ(log.Take(), (Log{"view sent 805 400 500"}));
  // Neither an empty nor a negative page size may reach the view as a negative extent: 0 and -20
  // both arrive as 0.
  controller.GetModel()->GetPageGrid().SetPageSize(0, -20);
  controller.UpdateViewExtent();
  EXPECT_EQ(log.Take(), (Log{"view sent 805 0 0"}));
}

TEST_F(ControllerTest, PageExtentGrowsThePagesToTheContent) {
  controller.SetScriptAndApply(kTreeScript);
  Wire();
  DiagramModel* layer = controller.GetModel();
  Box* head = layer->GetBoxList()->GetBoxes()[0];
  // Pages are 800 wide, so x = 1900 lies on the third one, from 1600 to 2400. Three across and one
  // down at 50 percent give the view 1200 by 500.
  head->SetCenter({1900, 100});
  controller.UpdatePageExtent();
  int across = 0;
  int down = 0;
  layer->GetPageGrid().GetColumnsRows(&across, &down);
  EXPECT_EQ(across, 3);
  EXPECT_EQ(down, 1);
  EXPECT_EQ(log.Take(), (Log{"view sent 805 1200 500"}));
  // The pages already fit the content, so a repeated call must stay silent.
  controller.UpdatePageExtent();
  EXPECT_TRUE(log.Take().empty()) << "no change, no message";
}

TEST_F(ControllerTest, PartnersHearOfTheSelectionWhileTheyExist) {
  Wire();
  controller.NotifyPanels();
  EXPECT_EQ(log.Take(), (Log{"editor sent 86c 0 0", "analyzer sent 86c 0 0", "data sent 86c 0 0"}));
  {
    // This editor is destroyed at the end of the block without being taken off the controller. The
    // controller must then see null by itself, or NotifyPanels would call a dead object.
    LoggingEditor gone(log, "gone");
    controller.SetEditView(&gone);
  }
  EXPECT_EQ(controller.GetEditView(), nullptr);
  controller.NotifyPanels();
  EXPECT_EQ(log.Take(), (Log{"analyzer sent 86c 0 0", "data sent 86c 0 0"}));
}

TEST_F(ControllerTest, RecordingAnUndoStepFirstWarnsTheView) {
  Wire();
  // The view is told before the step is made, and hears of it even though this call ends up
  // recording nothing and returns null.
  EXPECT_EQ(controller.RecordUndo(10, -1, nullptr, 0, 0, -1, QString()), nullptr);
  EXPECT_EQ(log.Take(), (Log{"view sent 84d 0 0"}));
}

TEST_F(ControllerTest, ActiveWindowTakesTheFocusUnlessItHasIt) {
  Wire();
  controller.SetActiveWindow(&view);
  EXPECT_EQ(log.Take(), (Log{"view focus"}));
  EXPECT_EQ(controller.GetActiveWindow(), &view);
  // There is no window to focus here, so the call must get by without one and log nothing.
  controller.SetActiveWindow(nullptr);
  EXPECT_TRUE(log.Take().empty());
}

TEST(ViewController, DrawMapsTheZoomAndMarksTheSelectionOnScreenOnly) {
  ViewController controller;
  controller.SetScriptAndApply(kTreeScript);
  Box* head = controller.GetModel()->GetBoxList()->GetBoxes()[0];
  controller.GetSelection().SelectObject(head, 0);

  // Drawing the bare model gives the baseline: the same boxes without the selection grips that the
  // controller adds.
  RecordingDC plain;
  controller.GetModel()->Draw(&plain);
  RecordingDC screen;
  controller.Draw(&screen, Rect());
  EXPECT_EQ(screen.GetMapMode(), MapMode::Isotropic);
  // At 50 percent, 800 by 1000 logical units are mapped onto 400 by 500 device units.
  EXPECT_EQ(screen.GetWindowExt(), Size(800, 1000));
  EXPECT_EQ(screen.GetViewportExt(), Size(400, 500));
  EXPECT_GT(screen.Records().size(), plain.Records().size()) << "the grips come on top";

  // The render mode is global, so it is put back to screen right after the drawing; otherwise the
  // tests that follow would draw in metafile mode.
  SetRenderMode(kRenderMetafile);
  RecordingDC metafile;
  controller.Draw(&metafile, Rect());
  SetRenderMode(kRenderScreen);
  EXPECT_EQ(metafile.GetMapMode(), MapMode::Text) << "the metafile keeps the mapping it was given";
  EXPECT_FALSE(metafile.Records().empty());

  // Disabled drawing must leave the device context untouched, so not even the mapping calls may be
  // recorded.
  controller.EnableDrawing(0);
  RecordingDC disabled;
  controller.Draw(&disabled, Rect());
  EXPECT_TRUE(disabled.Records().empty());
}

TEST(ViewController, ApplyingAScriptConsumesAWaitingStyleImport) {
  ViewController controller;
  // The import waits until a script is applied. Applying must still build the box, and must clear
  // both the pending flag and the path so that the import is not run again.
  controller.SetStyleImport(QStringLiteral("old.sty"));
  controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\nOne.\r\n"));
  EXPECT_EQ(controller.GetModel()->GetBoxList()->GetCount(), 1);
  EXPECT_EQ(controller.IsStyleImportPending(), 0);
  EXPECT_TRUE(controller.GetStylePath().isEmpty());
}

// The Editor that makes the "!" edit itself.
class MarkingEditor : public LoggingEditor {
 public:
  using LoggingEditor::LoggingEditor;
  // Returning true tells the controller that the editor has taken over the edit, so the controller
  // leaves the script text alone.
  bool ToggleIncomingLineMarker(Box* box) override {
    toggled = box;
    return true;
  }
  Box* toggled = nullptr;
};

// With no editor attached the controller edits the script itself. Toggling twice must give back
// the exact original text, so the marker may add or remove nothing but the single "!" before
// "Start.".
TEST(ViewController, TheNoLinesMarkerGoesIntoAndOutOfTheStartBoxsScriptLine) {
  const QString script = QStringLiteral("Flow\r\n\r\n[HEAD]\r\nStart.\r\nNext.\r\n");
  ViewController controller;
  controller.SetScriptAndApply(script);
  DiagramModel* layer = controller.GetModel();
  Box* start = layer->GetBoxList()->GetAt(0);
  Box* next = layer->GetBoxList()->GetAt(1);
  ASSERT_NE(layer->GetConnectorLines()->FindBetween(start, next), nullptr);
  EXPECT_TRUE(layer->GetConnectorLines()->FindBetween(start, next)->IsShown());

  controller.ToggleIncomingLineMarker(start);
  EXPECT_EQ(layer->GetScriptText(), "Flow\r\n\r\n[HEAD]\r\n!Start.\r\nNext.\r\n");
  // The refresh keeps the boxes.
  ASSERT_EQ(layer->GetBoxList()->GetAt(0), start);
  EXPECT_TRUE(start->HasNoLines());
  ASSERT_NE(layer->GetConnectorLines()->FindBetween(start, next), nullptr);
  // The connector stays in the list and is only hidden, so the second toggle can show it again.
  EXPECT_FALSE(layer->GetConnectorLines()->FindBetween(start, next)->IsShown());

  controller.ToggleIncomingLineMarker(start);
  EXPECT_EQ(layer->GetScriptText(), script);
  EXPECT_FALSE(start->HasNoLines());
  EXPECT_TRUE(layer->GetConnectorLines()->FindBetween(start, next)->IsShown());

  // A box of no layer of the controller changes nothing.
  Box stray(QStringLiteral("Stray."));
  // Neither a box outside the layers nor null has a script line to mark, so both calls must return
  // without an edit.
  controller.ToggleIncomingLineMarker(&stray);
  controller.ToggleIncomingLineMarker(nullptr);
  EXPECT_EQ(layer->GetScriptText(), script);
}

// The counterpart of the test above: the editor gets the very box that was passed in, and the
// script stays unmarked because this editor only notes the call.
TEST_F(ControllerTest, AnEditorThatMakesTheNoLinesEditItselfIsLeftToIt) {
  controller.SetScriptAndApply(QStringLiteral("Flow\r\n\r\n[HEAD]\r\nStart.\r\nNext.\r\n"));
  MarkingEditor marking(log, "editor");
  controller.SetEditView(&marking);
  Box* start = controller.GetModel()->GetBoxList()->GetAt(0);
  const QString before = controller.GetModel()->GetScriptText();
  controller.ToggleIncomingLineMarker(start);
  EXPECT_EQ(marking.toggled, start);
  EXPECT_EQ(controller.GetModel()->GetScriptText(), before);
  // The editor is local to the test and dies before the fixture's controller, so it is taken off
  // first.
  controller.SetEditView(nullptr);
}

}  // namespace
}  // namespace vorrel::test
