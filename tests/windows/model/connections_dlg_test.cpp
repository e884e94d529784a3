/*
 * Tests the window that lists the lines leaving the selected box, with a check box in each row to
 * show or hide the line. The fixture lays out one script with decisions, GOTO lines and a tree,
 * and opens the window through a window list. Selection broadcasts refill the rows. A click on a
 * check box goes one of two ways: it changes the line directly with an undo step, or it edits the
 * script line of the start box. CountingView tells the two apart by counting undo steps.
 */
#include "windows/model/connections_dlg.h"

#include "engine/app/dialog_rect_map.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/line_list.h"
#include "engine/model/shape_library.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/view_window.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/model/connections_list_ctrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

const QString kCr = QStringLiteral("\r\n");
// join puts the line end between the lines only; the extra one ends the last line as well.
QString Lines(const QStringList& lines) { return lines.join(kCr) + kCr; }

// Box numbers as the window shows them, from 1:
//  1 Start.  2 Check?  3 (Yes) Go.  4 (No)  5 (Maybe) Wait.  6 Next.  7 End.
//  8 Chart\  9 Left.  10 Right.
const QString kScript = Lines({"Flow", "", "[HEAD]", "[LABEL = A]", "Start.", "Check?", "\t(Yes) Go.",
                               "\t[GOTO = A,again]", "\t(No)", "\t[GOTO = B]", "\t(Maybe) Wait.", "Next.",
                               "[LABEL = B]", "End.", "[HEAD]", "Chart\\", "\tLeft.", "\tRight."});

// A main window that also answers messages, as the program's frame does.
class OwnerWindow : public QMainWindow, public MessageTarget {
 public:
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return 0; }
};

// The diagram view as the controller reaches it: it counts the repaints and
// the undo steps announced to it. A layout announces itself the same way
// but runs under the wait cursor, so those announcements are not counted.
class CountingView : public MessageTarget, public ViewWindow {
 public:
  LRESULT OnMessage(MessageId id, WPARAM, LPARAM) override {
    // Announcements of layouts are counted here too and taken off again in UndoSteps. Three
    // announcements with one wait cursor among them give 3 - 1 = 2 steps.
    if (id == kMsgBeforeChange) ++m_announced;
    return 0;
  }
  Point GetScrollPosition() const override { return {}; }
  void InvalidateRect(const Rect&, bool) override { ++repaints; }
  void BeginWaitCursor() override { ++m_layouts; }
  void EndWaitCursor() override {}
  void SetFocus() override {}
  int UndoSteps() const { return m_announced - m_layouts; }
  void Reset() { m_announced = m_layouts = repaints = 0; }
  int repaints = 0;

 private:
  int m_announced = 0;
  int m_layouts = 0;
};

// One row of the list as plain values. The defaulted comparison lets whole lists be compared at
// once, and the stream operator makes a failed comparison readable, for example [x] Goto -> 1
// 'again'.
struct Row {
  bool shown;
  QString kind;
  QString target;
  QString text;
  friend bool operator==(const Row&, const Row&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << (r.shown ? "[x] " : "[ ] ") << r.kind.toStdString() << " -> " << r.target.toStdString() << " '"
              << r.text.toStdString() << "'";
  }
};

class ConnectionsDlgTest : public ::testing::Test {
 protected:
  // The shape library is shared by the process, so it is loaded only when nothing has filled it
  // yet.
  static void SetUpTestSuite() {
    if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
  }

  ConnectionsDlgTest() {
    // Remembered window places are shared too; an entry left by another test would decide where
    // this window opens.
    GetDialogRectMap().RemoveAll();
    main.setGeometry(200, 150, 900, 700);
    main.show();
    RegisterConnectionsWindow(list);
    // The view is attached before the script is applied, so the first layout is counted as well.
    // Reset then clears those counts, and each test starts from zero.
    controller.SetViewWnd(&view);
    controller.SetScriptAndApply(kScript);
    view.Reset();
  }
  ~ConnectionsDlgTest() override {
    // The window is closed and its deferred delete carried out while the controller and its boxes
    // still exist. The view is detached last, before the members are destroyed.
    list.Close(kConnectionsWindow);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    controller.SetViewWnd(nullptr);
  }

