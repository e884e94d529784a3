/*
 * Tests a document window hosted in a QMdiArea inside a main window that records the messages sent
 * to it. They cover how the window divides its area between the diagram and a second view, swaps
 * that view, prints and takes focus. The fixture opens one window before each test; a test then
 * drives it with SendMessage, OnFrameCommand or mouse events and compares the frame's own state
 * with what the main window recorded. Some effects are posted and arrive only once ProcessPosted
 * has run. The record keeps growing, so tests clear it when only the next step's messages matter.
 */
#include "windows/app/child_frame.h"

#include "engine/document/document_application.h"
#include "engine/model/layer_list.h"
#include "engine/platform/message_bus.h"
#include "windows/analyzer/analyzer_view.h"
#include "windows/app/outline_view.h"
#include "windows/data/data_field_grid.h"
#include "windows/data/data_view.h"
#include "windows/view/dview_base.h"
#include "windows/widgets/control_test_support.h"
#include "windows/widgets/cursor_table.h"
#include "windows/widgets/view_switch_splitter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QSplitterHandle>
#include <QTest>

using namespace vorrel;
using namespace vorrel::test;

namespace {

using Message = RecordedMessage;

// A main window with a document area that records what the document windows
// tell it.
class RecordingMainFrame : public RecordingWindow<QMainWindow> {
 public:
  RecordingMainFrame() : m_area(new QMdiArea(this)) {
    setCentralWidget(m_area);
    resize(1000, 700);
  }
  // Returns copies in order of arrival, so a result stays valid after messages is cleared, and
  // comparing whole vectors also checks the sequence.
  std::vector<Message> Of(MessageId id) const {
    std::vector<Message> found;
    for (const Message& m : messages)
      if (m.id == id) found.push_back(m);
    return found;
  }
  QMdiArea& Area() { return *m_area; }

 private:
  QMdiArea* m_area;
};

// The window under test lives inside m_main, so m_main must be shown before OpenChild adds
// anything to its area.
class ChildFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CursorTable::Global().Load();
    m_main.show();
    child = OpenChild();
    ProcessPosted();
  }
  // The maximized flag belongs to the application, not to a window, so it outlives m_main.
  // Resetting it keeps a test that sets it from changing how the next test's window opens.
  void TearDown() override { DocumentApplication::Current().SetChildMaximized(false); }

  // addSubWindow wraps the frame in a QMdiSubWindow that becomes its parent. That is why tests
  // reach the document window through parentWidget() and why the caller does not own the returned
  // pointer.
  CChildFrame* OpenChild() {
    auto* frame = new CChildFrame;
    QMdiSubWindow* window = m_main.Area().addSubWindow(frame);
    // Closing the sub-window deletes it together with the frame inside it, so a pointer to the
    // frame must not be used after a close.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(820, 420);
    window->show();
    m_main.Area().setActiveSubWindow(window);
    frame->OnInitialUpdate();
    return frame;
  }

  ViewController& Controller() { return child->GetView().GetController(); }
  int UndoCount() { return Controller().GetUndoManager().GetUndoCount(); }
  template <class View>
  View* RightView(int id) {
    // Gives null when the pane view with this id is not a View, so the type and the id have to
    // match: 2 is the outline, 3 the data view, 4 the analyzer.
    return dynamic_cast<View*>(child->GetSplitter().GetPaneView(id));
  }
  // The 0x81C messages a stand-in view heard, by their wParam.
  template <class View>
  std::vector<WPARAM> Refreshes(int id) {
    // The list covers the view's whole life and is not reset between calls, so expected values
    // include the earlier refreshes. A wParam of 0 means shown and 1 means leaving.
    std::vector<WPARAM> heard;
    for (const ReceivedMessage& m : RightView<View>(id)->GetMessages())
      if (m.id == kMsgRefresh) heard.push_back(m.wParam);
    return heard;
  }
  // Resizes the document window so that its client area gets that size.
  void ResizeClient(int width, int height) {
    QWidget* window = child->parentWidget();
    // The difference between the two sizes is the title bar and borders, which stay constant. If
    // the window is 820x420 around an 812x390 client, asking for 800x400 resizes the window to
    // 808x430.
    window->resize(window->size() + QSize(width, height) - child->size());
    ProcessPosted();
    ASSERT_EQ(child->size(), QSize(width, height));
  }

  RecordingMainFrame m_main;
  CChildFrame* child = nullptr;
};

}  // namespace

