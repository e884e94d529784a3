// The control window in this process: its windows and layout, the split
// panel and tool bar strip, view switching, events, rendering for a
// container, key routing, attachments, and its dispatch members with their
// error codes.

#include "control/ui/ocx_split_wnd.h"
#include "control/ui/ocx_tool_bar1.h"
#include "control/ui/zorbocx_automation.h"
#include "control/ui/zorbocx_ctrl.h"
#include "control/zorbocx_module.h"
#include "engine/dialogs/process_type_names.h"
#include "engine/document/attachment_launcher.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/selection.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/view/view_controller.h"
#include "support/automation_launcher_recorder.h"
#include "support/temp_config.h"
#include "windows/analyzer/analyzer_view.h"
#include "windows/data/data_view.h"
#include "windows/script/edit_view.h"
#include "windows/view/diagram_view.h"
#include "windows/widgets/format_tool_bar.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextDocumentFragment>
#include <QFile>
#include <QKeyEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// A title, then a question whose two answers are indented by a tab. Tests rely on it giving more
// than two boxes and a script that starts with "Title".
const QString kZorbocxTree = QStringLiteral("Title\r\n\r\nAsk?\r\n\t(Yes) First.\r\n\t(No) Second.\r\n");

// Plays the user at Yes/No questions: counts each one and answers with the present value of yes.
// Messages and beeps are dropped.
class ZorbocxAnsweringNotice : public UserNotice {
 public:
  void ShowMessage(const QString&) override {}
  void Beep() override {}
  bool AskYesNo(const QString&) override {
    ++asked;
    return yes;
  }
  // No by default, so a test must choose Yes before an action that asks can go ahead.
  bool yes = false;
  int asked = 0;
};

// Holds a shown control of 900 by 600 pixels and the dispatch interface on top of it. Tests act
// through dispatch members, commands or the views directly, then read the control's state and the
// recorded events.
class ZorbocxCtrlTest : public ::testing::Test {
 protected:
  // The engine is started before the windows are created. The listener is attached last, so events
  // fired during creation are not recorded; it keeps the ids and drops the arguments.
  ZorbocxCtrlTest() {
    ZorbocxModule::Get().StartEngine();
    control.resize(900, 600);
    control.Create();
    control.show();
    control.SetEventListener([this](int id, const QVariantList&) { events.append(id); });
  }

  DispatchAnswer Call(const QString& name, const QVariantList& arguments = {}) {
    return automation.GetDispatcher().Invoke(name, arguments);
  }
  // Fails the test when the member could not be called at all. An error code such as -1 still
  // counts as called and is returned for the test to compare.
  QVariant Result(const QString& name, const QVariantList& arguments = {}) {
    const DispatchAnswer answer = Call(name, arguments);
    EXPECT_TRUE(answer.called) << name.toStdString() << ": " << answer.error.toStdString();
    return answer.result;
  }
  // Pending events run before the list is cleared, so a test sees just the events it causes
  // itself.
  void Build() {
    ASSERT_EQ(Result(QStringLiteral("BuildDiagramFromText"), {kZorbocxTree}), QVariant(0));
    QCoreApplication::processEvents();
    events.clear();
  }
  ViewController& Controller() { return *control.GetController(); }
  Box* BoxAt(int position) { return Controller().GetModel()->GetBoxList()->GetAt(position); }

  // Declared before automation, which is built with its address and destroyed before it.
  CZorbocxCtrl control;
  ZorbocxAutomation automation{&control};
  QList<int> events;
};

TEST_F(ZorbocxCtrlTest, CreationWiresTheStripThePanelAndTheFourViews) {
  ViewController& controller = Controller();
  OCX_SPLIT_WND* split = control.GetSplitWnd();
  EXPECT_EQ(split->GetPaneWindow(0), control.GetDiagramView());
  EXPECT_EQ(split->GetPaneWindow(1), control.GetEditView());
  // The data and analyzer views already belong to the split window although neither stands in a
  // pane; they wait hidden until SwitchView brings them in.
  EXPECT_EQ(control.GetDataView()->parentWidget(), split);
  EXPECT_EQ(control.GetAnalyzerView()->parentWidget(), split);
  EXPECT_FALSE(control.GetDataView()->isVisible());
  EXPECT_FALSE(control.GetAnalyzerView()->isVisible());
  // The controller knows the control and its views through interfaces, so each pointer is cast to
  // the interface it is held by before comparing.
  EXPECT_EQ(controller.GetFrame(), static_cast<MessageTarget*>(&control));
  EXPECT_EQ(controller.GetEditView(), static_cast<EditorPartner*>(control.GetEditView()));
  EXPECT_EQ(controller.GetDataView(), static_cast<DataViewBase*>(control.GetDataView()));
  EXPECT_EQ(controller.GetAnalyzerView(), static_cast<AnalyzerBase*>(control.GetAnalyzerView()));
  // A new control: editable, with context menus, without a tool bar.
  EXPECT_FALSE(control.IsReadOnly());
  EXPECT_TRUE(control.IsPopupMenuEnabled());
  EXPECT_FALSE(control.GetToolBar()->isVisible());
  EXPECT_EQ(split->geometry(), control.rect());
  // The fixture has created the windows already, and a second call must answer false.
  EXPECT_FALSE(control.Create());
}

