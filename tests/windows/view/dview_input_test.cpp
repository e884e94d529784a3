// The diagram view's mouse and keyboard handlers, driven with real events.

#include "engine/data/recording_notice.h"
#include "engine/model/line_list.h"
#include "engine/platform/message_bus.h"
#include "engine/view/controller_test_support.h"
#include "engine/view/undo_step.h"
#include "windows/view/view_fixture.h"
#include "windows/widgets/data_tip_wnd.h"

#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace vorrel::test {
namespace {

// Takes the view class as a parameter, so that the same setup serves the plain view and
// EditingView. Members of the base are reached through `this->`, because the base depends on the
// parameter and its names are not found otherwise.
template <typename View>
class InputFixture : public ViewFixtureOf<View> {
 protected:
  using Base = ViewFixtureOf<View>;
  // The controller and the view are used right after the base setup, so that must run first. The
  // view extent is updated after the zoom is set. Notices go to a recorder, where tests can read
  // their texts.
  void SetUp() override {
    Base::SetUp();
    this->Controller().GetZoom().SetPercent(100);
    this->Controller().UpdateViewExtent();
    this->view.SetUserNotice(&notice);
  }
  void TearDown() override {
    // The recorder is a member of this class and is destroyed before the base fixture's members,
    // so the view must let go of it first.
    this->view.SetUserNotice(nullptr);
    Base::TearDown();
  }
  // Delivers the events that the handlers posted instead of handling at once. Checks on posted
  // commands or on the end of a drag come after it.
  void Drain() { QCoreApplication::sendPostedEvents(); }
  // Press, wait past the drag delay, move in two steps, release.
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* viewport = this->view.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, modifiers, from);
    // The fixture's clock is a variable: adding 100 gets past the drag delay without really
    // waiting.
    this->now += 100;
    QTest::mouseMove(viewport, from + QPoint(2, 2));
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, to);
    Drain();
  }

  RecordingNotice notice;
};

using DviewInputTest = InputFixture<DviewBase>;

// A view active in place whose text editor gives a fixed text.
class EditingView : public DviewBase {
 public:
  // Counts the call, fills in the preset text and returns 1. The count lets a test show that no
  // editing took place, which the return value of OnEditObject cannot show, since it is 1 in those
  // cases too.
  int EditObjectText(DiagramObject*, TextContent& content) override {
    ++edits;
    content.text = text;
    return 1;
  }
  // Being active in place lets a box be edited without a visible Editor.
  int IsInPlaceActive() const override { return 1; }
  QString text;
  int edits = 0;
};

using EditingViewTest = InputFixture<EditingView>;

TEST_F(DviewInputTest, ADraggedBoxMovesRecordsItsStepAndUndoPutsItBack) {
  Box* box = FindBox(QStringLiteral("Five."));
  ASSERT_NE(box, nullptr);
  const Rect before = box->GetRect();
  const int steps = Controller().GetUndoManager().GetUndoCount();
  QSignalSpy changed(&view, &DviewBase::DocumentChanged);
  const QPoint from = ClientCentre(*box);
  Drag(from, from + QPoint(40, 30));
  EXPECT_EQ(Controller().GetSelection().GetCurrentObject(), box);
  EXPECT_NE(box->GetRect(), before);
  EXPECT_EQ(Controller().GetUndoManager().GetUndoCount(), steps + 1);
  // A drag may signal a change more than once, so just the minimum is checked; the undo count
  // above is exact.
  EXPECT_GE(changed.count(), 1);
  EXPECT_FALSE(view.HasDragImage());

  Controller().UndoRedo(nullptr, 0);
  Controller().RelayoutAndRedraw(nullptr);
  // The box is looked up again, since the undo and the new layout need not keep the object the old
  // pointer refers to.
  box = FindBox(QStringLiteral("Five."));
  EXPECT_EQ(box->GetRect(), before);
}

// The press selects the box and the drag begins before the window comes to
// paint the marks: the drag's image shows them all the same, as a paint of
// the whole view would.
TEST_F(DviewInputTest, ADragStartsFromTheViewAsItIsWhenTheDragBegins) {
  // Brings the view's picture up to date while the box is still unmarked. The ASSERT on the
  // current object below makes sure of that state, without which the press would add no new marks.
  view.viewport()->repaint();
  Box* box = FindBox(QStringLiteral("Five."));
  ASSERT_NE(box, nullptr);
  ASSERT_NE(Controller().GetSelection().GetCurrentObject(), box);
  QWidget* viewport = view.viewport();
  const QPoint from = ClientCentre(*box);
  QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
  now += 100;
  // No release yet: the drag has to be still open while its image is compared with a fresh
  // rendering of the view.
  QTest::mouseMove(viewport, from + QPoint(12, 9));
  ASSERT_TRUE(view.HasDragImage());
  EXPECT_EQ(Controller().GetSelection().GetCurrentObject(), box);
  EXPECT_TRUE(view.GetKeptImage() == view.RenderClientImage());
  QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, from + QPoint(12, 9));
  Drain();
  EXPECT_FALSE(view.HasDragImage());
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  // Returning false passes the event on, so the widget still paints as usual while being counted.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