  // Numbers start at 1 as in the window, so box 1 is at index 0. A number outside the list throws
  // instead of reading past its end.
  Box* BoxNumber(int n) { return controller.GetModel()->GetBoxList()->GetBoxes().at(static_cast<std::size_t>(n - 1)); }
  // FindOrCreate hands back the window if it is already open, now for the new target, so tests can
  // call this in a loop. The cast relies on the factory registered under this id.
  CONNECTIONS_DLG* Open(DiagramObject* target) {
    return static_cast<CONNECTIONS_DLG*>(list.FindOrCreate(kConnectionsWindow, target, &main));
  }
  static std::vector<Row> Rows(const CONNECTIONS_DLG& dlg) {
    std::vector<Row> rows;
    const CONNECTIONS_LIST_CTRL& list = dlg.GetList();
    for (int i = 0; i < list.GetRowCount(); ++i) {
      const QTreeWidgetItem* item = list.topLevelItem(i);
      rows.push_back({item->checkState(0) == Qt::Checked, item->text(1), item->text(2), item->text(3)});
    }
    return rows;
  }
  // Clicks the check box of a row as the user would.
  static void ClickCheck(CONNECTIONS_DLG& dlg, int row) {
    QTreeWidgetItem* item = dlg.GetList().topLevelItem(row);
    // Changing the state in code makes the tree widget emit the same change signal as a click
    // does, so the window reacts as it would to the user.
    item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
  // Connector lines and GOTO lines live in separate lists, and the last argument chooses which to
  // search. The result is null if no line joins the two boxes in that direction.
  ConnectorLine* LineBetween(int start, int end, bool gotoList = false) {
    DiagramModel* model = controller.GetModel();
    LineList* lines = gotoList ? model->GetGotoLines() : model->GetConnectorLines();
    return lines->FindBetween(BoxNumber(start), BoxNumber(end));
  }

  OwnerWindow main;
  WindowList list;
  CountingView view;
  ViewController controller;
};

TEST_F(ConnectionsDlgTest, ABoxShowsItsConnectorLinesThenItsGotoLines) {
  CONNECTIONS_DLG* dlg = Open(BoxNumber(3));
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(list.IsOpen(kConnectionsWindow), 1);
  EXPECT_EQ(dlg->windowTitle(), "Connections from Box #3 [(Yes) Go.]");
  EXPECT_FALSE(dlg->windowIcon().isNull());
  const CONNECTIONS_LIST_CTRL& rows = dlg->GetList();
  const QTreeWidgetItem* header = rows.headerItem();
  EXPECT_EQ(header->text(0), "SHOW");
  EXPECT_EQ(header->text(1), "TYPE");
  EXPECT_EQ(header->text(2), "To Box #");
  EXPECT_EQ(header->text(3), "Text");
  const int w = rows.width();
  EXPECT_EQ(rows.columnWidth(0), w / 7);
  // The first column takes a seventh of the width and the other three share the rest, less 5 each.
  // With a width of 357 that is 51, and (357 - 51) / 3 - 5 = 97.
  for (int column = 1; column <= 3; ++column) EXPECT_EQ(rows.columnWidth(column), (w - w / 7) / 3 - 5);
  // The branch "(Yes) Go." runs on to "Next.", box 6. Its GOTO names label A, which stands before
  // "Start.", box 1, and the text after the comma becomes the text of the line.
  EXPECT_EQ(Rows(*dlg), (std::vector<Row>{{true, "Automatic", "6", ""}, {true, "Goto", "1", "again"}}));
  EXPECT_EQ(dlg->GetLines(), (std::vector<ConnectorLine*>{LineBetween(3, 6), LineBetween(3, 1, true)}));
  EXPECT_EQ(dlg->GetBox(), BoxNumber(3));
  EXPECT_EQ(dlg->IsReady(), 1);
}

TEST_F(ConnectionsDlgTest, ADecisionShowsItsBranchesAndTheGotoLinesOfItsHiddenBranchesButNotItsFlow) {
  CONNECTIONS_DLG* dlg = Open(BoxNumber(2));
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->windowTitle(), "Connections from Box #2 [Check?]");
  // The line to "Next." is the decision's flow continuation; the hidden
  // "(No)" branch leaves by its GOTO line to "End.".
  EXPECT_EQ(
      Rows(*dlg),
      (std::vector<Row>{{true, "Automatic", "3", "Yes"}, {true, "Automatic", "5", "Maybe"}, {true, "Goto", "7", ""}}));
  // This line starts at the hidden box 4, not at the decision that lists it.
  EXPECT_EQ(dlg->GetLines().back(), LineBetween(4, 7, true));
}