TEST_F(ZorbocxCtrlTest, ToolBarStandsWhereItsPositionSays) {
  struct Case {
    int how;
    int barTop;
    int barHeight;
    int splitTop;
  };
  // The strip is 30 pixels high in a control of 600. At the top it pushes the split window down to
  // 30; at the bottom it starts at 600 - 30 = 570; hidden, it leaves all 600 to the split window.
  // The hidden row comes last, so the strip's top must go back from 570 to 0.
  const Case cases[] = {{1, 0, 30, 30}, {2, 570, 30, 0}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    Result(QStringLiteral("ShowToolBar"), {c.how});
    EXPECT_EQ(control.GetToolBar()->geometry().top(), c.barTop) << c.how;
    // A hidden widget keeps its size, so its height is counted as 0 here.
    EXPECT_EQ(control.GetToolBar()->isVisible() ? control.GetToolBar()->height() : 0, c.barHeight) << c.how;
    EXPECT_EQ(control.GetSplitWnd()->geometry(), QRect(0, c.splitTop, 900, 600 - c.barHeight)) << c.how;
  }
  // A position outside 0-2 leaves the strip where it was.
  Result(QStringLiteral("ShowToolBar"), {2});
  Result(QStringLiteral("ShowToolBar"), {3});
  // The failed call must keep the bottom position set just before.
  EXPECT_EQ(control.GetToolBarPosition(), CZorbocxCtrl::kToolBarBottom);
  EXPECT_EQ(Result(QStringLiteral("GetLastError")).toString(), QStringLiteral("Wrong Toolbar Position"));
}

TEST_F(ZorbocxCtrlTest, SplitSettingsAndTheDraggedBar) {
  OCX_SPLIT_WND* split = control.GetSplitWnd();
  const int width = split->width();
  // Positions are x values within the split window; the height of 50 just has to lie on the bar,
  // which runs from top to bottom.
  const auto drag = [split](int from, int to) {
    QTest::mousePress(split, Qt::LeftButton, {}, QPoint(from, 50));
    QTest::mouseMove(split, QPoint(to, 50));
    QTest::mouseRelease(split, Qt::LeftButton, {}, QPoint(to, 50));
  };
  // The bar fills the 3 pixels before the second pane, so bar + 1 presses its middle.
  const int bar = split->GetPaneStart(1) - 3;
  // The target lies 200 pixels beyond the right edge. The bar stops at the edge with its full
  // thickness: 900 - 3 = 897 pixels are left for the diagram.
  drag(bar + 1, width + 200);
  EXPECT_EQ(control.GetDiagramView()->width(), width - 3);
  // The bar now covers 897 to 899 and the second pane starts at 900, so the press lands on 898.
  // The move to -300 is held at 0.
  drag(split->GetPaneStart(1) - 2, -300);
  EXPECT_EQ(split->GetRatio(), 0.0F);
  EXPECT_EQ(control.GetDiagramView()->width(), 0);

  // Diagram only: no bar to grab until Split Equal brings it back.
  Result(QStringLiteral("SplitWindow"), {1});
  EXPECT_EQ(split->GetRatio(), 1.0F);
  // A ratio of 1 takes the bar away altogether, unlike the drag to the right edge, which left its
  // 3 pixels. The next drag therefore finds nothing to grab.
  EXPECT_EQ(split->GetBarThickness(), 0);
  drag(width - 1, width / 2);
  EXPECT_EQ(split->GetRatio(), 1.0F);
  control.RunCommand(CZorbocxCtrl::kCmdSplitEqual);
  EXPECT_EQ(split->GetRatio(), 0.5F);
  EXPECT_EQ(split->GetBarThickness(), 3);
  // The diagram gets the full half, 450 of 900 pixels; the bar's 3 pixels come out of the right
  // pane, which keeps 447.
  EXPECT_EQ(control.GetDiagramView()->width(), width / 2);
  control.RunCommand(CZorbocxCtrl::kCmdSplitText);
  EXPECT_EQ(split->GetRatio(), 0.0F);
  // A number that SplitWindow does not know leaves the ratio of the command before.
  Result(QStringLiteral("SplitWindow"), {7});
  EXPECT_EQ(split->GetRatio(), 0.0F);
}