TEST_F(ChildFrameTest, ANewWindowShowsTheDiagramLeftAndTheEditorRightInHalves) {
  ViewSwitchSplitter& splitter = child->GetSplitter();
  EXPECT_EQ(splitter.GetPaneWidget(0, 0), &child->GetView());
  EXPECT_EQ(child->GetEditorViewId(), 1);
  EXPECT_EQ(child->GetRightViewId(), child->GetEditorViewId());
  EXPECT_EQ(splitter.GetPaneWidget(0, 1), splitter.GetPaneView(child->GetEditorViewId()));
  EXPECT_EQ(child->GetOrientation(), CChildFrame::kSideBySide);
  EXPECT_FLOAT_EQ(child->GetSplitRatio(), 0.5F);
  // The first half is rounded down and the second takes the remainder, so an odd width loses no
  // pixel: 811 gives 405 and 406.
  const int width = child->width();
  EXPECT_EQ(child->GetIdealPaneSizes(), std::make_pair(width / 2, width - width / 2));
  const auto [left, right] = splitter.GetPaneSizes();
  EXPECT_NEAR(left, right, 1);
  EXPECT_TRUE(child->IsFrameCommandChecked(kCmdEditorView));
  EXPECT_TRUE(child->IsFrameCommandChecked(CChildFrame::kCmdVertical));
  EXPECT_FALSE(child->IsFrameCommandChecked(CChildFrame::kCmdHorizontal));
  // A picture of the new window, kept for a person to look at.
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/renders");
  // QImage::save does not create missing folders, so the folder has to exist first.
  QDir().mkpath(folder);
  EXPECT_TRUE(child->parentWidget()->grab().toImage().save(folder + QStringLiteral("/new_document_window.png")));
}

TEST_F(ChildFrameTest, OpensMaximizedWhenTheLastWindowClosedWas) {
  EXPECT_FALSE(child->parentWidget()->isMaximized());
  // From here until OpenChild assigns a new frame, child refers to a window that is going away and
  // must not be touched.
  child->parentWidget()->close();
  ProcessPosted();
  DocumentApplication::Current().SetChildMaximized(true);
  child = OpenChild();
  ProcessPosted();
  EXPECT_TRUE(child->parentWidget()->isMaximized());
}

// The first pane gets the ratio times the extent, cut to a whole number, and the second gets the
// rest. 0.25 of 801 is 200.25, giving 200 and 601; stacked, 0.3 of the height 333 is 99.9, giving
// 99 and 234.
TEST_F(ChildFrameTest, ResizingKeepsTheFirstPanesTruncatedShare) {
  struct Case {
    float ratio;
    int width;
    int height;
    int orientation;
    std::pair<int, int> panes;
  };
  const Case cases[] = {
      {0.25F, 801, 400, CChildFrame::kSideBySide, {200, 601}},
      {0.5F, 640, 300, CChildFrame::kSideBySide, {320, 320}},
      {0.3F, 500, 333, CChildFrame::kStacked, {99, 234}},
      {1.0F, 500, 300, CChildFrame::kSideBySide, {500, 0}},
  };
  for (const Case& c : cases) {
    // All cases run on the same window, so each must set both orientation and ratio. The resize
    // comes last, which makes the checked sizes those that follow a resize.
    SendMessage(child, kMsgSetSplitOrientation, static_cast<WPARAM>(c.orientation));
    // The message carries the ratio in hundred-thousandths, so 0.25 travels as 25000. Adding 0.5
    // makes the cast round to the nearest number instead of cutting off a float that lands just
    // below it.
    SendMessage(child, kMsgSetSplitRatio, static_cast<WPARAM>(c.ratio * 100000.0F + 0.5F));
    ResizeClient(c.width, c.height);
    EXPECT_EQ(child->GetIdealPaneSizes(), c.panes) << c.ratio << " " << c.width;
  }
  // Setting the orientation by message tells the main frame nothing.
  EXPECT_TRUE(m_main.Of(kMsgSplitOrientationChanged).empty());
}