TEST_F(ConnectionsDlgTest, ALineIntoAHiddenBoxIsListedWithTheBoxBehindItOrNotAtAll) {
  CONNECTIONS_DLG* dlg = Open(BoxNumber(2));
  ASSERT_NE(dlg, nullptr);
  // Not shown: not listed (above). Shown, it leads on to the box behind the
  // hidden one.
  ConnectorLine* intoHidden = LineBetween(2, 4);
  ASSERT_NE(intoHidden, nullptr);
  // Setting the flag does not refill the rows, so the selection is broadcast again for the same
  // box.
  intoHidden->SetShown(true);
  SendMessage(dlg, kMsgSelectionBroadcast, 1, reinterpret_cast<LPARAM>(BoxNumber(2)));
  ASSERT_EQ(Rows(*dlg).size(), 4u);
  // The row names box 6, the box behind the hidden one, but the entry in GetLines is still the
  // line from 2 to 4, so its check box acts on that line.
  EXPECT_EQ(Rows(*dlg)[1], (Row{true, "Automatic", "6", intoHidden->GetText()}));
  EXPECT_EQ(dlg->GetLines()[1], intoHidden);
  // Without a line that goes on from the hidden box it is left out.
  delete LineBetween(4, 6);
  SendMessage(dlg, kMsgSelectionBroadcast, 1, reinterpret_cast<LPARAM>(BoxNumber(2)));
  EXPECT_EQ(Rows(*dlg).size(), 3u);
  EXPECT_EQ(std::count(dlg->GetLines().begin(), dlg->GetLines().end(), intoHidden), 0);
}

TEST_F(ConnectionsDlgTest, ANewSelectionRefillsTheWindowAndAnythingButAShownBoxEmptiesIt) {
  CONNECTIONS_DLG* dlg = Open(BoxNumber(1));
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(Rows(*dlg), (std::vector<Row>{{true, "Automatic", "2", ""}}));
  FreeShape shape(Rect(0, 0, 40, 20));
  // Box 4 is the hidden "(No)" branch: though it is a box, it empties the window just as a shape,
  // a line or no selection does.
  DiagramObject* notBoxes[] = {&shape, LineBetween(1, 2), BoxNumber(4), nullptr};
  for (DiagramObject* object : notBoxes) {
    SendMessage(dlg, kMsgSelectionBroadcast, object ? 1 : 0, reinterpret_cast<LPARAM>(object));
    EXPECT_EQ(dlg->windowTitle(), "Connections");
    EXPECT_EQ(dlg->GetList().GetRowCount(), 0);
    EXPECT_EQ(dlg->GetList().GetEmptyText(), "Box Not Selected.");
    EXPECT_EQ(dlg->GetBox(), nullptr);
    EXPECT_TRUE(dlg->GetLines().empty());
  }
  // A shown box without outgoing lines also has no rows, but it keeps its title, and the empty
  // text tells the two cases apart.
  SendMessage(dlg, kMsgSelectionBroadcast, 1, reinterpret_cast<LPARAM>(BoxNumber(7)));
  EXPECT_EQ(dlg->windowTitle(), "Connections from Box #7 [End.]");
  EXPECT_EQ(dlg->GetList().GetRowCount(), 0);
  EXPECT_EQ(dlg->GetList().GetEmptyText(), "There are no connections from the selected box.");
}

// The empty text is painted inside the list, below its header.
TEST_F(ConnectionsDlgTest, TheEmptyTextIsPaintedInsideTheEmptyList) {
  FreeShape shape(Rect(0, 0, 40, 20));
  CONNECTIONS_DLG* dlg = Open(&shape);
  ASSERT_NE(dlg, nullptr);
  auto inkInList = [dlg]() {
    const QImage image = dlg->grab().toImage();
    const CONNECTIONS_LIST_CTRL& rows = dlg->GetList();
    // The area is that of the viewport, which leaves out the header, so header text cannot count
    // as ink.
    const QRect area(rows.viewport()->mapTo(dlg, QPoint(0, 0)), rows.viewport()->size());
    const QRgb base = rows.palette().color(QPalette::Base).rgb();
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) ink += qGray(image.pixel(x, y)) < qGray(base) - 100;
    return ink;
  };
  const int boxNotSelected = inkInList();
  // The bound is low because the exact number of dark pixels depends on the font.
  EXPECT_GT(boxNotSelected, 20);
  SendMessage(dlg, kMsgSelectionBroadcast, 1, reinterpret_cast<LPARAM>(BoxNumber(7)));
  // The longer text leaves more ink.
  EXPECT_GT(inkInList(), boxNotSelected);
}