TEST_F(ZorbocxCtrlTest, ViewSwitchAndTheContextBars) {
  struct Rule {
    bool shown;
    bool active;
    OCX_TOOL_BAR1::ContextBar bar;
  };
  // The first flag decides whether there is a context bar at all; the second counts only when the
  // first is set, and then chooses between the format and the diagram bar.
  const Rule rules[] = {{false, false, OCX_TOOL_BAR1::ContextBar::kNone},
                        {false, true, OCX_TOOL_BAR1::ContextBar::kNone},
                        {true, true, OCX_TOOL_BAR1::ContextBar::kFormat},
                        {true, false, OCX_TOOL_BAR1::ContextBar::kDiagram}};
  for (const Rule& r : rules) EXPECT_EQ(OCX_TOOL_BAR1::ChooseContextBar(r.shown, r.active), r.bar);

  Result(QStringLiteral("ShowToolBar"), {1});
  OCX_TOOL_BAR1* strip = control.GetToolBar();
  QCoreApplication::processEvents();
  // Asks whether the bar would show within the strip, so the answer does not depend on the windows
  // above the strip.
  EXPECT_TRUE(strip->GetBar(OCX_TOOL_BAR1::kDiagramBar)->isVisibleTo(strip));

  // View 3 is the analyzer. It takes the right pane from the Editor, turns analyzer mode on and
  // brings its own bar.
  EXPECT_EQ(Result(QStringLiteral("SwitchView"), {3}), QVariant(0));
  QCoreApplication::processEvents();
  EXPECT_TRUE(control.GetAnalyzerView()->isVisible());
  EXPECT_FALSE(control.GetEditView()->isVisible());
  EXPECT_NE(Controller().GetAnalyzerMode(), 0);
  EXPECT_TRUE(strip->GetBar(OCX_TOOL_BAR1::kAnalyzerBar)->isVisibleTo(strip));

  // View 2 is the data view, which has no context bar. Leaving the analyzer must also reset its
  // mode in the controller.
  EXPECT_EQ(Result(QStringLiteral("SwitchView"), {2}), QVariant(0));
  QCoreApplication::processEvents();
  EXPECT_EQ(control.GetSplitWnd()->GetPaneWindow(1), control.GetDataView());
  EXPECT_EQ(Controller().GetAnalyzerMode(), 0);
  for (int bar : {OCX_TOOL_BAR1::kDiagramBar, OCX_TOOL_BAR1::kAnalyzerBar})
    EXPECT_FALSE(strip->GetBar(bar)->isVisibleTo(strip)) << bar;
  EXPECT_FALSE(strip->GetFormatBar()->isVisibleTo(strip));
  EXPECT_TRUE(control.IsCommandChecked(CZorbocxCtrl::kCmdDataView));

  // The values just outside 1 to 3, and a negative one. Each must fail without changing the pane,
  // which is checked after the loop.
  for (int wrong : {0, 4, -1}) {
    EXPECT_EQ(Result(QStringLiteral("SwitchView"), {wrong}), QVariant(-1));
    EXPECT_EQ(Result(QStringLiteral("GetLastError")).toString(), QStringLiteral("Invalid View"));
  }
  EXPECT_EQ(control.GetRightPane(), CZorbocxCtrl::kDataPane);
}