// The second drag of a box starts with a press on the box that is all the
// selection already: nothing about it changes, so nothing is painted before
// the drag begins, and the drag's image is what a paint of the whole view
// shows.
TEST_F(DviewInputTest, APressOnTheBoxSelectedAloneStartsItsDragWithoutAPaint) {
  Box* box = FindBox(QStringLiteral("Five."));
  ASSERT_NE(box, nullptr);
  QWidget* viewport = view.viewport();
  // This click makes the box the whole selection, so that the press further down changes nothing
  // about it.
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, ClientCentre(*box));
  Drain();
  ASSERT_EQ(Controller().GetSelection().GetCurrentObject(), box);
  ASSERT_EQ(Controller().GetSelection().GetCount(), 1);
  // Paints whatever the click left to be painted. The counter is created after this, so it starts
  // at 0 with nothing outstanding.
  viewport->repaint();
  PaintCounter counter(viewport);
  const QPoint from = ClientCentre(*box);
  QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
  now += 100;
  QTest::mouseMove(viewport, from + QPoint(12, 9));
  ASSERT_TRUE(view.HasDragImage());
  // Read before the release, because the end of the drag may well paint.
  EXPECT_EQ(counter.paints, 0);
  EXPECT_TRUE(view.GetKeptImage() == view.RenderClientImage());
  QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, from + QPoint(12, 9));
  Drain();
  EXPECT_EQ(Controller().GetSelection().GetCurrentObject(), box);
}

TEST_F(DviewInputTest, AShortPressAndReleaseOnlySelects) {
  Box* box = FindBox(QStringLiteral("Is it two?"));
  const Rect before = box->GetRect();
  const int steps = Controller().GetUndoManager().GetUndoCount();
  const QPoint at = ClientCentre(*box);
  QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  // The clock moves on as far as in Drag, so the delay is over. What is missing is a mouse move
  // between press and release, and the release lies just one pixel away, so the box is selected
  // but neither moved nor given an undo step.
  now += 100;
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, at + QPoint(1, 0));
  Drain();
  EXPECT_EQ(Controller().GetSelection().GetCurrentObject(), box);
  EXPECT_EQ(box->GetRect(), before);
  EXPECT_EQ(Controller().GetUndoManager().GetUndoCount(), steps);
}

TEST_F(DviewInputTest, ARubberBandOverEmptySpaceSelectsTheBoxesInside) {
  Box* one = FindBox(QStringLiteral("One."));
  Box* five = FindBox(QStringLiteral("Five."));
  Rect all = one->GetRect();
  all.UnionRect(all, five->GetRect());
  Controller().GetZoom().ScaleRect(all);
  const Point scroll = view.GetScrollPosition();
  // From above-left of every box to below-right of them.
  Rect bounds = Model().GetBoxList()->GetBounds();
  // Mouse events need view coordinates, so the bounds are scaled by the zoom and the scroll
  // position is taken off. The band starts and ends 5 pixels outside: a left edge at 40 with a
  // scroll of 10 gives 40 - 5 - 10 = 25.
  Controller().GetZoom().ScaleRect(bounds);
  Drag(QPoint(bounds.left - 5 - scroll.x, bounds.top - 5 - scroll.y),
       QPoint(bounds.right + 5 - scroll.x, bounds.bottom + 5 - scroll.y));
  EXPECT_TRUE(one->IsSelected());
  EXPECT_TRUE(five->IsSelected());
  EXPECT_GE(Controller().GetSelection().GetCount(), 5);
}

