// The document's five views by creation order, their connection to the
// controller, layer activation and the analyzer mode.

#include "windows/document/document_window_frame.h"

#include "engine/analyzer/analyzer_base.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/script/script_text_lines.h"
#include "engine/util/pending_box_reference.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"

#include <QSignalSpy>

namespace vorrel::test {
namespace {

using DocumentViews = DocumentWindowTest;

TEST_F(DocumentViews, FindsTheViewsByCreationOrderAndNullForMissingOnes) {
  TestDocumentFrame frame;
  CZorbDoc& doc = frame.document;
  // Each view is cast to the base type that the getter returns, so both sides compare as the same
  // pointer type.
  EXPECT_EQ(doc.GetFirstView(), static_cast<ViewWindow*>(frame.diagram));
  EXPECT_EQ(doc.GetEditView(), static_cast<EditorPartner*>(frame.editor));
  EXPECT_EQ(doc.GetOutlineView(), static_cast<PartnerView*>(frame.outline));
  EXPECT_EQ(doc.GetDataView(), static_cast<DataViewBase*>(frame.data));
  EXPECT_EQ(doc.GetAnalyzerView(), static_cast<AnalyzerBase*>(frame.analyzer));
  EXPECT_EQ(&doc.GetViewController(), &frame.Controller());
  EXPECT_EQ(doc.GetCurrentModel(), frame.Controller().GetModel());
  EXPECT_EQ(doc.GetChildFrame(), static_cast<DocumentFrame*>(&frame));

  // All five widgets are still made, but only the first two are added to the document. The nulls
  // below therefore come from the document's own list, not from absent widgets.
  TestDocumentFrame twoViews(2);
  EXPECT_NE(twoViews.document.GetEditView(), nullptr);
  EXPECT_EQ(twoViews.document.GetOutlineView(), nullptr);
  EXPECT_EQ(twoViews.document.GetDataView(), nullptr);
  EXPECT_EQ(twoViews.document.GetAnalyzerView(), nullptr);
  // The layer model asks the controller for the partners the document linked.
  EXPECT_EQ(twoViews.Controller().GetDataView(), nullptr);
  EXPECT_EQ(twoViews.Controller().GetModel()->GetDataView(), nullptr);
}

// The frame only adds the views to the document and sets none of these links itself. Both
// directions are checked, and then the model, which has to name the same partners as the
// controller.
TEST_F(DocumentViews, ConnectsEditorDataAndAnalyzerBothWays) {
  TestDocumentFrame frame;
  ViewController& controller = frame.Controller();
  EXPECT_EQ(frame.editor->GetController(), &controller);
  EXPECT_EQ(controller.GetEditView(), static_cast<EditorPartner*>(frame.editor));
  EXPECT_EQ(frame.data->GetController(), &controller);
  EXPECT_EQ(controller.GetDataView(), static_cast<DataViewBase*>(frame.data));
  EXPECT_EQ(frame.analyzer->GetController(), &controller);
  EXPECT_EQ(controller.GetAnalyzerView(), static_cast<AnalyzerBase*>(frame.analyzer));
  EXPECT_EQ(controller.GetModel()->GetEditView(), static_cast<EditorPartner*>(frame.editor));
  EXPECT_EQ(controller.GetModel()->GetDataView(), static_cast<DataViewBase*>(frame.data));
}

TEST_F(DocumentViews, TheVisibleRightViewIsTheFirstShownAfterTheDiagramView) {
  TestDocumentFrame frame;
  // A child widget counts as visible only once its window is shown, so without this no right view
  // would be found.
  frame.show();
  frame.ShowRightView(frame.data);
  EXPECT_EQ(frame.document.GetVisibleRightView(), static_cast<PartnerView*>(frame.data));
  // Hides all four right views. The diagram view is still showing but does not count as a right
  // view.
  frame.ShowRightView(nullptr);
  EXPECT_EQ(frame.document.GetVisibleRightView(), nullptr);
}

TEST_F(DocumentViews, ADestroyedViewIsNoLongerReached) {
  TestDocumentFrame frame;
  delete frame.outline;
  // The frame's destructor deletes this pointer as well; null makes that a harmless no-op.
  frame.outline = nullptr;
  EXPECT_EQ(frame.document.GetOutlineView(), nullptr);
  EXPECT_NE(frame.document.GetDataView(), nullptr);
}

// Starts each test with two layers: layer 0, current and shown in the Editor, and layer 1, whose
// script is "Second". The undo list and the message records are empty. The base fixture is
// constructed before the frame and destroyed after it, so the empty layout runner is in place for
// the frame's whole life.
class LayerActivation : public DocumentWindowTest {
 public:
  LayerActivation() {
    frame.ShowEditorPane();
    frame.Controller().CreateLayer();
    // The new layer is current at this point, so the text goes to layer 1.
    frame.Controller().GetModel()->SetScriptText(QStringLiteral("Second\r\r"));
    frame.Controller().SwitchToLayer(0);
    // The switch above went through the controller and not through the document's ActivateLayer,
    // so the Editor is brought to layer 0 by hand.
    frame.editor->ReloadScript();
    frame.Controller().GetUndoManager().Clear();
    // Messages posted by the setup are delivered before the records are cleared. In the other
    // order they could arrive during a test and be counted there.
    RunEventLoop();
    frame.heard.clear();
    frame.data->ClearRecords();
  }
  QString EditorText() const { return frame.editor->Lines().GetScriptText(); }
  // Counts only the refresh sent before a change, marked by wParam 1. Refreshes with another
  // wParam are left out.
  int RefreshBefore() const {
    int n = 0;
    for (const ReceivedMessage& m : frame.data->GetMessages()) n += m.id == kMsgRefresh && m.wParam == 1 ? 1 : 0;
    return n;
  }