TEST_F(ZorbocxCtrlTest, CommandsGoToTheActiveViewFirst) {
  constexpr CommandId kCopy = 57634;
  Build();
  // Both views get something to copy, a box here and the whole script below, so the clipboard's
  // contents tell which of them took the command.
  Controller().GetSelection().SelectObject(BoxAt(0), 0);
  Result(QStringLiteral("SwitchView"), {1});
  control.GetEditView()->selectAll();
  const QString script = control.GetEditView()->textCursor().selectedText();
  // An empty selection would equal an empty clipboard and prove nothing.
  ASSERT_FALSE(script.isEmpty());
  QGuiApplication::clipboard()->clear();
  control.RunCommand(kCopy);
  // The selection is compared as plain text because selectedText() separates paragraphs with
  // U+2029 and not with line feeds.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), control.GetEditView()->textCursor().selection().toPlainText());
  // With the diagram view active its selected box is copied instead.
  Controller().SetActiveWindow(control.GetDiagramView());
  // Cleared again, or the script from the first copy could be taken for the result of the second.
  QGuiApplication::clipboard()->clear();
  control.RunCommand(kCopy);
  EXPECT_NE(QGuiApplication::clipboard()->text(), control.GetEditView()->textCursor().selection().toPlainText());
  // Differing from the script is not enough, as an empty clipboard differs too; something must
  // have been copied.
  EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->formats().isEmpty());
}

TEST_F(ZorbocxCtrlTest, LayerComboSwitchesLayersAndIsRebuilt) {
  Build();
  // The new layer becomes the current one, which is why the combo box stands at 1 below.
  Controller().CreateLayer();
  Controller().GetModel()->SetName(QStringLiteral("Second"));
  // The name was set on the model directly, so the strip is told to read the layers again.
  control.GetToolBar()->RefillLayerCombo();
  QComboBox* combo = control.GetToolBar()->GetLayerCombo();
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->currentIndex(), 1);
  // Taken after the setup, so the count below covers the switch alone.
  const quint64 loads = control.GetEditView()->GetScriptLoads();
  // This is the signal a user's choice sends; setting the index from code would not emit it.
  emit combo->activated(0);
  // Both rounds run before the checks, so a second script load queued during the first would show
  // in the counter.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(Controller().GetLayerList().GetCurrentLayerIndex(), 0);
  EXPECT_EQ(control.GetEditView()->GetScriptLoads(), loads + 1) << "the layer's script was loaded more than once";
  EXPECT_EQ(combo->currentIndex(), 0);
  EXPECT_EQ(combo->itemText(1), QStringLiteral("Second"));
  EXPECT_TRUE(control.GetEditView()->ReadScriptText().startsWith(QStringLiteral("Title")));
}

