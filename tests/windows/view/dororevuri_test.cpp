#include "windows/view/dororevuri.h"

#include "engine/app/dialog_rect_map.h"
#include "engine/model/box.h"
#include "engine/model/cursor_table_data.h"
#include "engine/model/default_formats.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/tick_clock.h"
#include "engine/platform/window_messages.h"
#include "engine/script/structure_request.h"
#include "engine/util/preferences.h"
#include "windows/layout/style_picker_bar.h"
#include "windows/layout/style_picker_scroll_page.h"
#include "windows/view/shape_palette_fixture.h"
#include "windows/view/shape_palette_wnd.h"
#include "windows/view/structure_chooser.h"
#include "windows/widgets/cursor_table.h"
#include "windows/widgets/spin_edit.h"
#include "windows/widgets/spiner.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

using namespace vorrel;
using namespace vorrel::test;

namespace {

// Answers the box query as a diagram view does and records the commands
// posted to it.
class BoxQueryTarget : public QWidget, public MessageTarget {
 public:
  explicit BoxQueryTarget(QWidget* parent) : QWidget(parent) {}
  ~BoxQueryTarget() override { DetachMessages(); }
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override {
    if (id == kMsgBoxUnderCursor) {
      // The type of the box goes back as the result and the box itself through the pointer in
      // lParam. Without a box the caller's variable keeps whatever it held.
      if (box && lParam) *reinterpret_cast<DiagramObject**>(lParam) = box;
      return answer;
    }
    if (id == kMsgCommand) commands.push_back(static_cast<int>(wParam));
    return 0;
  }
  // Starts as empty space: type -1 and no box, which is what a test gets when it never calls
  // SetBox.
  int answer = -1;
  Box* box = nullptr;
  std::vector<int> commands;
};

// Puts the palette to the right of a 600 pixel wide main window, so that it does not cover the
// target inside that window. Clock, request and box are set up anew for each test.
class DororevuriTest : public SmallLibraryTest {
 protected:
  void SetUp() override {
    SmallLibraryTest::SetUp();
    CursorTable::Global().Load();
    // The source reads a member of this fixture, so the one it replaces is kept and put back in
    // TearDown, before the fixture goes away.
    m_oldClock = SetTickSource([this] { return m_now; });
    m_main.setGeometry(0, 0, 600, 400);
    m_target = new BoxQueryTarget(&m_main);
    m_target->setGeometry(50, 50, 300, 200);
    m_main.show();
    m_window = new Dororevuri(&m_main);
    m_window->move(700, 0);
    m_window->show();
    QCoreApplication::processEvents();
    // The request is global. Clearing it keeps values of an earlier test from satisfying the
    // checks of this one.
    StructureRequest::Global().Reset();
  }
  void TearDown() override {
    // Runs while m_main still exists, so the palette goes before its parent. A test that has
    // closed the palette itself leaves null here, which delete accepts.
    delete m_window;
    SetTickSource(m_oldClock);
    SmallLibraryTest::TearDown();
  }

  void SetBox(int answer, int shape, bool label) {
    m_box.GetFormat().SetShape(shape);
    m_box.GetFormat().SetBranch(label);
    m_target->answer = answer;
    // A box is handed out only for types that have one: SetBox(1, ...) gives m_box, while -1 for
    // empty space and 8 for a busy view give null.
    m_target->box = answer >= 0 && answer != 8 ? &m_box : nullptr;
  }
  // A page pressed on item k of the tab.
  void Press(int tab, int k) {
    m_window->SelectTab(tab);
    SendMessage(m_window, kMsgDragStarted, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&m_picture));
  }
  QPoint OverTarget() const { return m_target->mapToGlobal(QPoint(100, 100)); }
  void Move(const QPoint& global, Qt::KeyboardModifiers keys = {}) {
    // The event goes to the palette although the point lies over another window, as it would with
    // the mouse grabbed. A move names no button of its own but reports the left one as held; the
    // release below does the reverse.
    QMouseEvent move(QEvent::MouseMove, m_window->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton, keys);
    QApplication::sendEvent(m_window, &move);
  }
  void Release(const QPoint& global, Qt::KeyboardModifiers keys = {}) {
    QMouseEvent release(QEvent::MouseButtonRelease, m_window->mapFromGlobal(global), global, Qt::LeftButton,
                        Qt::NoButton, keys);
    QApplication::sendEvent(m_window, &release);
    // The insert command is posted, not sent, so it reaches the target only when events are
    // processed.
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
  }
  // Pressed, then moved over the target late enough to drag.
  void DragOverTarget(int tab, int k) {
    Press(tab, k);
    // Must exceed the delay before a press becomes a drag: 50 ticks are too few in the quick
    // release test, 150 are enough.
    m_now += 150;
    Move(OverTarget());
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(m_window->IsDragging());
  }