TEST_F(ChildFrameTest, DraggingTheBarStoresAndReportsTheNewRatio) {
  ResizeClient(800, 400);
  // QSplitter's handle 0 is hidden; handle 1 is the bar between the first and second pane.
  QSplitterHandle* bar = child->GetSplitter().handle(1);
  const QPoint middle = bar->rect().center();
  QTest::mousePress(bar, Qt::LeftButton, {}, middle);
  QTest::mouseMove(bar, middle - QPoint(100, 0));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, middle - QPoint(100, 0));
  const auto [a, b] = child->GetSplitter().GetPaneSizes();
  // The panes started out equal, so a smaller first pane proves that the drag really moved the bar
  // before the ratio is judged.
  ASSERT_LT(a, b);
  EXPECT_FLOAT_EQ(child->GetSplitRatio(), static_cast<float>(a) / static_cast<float>(a + b));
  const auto reports = m_main.Of(kMsgSplitRatioChanged);
  ASSERT_EQ(reports.size(), 1u);
  // The report uses integer division of the actual pane sizes: panes of 300 and 495 would give
  // 30000000 / 795 = 37735. The whole drag yields a single report.
  EXPECT_EQ(reports[0], (Message{kMsgSplitRatioChanged, static_cast<WPARAM>(a * 100000 / (a + b)), 1}));
}

TEST_F(ChildFrameTest, SplitCommandsGiveTheirSizesAndReportThem) {
  ResizeClient(800, 400);
  struct Case {
    CommandId command;
    std::pair<int, int> panes;
    WPARAM reported;
  };
  const Case cases[] = {
      {CChildFrame::kCmdSplitDiagram, {800, 0}, 100000},
      {CChildFrame::kCmdSplitText, {0, 800}, 0},
      {CChildFrame::kCmdSplitEqual, {400, 400}, 50000},
  };
  for (const Case& c : cases) {
    // Without this the reports of earlier cases would still be counted and reports[0] would be the
    // first command's.
    m_main.messages.clear();
    child->OnFrameCommand(c.command);
    EXPECT_EQ(child->GetIdealPaneSizes(), c.panes) << c.command;
    const auto reports = m_main.Of(kMsgSplitRatioChanged);
    ASSERT_EQ(reports.size(), 1u) << c.command;
    // The tolerance of 1000 is one percent of the full range, so an equal split may report
    // anything from 49000 to 51000.
    EXPECT_NEAR(static_cast<double>(reports[0].wParam), static_cast<double>(c.reported), 1000.0) << c.command;
  }
  // One above the other the commands split the height.
  child->ChangeOrientation(CChildFrame::kCmdHorizontal);
  child->OnFrameCommand(CChildFrame::kCmdSplitDiagram);
  EXPECT_EQ(child->GetIdealPaneSizes(), std::make_pair(400, 0));
}

TEST_F(ChildFrameTest, RatioAndOrientationMessagesWithAnyParametersLeaveAUsableWindow) {
  // 250000 would mean a ratio of 2.5, and ~WPARAM{0} has the same bits as -1. Only the range is
  // checked here, since the point is that no value pushes the ratio outside 0 to 1.
  for (WPARAM ratio : {WPARAM{50000}, WPARAM{0}, WPARAM{100000}, WPARAM{250000}, ~WPARAM{0}}) {
    SendMessage(child, kMsgSetSplitRatio, ratio);
    EXPECT_GE(child->GetSplitRatio(), 0.0F);
    EXPECT_LE(child->GetSplitRatio(), 1.0F);
  }
  // Puts a known ratio in place, so that the -1 sent next can be seen to leave it alone.
  SendMessage(child, kMsgSetSplitRatio, 50000);
  EXPECT_FLOAT_EQ(child->GetSplitRatio(), 0.5F);
  // A document without a stored ratio sends -1: the window keeps its own.
  SendMessage(child, kMsgSetSplitRatio, static_cast<WPARAM>(-1));
  EXPECT_FLOAT_EQ(child->GetSplitRatio(), 0.5F);
  // None of these values turns the panes; the window stays side by side, as it opened.
  for (WPARAM orientation : {WPARAM{0}, WPARAM{3}, ~WPARAM{0}}) {
    SendMessage(child, kMsgSetSplitOrientation, orientation);
    EXPECT_EQ(child->GetOrientation(), CChildFrame::kSideBySide);
  }
  SendMessage(child, kMsgSetSplitOrientation, CChildFrame::kStacked);
  EXPECT_EQ(child->GetOrientation(), CChildFrame::kStacked);
  EXPECT_TRUE(child->GetSplitter().IsStacked());
  // Asking for the orientation already in force changes nothing.
  SendMessage(child, kMsgSetSplitOrientation, CChildFrame::kStacked);
  EXPECT_EQ(child->GetOrientation(), CChildFrame::kStacked);
  EXPECT_TRUE(m_main.Of(kMsgSplitOrientationChanged).empty());
}