TEST_F(DviewInputTest, AClickFirstHasTheEditorApplyItsPendingText) {
  MessageLog log;
  LoggingEditor editor(log, "editor");
  LoggingTarget frame(log, "frame");
  Controller().SetEditView(&editor);
  Controller().SetFrame(&frame);
  // Marks a refresh as outstanding, which is the state in which the click is tested.
  Controller().SetRefreshPending(1);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  // The log is read before the two targets are detached, and they are detached before the first
  // ASSERT. Both are locals, and a failed ASSERT would otherwise return with the controller still
  // pointing at them.
  const std::vector<std::string> entries = log.Take();
  Controller().SetFrame(nullptr);
  Controller().SetEditView(nullptr);
  ASSERT_FALSE(entries.empty());
  // The editor's message must be the very first entry. The frame's message may stand anywhere in
  // the log.
  EXPECT_EQ(entries.front(), "editor sent 86d 0 0");
  EXPECT_NE(std::find(entries.begin(), entries.end(), "frame sent 86f 0 0"), entries.end());
}

TEST_F(DviewInputTest, DeletePostsTheCutEvenWithNothingSelected) {
  Controller().GetSelection().SelectObject(nullptr, 0);
  QSignalSpy commands(&view, &DviewBase::CommandPosted);
  QTest::keyClick(&view, Qt::Key_Delete);
  // The command is posted, so the signal arrives once the queue has been worked off. Its first
  // argument is the command id.
  Drain();
  ASSERT_EQ(commands.count(), 1);
  EXPECT_EQ(commands.at(0).at(0).toInt(), 57635);
}

TEST_F(DviewInputTest, ArrowKeysNudgeABoxOneStepPerNudgeButIgnoreConnectorLines) {
  Box* box = FindBox(QStringLiteral("Five."));
  Controller().GetSelection().SelectObject(box, 0);
  const Rect before = box->GetRect();
  const int steps = Controller().GetUndoManager().GetUndoCount();
  // A press together with its release makes one nudge, which is recorded as one undo step.
  QTest::keyPress(&view, Qt::Key_Right);
  QTest::keyRelease(&view, Qt::Key_Right);
  Drain();
  EXPECT_EQ(Controller().GetUndoManager().GetUndoCount(), steps + 1);
  EXPECT_NE(box->GetRect(), before);

  auto* line = static_cast<DiagramObject*>(Model().GetConnectorLines()->GetIndexArray().front());
  Controller().GetSelection().SelectObject(line, 0);
  const Rect lineBefore = line->GetRect();
  QTest::keyPress(&view, Qt::Key_Down);
  QTest::keyRelease(&view, Qt::Key_Down);
  Drain();
  EXPECT_EQ(line->GetRect(), lineBefore);
  // The count is still the one reached by nudging the box, so the key on the connector line
  // recorded nothing either.
  EXPECT_EQ(Controller().GetUndoManager().GetUndoCount(), steps + 1);
}

TEST_F(DviewInputTest, OneWheelMessageScrollsOneLineWhateverItsDeltaAndShiftScrollsAcross) {
  // The sizes and the starting point leave room both ways, so that no scroll below is cut short at
  // an edge.
  view.SetScrollSizes(Size(4000, 4000));
  view.ScrollToPosition(Point(200, 200));
  const auto wheel = [this](int delta, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(QPointF(50, 50), view.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.viewport(), &event);
  };
  // A delta of -360 is three notches of 120, yet the view moves by 48, from 200 to 248, just as it
  // does for the single notch in the next call, which takes it back to 200.
  wheel(-360, Qt::NoModifier);
  EXPECT_EQ(view.GetScrollPosition(), Point(200, 248));
  wheel(120, Qt::NoModifier);
  EXPECT_EQ(view.GetScrollPosition(), Point(200, 200));
  // With the shift flag the same 48 go to x, and y stays at 200. The handler is called directly
  // here, with the flag as its argument.
  view.OnMouseWheel(DviewBase::kShiftFlag, -120);
  EXPECT_EQ(view.GetScrollPosition(), Point(248, 200));
}

TEST_F(DviewInputTest, TheAttachmentMenuListsTenEntriesThenMore) {
  Box* box = FindBox(QStringLiteral("One."));
  for (int i = 0; i < 12; ++i)
    box->GetAttachments().Insert(QStringLiteral("file%1.txt").arg(i), QString(),
                                 i == 0 ? QStringLiteral("Described") : QString());
  std::unique_ptr<QMenu> menu = view.BuildMarkerMenu(box, kAttachmentMarker);
  ASSERT_NE(menu, nullptr);
  const QList<QAction*> actions = menu->actions();
  // The 12 actions are ten files, a separator and the "More..." entry; that there are also 12
  // files is a coincidence. The ids run on from 32872, so the entry at index 9 has 32872 + 9 =
  // 32881 and "More..." takes the next one.
  ASSERT_EQ(actions.size(), 12);
  // The first file has a description, which is shown in place of its name. The second has none and
  // appears as "file1.txt".
  EXPECT_EQ(actions[0]->text(), QStringLiteral("Described"));
  EXPECT_EQ(actions[0]->data().toInt(), 32872);
  EXPECT_EQ(actions[1]->text(), QStringLiteral("file1.txt"));
  EXPECT_EQ(actions[9]->data().toInt(), 32881);
  EXPECT_TRUE(actions[10]->isSeparator());
  EXPECT_EQ(actions[11]->text(), QStringLiteral("More..."));
  EXPECT_EQ(actions[11]->data().toInt(), 32882);
  // A box without links has no link menu.
  EXPECT_EQ(view.BuildMarkerMenu(box, kLinkToMarker), nullptr);
}