  // The palette's time in ticks. It stands still unless a test adds to it, so a press and release
  // without an addition count as simultaneous.
  std::uint32_t m_now = 1000;
  PaletteMessageLog m_main;
  BoxQueryTarget* m_target = nullptr;
  Dororevuri* m_window = nullptr;
  Box m_box;
  QPixmap m_picture{35, 35};

 private:
  std::function<std::uint32_t()> m_oldClock;
};

}  // namespace

TEST_F(DororevuriTest, DropRulesOverTabItemBoxTypeShapeAndLabel) {
  const struct {
    int tab, k, t, shape;
    bool label, allowed;
  } cases[] = {
      // Boxes and loops: empty space or boxes other than IF and CASE heads.
      {0, 0, -1, 0, false, true},
      {0, 0, 1, 0, false, true},
      {0, 0, 0, 0, false, false},
      {0, 0, 2, 0, false, false},
      {0, 0, 1, 40, false, false},
      {4, 3, 6, 0, false, true},
      {4, 3, 2, 0, false, false},
      // Any tab: a closing decision end and a busy view refuse.
      {0, 0, 3, 0, false, false},
      {0, 0, 8, 0, false, false},
      {5, 0, 3, 0, false, false},
      // IF clusters: item 2 closes an IF head, the others never go on one.
      {1, 2, 0, 0, false, true},
      {1, 2, 1, 0, false, false},
      {1, 0, 0, 0, false, false},
      {1, 0, -1, 0, false, true},
      {1, 0, 1, 43, false, false},
      // CASE clusters: items 1 and 2 need a CASE head, item 1 also takes a label.
      {2, 1, 2, 0, false, true},
      {2, 1, 1, 0, false, false},
      {2, 1, 1, 0, true, true},
      {2, 1, 1, 41, true, true},
      {2, 2, 1, 0, true, false},
      {2, 2, 2, 39, false, false},
      {2, 0, 2, 0, false, false},
      {2, 0, -1, 0, false, true},
      // Tree clusters: item 0 anywhere but IF and CASE heads, items 1 and 2 on tree heads.
      {3, 0, -1, 0, false, true},
      {3, 0, 0, 0, false, false},
      {3, 1, 4, 0, false, true},
      {3, 1, -1, 0, false, false},
      {3, 2, 1, 0, false, false},
      {3, 0, 4, 42, false, false},
      // Fishbones: styles on empty space, new branches on a fishbone head.
      {5, 0, -1, 0, false, true},
      {5, 4, 1, 0, false, false},
      {5, 5, 1, 39, false, true},
      {5, 5, 1, 0, false, false},
      {5, 5, -1, 0, false, false},
  };
  // The press picks tab and item, and SetBox then prepares the answer CanDrop gets from the
  // target. For the row {2, 1, 1, 0, true, true}, item 1 of the CASE tab meets a type 1 box that
  // has a label, and the drop is allowed; the row before it differs only in the label and is
  // refused.
  for (const auto& c : cases) {
    Press(c.tab, c.k);
    SetBox(c.t, c.shape, c.label);
    EXPECT_EQ(m_window->CanDrop(m_target), c.allowed)
        << "tab " << c.tab << " item " << c.k << " type " << c.t << " shape " << c.shape << " label " << c.label;
    m_window->EndDrag();
  }
  // Windows outside the main window never take a drop.
  QWidget stranger;
  // Item 0 of the first tab may go on empty space, as the first row shows, so a refusal here can
  // come only from the window asked about.
  Press(0, 0);
  SetBox(-1, 0, false);
  EXPECT_FALSE(m_window->CanDrop(&stranger));
  EXPECT_FALSE(m_window->CanDrop(nullptr));
  m_window->EndDrag();
}