TEST_F(ChildFrameTest, OrientationCommandsTurnThePanesAndReport) {
  ResizeClient(800, 400);
  // The window is already side by side, so this command has nothing to do and must not report.
  child->ChangeOrientation(CChildFrame::kCmdVertical);
  EXPECT_TRUE(m_main.Of(kMsgSplitOrientationChanged).empty());
  child->OnFrameCommand(CChildFrame::kCmdHorizontal);
  EXPECT_EQ(child->GetOrientation(), CChildFrame::kStacked);
  EXPECT_TRUE(child->IsFrameCommandChecked(CChildFrame::kCmdHorizontal));
  // The names run opposite ways: the horizontal command stacks the panes, which QSplitter calls
  // Qt::Vertical because it names the direction in which the panes follow each other.
  EXPECT_EQ(child->GetSplitter().orientation(), Qt::Vertical);
  // The ratio applies to the window's height.
  EXPECT_EQ(child->GetIdealPaneSizes().first, child->frameGeometry().height() / 2);
  ASSERT_EQ(m_main.Of(kMsgSplitOrientationChanged),
            (std::vector<Message>{{kMsgSplitOrientationChanged, CChildFrame::kStacked, 0}}));
}

// Document windows take turns inside the main window's area: the one left
// and the one shown each post the refreshes, the one left clears the status
// panes, and the one shown shows its layer's zoom.
TEST_F(ChildFrameTest, ActivationPostsTheRefreshesAndShowsTheZoom) {
  auto* first = qobject_cast<QMdiSubWindow*>(child->parentWidget());
  Controller().GetZoom().SetPercent(80);
  CChildFrame* second = OpenChild();
  auto* secondWindow = qobject_cast<QMdiSubWindow*>(second->parentWidget());
  // The two zooms differ, so a later zoom message shows which window it came from.
  second->GetView().GetController().GetZoom().SetPercent(120);
  ProcessPosted();
  // Drops what opening the second window recorded, leaving only the messages of the switch to be
  // counted.
  m_main.messages.clear();
  const auto count = [this](MessageId id) { return static_cast<int>(m_main.Of(id).size()); };

  m_main.Area().setActiveSubWindow(first);
  ProcessPosted();
  ASSERT_EQ(m_main.Area().activeSubWindow(), first);
  // The second window was left, the first shown.
  EXPECT_EQ(count(kMsgSyntaxWarnings), 2);
  EXPECT_EQ(count(kMsgSelectionChanged), 2);
  EXPECT_EQ(count(kMsgLayersChanged), 2);
  // Only the window being left clears the status text, so there is one such message where the
  // refreshes come in pairs.
  EXPECT_EQ(m_main.Of(kMsgStatusText), (std::vector<Message>{{kMsgStatusText, static_cast<WPARAM>(-1), 0}}));
  EXPECT_EQ(m_main.Of(kMsgZoomChanged), (std::vector<Message>{{kMsgZoomChanged, 80, 0}}));

  m_main.messages.clear();
  m_main.Area().setActiveSubWindow(secondWindow);
  ProcessPosted();
  EXPECT_EQ(m_main.Of(kMsgZoomChanged), (std::vector<Message>{{kMsgZoomChanged, 120, 0}}));
  EXPECT_EQ(count(kMsgLayersChanged), 2);
  // Choosing the active window again changes nothing.
  m_main.messages.clear();
  m_main.Area().setActiveSubWindow(secondWindow);
  ProcessPosted();
  EXPECT_TRUE(m_main.messages.empty());
}

