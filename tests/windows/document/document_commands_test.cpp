// The document's commands on the view and the layers, with their enable
// and check rules: zoom, display switches and tools, direction, centring
// and the artists, the layer commands, page setup, undo and redo with the
// history drop-down, saving and closing.

#include "windows/document/document_window_frame.h"

#include "engine/document/document_application.h"
#include "engine/document/document_dialogs.h"
#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_layout.h"
#include "engine/model/rect_object.h"
#include "engine/output/print_setup.h"
#include "engine/util/drawing_globals.h"
#include "engine/view/mouse_tracker.h"
#include "engine/view/undo_step.h"
#include "windows/document/document_command_table.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <deque>

namespace vorrel::test {
namespace {

// Answers the document's dialogs from queues; Cancel when a queue is empty.
class AnsweringDialogs : public DocumentDialogs {
 public:
  // Counts the call before it looks at editLayers, so a test can see that the dialog opened even
  // when it then answers Cancel. With a function set, the records are edited in place and reported
  // as edited.
  bool RunLayerProperties(std::vector<LayerInfo>& records, bool& edited) override {
    ++layerProperties;
    if (!editLayers) return false;
    editLayers(records);
    edited = true;
    return true;
  }
  // Keeps the names it was shown, in order, and answers with a zero-based index into them, or -1
  // for no choice.
  int RunImportSingleLayer(const std::vector<LayerInfo>& records) override {
    offered.clear();
    for (const LayerInfo& record : records) offered.append(record.name);
    return singleLayerChoice;
  }
  // Shares offered with the single layer dialog, so offered holds the list of whichever dialog ran
  // last.
  int RunUndoRedoSelection(const QString& title, const QStringList& names) override {
    selectionTitle = title;
    offered = names;
    return selectionChoice;
  }
  QString AskImportLayerFile(const QString& title) override {
    fileTitle = title;
    return importPath;
  }
  // Runs setupLayout on the layout it is handed whatever setupResult says, so even a cancelled
  // setup can leave edits in that layout. The command is kept for the test to compare.
  PageSetupResult RunPageSetup(PrintSetup&, PageLayout& layout, int command, int) override {
    setupCommand = command;
    if (setupLayout) setupLayout(layout);
    return setupResult;
  }
  bool RunPageLayout(DiagramModel&, PageLayout&, LayerList&) override { return pageLayoutOk; }

  // Left unset, the layer properties dialog answers Cancel; set, it stands for the user's edits
  // and for OK.
  std::function<void(std::vector<LayerInfo>&)> editLayers;
  int layerProperties = 0;
  int singleLayerChoice = -1;
  // Zero-based position in the offered steps; -1 is Cancel. The command undoes or redoes one step
  // more than this number.
  int selectionChoice = -1;
  QStringList offered;
  QString selectionTitle;
  QString fileTitle;
  QString importPath;
  int setupCommand = 0;
  std::function<void(PageLayout&)> setupLayout;
  PageSetupResult setupResult = kPageSetupCancelled;
  bool pageLayoutOk = false;
};

// Each test gets a fresh frame with a document that answers its dialogs from this fixture. The
// document holds a pointer to dialogs, which is declared before frame and is therefore destroyed
// after it.
class DocumentCommands : public DocumentWindowTest {
 public:
  // The dialogs are set before anything else runs, so no command can reach another set. The event
  // loop then delivers what showing the editor pane has posted, before a test starts to count
  // messages.
  DocumentCommands() {
    frame.document.SetDialogs(&dialogs);
    frame.ShowEditorPane();
    RunEventLoop();
  }
  CZorbDoc& Doc() { return frame.document; }
  // Looked up afresh on each call because many commands change the current layer. After such a
  // command this returns another model than before, which several tests use to inspect the new
  // layer.
  DiagramModel* Model() { return Doc().GetCurrentModel(); }
  bool Enabled(CommandId id) { return Doc().OnUpdateCommand(id).enabled; }
  bool Checked(CommandId id) { return Doc().OnUpdateCommand(id).checked; }
  // Applies the script to the model, reloads the editor from it and then empties the history.
  // Tests that expect no undo step, or look at the newest one, count on that clean start.
  void Build(const QString& script) {
    frame.Controller().SetScriptAndApply(script);
    frame.editor->ReloadScript();
    frame.Controller().GetUndoManager().Clear();
  }
  // Returns a copy of the pointer list. For kCommandsTree index 0 is the head box, and 1 and 2 are
  // its two children.
  std::vector<Box*> Boxes() { return Model()->GetBoxList()->GetBoxes(); }
  int Percent() { return frame.Controller().GetZoom().GetPercent(); }