TEST_F(DororevuriTest, TheCursorTellsRefusedAllowedOverABoxAndWithControl) {
  DragOverTarget(3, 1);  // a tree item 1 over empty space
  EXPECT_EQ(m_window->GetCursorIndex(), kNotAllowedCursor);
  SetBox(4, 0, false);
  // The box under the pointer has changed without the pointer moving, so a fresh move is needed to
  // make the palette ask again.
  Move(OverTarget());
  EXPECT_EQ(m_window->GetCursorIndex(), kDropOnBoxCursor);
  Release(OverTarget());
  EXPECT_EQ(m_window->GetCursorIndex(), kArrowCursor);

  // Takes back the type 4 box set above, on which the next drag would otherwise start.
  SetBox(-1, 0, false);
  DragOverTarget(0, 0);
  EXPECT_EQ(m_window->GetCursorIndex(), kMarkerCursor);
  // Key events carry no position, so the real pointer is put over the target before Control goes
  // down.
  QCursor::setPos(OverTarget());
  QTest::keyPress(m_window, Qt::Key_Control);
  EXPECT_EQ(m_window->GetCursorIndex(), kDropOnBoxCursor);
  QTest::keyRelease(m_window, Qt::Key_Control);
  EXPECT_EQ(m_window->GetCursorIndex(), kMarkerCursor);
  m_window->EndDrag();
}

TEST_F(DororevuriTest, AQuickReleaseStartsNoDragAndEscapeEndsOneWithoutADrop) {
  Press(0, 0);
  m_now += 50;
  Move(OverTarget());
  EXPECT_FALSE(m_window->IsDragging());
  Release(OverTarget());
  EXPECT_TRUE(m_target->commands.empty());

  DragOverTarget(0, 0);
  EXPECT_TRUE(m_window->GetDragWindow()->isVisible());
  QTest::keyClick(m_window, Qt::Key_Escape);
  EXPECT_FALSE(m_window->IsDragging());
  EXPECT_FALSE(m_window->GetDragWindow()->isVisible());
  // The button comes up only after Escape has ended the drag, and this late release must not count
  // as a drop.
  Release(OverTarget());
  EXPECT_TRUE(m_target->commands.empty());
  EXPECT_TRUE(m_window->isVisible());  // Escape does not close the window
}

TEST_F(DororevuriTest, AClickArmsTheChoiceForTheNextClickOnTheDiagram) {
  // A click on a shape: no drag, the choice armed.
  Press(0, 0);
  // Released over the palette itself with no time passed, which makes it a click and not a drag.
  Release(m_window->mapToGlobal(QPoint(5, 5)));
  ASSERT_TRUE(m_window->IsArmed());
  EXPECT_EQ(m_window->GetCursorIndex(), kMarkerCursor);
  // A click on the diagram drops it there.
  SetBox(1, 0, false);
  QTest::mousePress(m_target, Qt::LeftButton, {}, QPoint(100, 100));
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
  QTest::mouseRelease(m_target, Qt::LeftButton, {}, QPoint(100, 100));
  // Comparing the whole vector also catches a second command from the same click.
  ASSERT_EQ(m_target->commands, std::vector<int>{Dororevuri::kInsertStructureCommand});
  EXPECT_EQ(QPoint(StructureRequest::Global().dropX, StructureRequest::Global().dropY), OverTarget());
  EXPECT_EQ(StructureRequest::Global().targetBox, &m_box);
  EXPECT_FALSE(m_window->IsArmed());
  // The armed cursor is set for the whole application, so it has to be gone once the choice is
  // used.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // Escape, or a click where the choice may not go, disarms it.
  m_target->commands.clear();
  Press(0, 0);
  Release(m_window->mapToGlobal(QPoint(5, 5)));
  QTest::keyClick(m_window, Qt::Key_Escape);
  EXPECT_FALSE(m_window->IsArmed());
  Press(0, 0);
  Release(m_window->mapToGlobal(QPoint(5, 5)));
  SetBox(3, 0, false);  // a decision's end takes nothing
  QTest::mouseClick(m_target, Qt::LeftButton, {}, QPoint(100, 100));
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
  EXPECT_FALSE(m_window->IsArmed());
  EXPECT_TRUE(m_target->commands.empty());
}