TEST_F(ChildFrameTest, PrintingEveryLayerGoesThroughTheLayersAndBack) {
  LayerList& layers = Controller().GetLayerList();
  layers.AddLayer();
  layers.AddLayer();
  // Starting on the middle of the three layers tells a real return to the current layer apart from
  // simply ending on the first or last one.
  Controller().SwitchToLayer(1);
  std::vector<DiagramModel*> printed;
  // The handler notes the model that is current when the print command is posted, which shows that
  // the layer was switched before its print. It refers to the local vector, so the vector has to
  // outlive every print.
  QObject::connect(&child->GetView(), &DviewBase::CommandPosted, [&](int command) {
    if (command == static_cast<int>(kCmdFilePrintDirect)) printed.push_back(Controller().GetModel());
  });
  // Without a printer each layer's direct print says so.
  struct QuietNotice : UserNotice {
    void ShowMessage(const QString&) override {}
    void Beep() override {}
  } notice;
  child->SetUserNotice(&notice);
  SendMessage(child, kMsgPrintAllLayers, 1);
  ASSERT_EQ(printed.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(printed[static_cast<size_t>(i)], layers.GetAt(i));
  EXPECT_EQ(layers.GetCurrentLayer(), layers.GetAt(1));
  // Other values print the diagram as well.
  printed.clear();
  SendMessage(child, kMsgPrintAllLayers, 7);
  EXPECT_EQ(printed.size(), 3u);
  // The notice is a local object, so the frame has to let go of it before the test ends.
  child->SetUserNotice(nullptr);
}

TEST_F(ChildFrameTest, ActivatingAPaneGivesItsViewTheFocus) {
  // A widget reports hasFocus only while its window is the active one, so the focus checks need
  // this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m_main));
  SendMessage(child, kMsgActivatePane, 1);
  EXPECT_TRUE(child->GetSplitter().GetPaneWidget(0, 1)->hasFocus());
  SendMessage(child, kMsgActivatePane, 0);
  EXPECT_TRUE(child->GetView().hasFocus());
}

TEST_F(ChildFrameTest, TheRightPaneViewsAreTheDocumentsInCreationOrder) {
  EXPECT_EQ(child->GetEditorViewId(), 1);
  EXPECT_EQ(child->GetOutlineViewId(), 2);
  EXPECT_EQ(child->GetDataViewId(), 3);
  EXPECT_EQ(child->GetAnalyzerViewId(), 4);
  CZorbDoc& document = child->GetDocument();
  EXPECT_EQ(document.GetView(CZorbDoc::kDiagramView), &child->GetView());
  EXPECT_EQ(document.GetOutlineView(), RightView<OutlineView>(2));
  EXPECT_EQ(document.GetDataView(), RightView<DataView>(3));
  EXPECT_EQ(document.GetAnalyzerView(), RightView<AnalyzerView>(4));
  EXPECT_EQ(document.GetChildFrame(), child);
  EXPECT_EQ(static_cast<MessageTarget*>(document.GetVisibleRightView()), document.GetView(CZorbDoc::kEditView));
}

TEST_F(ChildFrameTest, ChoosingAViewTwiceRecordsOneUndoStepAndTellsBothViews) {
  // Counts are compared with this starting value, so steps recorded while the window opened do not
  // matter.
  const int steps = UndoCount();
  child->OnFrameCommand(CChildFrame::kCmdAnalyzerView);
  child->OnFrameCommand(CChildFrame::kCmdAnalyzerView);
  EXPECT_EQ(UndoCount(), steps + 1);
  UndoStep* step = Controller().GetUndoManager().GetNewestStep(0);
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(child->GetRightViewId(), child->GetAnalyzerViewId());
  EXPECT_TRUE(child->IsFrameCommandChecked(CChildFrame::kCmdAnalyzerView));
  EXPECT_FALSE(child->IsFrameCommandChecked(kCmdEditorView));
  EXPECT_EQ(child->GetSplitter().GetShownView(0, 1), child->GetAnalyzerViewId());
  // The shown view heard "shown" twice; the view it gives way to, "leaving".
  EXPECT_EQ(Refreshes<AnalyzerView>(4), (std::vector<WPARAM>{0, 0}));
  child->OnFrameCommand(CChildFrame::kCmdDataView);
  // The earlier two entries are still in the list; the trailing 1 is the notice of leaving.
  EXPECT_EQ(Refreshes<AnalyzerView>(4), (std::vector<WPARAM>{0, 0, 1}));
  // The Data view heard "shown": its grid shows the layer.
  EXPECT_GT(RightView<DataView>(3)->GetGrid().GetRowCount(), 0);
  // Undoing gives the view shown before back to the caller.
  int value = -1;
  EXPECT_EQ(Controller().UndoRedo(&value, 0), CChildFrame::kSwitchViewAction);
  // The newest step is the switch from the analyzer to the data view, so undoing it yields the
  // analyzer's id 4 and not the editor's 1.
  EXPECT_EQ(value, child->GetAnalyzerViewId());
}

// The mode is kept in both the controller and its layer list, and the two must agree after each
// switch.
TEST_F(ChildFrameTest, TheAnalyzerViewSetsAnalyzerModeAndLeavingItClearsIt) {
  child->OnFrameCommand(CChildFrame::kCmdAnalyzerView);
  EXPECT_EQ(Controller().GetAnalyzerMode(), 1);
  EXPECT_EQ(Controller().GetLayerList().GetAnalyzerMode(), 1);
  child->OnFrameCommand(kCmdEditorView);
  EXPECT_EQ(Controller().GetAnalyzerMode(), 0);
  EXPECT_EQ(Controller().GetLayerList().GetAnalyzerMode(), 0);
}

TEST_F(ChildFrameTest, SwitchingWithStackedPanesTurnsThemSideBySideAndBack) {
  ResizeClient(800, 400);
  SendMessage(child, kMsgSetSplitRatio, 25000);
  child->ChangeOrientation(CChildFrame::kCmdHorizontal);
  // The turn to stacked has just been reported, and that report must not mix with the two expected
  // from the switch.
  m_main.messages.clear();
  child->SwitchRightView(child->GetDataViewId());
  EXPECT_EQ(child->GetOrientation(), CChildFrame::kStacked);
  EXPECT_TRUE(child->GetSplitter().IsStacked());
  EXPECT_EQ(child->GetRightViewId(), child->GetDataViewId());
  // When stacked, the second pane is at row 1, column 0, instead of row 0, column 1.
  EXPECT_EQ(child->GetSplitter().GetShownView(1, 0), child->GetDataViewId());
  // Both turns were reported, and the ratio applied to the height at the end.
  EXPECT_EQ(m_main.Of(kMsgSplitOrientationChanged),
            (std::vector<Message>{{kMsgSplitOrientationChanged, CChildFrame::kSideBySide, 0},
                                  {kMsgSplitOrientationChanged, CChildFrame::kStacked, 0}}));
  // The ratio of 0.25 survives both turns: a height of 400 gives the first pane 100.
  EXPECT_EQ(child->GetIdealPaneSizes().first, child->frameGeometry().height() / 4);
}

TEST_F(ChildFrameTest, AViewThatWasNeverMadeIsNeverSwitchedIn) {
  const int steps = UndoCount();
  // The right pane's views have the ids 1 to 4, so these lie below and above the range. Each must
  // leave the shown view alone and record no undo step.
  for (int id : {-1, 0, 9}) child->SwitchRightView(id);
  EXPECT_EQ(child->GetRightViewId(), child->GetEditorViewId());
  EXPECT_EQ(child->GetSplitter().GetShownView(0, 1), child->GetEditorViewId());
  EXPECT_EQ(UndoCount(), steps);
}