// In these four cases a click changes the shown flag of the line itself, so the script stays as it
// was and each click records one undo step. Hiding and showing again therefore adds two steps per
// case.
TEST_F(ConnectionsDlgTest, ListsThatDecideTheirLinesThemselvesChangeDirectlyWithOneUndoStep) {
  const struct {
    int box;
    int row;
    int start;
    int end;
    bool gotoLine;
  } cases[] = {
      {2, 2, 4, 7, true},    // a GOTO line
      {2, 0, 2, 3, false},   // from a decision
      {3, 0, 3, 6, false},   // from a box that starts a GOTO line
      {8, 1, 8, 10, false},  // from a tree head with two boxes under it
  };
  const QString script = controller.GetModel()->GetScriptText();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    CONNECTIONS_DLG* dlg = Open(BoxNumber(c.box));
    ASSERT_NE(dlg, nullptr);
    ConnectorLine* line = LineBetween(c.start, c.end, c.gotoLine);
    // The row must belong to the expected line before it is clicked, or the checks below would
    // look at the wrong one.
    ASSERT_EQ(dlg->GetLines().at(static_cast<std::size_t>(c.row)), line);
    ASSERT_TRUE(line->IsShown());
    // Both counts are taken after the window has opened, so the differences come from the clicks
    // alone.
    const int undoSteps = view.UndoSteps();
    const int repaints = view.repaints;
    ClickCheck(*dlg, c.row);
    EXPECT_FALSE(line->IsShown());
    EXPECT_FALSE(line->IsVisible());
    EXPECT_EQ(view.UndoSteps(), undoSteps + 1);
    EXPECT_GT(view.repaints, repaints);
    // The box is selected again and its rows show the change.
    EXPECT_EQ(controller.GetSelection().GetCurrentObject(), BoxNumber(c.box));
    EXPECT_EQ(dlg->GetBox(), BoxNumber(c.box));
    EXPECT_FALSE(Rows(*dlg).at(static_cast<std::size_t>(c.row)).shown);
    ClickCheck(*dlg, c.row);
    EXPECT_TRUE(line->IsShown());
    EXPECT_EQ(view.UndoSteps(), undoSteps + 2);
  }
  EXPECT_EQ(controller.GetModel()->GetScriptText(), script);
}

// Box 1 has a single line that follows from the order of the script. Hiding it puts "!" before
// "Start." and showing it takes the mark out again.
TEST_F(ConnectionsDlgTest, ALineOfTheIndentationChangesThroughTheStartBoxsScriptLine) {
  CONNECTIONS_DLG* dlg = Open(BoxNumber(1));
  ASSERT_NE(dlg, nullptr);
  const QString script = controller.GetModel()->GetScriptText();
  ClickCheck(*dlg, 0);
  EXPECT_EQ(controller.GetModel()->GetScriptText(), QString(script).replace("\nStart.", "\n!Start."));
  // Applying the changed script runs a layout, and its announcement is cancelled by its wait
  // cursor, so no separate step is counted.
  EXPECT_EQ(view.UndoSteps(), 0);
  // Applying a script may replace the lines, so the line is looked up again instead of being held
  // in a pointer from before the click.
  ASSERT_NE(LineBetween(1, 2), nullptr);
  EXPECT_FALSE(LineBetween(1, 2)->IsShown());
  EXPECT_EQ(controller.GetSelection().GetCurrentObject(), BoxNumber(1));
  EXPECT_EQ(Rows(*dlg), (std::vector<Row>{{false, "Automatic", "2", ""}}));
  ClickCheck(*dlg, 0);
  EXPECT_EQ(controller.GetModel()->GetScriptText(), script);
  EXPECT_TRUE(LineBetween(1, 2)->IsShown());
}

TEST_F(ConnectionsDlgTest, ChecksSetWhileTheRowsAreFilledChangeNothing) {
  const QString script = controller.GetModel()->GetScriptText();
  // Each shown line's row is checked as it is added; were that taken for
  // the user's change, the "!" would go into "Start." and the decision's
  // lines would record undo steps.
  for (int box : {1, 2, 3}) {
    CONNECTIONS_DLG* dlg = Open(BoxNumber(box));
    ASSERT_NE(dlg, nullptr);
    // Without rows no check would have been set and the test would prove nothing.
    EXPECT_GT(dlg->GetList().GetRowCount(), 0);
  }
  EXPECT_EQ(controller.GetModel()->GetScriptText(), script);
  EXPECT_EQ(view.UndoSteps(), 0);
  EXPECT_TRUE(LineBetween(2, 3)->IsShown());
}