  TestDocumentFrame frame;
};

TEST_F(LayerActivation, TheCurrentLayerAgainRecordsAndSendsNothing) {
  // The Data view is put on show so that its silence means something.
  frame.ShowRightView(frame.data);
  frame.document.ActivateLayer(0, true);
  EXPECT_FALSE(frame.Controller().CanUndo());
  EXPECT_TRUE(frame.data->GetMessages().empty());
  EXPECT_EQ(frame.CountHeard(kMsgActivatePane), 0);
}

TEST_F(LayerActivation, ASwitchWithAnUndoStepReadsTheEditorFirstAndReloadsIt) {
  // This text is only in the Editor so far. The switch has to store it in layer 0 before loading
  // layer 1, or the typed text would be lost.
  frame.editor->SetScriptText(QStringLiteral("Typed\r\r"));
  frame.document.ActivateLayer(1, true);
  EXPECT_EQ(frame.CurrentIndex(), 1);
  EXPECT_TRUE(frame.Controller().CanUndo());
  EXPECT_EQ(frame.Controller().GetUndoManager().GetNewestStep(0)->GetAction(), kUndoSwitchLayer);
  EXPECT_TRUE(frame.Layers().GetAt(0)->GetScriptText().startsWith(QStringLiteral("Typed")));
  EXPECT_TRUE(EditorText().startsWith(QStringLiteral("Second")));
  EXPECT_EQ(frame.CountHeard(kMsgActivatePane), 1);
  // The main window's message is posted, not sent, so it is counted only after the queue has been
  // delivered.
  RunEventLoop();
  EXPECT_GE(mainWindow.Count(kMsgLayersChanged), 1);
}

TEST_F(LayerActivation, ASwitchLoadsTheNewLayersScriptIntoTheEditorOnce) {
  // A counter is compared because the text alone would look the same after two loads.
  const quint64 before = frame.editor->GetScriptLoads();
  frame.document.ActivateLayer(1, true);
  EXPECT_EQ(frame.editor->GetScriptLoads(), before + 1);
  EXPECT_TRUE(EditorText().startsWith(QStringLiteral("Second")));
  // While the Editor's text is held the switch leaves the Editor alone, and
  // the after-change step loads the layer.
  ViewController::EditorTextHold hold(frame.Controller());
  // Read again because the first switch has already raised the counter. The hold lasts to the end
  // of the test, so the single load expected below happens while it is in force.
  const quint64 held = frame.editor->GetScriptLoads();
  frame.document.ActivateLayer(0, true);
  EXPECT_EQ(frame.editor->GetScriptLoads(), held + 1);
  EXPECT_FALSE(EditorText().startsWith(QStringLiteral("Second")));
}

TEST_F(LayerActivation, BeforeChangeMessageOnlyWithTheUndoStep) {
  frame.ShowRightView(frame.data);
  // Without the undo step there is no message before the change, yet the Editor is still reloaded.
  // The switch back asks for the step, which raises the count from 0 to 1.
  frame.document.ActivateLayer(1, false);
  EXPECT_EQ(RefreshBefore(), 0);
  EXPECT_FALSE(frame.Controller().CanUndo());
  EXPECT_TRUE(EditorText().startsWith(QStringLiteral("Second")));
  frame.document.ActivateLayer(0, true);
  EXPECT_EQ(RefreshBefore(), 1);
}

TEST_F(LayerActivation, InAnalyzerModeOnlyTheCurrentLayerChanges) {
  // Set on the controller directly, so the document's own steps for entering the mode are not run.
  // The switch then moves the index to 1 while the Editor keeps the text of layer 0, and the
  // requested undo step is not recorded.
  frame.Controller().SetAnalyzerMode(1);
  const QString before = EditorText();
  frame.document.ActivateLayer(1, true);
  EXPECT_EQ(frame.CurrentIndex(), 1);
  EXPECT_FALSE(frame.Controller().CanUndo());
  EXPECT_EQ(EditorText(), before);
  EXPECT_EQ(frame.CountHeard(kMsgActivatePane), 0);
}

TEST_F(LayerActivation, LeavingTheAnalyzerReturnsToTheSavedLayerWithoutAnUndoStep) {
  // Entering through the document remembers layer 0 and sets the mode in both the controller and
  // the layer list. The visit to layer 1 is undone on leaving, which brings back layer 0.
  frame.document.SetAnalyzerMode(true);
  EXPECT_EQ(frame.Controller().GetAnalyzerMode(), 1);
  EXPECT_EQ(frame.Layers().GetAnalyzerMode(), 1);
  frame.document.ActivateLayer(1, true);
  frame.document.SetAnalyzerMode(false);
  EXPECT_EQ(frame.CurrentIndex(), 0);
  EXPECT_EQ(frame.Controller().GetAnalyzerMode(), 0);
  EXPECT_FALSE(frame.Controller().CanUndo());
  const std::vector<QString>& requests = frame.analyzer->GetRequests();
  // Looks for each request anywhere in the record, so others may be present and the order is free.
  EXPECT_NE(std::find(requests.begin(), requests.end(), QStringLiteral("RefreshTabs")), requests.end());
  EXPECT_NE(std::find(requests.begin(), requests.end(), QStringLiteral("SyncWalkMode")), requests.end());
}

TEST_F(LayerActivation, RefreshTextViewsRebuildsAVisibleOutlineAndTakesThePendingBox) {
  // The Outline has to be visible for its rows to be rebuilt by the refresh.
  frame.ShowRightView(frame.outline);
  frame.Controller().SetScriptAndApply(QStringLiteral("Title\r\n\r\nOne.\r\nTwo.\r\n"));
  // The reference counts boxes from 1 and the box list from 0, so "Box=2" selects GetAt(1). It is
  // shared state outside the frame, and the refresh empties it once used, so that a later refresh
  // does not select the box again.
  PendingBoxReference() = QStringLiteral("Box=2: Two.");
  frame.document.RefreshTextViews();
  EXPECT_TRUE(PendingBoxReference().isEmpty());
  // A lower bound: the two boxes need at least two rows, and further rows are allowed.
  EXPECT_GE(frame.outline->GetRows().GetRowCount(), 2);
  EXPECT_EQ(frame.Controller().GetSelection().GetCurrentObject(),
            frame.Controller().GetModel()->GetBoxList()->GetAt(1));
}

}  // namespace
}  // namespace vorrel::test