TEST_F(DororevuriTest, FirstOpensBesideTheMainWindowOrInTheCornerOfItsWorkArea) {
  const QSize size = m_window->frameGeometry().size();
  const QRect screen = m_main.screen()->availableGeometry();
  // Small and near the left edge of the screen, which leaves room for the palette on the right.
  m_main.setGeometry(screen.left() + 10, screen.top() + 10, 300, 200);
  EXPECT_EQ(Dororevuri::FirstPlace(m_main, size),
            QPoint(m_main.frameGeometry().right() + Dororevuri::kFirstPlaceGap, m_main.frameGeometry().top()));
  // No room beside: the top right corner inside, clear of the left side
  // where documents open.
  m_main.setGeometry(screen);
  const QPoint place = Dororevuri::FirstPlace(m_main, size);
  // The gap now lies inside the right edge. With that edge at 1000 and a palette 300 wide, x is
  // 700 less the gap.
  EXPECT_EQ(place.x() + size.width() + Dororevuri::kFirstPlaceGap, m_main.mapToGlobal(QPoint(m_main.width(), 0)).x());
  EXPECT_GT(place.x(), m_main.mapToGlobal(QPoint(m_main.width() * 3 / 4 - size.width(), 0)).x());
}

// A main window whose work area holds document windows, as the program's.
class PaletteMainWindow : public QMainWindow, public MessageTarget {
 public:
  // The area is created by its member initializer, which runs before this body, and the main
  // window owns it from here on.
  PaletteMainWindow() { setCentralWidget(area); }
  ~PaletteMainWindow() override { DetachMessages(); }
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return 1; }
  QMdiSubWindow* AddDocument(const QRect& place) {
    QMdiSubWindow* document = area->addSubWindow(new QWidget);
    document->setGeometry(place);
    document->show();
    return document;
  }
  QMdiArea* area = new QMdiArea;
};

TEST_F(DororevuriTest, FirstOpenedInTheWorkAreaItLeavesTheDocumentsBesideIt) {
  // The fixture's palette has already been moved, and moving stores a position. With a stored
  // position the new window would not look for a first place.
  GetDialogRectMap().RemoveAll();
  PaletteMainWindow main;
  // The main window fills the screen: no room beside it.
  main.setGeometry(main.screen()->availableGeometry());
  main.show();
  QCoreApplication::processEvents();
  const QSize area = main.area->viewport()->size();
  // A new document window takes three quarters of the area; one that
  // would keep less than half its width, and one that stands clear of the
  // corner, stay as they are.
  QMdiSubWindow* wide = main.AddDocument(QRect(QPoint(0, 0), area * 3 / 4));
  // Spans x from 120 to 20 pixels short of the right edge, under the corner the palette takes.
  // Clearing it would leave less than 50 of its 100 pixels.
  QMdiSubWindow* narrowed = main.AddDocument(QRect(area.width() - 120, 0, 100, area.height() / 2));
  QMdiSubWindow* clear = main.AddDocument(QRect(0, 0, area.width() / 4, area.height() / 4));
  const QRect narrowedBefore = narrowed->geometry();
  const QRect clearBefore = clear->geometry();
  // Declared after main and so destroyed before it. The other way round, the parent would try to
  // delete a child that lives on the stack.
  Dororevuri window(&main);
  window.show();
  QCoreApplication::processEvents();
  // Document geometry is relative to the viewport, so the palette's screen position is converted
  // before the two are compared.
  const QRect place(main.area->viewport()->mapFromGlobal(window.frameGeometry().topLeft()),
                    window.frameGeometry().size());
  // If the palette did not overlap the wide document's first extent, the checks below would hold
  // without anything having been moved.
  ASSERT_LT(place.left(), area.width() * 3 / 4) << "the window stands beside the documents already";
  EXPECT_FALSE(wide->geometry().intersects(place));
  // QRect::right() is the last column inside, hence the extra 1. With a gap of 8 and the palette
  // at 500, the document ends at 491 and columns 492 to 499 stay free.
  EXPECT_EQ(wide->geometry().right() + Dororevuri::kFirstPlaceGap + 1, place.left());
  EXPECT_EQ(wide->height(), area.height() * 3 / 4);
  EXPECT_EQ(narrowed->geometry(), narrowedBefore);
  EXPECT_EQ(clear->geometry(), clearBefore);
}