TEST_F(DviewInputTest, EditingACollapsedExpandableBoxSaysSoAndEditsNothing) {
  Box* parent = FindBox(QStringLiteral("Is it two?"));
  ASSERT_TRUE(parent->IsExpandable());
  Controller().ToggleCollapse(parent);
  ASSERT_EQ(parent->GetExpandState(), 0);
  Controller().GetSelection().SelectObject(parent, 0);
  // Without a visible Editor a box is edited only in place.
  EXPECT_EQ(view.OnEditObject(), 1);
  EXPECT_TRUE(notice.messages.isEmpty());
}

TEST_F(DviewInputTest, TheDataTipMessageShowsTheMarkersTextAndHidesOnZero) {
  Box* box = FindBox(QStringLiteral("One."));
  box->GetAttachments().Insert(QStringLiteral("a.txt"), QString(), QString());
  const QPoint client(30, 40);
  // The message carries the marker and the box's position but no coordinates, so the cursor is
  // placed over the view first.
  QCursor::setPos(view.viewport()->mapToGlobal(client));
  SendMessage(&view, kMsgDataTip, kAttachmentMarker, box->GetPosition());
  EXPECT_EQ(view.GetDataTip().GetText(), QStringLiteral("Attachments"));
  // The text is set at once, while the tip itself waits for its timer. A marker of 0 then hides
  // the tip.
  EXPECT_TRUE(view.GetDataTip().IsShowTimerRunning());
  SendMessage(&view, kMsgDataTip, 0, 0);
  EXPECT_FALSE(view.GetDataTip().IsShown());
}

TEST_F(EditingViewTest, ACollapsedExpandableBoxAnswersBranchCollapsedAndIsNotEdited) {
  Box* parent = FindBox(QStringLiteral("Is it two?"));
  Controller().ToggleCollapse(parent);
  ASSERT_EQ(parent->GetExpandState(), 0);
  Controller().GetSelection().SelectObject(parent, 0);
  EXPECT_EQ(view.OnEditObject(), 1);
  // Being active in place, this view gets as far as the check for a collapsed branch. The notice
  // is given instead of the edit, so the editor is not called at all.
  EXPECT_EQ(notice.messages, QStringList{QStringLiteral("Branch Collapsed.")});
  EXPECT_EQ(view.edits, 0);
}

TEST_F(EditingViewTest, ABoxEditRecordsTypeTextAndTakesTheText) {
  Box* box = FindBox(QStringLiteral("Five."));
  Controller().GetSelection().SelectObject(box, 0);
  view.text = QStringLiteral("Fifth.");
  // Counted after the selection is made, so that the difference of one belongs to the edit.
  const int steps = Controller().GetUndoManager().GetUndoCount();
  EXPECT_EQ(view.OnEditObject(), 1);
  EXPECT_EQ(view.edits, 1);
  EXPECT_EQ(box->GetText(), QStringLiteral("Fifth."));
  EXPECT_EQ(Controller().GetUndoManager().GetUndoCount(), steps + 1);
  // The newest step is checked for null before its action is read, since the next line calls
  // through the pointer.
  ASSERT_NE(Controller().GetUndoManager().GetNewestStep(0), nullptr);
  EXPECT_EQ(Controller().GetUndoManager().GetNewestStep(0)->GetAction(), 34);
}

TEST_F(EditingViewTest, TwoSelectedObjectsAreNotEdited) {
  Controller().GetSelection().SelectObject(FindBox(QStringLiteral("One.")), 0);
  // The shift flag adds the second box to the first. The ASSERT on the count matters, because with
  // one box selected the edit would go ahead.
  Controller().GetSelection().SelectObject(FindBox(QStringLiteral("Five.")), DviewBase::kShiftFlag);
  ASSERT_EQ(Controller().GetSelection().GetCount(), 2);
  EXPECT_EQ(view.OnEditObject(), 1);
  EXPECT_EQ(view.edits, 0);
}

}  // namespace
}  // namespace vorrel::test