  AnsweringDialogs dialogs;
  TestDocumentFrame frame;
};

// A title, a blank line, then one head box with two children; the leading tab is what places a box
// below the one before.
const QString kCommandsTree = QStringLiteral("Title\r\n\r\nBoss.\r\n\tFirst.\r\n\tSecond.\r\n");

// --- Zoom.

TEST_F(DocumentCommands, ZoomStepsStayWithinTheirLimitsAndPostThePercent) {
  // A step is 10 percent, cut off at 10 and 200: 195 would become 205 and stops at 200, and 15
  // would become 5 and stops at 10. The cases that start at a limit must stay there.
  const struct {
    int start;
    CommandId id;
    int result;
  } cases[] = {
      {100, kDocCmdZoomIn, 110}, {195, kDocCmdZoomIn, 200}, {200, kDocCmdZoomIn, 200},
      {100, kDocCmdZoomOut, 90}, {15, kDocCmdZoomOut, 10},  {10, kDocCmdZoomOut, 10},
  };
  for (const auto& c : cases) {
    frame.Controller().GetZoom().SetPercent(c.start);
    // Cleared after the start value is set, so that Last finds a message of this step and not of
    // an earlier case.
    mainWindow.heard.clear();
    Doc().OnCommand(c.id);
    EXPECT_EQ(Percent(), c.result) << c.start;
    // The zoom message is posted, not sent, and arrives only when the event loop runs. It is
    // expected even where the percent stays the same, as from 200 to 200.
    RunEventLoop();
    ASSERT_NE(mainWindow.Last(kMsgZoomChanged), nullptr);
    EXPECT_EQ(mainWindow.Last(kMsgZoomChanged)->wParam, WPARAM(c.result));
  }
  // A pending refresh disables the zoom step but not the return to actual size.
  frame.Controller().SetRefreshPending(1);
  EXPECT_FALSE(Enabled(kDocCmdZoomIn));
  EXPECT_TRUE(Enabled(kDocCmdActualSize));
  frame.Controller().SetRefreshPending(0);
  Doc().OnCommand(kDocCmdActualSize);
  EXPECT_EQ(Percent(), 100);
}

// The fit is the smaller of the width and height ratios, in percent. A page four times as high as
// the view gives 25, and a grid of 2 x 2 pages of the view's size gives 50. The tiny page stops at
// 200; the one 1000 times too large would give 0.1 and is raised to 1, below the 10 at which the
// zoom steps stop.
TEST_F(DocumentCommands, FitInWindowClampsAndKeepsTheZoomForAnEmptyPageArea) {
  PageGrid& grid = Model()->GetPageGrid();
  // Page sizes as multiples of the client area (0 for a page of 1 x 1).
  const struct {
    int widthTimes;
    int heightTimes;
    int columns;
    int rows;
    int expected;
  } cases[] = {
      {1, 1, 1, 1, 100}, {2, 1, 1, 1, 50}, {1, 4, 1, 1, 25}, {1, 1, 2, 2, 50}, {0, 0, 1, 1, 200}, {1000, 1000, 1, 1, 1},
  };
  for (const auto& c : cases) {
    // The fit is measured against the view without its scroll bars, as the
    // fitted drawing shows.
    const QSize client = frame.diagram->maximumViewportSize();
    // The page sizes are multiples of the client area, so without a real width the cases would
    // mean nothing.
    ASSERT_GT(client.width(), 0);
    // A multiple of 0 becomes one pixel here, because a page of width 0 is the separate empty case
    // at the end.
    grid.SetPageSize(c.widthTimes ? client.width() * c.widthTimes : 1,
                     c.heightTimes ? client.height() * c.heightTimes : 1);
    grid.SetColumnsRows(c.columns, c.rows);
    Doc().OnCommand(kDocCmdFitInWindow);
    EXPECT_EQ(Percent(), c.expected) << c.widthTimes << "x" << c.heightTimes;
  }
  // No case above results in 70, so finding it again proves that the empty page left the zoom
  // alone. ZoomToFit then returns the percent in force.
  frame.Controller().GetZoom().SetPercent(70);
  grid.SetPageSize(0, 800);
  EXPECT_EQ(Doc().ZoomToFit(), 70);
  Doc().OnCommand(kDocCmdFitInWindow);
  EXPECT_EQ(Percent(), 70);
}

// --- Display switches and tools.

TEST_F(DocumentCommands, DisplaySwitchesToggleAndShowTheirState) {
  PageGrid& grid = Model()->GetPageGrid();
  // The grid value is not a plain on and off: 2 counts as shown, and the command moves it to 3 and
  // not to 0.
  grid.SetShowGrid(2);
  EXPECT_TRUE(Checked(kDocCmdShowGrid));
  Doc().OnCommand(kDocCmdShowGrid);
  EXPECT_EQ(grid.GetShowGrid(), 3);
  // A negative value counts as off, so the check mark is not a simple test for nonzero.
  grid.SetShowPageBreaks(-1);
  EXPECT_FALSE(Checked(kDocCmdShowPageBreaks));
  grid.SetShowPageBreaks(0);
  Doc().OnCommand(kDocCmdShowPageBreaks);
  EXPECT_TRUE(Checked(kDocCmdShowPageBreaks));
  // Here 5 counts as shown, so the first command gives 0 and the second gives 1; the old 5 does
  // not come back.
  grid.SetShowLockedBoxes(5);
  Doc().OnCommand(kDocCmdShowLockedBoxes);
  EXPECT_EQ(grid.GetShowLockedBoxes(), 0);
  Doc().OnCommand(kDocCmdShowLockedBoxes);
  EXPECT_EQ(grid.GetShowLockedBoxes(), 1);
  EXPECT_TRUE(Doc().IsModified());
}

TEST_F(DocumentCommands, ToolsFollowTheRenderModeTheControllerAndTheTracker) {
  EXPECT_TRUE(Enabled(kDocCmdSelectPointer));
  EXPECT_TRUE(Enabled(kDocCmdFirstDrawingTool));
  Doc().OnCommand(kDocCmdFirstSpaceTool + 1);
  // The tracker numbers its tools from the first drawing tool, and the space tools continue that
  // same numbering, so the expected value is the distance from kDocCmdFirstDrawingTool.
  EXPECT_EQ(frame.Controller().GetTracker().GetTool(), int(kDocCmdFirstSpaceTool + 1 - kDocCmdFirstDrawingTool));
  EXPECT_TRUE(Checked(kDocCmdFirstSpaceTool + 1));
  EXPECT_FALSE(Checked(kDocCmdFirstSpaceTool));
  EXPECT_EQ(frame.CountHeard(kMsgActivatePane), 1);
  SetRenderMode(kRenderPrint);
  EXPECT_FALSE(Enabled(kDocCmdSelectPointer));
  EXPECT_FALSE(Enabled(kDocCmdFirstSpaceTool));
  EXPECT_FALSE(Enabled(kDocCmdUndo));
  // Each condition is undone before the next is set, so that every refusal below has a single
  // cause.
  SetRenderMode(kRenderScreen);
  frame.Controller().SetRefreshPending(1);
  EXPECT_FALSE(Enabled(kDocCmdFirstDrawingTool));
  frame.Controller().SetRefreshPending(0);
  frame.Controller().SetAnalyzerMode(1);
  EXPECT_FALSE(Enabled(kDocCmdSelectPointer));
  EXPECT_FALSE(Enabled(kDocCmdNextArtist));
  EXPECT_FALSE(Enabled(kDocCmdCreateLayer));
  frame.Controller().SetAnalyzerMode(0);
}

// --- Direction, centring and artists.

TEST_F(DocumentCommands, ARefusedUnlockStopsDirectionCentringAndTheArtist) {
  Build(kCommandsTree);
  Box* child = Boxes()[1];
  // An absolute lock is what makes these commands ask before they move anything.
  child->SetPositionLock(kLockAbsolute);
  const int direction = Model()->GetDiagramDirection();
  DocumentApplication::Current().SetCurrentArtist(3);
  for (CommandId id :
       {CommandId(kDocCmdDirectionTopToBottom + 3), CommandId(kDocCmdCenterDiagram), CommandId(kDocCmdNextArtist)}) {
    // One refusal is queued per command, since each of the three has to ask for itself.
    frame.notice.answers.push_back(false);
    Doc().OnCommand(id);
    EXPECT_EQ(child->GetPositionLock(), kLockAbsolute) << id;
  }
  EXPECT_EQ(Model()->GetDiagramDirection(), direction);
  EXPECT_EQ(DocumentApplication::Current().GetCurrentArtist(), 3);
  // Build emptied the history, so any step found here would come from a command that was refused.
  EXPECT_FALSE(frame.Controller().CanUndo());
}

TEST_F(DocumentCommands, AfterAGrantedUnlockTheLocksComeBackRelative) {
  Build(kCommandsTree);
  Box* child = Boxes()[1];
  Box* other = Boxes()[2];
  // One lock of each kind: the command asks once for the whole diagram, not once per box.
  child->SetPositionLock(kLockAbsolute);
  other->SetPositionLock(kLockRelative);
  // No answer is queued, and the notice then agrees. The new direction is 3, the offset of this
  // command from kDocCmdDirectionTopToBottom.
  Doc().OnCommand(kDocCmdDirectionLeftToRight);
  EXPECT_EQ(frame.notice.questions.size(), 1u);
  EXPECT_EQ(Model()->GetDiagramDirection(), 3);
  // The absolute lock is not restored as it was but returns as a relative one; the lock that was
  // relative stays so.
  EXPECT_EQ(child->GetPositionLock(), kLockRelative);
  EXPECT_EQ(other->GetPositionLock(), kLockRelative);
  EXPECT_TRUE(Doc().IsModified());
}

TEST_F(DocumentCommands, DirectionChecksFollowTheLayerOrTheFirstSelectedHeadBox) {
  Build(kCommandsTree);
  // With nothing selected the check mark shows the layer's own direction.
  Model()->SetDiagramDirection(2);
  EXPECT_TRUE(Checked(kDocCmdDirectionTopToBottom + 2));
  EXPECT_FALSE(Checked(kDocCmdDirectionTopToBottom));
  Box* head = Boxes()[0];
  Box* child = Boxes()[1];
  // A head box is one directly below the root box; the checks below depend on this box being one.
  ASSERT_EQ(head->GetParent(), Model()->GetRootBox());
  head->GetFormat().Set(BoxFormat::Field::Orientation, 1);
  Selection& selection = frame.Controller().GetSelection();
  // The child hangs below another box and so is no head box. With only such a box selected no
  // direction is checked, not even the layer's 2.
  selection.SelectObject(child, 0);
  for (CommandId id = kDocCmdDirectionTopToBottom; id <= kDocCmdDirectionLeftToRight; ++id)
    EXPECT_FALSE(Checked(id)) << id;
  // Now the head box decides: its orientation of 1 is checked although the layer still has 2.
  selection.SelectObject(head, 1);
  EXPECT_TRUE(Checked(kDocCmdDirectionTopToBottom + 1));
  EXPECT_FALSE(Checked(kDocCmdDirectionTopToBottom + 2));
}

TEST_F(DocumentCommands, TheNextArtistWrapsAndTheArtistItemsShowTheCurrentOne) {
  Build(kCommandsTree);
  // 10 is the last artist, so the next one is 0 again.
  DocumentApplication::Current().SetCurrentArtist(10);
  Doc().OnCommand(kDocCmdNextArtist);
  EXPECT_EQ(DocumentApplication::Current().GetCurrentArtist(), 0);
  EXPECT_TRUE(Checked(kDocCmdFirstArtist));
  Doc().OnCommand(kDocCmdFirstArtist + 7);
  EXPECT_EQ(DocumentApplication::Current().GetCurrentArtist(), 7);
  EXPECT_TRUE(Checked(kDocCmdFirstArtist + 7));
  EXPECT_FALSE(Checked(kDocCmdFirstArtist));
  // Choosing an artist lays out the boxes, and the step is recorded under the cluster layout
  // action.
  EXPECT_EQ(frame.Controller().GetUndoManager().GetNewestStep(0)->GetAction(), kUndoClusterLayout);
}

TEST_F(DocumentCommands, CentringNeedsAnIdleControllerAndBoxes) {
  // A new document has no boxes yet, so there is nothing to centre.
  EXPECT_FALSE(Enabled(kDocCmdCenterDiagram));
  Build(kCommandsTree);
  EXPECT_TRUE(Enabled(kDocCmdCenterDiagram));
  Doc().OnCommand(kDocCmdCenterDiagram);
  EXPECT_EQ(frame.Controller().GetUndoManager().GetNewestStep(0)->GetAction(), kUndoDiagramCentering);
}

// --- Layers.

TEST_F(DocumentCommands, CreateLayerCopiesFieldsAndCaptionsRecordsAStepAndOpensProperties) {
  // Both are put on the first layer. After the command Model() is the new layer, so the same calls
  // further down read what was copied to it.
  Model()->GetDataFields().AddField(std::make_unique<DataField>());
  Model()->GetProcessFieldNames() = QStringList{QStringLiteral("Owner")};
  Doc().OnCommand(kDocCmdCreateLayer);
  EXPECT_EQ(frame.Layers().GetLayerCount(), 2);
  EXPECT_EQ(frame.CurrentIndex(), 1);
  EXPECT_EQ(Model()->GetDataFields().GetFieldCount(), 1);
  EXPECT_EQ(Model()->GetProcessFieldNames(), QStringList{QStringLiteral("Owner")});
  // The dialog was opened and answered Cancel, as editLayers is unset; the new layer stays all the
  // same.
  EXPECT_EQ(dialogs.layerProperties, 1);
  EXPECT_EQ(frame.Controller().GetUndoManager().GetNewestStep(0)->GetAction(), kUndoNewLayer);

  Doc().OnCommand(kDocCmdUndo);
  EXPECT_EQ(frame.Layers().GetLayerCount(), 1);
  Doc().OnCommand(kDocCmdRedo);
  EXPECT_EQ(frame.Layers().GetLayerCount(), 2);
}

TEST_F(DocumentCommands, DeleteLayerAsksAndNoChangesNothing) {
  // The only layer cannot be deleted; the command becomes available with the second one.
  EXPECT_FALSE(Enabled(kDocCmdDeleteLayer));
  Doc().CreateNamedLayer(QStringLiteral("Costs"));
  EXPECT_TRUE(Enabled(kDocCmdDeleteLayer));
  frame.Controller().SetAnalyzerMode(1);
  EXPECT_FALSE(Enabled(kDocCmdDeleteLayer));
  frame.Controller().SetAnalyzerMode(0);

  frame.notice.answers.push_back(false);
  Doc().OnCommand(kDocCmdDeleteLayer);
  ASSERT_EQ(frame.notice.questions.size(), 1u);
  EXPECT_EQ(frame.notice.questions[0], QStringLiteral("You are about to delete Layer Costs.\nAre you sure?"));
  EXPECT_EQ(frame.Layers().GetLayerCount(), 2);

  // With the queue empty the question is answered with yes, so this time the layer goes.
  Doc().OnCommand(kDocCmdDeleteLayer);
  EXPECT_EQ(frame.Layers().GetLayerCount(), 1);
  Doc().OnCommand(kDocCmdUndo);
  EXPECT_EQ(frame.Layers().GetLayerCount(), 2);
  Doc().OnCommand(kDocCmdRedo);
  EXPECT_EQ(frame.Layers().GetLayerCount(), 1);
}

TEST_F(DocumentCommands, NextAndPreviousLayerAtTheEnds) {
  Doc().CreateNamedLayer(QStringLiteral("Two"));
  Doc().CreateNamedLayer(QStringLiteral("Three"));
  EXPECT_EQ(frame.CurrentIndex(), 2);
  // On the last layer the plain command is disabled, while the wrapping one goes on to index 0.
  EXPECT_FALSE(Enabled(kDocCmdNextLayer));
  EXPECT_TRUE(Enabled(kDocCmdNextLayerWrapping));
  Doc().OnCommand(kDocCmdNextLayerWrapping);
  EXPECT_EQ(frame.CurrentIndex(), 0);
  EXPECT_FALSE(Enabled(kDocCmdPreviousLayer));
  Doc().OnCommand(kDocCmdNextLayer);
  EXPECT_EQ(frame.CurrentIndex(), 1);
  Doc().OnCommand(kDocCmdPreviousLayer);
  EXPECT_EQ(frame.CurrentIndex(), 0);
  EXPECT_TRUE(Checked(kDocCmdFirstLayerItem));
  // The layer items count from zero: with three layers +2 is the last one, and +3 lies past the
  // end and is disabled.
  Doc().OnCommand(kDocCmdFirstLayerItem + 2);
  EXPECT_TRUE(Checked(kDocCmdFirstLayerItem + 2));
  EXPECT_FALSE(Checked(kDocCmdFirstLayerItem));
  EXPECT_FALSE(Enabled(kDocCmdFirstLayerItem + 3));
}

TEST_F(DocumentCommands, LayerPropertiesTrimsTheTextsAndReorders) {
  Doc().CreateNamedLayer(QStringLiteral("Two"));
  // The pointers are taken before the reordering, so the checks show that the same models changed
  // places and were not rebuilt.
  DiagramModel* first = frame.Layers().GetAt(0);
  DiagramModel* second = frame.Layers().GetAt(1);
  // The record edited first ends up second. Its new name must still reach the model it was made
  // from, so records cannot be matched to layers by position.
  dialogs.editLayers = [](std::vector<LayerInfo>& records) {
    records[0].name = QStringLiteral("  Start  ");
    records[0].description = QStringLiteral(" the first ");
    std::swap(records[0], records[1]);
  };
  Doc().OnCommand(kDocCmdLayerProperties);
  EXPECT_EQ(frame.Layers().GetAt(0), second);
  EXPECT_EQ(frame.Layers().GetAt(1), first);
  EXPECT_EQ(first->GetName(), QStringLiteral("Start"));
  EXPECT_EQ(first->GetDescription(), QStringLiteral("the first"));
  dialogs.editLayers = nullptr;
  Doc().OnCommand(kDocCmdLayerProperties);
  EXPECT_EQ(frame.Layers().GetAt(0), second);
}

// A document file of the given layer names, written by a document of its
// own.
QString WriteLayers(const QString& folder, const QString& file, const QStringList& names) {
  CZorbDoc source;
  source.OnNewDocument();
  // A new document already has one layer, which takes the first name; only the further names need
  // CreateLayer. The new layer becomes the current one and so receives the name that follows.
  for (int i = 0; i < names.size(); ++i) {
    if (i > 0) source.GetViewController().CreateLayer();
    source.GetCurrentModel()->SetName(names[i]);
  }
  const QString path = folder + QLatin1Char('/') + file;
  // EXPECT and not ASSERT, because the fatal form returns without a value and cannot be used in a
  // function that returns a path.
  EXPECT_TRUE(source.OnSaveDocument(path));
  return path;
}

TEST_F(DocumentCommands, ImportLayerPutsTheFirstLayerInTheCurrentOnesPlace) {
  QTemporaryDir folder;
  dialogs.importPath = WriteLayers(folder.path(), QStringLiteral("three.vrd"),
                                   {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  Doc().CreateNamedLayer(QStringLiteral("Second"));
  // Read before the import, which replaces this model. The layer that takes its place must carry
  // on its reference.
  const QString secondReference = Model()->GetReference();
  Doc().OnCommand(kDocCmdImportLayer);
  LayerList& layers = frame.Layers();
  // Two layers less the replaced one, plus three from the file, make four.
  ASSERT_EQ(layers.GetLayerCount(), 4);
  EXPECT_EQ(layers.GetAt(1)->GetName(), QStringLiteral("A"));
  EXPECT_EQ(layers.GetAt(1)->GetReference(), secondReference);
  EXPECT_EQ(layers.GetAt(2)->GetName(), QStringLiteral("B"));
  EXPECT_EQ(layers.GetAt(3)->GetName(), QStringLiteral("C"));
  EXPECT_EQ(frame.CurrentIndex(), 1);
  EXPECT_EQ(dialogs.fileTitle, QStringLiteral("Import Layer:"));
}

TEST_F(DocumentCommands, ImportSingleLayerKeepsTheChosenLayerOrAnEmptyOneInPlace) {
  QTemporaryDir folder;
  dialogs.importPath = WriteLayers(folder.path(), QStringLiteral("three.vrd"),
                                   {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  Doc().CreateNamedLayer(QStringLiteral("Second"));
  Doc().CreateNamedLayer(QStringLiteral("Third"));
  // The middle layer is made current so that a replacement at the wrong end, or one that moves
  // Third, would show.
  Doc().ActivateLayer(1, false);
  const QString reference = Model()->GetReference();
  dialogs.singleLayerChoice = 1;
  Doc().OnCommand(kDocCmdImportSingleLayer);
  LayerList& layers = frame.Layers();
  EXPECT_EQ(dialogs.offered, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
  // One layer is exchanged for one, so the count stays at three however many the file holds.
  ASSERT_EQ(layers.GetLayerCount(), 3);
  EXPECT_EQ(layers.GetAt(1)->GetName(), QStringLiteral("B"));
  EXPECT_EQ(layers.GetAt(1)->GetReference(), reference);
  EXPECT_EQ(layers.GetAt(2)->GetName(), QStringLiteral("Third"));

  Doc().ActivateLayer(1, false);
  // Choosing none is not a full cancel: the place is then taken by an empty layer that keeps the
  // name and the reference of the one it replaces.
  dialogs.singleLayerChoice = -1;
  Doc().OnCommand(kDocCmdImportSingleLayer);
  ASSERT_EQ(layers.GetLayerCount(), 3);
  EXPECT_EQ(layers.GetAt(1)->GetName(), QStringLiteral("B"));
  EXPECT_EQ(layers.GetAt(1)->GetReference(), reference);
  EXPECT_EQ(layers.GetAt(1)->GetBoxList()->CountObjects(), 0);
}

TEST_F(DocumentCommands, AnUnreadableFileKeepsTheLayers) {
  QTemporaryDir folder;
  const QString path = folder.path() + QStringLiteral("/broken.vrd");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a document at all");
  // Closed before the import, so that the buffered text is on disk when the document reads the
  // file.
  file.close();
  dialogs.importPath = path;
  Doc().OnCommand(kDocCmdImportLayer);
  EXPECT_EQ(frame.Layers().GetLayerCount(), 1);
  // A failed read is reported exactly once, and the layer that was there stays.
  ASSERT_EQ(frame.notice.messages.size(), 1u);
  EXPECT_EQ(frame.notice.messages[0], QStringLiteral("Unable to Read the File."));
}

// --- Page setup.

TEST_F(DocumentCommands, MarginsThatLeaveNoBodyChangeNothing) {
  const Size page = Model()->GetPageGrid().GetPageSizeAsSize();
  dialogs.setupResult = DocumentDialogs::kPageSetupChanged;
  // Side margins of 4000 each on a paper 8500 wide leave 500 thousandths of an inch, which the
  // command refuses.
  dialogs.setupLayout = [](PageLayout& layout) {
    layout.units = PageLayout::kThousandthsOfInch;
    layout.paperSize = Size(8500, 11000);
    layout.printableSize = Size(8500 - 8000, 11000 - 1000);
    layout.margins = Rect(4000, 500, 4000, 500);
  };
  // A reference to the document's own layout, so the two copies below are needed to tell
  // afterwards whether it was put back.
  PageLayout& layout = frame.Layers().GetPageLayout();
  const Rect margins = layout.margins;
  const Size printable = layout.printableSize;
  Doc().OnCommand(kDocCmdPageSetupCurrentLayer);
  ASSERT_EQ(frame.notice.messages.size(), 1u);
  EXPECT_EQ(frame.notice.messages[0], QStringLiteral("Margins exceed Page Size."));
  EXPECT_EQ(Model()->GetPageGrid().GetPageSizeAsSize(), page);
  EXPECT_EQ(layout.margins, margins) << "the previous margins stay";
  EXPECT_EQ(layout.printableSize, printable);
}

TEST_F(DocumentCommands, PageSetupForOneOrAllLayers) {
  Doc().CreateNamedLayer(QStringLiteral("Two"));
  // The first layer is upright and the second lies on its side, so the later steps can tell a kept
  // orientation from a common size.
  frame.Layers().GetAt(0)->GetPageGrid().SetPageSize(700, 900);
  frame.Layers().GetAt(1)->GetPageGrid().SetPageSize(900, 700);
  dialogs.setupResult = DocumentDialogs::kPageSetupChanged;
  // A page whose body within half-inch margins is width x height pixels
  // (multiples of 12 pixels are whole thousandths of an inch): the printable
  // size is the paper within the margins.
  auto body = [](int width, int height, int orientation) {
    // Captured by value, since the returned function runs long after the parameters of body are
    // gone.
    return [=](PageLayout& layout) {
      layout.units = PageLayout::kThousandthsOfInch;
      layout.margins = Rect(500, 500, 500, 500);
      // At 96 pixels to the inch a pixel is 125/12 thousandths: 600 pixels give 6250 and 840 give
      // 8750. Multiplying first keeps the integer division exact.
      layout.printableSize = Size(width * 125 / 12, height * 125 / 12);
      layout.orientation = orientation;
    };
  };
  // The current layer (the second) only, the orientation unchanged.
  frame.Layers().GetPageLayout().orientation = PageLayout::kPortrait;
  dialogs.setupLayout = body(600, 840, PageLayout::kPortrait);
  Doc().OnCommand(kDocCmdPageSetupCurrentLayer);
  EXPECT_EQ(dialogs.setupCommand, int(kDocCmdPageSetupCurrentLayer));
  EXPECT_EQ(frame.Layers().GetAt(1)->GetPageGrid().GetPageSizeAsSize(), Size(600, 840));
  EXPECT_EQ(frame.Layers().GetAt(0)->GetPageGrid().GetPageSizeAsSize(), Size(700, 900));

  // All layers with a new paper size: each keeps its orientation.
  frame.Layers().GetAt(1)->GetPageGrid().SetPageSize(900, 700);
  dialogs.setupLayout = body(480, 720, PageLayout::kPortrait);
  Doc().OnCommand(kDocCmdPageSetupAllLayers);
  EXPECT_EQ(frame.Layers().GetAt(0)->GetPageGrid().GetPageSizeAsSize(), Size(480, 720));
  // The second layer was 900 x 700, wider than high, so it takes the new size of 480 x 720 with
  // the sides exchanged.
  EXPECT_EQ(frame.Layers().GetAt(1)->GetPageGrid().GetPageSizeAsSize(), Size(720, 480));

  // The current layer's page turned: every layer takes the turned size.
  dialogs.setupLayout = body(480, 720, PageLayout::kPortrait);
  // The dialog gives the same 480 x 720 as before, but now that is exactly the current layer's 720
  // x 480 turned. This counts as a turn and not as new paper, so no layer keeps its own
  // orientation.
  Doc().OnCommand(kDocCmdPageSetupAllLayers);
  EXPECT_EQ(frame.Layers().GetAt(0)->GetPageGrid().GetPageSizeAsSize(), Size(480, 720));
  EXPECT_EQ(frame.Layers().GetAt(1)->GetPageGrid().GetPageSizeAsSize(), Size(480, 720));

  // An orientation change for the current layer turns every layer its way.
  dialogs.setupLayout = body(600, 840, PageLayout::kLandscape);
  // Although the command is for the current layer, the change from portrait to landscape also
  // reaches the first one, which goes from 480 x 720 to 600 x 840.
  Doc().OnCommand(kDocCmdPageSetupCurrentLayer);
  EXPECT_EQ(frame.Layers().GetAt(0)->GetPageGrid().GetPageSizeAsSize(), Size(600, 840));
  EXPECT_TRUE(Doc().IsModified());
}

TEST_F(DocumentCommands, PageLayoutGivesEveryLayerTheBodySize) {
  Doc().CreateNamedLayer(QStringLiteral("Two"));
  PageLayout& layout = frame.Layers().GetPageLayout();
  layout.units = PageLayout::kThousandthsOfInch;
  layout.margins = Rect(500, 500, 500, 500);
  layout.printableSize = Size(7250, 9333);
  Size body;
  // The layout itself works out the expected size, so the test does not depend on how it rounds to
  // pixels.
  layout.GetBodySize(&body, 0);
  dialogs.pageLayoutOk = false;
  Doc().OnCommand(kDocCmdPageLayout);
  // After Cancel the size must still differ; this also shows that the later match is the work of
  // the command.
  EXPECT_NE(frame.Layers().GetAt(0)->GetPageGrid().GetPageSizeAsSize(), body);
  dialogs.pageLayoutOk = true;
  Doc().OnCommand(kDocCmdPageLayout);
  EXPECT_EQ(frame.Layers().GetAt(0)->GetPageGrid().GetPageSizeAsSize(), body);
  EXPECT_EQ(frame.Layers().GetAt(1)->GetPageGrid().GetPageSizeAsSize(), body);
  // Every layer was given the size, yet the second one is still current.
  EXPECT_EQ(frame.CurrentIndex(), 1);
  EXPECT_EQ(layout.options.header.documentName, Doc().GetDocumentPath());
}

// --- Undo, redo and the history.

TEST_F(DocumentCommands, TheHistoryListsTenStepsThenMoreAndItemNUndoesNPlusOne) {
  // Twelve steps are more than the ten that the menu lists, so the item for the rest has to
  // appear.
  for (int i = 0; i < 12; ++i)
    frame.Controller().RecordUndo(kUndoAlignBoxes, -1, Model()->GetBoxList(), 0, 0, -1, QString());
  DocumentCommandActions actions([this] { return &Doc(); });
  std::unique_ptr<QMenu> menu = actions.BuildHistoryMenu(kDocCmdUndo);
  ASSERT_NE(menu, nullptr);
  const QList<QAction*> items = menu->actions();
  // Ten steps and the More item.
  ASSERT_EQ(items.size(), 11);
  EXPECT_EQ(items[0]->data().toUInt(), uint(kDocCmdFirstHistoryItem));
  EXPECT_EQ(items[10]->text(), QStringLiteral("More..."));
  EXPECT_EQ(items[10]->data().toUInt(), uint(kDocCmdHistoryMore));
  // Building the menu also notes which history it shows. The item commands carry only a position
  // and rely on this to know whether to undo or redo.
  EXPECT_EQ(Doc().GetHistoryKind(), int(CZorbDoc::kUndoHistory));

  // Item 3 is the fourth step from the top, so four are undone: 12 become 8, and 4 can be redone.
  Doc().OnCommand(kDocCmdFirstHistoryItem + 3);
  EXPECT_EQ(frame.Controller().GetUndoManager().GetUndoCount(), 8);
  EXPECT_EQ(frame.Controller().GetUndoManager().GetRedoCount(), 4);

  dialogs.selectionChoice = -1;
  Doc().OnCommand(kDocCmdHistoryMore);
  EXPECT_EQ(dialogs.selectionTitle, QStringLiteral("UNDO Selection"));
  // The dialog offers all eight remaining steps and is not held to the menu's ten.
  EXPECT_EQ(dialogs.offered.size(), 8);
  EXPECT_EQ(frame.Controller().GetUndoManager().GetUndoCount(), 8);
  // The choice counts from zero, so 1 undoes two steps: 8 become 6, and the steps to redo rise
  // from 4 to 6.
  dialogs.selectionChoice = 1;
  Doc().OnCommand(kDocCmdHistoryMore);
  EXPECT_EQ(frame.Controller().GetUndoManager().GetUndoCount(), 6);

  Doc().BuildHistoryMenu(kDocCmdRedo);
  EXPECT_EQ(Doc().GetHistoryKind(), int(CZorbDoc::kRedoHistory));
  // The first item now redoes a single step, because the redo menu was built last: 6 become 5.
  Doc().OnCommand(kDocCmdFirstHistoryItem);
  EXPECT_EQ(frame.Controller().GetUndoManager().GetRedoCount(), 5);
}

TEST_F(DocumentCommands, AnUnnamedStepEndsTheHistoryWithABeep) {
  frame.Controller().RecordUndo(kUndoAlignBoxes, -1, Model()->GetBoxList(), 0, 0, -1, QString());
  // Gives the older of the two steps an action without a name. The list runs from the newest step
  // back, so it holds one name and stops here.
  frame.Controller().GetUndoManager().GetNewestStep(0)->SetAction(999);
  frame.Controller().RecordUndo(kUndoAlignBoxes, -1, Model()->GetBoxList(), 0, 0, -1, QString());
  const QStringList names = Doc().BuildHistoryMenu(kDocCmdUndo);
  EXPECT_EQ(names.size(), 1);
  EXPECT_EQ(frame.notice.beeps, 1);
}

TEST_F(DocumentCommands, UndoRefreshesByActionCode) {
  Build(kCommandsTree);
  // Looks through the records of a pane for a message; the panes hand out their whole list.
  auto heard = [](const std::vector<ReceivedMessage>& messages, MessageId id) {
    for (const ReceivedMessage& m : messages)
      if (m.id == id) return true;
    return false;
  };
  // The old value is what the undo goes back to: the pane view, the pagination or the cursor
  // position. Where it is -1 only the refresh message is checked.
  const struct Case {
    int action;
    int oldValue;
    std::function<bool()> refreshed;
  } cases[] = {
      {kUndoSwitchView, 2,
       [&] { return mainWindow.Last(kMsgShowPaneView) && mainWindow.Last(kMsgShowPaneView)->wParam == 2; }},
      {kUndoChangeDataField, -1, [&] { return heard(frame.data->GetMessages(), kMsgRefresh); }},
      {kUndoDeletePath, -1, [&] { return heard(frame.analyzer->GetMessages(), kMsgRefresh); }},
      {kUndoDiagramPagination, 1, [&] { return Model()->GetAutomaticPagination() == 1; }},
      {kUndoEditorTyping, 5,
       [&] { return frame.editor->textCursor().position() == 5 && frame.CountHeard(kMsgActivatePane) == 1; }},
  };
  for (const Case& c : cases) {
    // Set to 0 first, so that the 1 expected by the pagination case can come only from the undo.
    Model()->SetAutomaticPagination(0);
    // All four records are emptied for each case, since a message left from the previous one would
    // satisfy the check.
    frame.data->ClearRecords();
    frame.analyzer->ClearRecords();
    frame.heard.clear();
    mainWindow.heard.clear();
    ASSERT_NE(frame.Controller().RecordUndo(c.action, c.oldValue, Model()->GetBoxList(), 0, 0, -1, QString()), nullptr)
        << c.action;
    Doc().UndoRedoStep(0);
    // The refreshes are partly posted messages, so they have to be delivered before the check.
    RunEventLoop();
    EXPECT_TRUE(c.refreshed()) << c.action;
    // Every step ends with the selection broadcast, recording on again.
    EXPECT_NE(mainWindow.Last(kMsgSelectionChanged), nullptr) << c.action;
    // Recording is held off while a step is undone. If it stayed off, the next case could not
    // record its step.
    EXPECT_TRUE(frame.Controller().GetUndoManager().IsRecording());
  }
}

TEST_F(DocumentCommands, UndoOfALayerSwitchActivatesWithoutANewStep) {
  Doc().CreateNamedLayer(QStringLiteral("Two"));
  // The true asks for an undo step, which is the one taken back below.
  Doc().ActivateLayer(0, true);
  const int before = frame.Controller().GetUndoManager().GetUndoCount();
  Doc().UndoRedoStep(0);
  EXPECT_EQ(frame.CurrentIndex(), 1);
  // Going back activates a layer too. Had that recorded a step of its own, the count would not
  // have dropped by one.
  EXPECT_EQ(frame.Controller().GetUndoManager().GetUndoCount(), before - 1);
}

// --- Saving and closing.

TEST_F(DocumentCommands, SavingAConvertedDocumentOverItselfAsksEverySave) {
  QTemporaryDir folder;
  const QString path = folder.path() + QStringLiteral("/old.vrd");
  ASSERT_TRUE(Doc().OnSaveDocument(path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Kept to show later that a refused save has not touched the file.
  const QByteArray bytes = file.readAll();
  file.close();
  frame.Controller().SetDocumentFlags(ViewController::kConvertedDocumentFlag);
  // Without a change a save might write the same bytes and go unnoticed.
  Model()->SetName(QStringLiteral("Changed"));

  frame.notice.answers.push_back(false);
  EXPECT_FALSE(Doc().OnSaveDocument(path));
  // A refusal by the user is no error, so the save fails without leaving a message.
  EXPECT_TRUE(Doc().GetLastMessage().isEmpty());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), bytes);
  file.close();
  EXPECT_EQ(frame.notice.questions.size(), 1u);

  // The earlier refusal is not remembered: the same save asks again, and this time the notice
  // agrees.
  EXPECT_TRUE(Doc().OnSaveDocument(path));
  EXPECT_EQ(frame.notice.questions.size(), 2u);
  // Another path does not overwrite the converted file, so the number of questions stays at two.
  EXPECT_TRUE(Doc().OnSaveDocument(folder.path() + QStringLiteral("/new.vrd")));
  EXPECT_EQ(frame.notice.questions.size(), 2u);

  DocumentApplication::Current().SetAutomation(true);
  EXPECT_TRUE(Doc().OnSaveDocument(folder.path() + QStringLiteral("/new.vrd")));
  // Points the document back at the first file, so that this save is over itself again and only
  // automation keeps the question away.
  Doc().SetPathName(path);
  EXPECT_TRUE(Doc().OnSaveDocument(path));
  // The switch belongs to the application and not to the document, so the test puts it back
  // itself.
  DocumentApplication::Current().SetAutomation(false);
  EXPECT_EQ(frame.notice.questions.size(), 2u);
}

TEST_F(DocumentCommands, ClosingDuringAnAnalyzerRunIsRefusedOnce) {
  // 0 stands for a running analysis. The refused close sets it to 1, which is why the second
  // attempt goes through, with one beep in all.
  SetAnalyzerIdle(0);
  EXPECT_FALSE(Doc().SaveModifiedAllowed());
  EXPECT_FALSE(Doc().CanCloseFrame());
  EXPECT_EQ(frame.notice.beeps, 1);
  EXPECT_EQ(AnalyzerIdle(), 1);
  EXPECT_TRUE(Doc().CanCloseFrame());
  // Closing hands the frame's maximized state to the application, where it outlasts the document;
  // hence the reset at the end.
  frame.maximized = true;
  Doc().OnCloseDocument();
  EXPECT_TRUE(DocumentApplication::Current().IsChildMaximized());
  DocumentApplication::Current().SetChildMaximized(false);
}

// --- The command table.

TEST_F(DocumentCommands, TheActionsFollowTheRulesAndRunTheCommands) {
  // The actions ask for the document through this function each time they need it and do not hold
  // on to one.
  DocumentCommandActions actions([this] { return &Doc(); });
  QAction* grid = actions.GetAction(kDocCmdShowGrid);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->text(), QStringLiteral("Show Grid"));
  Model()->GetPageGrid().SetShowGrid(0);
  // The value was set directly on the grid, so the action learns of it only through this call.
  // After trigger the check mark is right without another one.
  actions.UpdateActions();
  EXPECT_FALSE(grid->isChecked());
  grid->trigger();
  EXPECT_TRUE(grid->isChecked());
  EXPECT_FALSE(actions.GetAction(kDocCmdDeleteLayer)->isEnabled());
  EXPECT_EQ(actions.GetAction(kDocCmdFirstArtist + 2)->text(), QStringLiteral("Cindra"));

  // With no document every rule has nothing to ask. Actual size is a strict test of this, as even
  // a pending refresh leaves it enabled.
  DocumentCommandActions none([] { return static_cast<CZorbDoc*>(nullptr); });
  EXPECT_FALSE(none.GetAction(kDocCmdActualSize)->isEnabled());
}

}  // namespace
}  // namespace vorrel::test