TEST_F(DororevuriTest, OpenedBeforeTheMainWindowShowsItTakesItsFirstPlaceOnceTheMainWindowStands) {
  // At start the window opens while the main window stands nowhere yet; its
  // place must follow the main window, not the spot it had then.
  GetDialogRectMap().RemoveAll();
  PaletteMessageLog later;
  const QRect screen = later.screen()->availableGeometry();
  Dororevuri window(&later);
  later.setGeometry(screen.left() + 40, screen.top() + 60, 300, 200);
  later.show();
  QCoreApplication::processEvents();
  // The expected place is worked out from the final geometry, so a position taken when the palette
  // was constructed would not match.
  EXPECT_EQ(window.pos(), Dororevuri::FirstPlace(later, window.frameGeometry().size()));
}

TEST_F(DororevuriTest, ADropFillsTheRequestAndPostsTheInsertCommand) {
  StructureChooser* page = m_window->GetBoxPage();
  page->GetTreeButton()->setChecked(true);
  ShapePaletteWnd* palette = page->GetPalette();
  palette->SetGroup(kFiveGroup);
  // Shape 3 is the third cell of the group.
  const int columns = palette->GetColumns();
  // Index 2 counted from zero, turned into column and row: with 4 columns it is column 2 of row 0,
  // with 2 columns column 0 of row 1. The added 20 and 12 put the point inside the cell.
  const QPoint third((2 % columns) * ShapePaletteWnd::kCellWidth + 20,
                     (2 / columns) * ShapePaletteWnd::kCellHeight + 12);
  QTest::mousePress(palette, Qt::LeftButton, {}, third);
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
  ASSERT_TRUE(m_window->IsDragPrepared());
  m_now += 200;
  SetBox(1, 0, false);
  Move(OverTarget());
  // Control is held only at the release, so the flag in the request must come from the release
  // event.
  Release(OverTarget(), Qt::ControlModifier);
  ASSERT_EQ(m_target->commands, std::vector<int>{Dororevuri::kInsertStructureCommand});
  const StructureRequest& request = StructureRequest::Global();
  EXPECT_EQ(request.boxCount, 1);
  EXPECT_EQ(request.structureType, StructureChooser::kTree);
  EXPECT_EQ(request.variant, 3);
  EXPECT_EQ(request.flags, Dororevuri::kControlKeyFlag);
  EXPECT_EQ(QPoint(request.dropX, request.dropY), OverTarget());
  EXPECT_EQ(request.targetBox, &m_box);
  // The drop's release went to the palette window, so the shape control still needs one for the
  // press it got.
  QTest::mouseRelease(palette, Qt::LeftButton, {}, third);
}