TEST_F(ZorbocxCtrlTest, SelectionChangedOnlyWhenTheCurrentObjectChanges) {
  Build();
  Selection& selection = Controller().GetSelection();
  // The selection tells its frame, the control, of each change.
  selection.SelectObject(BoxAt(0), 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(events, QList<int>{CZorbocxCtrl::kEventSelectionChanged});
  // Emptied so that the next check sees events from the repeated selection alone.
  events.clear();
  selection.SelectObject(BoxAt(0), 0);
  // Even the message itself, sent without any change of selection, must not reach the container:
  // the control fires only when the current object differs from the one it last reported.
  SendMessage(&control, kMsgSelectionChanged);
  QCoreApplication::processEvents();
  EXPECT_TRUE(events.isEmpty());
  // Another box fires again, so the filter compares objects and does not just stop after the first
  // event.
  selection.SelectObject(BoxAt(1), 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(events, QList<int>{CZorbocxCtrl::kEventSelectionChanged});
}

TEST_F(ZorbocxCtrlTest, DoubleClicksFireEvenOnEmptySpaceRightClicksNothing) {
  Build();
  QWidget* viewport = control.GetDiagramView()->viewport();
  // Five pixels inside the lower right corner, taken to be clear of the small diagram. The
  // viewport is used because it is the widget in a scroll area that receives the mouse.
  const QPoint empty(viewport->width() - 5, viewport->height() - 5);
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, empty);
  EXPECT_TRUE(events.contains(CZorbocxCtrl::kEventLButtonDblClick));
  events.clear();
  // With the menu turned off a right click has nothing to open, so the event list must stay empty.
  control.EnablePopupMenu(false);
  QTest::mouseClick(viewport, Qt::RightButton, {}, empty);
  QCoreApplication::processEvents();
  EXPECT_TRUE(events.isEmpty());
}

TEST_F(ZorbocxCtrlTest, ContainerRenderingHasTheFrameAndNoGrid) {
  Build();
  PageGrid& grid = Controller().GetModel()->GetPageGrid();
  // Draws the control into a fresh image with the grid setting given, so that two results can be
  // compared pixel by pixel.
  const auto renderWith = [this, &grid](int showGrid) {
    grid.SetShowGrid(showGrid);
    QImage image(400, 300, QImage::Format_RGB32);
    // A new QImage has undefined pixels; without the fill the comparison could fail on places the
    // control does not paint.
    image.fill(Qt::white);
    QPainter painter(&image);
    control.render(&painter, QRect(0, 0, 400, 300));
    return image;
  };
  const QImage without = renderWith(0);
  const QImage with = renderWith(1);
  EXPECT_EQ(with, without);
  // Rendering leaves the grid out of the picture but must not change the setting, which the last
  // call made 1.
  EXPECT_EQ(grid.GetShowGrid(), 1);
  // The frame runs along the bounds less 2 pixels at the right and bottom.
  const auto dark = [&with](int x, int y) { return qGray(with.pixel(x, y)) < 100; };
  // For 400 by 300 pixels the right edge lies near 400 - 2 = 398 and the bottom edge near 300 - 2
  // = 298. Two neighbouring pixels are accepted at each edge, as the line may fall on either.
  EXPECT_TRUE(dark(0, 150) || dark(1, 150));
  EXPECT_TRUE(dark(397, 150) || dark(398, 150));
  EXPECT_TRUE(dark(200, 297) || dark(200, 298));
  // The outermost column stays light, and so does a point inside, so the dark pixels above belong
  // to a line and not to a filled area.
  EXPECT_FALSE(dark(399, 150));
  EXPECT_FALSE(dark(200, 160));
}

TEST_F(ZorbocxCtrlTest, NavigationKeysReachTheDiagramViewDespiteTheContainersShortcuts) {
  // A key the view claims in its shortcut override never reaches the
  // container's shortcuts.
  const auto claimed = [](QWidget* view, int key) {
    // Qt sends this event to the focused widget before it looks for a shortcut; if the widget
    // accepts it, the key arrives as an ordinary key press.
    QKeyEvent event(QEvent::ShortcutOverride, key, Qt::NoModifier);
    // Key events start out accepted, so without this every key would look claimed.
    event.ignore();
    QCoreApplication::sendEvent(view, &event);
    return event.isAccepted();
  };
  QWidget* diagram = control.GetDiagramView();
  for (int key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down})
    EXPECT_TRUE(claimed(diagram, key)) << key;
  // A key that does not navigate is left for the container's shortcuts.
  EXPECT_FALSE(claimed(diagram, Qt::Key_F2));
  // Only while the diagram view or the Editor is the active view.
  Result(QStringLiteral("SwitchView"), {2});
  EXPECT_FALSE(claimed(control.GetDataView(), Qt::Key_Left));
  Result(QStringLiteral("SwitchView"), {1});
  EXPECT_TRUE(claimed(control.GetEditView(), Qt::Key_End));
}