TEST_F(ConnectionsDlgTest, RowsOutsideTheListAndLinesDeletedMeanwhileChangeNothing) {
  CONNECTIONS_DLG* dlg = Open(BoxNumber(2));
  ASSERT_NE(dlg, nullptr);
  // Box 2 lists three lines, rows 0 to 2, so 3 is the first row past the end.
  for (int row : {-1, 3, 99}) SendMessage(dlg, kMsgCheckToggled, 0, row);
  // Row 0 still stands for this line when it is deleted. ToggleLine has to notice that the line is
  // gone before it uses the pointer.
  delete LineBetween(2, 3);
  dlg->ToggleLine(0, 0);
  EXPECT_EQ(view.UndoSteps(), 0);
  EXPECT_TRUE(LineBetween(2, 5)->IsShown());
  // A window without a box ignores every row.
  SendMessage(dlg, kMsgSelectionBroadcast, 0, 0);
  dlg->ToggleLine(0, 0);
  EXPECT_EQ(view.UndoSteps(), 0);
}

TEST_F(ConnectionsDlgTest, EnterDoesNotCloseTheWindow) {
  CONNECTIONS_DLG* dlg = Open(BoxNumber(2));
  ASSERT_NE(dlg, nullptr);
  QPointer<CONNECTIONS_DLG> guard(dlg);
  // Return and Enter are separate keys in Qt, and both are tried with the window, the list and the
  // Close button as receiver, since a button or a dialog may treat them differently.
  for (QWidget* focus : {static_cast<QWidget*>(dlg), static_cast<QWidget*>(&dlg->GetList()),
                         static_cast<QWidget*>(&dlg->GetCloseButton())}) {
    QTest::keyClick(focus, Qt::Key_Return);
    QTest::keyClick(focus, Qt::Key_Enter);
    // A close would delete the window only later; carrying out deferred deletes here makes the
    // check of the guard meaningful.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(guard.isNull());
    EXPECT_TRUE(dlg->isVisible());
  }
  EXPECT_EQ(list.IsOpen(kConnectionsWindow), 1);
}

TEST_F(ConnectionsDlgTest, CloseLeavesTheListAndTheWindowOpensAgainWhereItWasLeft) {
  CONNECTIONS_DLG* dlg = Open(BoxNumber(2));
  ASSERT_NE(dlg, nullptr);
  dlg->move(263, 217);
  // The wait lets the move event arrive, on which the place is stored.
  QTest::qWait(20);
  // The position is read back because a window system may put the window somewhere other than
  // asked.
  const QPoint left = dlg->pos();
  Rect stored;
  ASSERT_EQ(GetDialogRectMap().Lookup(DialogRectMap::kConnectionsWindow, stored), 1);
  EXPECT_EQ(QPoint(stored.left, stored.top), left);
  QPointer<CONNECTIONS_DLG> guard(dlg);
  QTest::mouseClick(&dlg->GetCloseButton(), Qt::LeftButton);
  // Until this runs the closed window still exists; the second Open must create a new one that
  // takes its place from the stored rectangle.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
  EXPECT_EQ(list.IsOpen(kConnectionsWindow), 0);

  CONNECTIONS_DLG* again = Open(BoxNumber(3));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->pos(), left);
  EXPECT_EQ(again->windowTitle(), "Connections from Box #3 [(Yes) Go.]");
}

TEST_F(ConnectionsDlgTest, TheControllersConnectionsCommandOpensTheWindowForTheCurrentObject) {
  // The controller opens its tool windows through the global list, not the list of the fixture, so
  // the factory is registered there for this test.
  RegisterConnectionsWindow(WindowList::Global());
  controller.GetSelection().SelectObject(BoxNumber(2), 0);
  auto* dlg = static_cast<CONNECTIONS_DLG*>(controller.ShowToolWindow(kConnectionsWindow));
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->GetBox(), BoxNumber(2));
  // The fixture's destructor closes only the window of its own list, so this one is closed and
  // deleted here, while the controller still exists.
  WindowList::Global().Close(kConnectionsWindow);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(WindowList::Global().IsOpen(kConnectionsWindow), 0);
  // The global list outlives the test, so the factory is taken out again.
  WindowList::Global().RegisterFactory(kConnectionsWindow, nullptr);
}

}  // namespace
}  // namespace vorrel