TEST_F(DororevuriTest, ClusterTabsSendTheirKindCountAndPickedStyle) {
  auto* page = static_cast<StylePickerScrollPage*>(m_window->GetPage(Dororevuri::kCaseTab));
  m_window->SelectTab(Dororevuri::kCaseTab);
  SendMessage(m_window->GetSpin(), kMsgSpinSetValue, 7);
  // The change notice is sent by hand after the value, so that the window takes the 7 over as the
  // count of the current tab.
  SendMessage(m_window, kMsgSpinChanged, Dororevuri::kCountSpinId);
  // A style page offers its drag once the pressed pointer has moved.
  QToolButton* style = page->GetBar().GetButton(4);
  QTest::mousePress(style, Qt::LeftButton);
  // One pixel more than the drag distance, so the move counts as a pull whatever the platform's
  // setting is.
  const QPoint away = style->rect().center() + QPoint(QApplication::startDragDistance() + 1, 0);
  QMouseEvent pull(QEvent::MouseMove, away, style->mapToGlobal(away), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(style, &pull);
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
  m_now += 200;
  Move(OverTarget());
  Release(OverTarget());
  ASSERT_EQ(m_target->commands.size(), 1u);
  const StructureRequest& request = StructureRequest::Global();
  EXPECT_EQ(request.structureType, kStructureDecision);
  EXPECT_EQ(request.boxCount, 7);
  // The variant matches the index passed to GetButton above.
  EXPECT_EQ(request.variant, 4);
  EXPECT_EQ(request.targetBox, nullptr);
  QTest::mouseRelease(style, Qt::LeftButton);
}

TEST_F(DororevuriTest, ADropOnAWindowThatClosedMeanwhileDoesNothing) {
  DragOverTarget(0, 0);
  // A marker value: any attempt to fill the request would overwrite it.
  StructureRequest::Global().boxCount = 77;
  delete m_target;
  m_target = nullptr;
  // The point where OverTarget would lie, written out because that helper needs the deleted
  // target: 50 for its place in the main window plus 100 inside it.
  Release(QPoint(150, 150));
  EXPECT_EQ(StructureRequest::Global().boxCount, 77);
}

TEST_F(DororevuriTest, EachTabKeepsItsCountAndLabelUntilTheDefaultsAreReloaded) {
  // Counts are read through the class and not through a window, so they can outlast one. Reloading
  // first removes what earlier tests set.
  SendMessage(m_window, kMsgReloadDefaults);
  const int treeDefault = GetDefaultFormats().GetShapeEntry(2).value;
  EXPECT_EQ(m_window->GetCountLabel()->text(), QStringLiteral("# of boxes"));
  EXPECT_EQ(m_window->GetSpin()->GetEdit()->text(), QStringLiteral("1"));
  m_window->GetTabBar()->setCurrentIndex(Dororevuri::kTreeTab);
  EXPECT_EQ(m_window->GetCurrentTab(), Dororevuri::kTreeTab);
  EXPECT_EQ(m_window->GetCountLabel()->text(), QStringLiteral("# branches"));
  EXPECT_EQ(Dororevuri::GetCount(Dororevuri::kTreeTab), treeDefault);
  // The step changes the edit, and the stored count is checked after events have run so that the
  // change notice can arrive.
  m_window->GetSpin()->stepBy(2);
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(Dororevuri::GetCount(Dororevuri::kTreeTab), treeDefault + 2);

  m_window->SelectTab(Dororevuri::kLoopTab);
  EXPECT_EQ(m_window->GetCountLabel()->text(), QStringLiteral("# steps in loop"));
  m_window->SelectTab(Dororevuri::kTreeTab);
  EXPECT_EQ(m_window->GetSpin()->GetEdit()->text(), QString::number(treeDefault + 2));

  // The reload must reach both the stored count and the number on show, since the tree tab is
  // open.
  SendMessage(m_window, kMsgReloadDefaults);
  EXPECT_EQ(Dororevuri::GetCount(Dororevuri::kTreeTab), treeDefault);
  EXPECT_EQ(m_window->GetSpin()->GetEdit()->text(), QString::number(treeDefault));
}

TEST_F(DororevuriTest, LoopAndFishbonePagesShowTwoRows) {
  // Starts past the first tab, whose page is a StructureChooser and would make the cast below
  // invalid.
  for (int tab = Dororevuri::kIfTab; tab < Dororevuri::kTabCount; ++tab) {
    auto* page = static_cast<StylePickerScrollPage*>(m_window->GetPage(tab));
    const bool shortPage = tab == Dororevuri::kLoopTab || tab == Dororevuri::kFishboneTab;
    EXPECT_EQ(page->GetVisibleRows(), shortPage ? 2 : 4) << tab;
  }
  auto* cases = static_cast<StylePickerScrollPage*>(m_window->GetPage(Dororevuri::kCaseTab));
  EXPECT_EQ(cases->GetBar().GetCount(), 14);
  EXPECT_EQ(cases->GetScrollBar().maximum(), 2);
}

TEST_F(DororevuriTest, RemembersItsPlaceAndTheOpenFlag) {
  EXPECT_EQ(GetPreferences().general.showDororevuri, 1);
  m_window->move(720, 40);
  QCoreApplication::processEvents();
  Rect stored;
  ASSERT_TRUE(GetDialogRectMap().Lookup(17, stored));
  EXPECT_EQ(QPoint(stored.left, stored.top), m_window->frameGeometry().topLeft());
  // Destroyed without being closed, so the new window can find its place only in the stored
  // rectangle.
  delete m_window;
  m_window = new Dororevuri(&m_main);
  EXPECT_EQ(m_window->frameGeometry().topLeft(), QPoint(stored.left, stored.top));
  m_window->close();
  // After close the window is left to its deferred deletion, so TearDown must not delete it again.
  // That deletion is then run explicitly, as processEvents would not carry it out here.
  m_window = nullptr;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(GetPreferences().general.showDororevuri, 0);
}