TEST_F(ZorbocxCtrlTest, AttachmentsTakeTheRootUrlForTheDocumentPageOnly) {
  struct Case {
    const char* path;
    const char* opened;
  };
  // The root is put in front when the path begins with the page's name in any case, leading blanks
  // aside. The path is then turned to capitals, blanks kept, while the root stays as it is. With a
  // folder before the name, or for any other address, the path comes back unchanged.
  const Case cases[] = {
      {"viewdocument.asp?id=7", "https://server/app/VIEWDOCUMENT.ASP?ID=7"},
      {"  ViewDocument.asp?id=8", "https://server/app/  VIEWDOCUMENT.ASP?ID=8"},
      {"pages/viewdocument.asp?id=9", "pages/viewdocument.asp?id=9"},
      {"https://example.org/Page", "https://example.org/Page"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CZorbocxCtrl::AttachmentTarget(QString::fromLatin1(c.path), QStringLiteral("https://server/app/")),
              QString::fromLatin1(c.opened))
        << c.path;

  Build();
  // Success is 1 here, whereas the layer members answer 0.
  EXPECT_EQ(Result(QStringLiteral("SetRootURL"), {QStringLiteral("https://server/app/")}), QVariant(1));
  test::AutomationLauncherRecorder launcher;
  Box* box = BoxAt(1);
  box->GetAttachments().Insert(QStringLiteral("viewdocument.asp?id=7"), QString(), QString());
  box->GetAttachments().Insert(QStringLiteral("https://example.org/Two"), QString(), QString());
  Controller().GetSelection().SelectObject(box, 0);
  QCoreApplication::processEvents();
  // Selecting the box fires an event of its own, which must not count in the check after the
  // commands.
  events.clear();
  // The command number less kCmdFirstAttachment is the index into the selected box's attachments.
  // With two of them, the first two commands open something, while index 2 and the last command of
  // the range lie past the end and do nothing.
  control.RunCommand(CZorbocxCtrl::kCmdFirstAttachment);
  control.RunCommand(CZorbocxCtrl::kCmdFirstAttachment + 1);
  control.RunCommand(CZorbocxCtrl::kCmdFirstAttachment + 2);
  control.RunCommand(CZorbocxCtrl::kCmdLastAttachment);
  EXPECT_EQ(launcher.opened, (QStringList{QStringLiteral("https://server/app/VIEWDOCUMENT.ASP?ID=7"),
                                          QStringLiteral("https://example.org/Two")}));
  EXPECT_TRUE(events.isEmpty());

  // A program runs only after the user said Yes.
  const QString program = IsolatedRoot() + QStringLiteral("/zorbocx-tool.sh");
  QFile file(program);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/sh\n");
  file.close();
  // The execute permission together with the script line makes this a file that can be run, unlike
  // the pages above.
  file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
  // Becomes the third attachment, so the command for index 2, which did nothing before, now
  // reaches it.
  box->GetAttachments().Insert(program, QString(), QString());
  ZorbocxAnsweringNotice notice;
  control.SetUserNotice(&notice);
  launcher.opened.clear();
  control.RunCommand(CZorbocxCtrl::kCmdFirstAttachment + 2);
  // Asked once, and the answer No keeps the program from being started.
  EXPECT_EQ(notice.asked, 1);
  EXPECT_TRUE(launcher.opened.isEmpty());
  notice.yes = true;
  control.RunCommand(CZorbocxCtrl::kCmdFirstAttachment + 2);
  EXPECT_EQ(launcher.opened, QStringList{program});
  // The notice ends with this test body while the control lives on in the fixture, so it is taken
  // away first.
  control.SetUserNotice(nullptr);
}

TEST_F(ZorbocxCtrlTest, ErrorCodesGiveTheirTextOnceAndWhichMembersClearThem) {
  struct Case {
    const char* member;
    QVariantList arguments;
    QVariant result;
    const char* text;
  };
  // The diagram has a single layer, with index 0: 1 and -1 are therefore the nearest invalid
  // indexes, and there is no layer that could be removed.
  const Case cases[] = {
      {"BuildDiagramFromText", {QString()}, -1, "Invalid Text"},
      {"SwitchView", {9}, -1, "Invalid View"},
      {"RemoveLayer", {}, -1, "Can'r remove the only layer"},
      {"SetActiveLayer", {1}, -1, "Invalid Layer ID"},
      {"SetActiveLayer", {-1}, -1, "Invalid Layer ID"},
      {"SetLayerName", {QString()}, -1, "Invalid Text"},
      {"SetLayerNotes", {QString()}, -1, "Invalid Text"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Result(QString::fromLatin1(c.member), c.arguments), c.result) << c.member;
    EXPECT_EQ(Result(QStringLiteral("GetLastError")).toString(), QString::fromLatin1(c.text)) << c.member;
    // Reading the text resets the code, so a second read gives an empty string.
    EXPECT_EQ(Result(QStringLiteral("GetLastError")).toString(), QString()) << c.member;
  }
  // The later failure wins; a member that clears starts afresh, the others
  // leave the code.
  Result(QStringLiteral("SwitchView"), {0});
  // Fails as well and replaces the code SwitchView has just set, since nobody read it in between.
  Result(QStringLiteral("RemoveLayer"));
  EXPECT_EQ(Result(QStringLiteral("GetLastError")).toString(), QStringLiteral("Can'r remove the only layer"));
  Result(QStringLiteral("RemoveLayer"));
  // This member succeeds without touching the code, so the failure before it can still be read.
  Result(QStringLiteral("GetLayersCount"));
  EXPECT_FALSE(Result(QStringLiteral("GetLastError")).toString().isEmpty());
  Result(QStringLiteral("RemoveLayer"));
  // A successful switch clears the code that RemoveLayer left.
  Result(QStringLiteral("SwitchView"), {1});
  EXPECT_EQ(Result(QStringLiteral("GetLastError")).toString(), QString());
}

TEST_F(ZorbocxCtrlTest, CallsBeforeTheWindowExistsAnswerWithAnError) {
  // Create is not called on this control, so it has neither windows nor a controller to work on.
  CZorbocxCtrl bare;
  ZorbocxAutomation early(&bare);
  const AutomationDispatcher& dispatcher = early.GetDispatcher();
  for (const char* member : {"GetLayersCount", "SwitchView", "SetActiveLayer", "GetBoxCount", "ClearAll"}) {
    // The two members starting with S take a number, the others nothing. A new name in the list
    // has to fit this rule or get its own arguments.
    const QVariantList arguments = QString::fromLatin1(member).startsWith(u'S') ? QVariantList{1} : QVariantList{};
    const DispatchAnswer answer = dispatcher.Invoke(QString::fromLatin1(member), arguments);
    EXPECT_EQ(answer.result, QVariant(-1)) << member;
    // Reading also resets the code, so each member in the list has to set an error of its own.
    EXPECT_FALSE(dispatcher.Invoke(QStringLiteral("GetLastError"), {}).result.toString().isEmpty()) << member;
  }
  // A member that returns text answers with an empty string in place of -1.
  EXPECT_EQ(dispatcher.Invoke(QStringLiteral("GetLayerName"), {}).result, QVariant(QString()));
}

TEST_F(ZorbocxCtrlTest, ProcessInformationFields) {
  Build();
  const int boxes = Result(QStringLiteral("GetBoxCount")).toInt();
  ASSERT_GT(boxes, 2);
  // The second layer is there to show that a field is added to each layer. Layer 0 is made active
  // again because it holds the boxes used below.
  Controller().CreateLayer();
  control.ActivateLayer(0);
  // The layer's own fields come first.
  const QStringList builtIn = Controller().GetModel()->GetProcessFieldNames();
  // Added fields are numbered after the layer's own ones: the first gets this id, the next one
  // more.
  const int first = static_cast<int>(builtIn.size());
  EXPECT_EQ(Result(QStringLiteral("AddProcessInfoField"), {QStringLiteral("COST")}), QVariant(0));
  struct Add {
    const char* name;
    int result;
  };
  // "Cost" answers 2 because "COST" exists already and case is ignored, an empty name answers 1,
  // and "Owner" is new. The ids checked further down need "Owner" to be added here.
  for (const Add& a : {Add{"Cost", 2}, Add{"", 1}, Add{"Owner", 0}})
    EXPECT_EQ(Result(QStringLiteral("AddProcessInfoField"), {QString::fromLatin1(a.name)}), QVariant(a.result))
        << a.name;
  // Every layer has the fields.
  EXPECT_EQ(Controller().GetLayerList().GetAt(1)->GetProcessFieldNames().mid(first),
            (QStringList{QStringLiteral("COST"), QStringLiteral("Owner")}));

  struct Lookup {
    const char* name;
    int id;
  };
  // The search ignores case as well; an empty or unknown name gives -1.
  for (const Lookup& l : {Lookup{"cost", first}, Lookup{"OWNER", first + 1}, Lookup{"", -1}, Lookup{"Time", -1}})
    EXPECT_EQ(Result(QStringLiteral("GetProcessInfoFieldId"), {QString::fromLatin1(l.name)}), QVariant(l.id))
        << l.name;

  struct Set {
    int box;
    const char* field;
    int result;
  };
  // Positions run from 0 to boxes - 1. A box outside that range still answers 0, just as box 1
  // does; 1 is returned for a field that does not exist. A caller cannot tell from the 0 that a
  // value was stored.
  const Set sets[] = {{1, "cost", 0}, {boxes, "cost", 0}, {-1, "cost", 0}, {1, "Time", 1}, {1, "", 1}};
  for (const Set& s : sets)
    EXPECT_EQ(Result(QStringLiteral("SetValueProcessInfoField"),
                     {s.box, QString::fromLatin1(s.field), QStringLiteral("12")}),
              QVariant(s.result))
        << s.box << s.field;
  EXPECT_EQ(Result(QStringLiteral("GetValueProcessInfoField"), {1, QStringLiteral("Cost")}), QVariant("12"));
  // Box 0 was given no value, and the next position lies one past the last box: both read as empty
  // text.
  EXPECT_EQ(Result(QStringLiteral("GetValueProcessInfoField"), {0, QStringLiteral("Cost")}), QVariant(QString()));
  EXPECT_EQ(Result(QStringLiteral("GetValueProcessInfoField"), {boxes, QStringLiteral("Cost")}),
            QVariant(QString()));
  // Writing past the end must not have added a box.
  EXPECT_EQ(Result(QStringLiteral("GetBoxCount")), QVariant(boxes));
}

TEST_F(ZorbocxCtrlTest, CustomProcessTypesAreAddedOnceWhateverTheirCase) {
  // The number is the present length of the list, so the name stays new when the test runs again
  // in the same process: with 12 names it is "Audit Step 12", and after that has been added the
  // next is "Audit Step 13".
  const QString fresh = QStringLiteral("Audit Step %1").arg(ProcessTypeNames().size());
  struct Case {
    QString name;
    int result;
  };
  // The order matters: the first row adds the name, and the next two find it again in another
  // case. Empty and blank names are refused.
  const Case cases[] = {
      {fresh, 0}, {fresh.toUpper(), -1}, {fresh.toLower(), -1}, {QString(), -1}, {QStringLiteral("  "), -1}};
  for (const Case& c : cases)
    EXPECT_EQ(Result(QStringLiteral("SetCustomProcessType"), {c.name}), QVariant(c.result)) << c.name.toStdString();
  EXPECT_EQ(ProcessTypeNames().count(fresh), 1);
}

TEST_F(ZorbocxCtrlTest, LayerMembersGoThroughTheViewsCommands) {
  Build();
  EXPECT_EQ(Result(QStringLiteral("SetLayerName"), {QStringLiteral("Main")}), QVariant(0));
  EXPECT_EQ(Result(QStringLiteral("GetLayerName")), QVariant(QStringLiteral("Main")));
  EXPECT_EQ(Result(QStringLiteral("SetLayerNotes"), {QStringLiteral("Notes")}), QVariant(0));
  EXPECT_EQ(Result(QStringLiteral("GetLayerNotes")), QVariant(QStringLiteral("Notes")));
  // Create Layer shows the Layer Properties dialog on the new layer.
  int dialogs = 0;
  // Takes the place of the dialog and acts as the user: it names the last record, which is the new
  // layer, marks the records as edited and confirms.
  CZorbocxCtrl::SetLayerPropertiesRunner([&dialogs](std::vector<LayerInfo>& records, bool& edited) {
    ++dialogs;
    records.back().name = QStringLiteral("Added");
    edited = true;
    return true;
  });
  EXPECT_EQ(Result(QStringLiteral("CreateNewLayer")), QVariant(0));
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(Result(QStringLiteral("GetLayersCount")), QVariant(2));
  EXPECT_EQ(Result(QStringLiteral("GetLayerName")), QVariant(QStringLiteral("Added")));
  // The runner is static and refers to the local counter, so it must be removed before this test
  // ends.
  CZorbocxCtrl::SetLayerPropertiesRunner(nullptr);
  EXPECT_EQ(Result(QStringLiteral("SetActiveLayer"), {0}), QVariant(0));
  EXPECT_EQ(Result(QStringLiteral("GetLayerName")), QVariant(QStringLiteral("Main")));
  // The combo box follows the layers through posted events, so they have to run before its entries
  // are counted.
  QCoreApplication::processEvents();
  EXPECT_EQ(control.GetToolBar()->GetLayerCombo()->count(), 2);
  // Remove Layer asks first; it answers 0 whatever the answer.
  ZorbocxAnsweringNotice notice;
  control.SetUserNotice(&notice);
  // The answer is No at first, so both layers stay although the result is 0. A container has to
  // read the layer count to learn whether the layer went.
  EXPECT_EQ(Result(QStringLiteral("RemoveLayer")), QVariant(0));
  EXPECT_EQ(Result(QStringLiteral("GetLayersCount")), QVariant(2));
  notice.yes = true;
  EXPECT_EQ(Result(QStringLiteral("RemoveLayer")), QVariant(0));
  EXPECT_EQ(Result(QStringLiteral("GetLayersCount")), QVariant(1));
  EXPECT_EQ(notice.asked, 2);
  control.SetUserNotice(nullptr);
  // A second layer, so that ClearAll has to remove a layer as well as the boxes; one empty layer
  // is left.
  Controller().CreateLayer();
  EXPECT_EQ(Result(QStringLiteral("ClearAll")), QVariant(0));
  EXPECT_EQ(Result(QStringLiteral("GetLayersCount")), QVariant(1));
  EXPECT_EQ(Result(QStringLiteral("GetBoxCount")), QVariant(0));
}

}  // namespace
}  // namespace vorrel::test
