// The Line Properties window over a laid-out diagram with connector, GOTO
// and loop lines: it follows the selection, its pages edit one snapshot of
// the line, and Apply writes what was edited, and nothing else, to every
// selected line of the list in one undo step.

#include "windows/view/line_properties_dialog.h"

#include "engine/app/dialog_rect_map.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/default_object_formats.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/model/shape_library.h"
#include "engine/model/side_map_table.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/view_window.h"
#include "engine/util/palette.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/view/connection_point_preview.h"
#include "windows/view/connection_points_page.h"
#include "windows/view/line_style_page.h"
#include "windows/view/line_text_page.h"
#include "windows/widgets/page_color_button.h"
#include "windows/widgets/spin_edit.h"
#include "windows/widgets/spiner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace vorrel {
namespace {

// Drives the window from outside, as a user and the rest of the program would, and checks the line
// objects, the undo list and the view behind it. A fixture turns a short script into a laid-out
// diagram of six boxes, and a selection is broadcast through the window list so that an open
// window reloads itself. Page controls then change the window's format snapshot, and applying
// copies the changes into the line's style and attributes. Notifications between controls, pages
// and window may be posted, so the queue has to be flushed before the state of the Apply button
// means anything. The shape library, the dialog rectangles and the default formats are shared by
// the whole process, so they are prepared or put back around the tests.
const QString kLineCr = QStringLiteral("\r\n");

// Boxes: 1 Start, 2 Work (a GOTO back to Start), 3 Count (LOOP), 4 Take,
// 5 Done (UNTIL, whose line back to Count closes the loop), 6 End.
const QString kLineScript = QStringList{"Flow", "", "[LABEL = A]", "Start.", "Work.", "[GOTO = A]", "[LOOP]",
                                        "Count.", "\tTake.", "[UNTIL]", "Done.", "End."}
                                .join(kLineCr) +
                            kLineCr;

// Serves as the owner handed to the window list when the dialog is created. It takes messages
// because it is a MessageTarget, and answers 0 without acting on them.
class LineOwnerWindow : public QMainWindow, public MessageTarget {
 public:
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return 0; }
};

// The diagram view as the controller reaches it: it counts the repaints and
// the layouts (which run under the wait cursor).
class LineCountingView : public MessageTarget, public ViewWindow {
 public:
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return 0; }
  Point GetScrollPosition() const override { return {}; }
  void InvalidateRect(const Rect&, bool) override { ++repaints; }
  // A layout is recognised by its wait cursor, so this counter goes up once for each
  // BeginWaitCursor. Tests set it back to 0 just before the action they measure.
  void BeginWaitCursor() override { ++layouts; }
  void EndWaitCursor() override {}
  void SetFocus() override {}
  int repaints = 0;
  int layouts = 0;
};

// Holds a complete controller, view and window list for one test. GoogleTest builds a new fixture
// for each test, so the diagram, the selection and the undo steps start afresh, while the shape
// library and the default formats do not.
class LinePropertiesDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The library is a process-wide object that another suite may already have filled, so it is
    // loaded only when it has no shapes. It has to be there before the fixture's constructor sets
    // a script.
    if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
  }
  LinePropertiesDialogTest() {
    // Drops the dialog rectangles kept process-wide, so that nothing left from an earlier test
    // decides where this window opens.
    GetDialogRectMap().RemoveAll();
    owner.setGeometry(100, 100, 800, 600);
    owner.show();
    // The list creates windows by id, so the Line Properties window is registered before Open asks
    // for kLinePropertiesWindow.
    RegisterLinePropertiesWindow(list);
    controller.GetUndoManager().OpenSnapshotFile();
    controller.SetViewWnd(&view);
    controller.SetScriptAndApply(kLineScript);
    // Setting the script is preparation, not part of a test. Clearing the undo list makes
    // StepCount start at 0, so the first Apply can be expected to give exactly 1, and the layout
    // counter is reset for the same reason.
    controller.GetUndoManager().Clear();
    view.layouts = 0;
  }
  // The window must be gone before the members it works with are destroyed. Close alone may leave
  // the deletion queued, and Qt does not carry out deferred deletions in a plain sendPostedEvents
  // call outside an event loop, so that event type is named. The view is detached last, once no
  // window can still reach it through the controller.
  ~LinePropertiesDialogTest() override {
    list.Close(kLinePropertiesWindow);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    controller.SetViewWnd(nullptr);
  }

  // Box numbers count from 1 as in the script's comment, so box 1 is index 0. A number outside the
  // diagram makes at() throw instead of returning a wrong box; 0 wraps to a huge index and throws
  // too.
  Box* BoxNumber(int n) { return controller.GetModel()->GetBoxList()->GetBoxes().at(static_cast<std::size_t>(n - 1)); }
  // Finds a line by the numbers of its start and end box, in that order. GOTO lines live in a list
  // of their own and need gotoList, as in Line(2, 1, true), whereas the loop's return line,
  // Line(5, 3), is among the connectors.
  ConnectorLine* Line(int start, int end, bool gotoList = false) {
    DiagramModel* model = controller.GetModel();
    LineList* lines = gotoList ? model->GetGotoLines() : model->GetConnectorLines();
    return lines->FindBetween(BoxNumber(start), BoxNumber(end));
  }
  // Selects the objects, the first current, and tells the open windows.
  void Select(std::initializer_list<DiagramObject*> objects) {
    // The list of objects must not be empty, because its first element is dereferenced below for
    // the current object and the broadcast.
    Selection& selection = controller.GetSelection();
    selection.SelectObject(nullptr, 0);
    bool first = true;
    for (DiagramObject* object : objects) {
      // The first object goes in without a modifier and the later ones as if Shift were held,
      // which adds them to the selection instead of replacing it.
      selection.SelectObject(object, first ? 0 : Selection::kShiftHeld);
      first = false;
    }
    selection.SetCurrentAndRedraw(*objects.begin());
    // Open windows learn of the selection from this message: the count travels in wParam and the
    // current object in lParam. Without it the dialog would go on showing the previous line. The
    // flush after it delivers whatever the windows post in answer.
    list.Broadcast(static_cast<WPARAM>(selection.GetCount()), reinterpret_cast<LPARAM>(*objects.begin()));
    QApplication::sendPostedEvents();
  }
  LinePropertiesDialog* Open(DiagramObject* target) {
    // An open window is returned again rather than built anew, so a test may call Open repeatedly
    // and keep the same snapshot. The cast is unchecked and relies on the id being registered for
    // this class.
    auto* dlg = static_cast<LinePropertiesDialog*>(list.FindOrCreate(kLinePropertiesWindow, target, &owner));
    QApplication::sendPostedEvents();
    return dlg;
  }
  int StepCount() { return controller.GetUndoManager().GetUndoCount(); }
  int NewestAction() {
    const UndoStep* step = controller.GetUndoManager().GetNewestStep(0);
    // With no step recorded the result is -1, so an expectation about a kind of step fails cleanly
    // instead of reading through a null pointer.
    return step ? step->GetAction() : -1;
  }
  // The modified notice reaches the dialog as a posted message, so the queue is emptied first.
  // Reading the button directly after an edit could still find it disabled.
  static bool ApplyOn(LinePropertiesDialog* dlg) {
    QApplication::sendPostedEvents();
    return dlg->GetButton(LinePropertiesDialog::kApplyButton)->isEnabled();
  }
  static void Click(QAbstractButton* button) { button->click(); }
  static void SetDirection(Box* box, int direction) {
    // Writes the orientation straight into the box's format and runs no layout. The connection
    // page takes its direction from this field when the line is next shown.
    box->GetBoxFormat()->Set(BoxFormat::Field::Orientation, direction);
  }

  // Members are destroyed from the bottom up: the controller goes first, then the view, the window
  // list and the owner. Keep the controller last, since it holds a pointer to the view.
  LineOwnerWindow owner;
  WindowList list;
  LineCountingView view;
  ViewController controller;
};

// Guards the other tests, which use these lines without checking for null. If the script were read
// differently, this test would point to the cause.
TEST_F(LinePropertiesDialogTest, TheDiagramHasTheLinesTheTestsUse) {
  ASSERT_NE(Line(1, 2), nullptr);
  ASSERT_NE(Line(2, 1, true), nullptr);
  EXPECT_TRUE(Line(2, 1, true)->IsGotoLine());
  ASSERT_NE(Line(5, 3), nullptr);
  EXPECT_TRUE(Line(5, 3)->ClosesLoop());
  EXPECT_FALSE(Line(1, 2)->ClosesLoop());
}

TEST_F(LinePropertiesDialogTest, OnlyALineEnablesTheWindowAndTheRoutingControlsFollowItsKind) {
  Select({BoxNumber(1)});
  LinePropertiesDialog* dlg = Open(BoxNumber(1));
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->GetCurrentObject(), nullptr);
  for (const int id : {LinePropertiesDialog::kOkButton, LinePropertiesDialog::kApplyButton,
                       LinePropertiesDialog::kGetDefaultsButton})
    EXPECT_FALSE(dlg->GetButton(id)->isEnabled()) << id;
  EXPECT_TRUE(dlg->GetButton(LinePropertiesDialog::kCancelButton)->isEnabled());
  EXPECT_FALSE(dlg->GetStylePage().GetTypeButton(0)->isEnabled());
  EXPECT_FALSE(dlg->GetTextPage().GetButton(LineTextPage::kEndGroup, 0)->isEnabled());
  EXPECT_FALSE(dlg->GetConnectionPage().GetControl(ConnectionPointsPage::kIncomingRadio)->isEnabled());
  // Pretends that a page reported a change while no line is shown. The dialog has to ignore it,
  // since there is nothing an Apply could write to.
  PostMessage(dlg, kMsgSetModified, 1);
  EXPECT_FALSE(ApplyOn(dlg)) << "no change can be applied without a line";

  using C = ConnectionPointsPage;
  const int schemeControls[] = {C::kAutoRadio, C::kAutoRadio + 2, C::kRoutingSchemeBox, C::kRouteAroundCheck};
  const int splitControls[] = {C::kSplitBox, C::kHorizontalCheck, C::kVerticalCheck};
  // The two flags are independent: a plain connector has neither group of routing controls, a GOTO
  // has both, and the loop's return line can choose a scheme but has no split.
  const struct {
    const char* name;
    ConnectorLine* line;
    bool scheme;
    bool split;
  } cases[] = {
      {"connector", Line(1, 2), false, false},
      {"GOTO", Line(2, 1, true), true, true},
      {"loop return", Line(5, 3), true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Open is not called again here. The window created for the box must switch to the line on the
    // strength of the broadcast, and must come up with Apply off because a new line has no edits
    // yet.
    Select({c.line});
    EXPECT_EQ(dlg->GetCurrentObject(), c.line);
    EXPECT_TRUE(dlg->GetButton(LinePropertiesDialog::kGetDefaultsButton)->isEnabled());
    EXPECT_TRUE(dlg->GetStylePage().GetTypeButton(0)->isEnabled());
    EXPECT_FALSE(ApplyOn(dlg));
    for (const int id : schemeControls) EXPECT_EQ(dlg->GetConnectionPage().GetControl(id)->isEnabled(), c.scheme) << id;
    for (const int id : splitControls) EXPECT_EQ(dlg->GetConnectionPage().GetControl(id)->isEnabled(), c.split) << id;
  }
  // A box again disables everything but Cancel.
  Select({BoxNumber(2)});
  EXPECT_EQ(dlg->GetCurrentObject(), nullptr);
  EXPECT_FALSE(dlg->GetButton(LinePropertiesDialog::kOkButton)->isEnabled());
  EXPECT_FALSE(dlg->GetStylePage().GetSizeButton(0)->isEnabled());
  EXPECT_FALSE(dlg->GetConnectionPage().GetControl(C::kAutoRadio)->isEnabled());
}

TEST_F(LinePropertiesDialogTest, TypeButtonsStoreTheirValuesAndALineOfAnotherTypeShowsNoneChecked) {
  ConnectorLine* line = Line(1, 2);
  Select({line});
  LinePropertiesDialog* dlg = Open(line);
  for (int button = 0; button < LineStylePage::kTypeCount; ++button) {
    SCOPED_TRACE(button);
    Click(dlg->GetStylePage().GetTypeButton(button));
    // A button's index is not the stored value; kTypeValues translates between them. Both the
    // snapshot and, after Apply, the line itself must hold the translated value.
    const int stored = LineStylePage::kTypeValues[button];
    EXPECT_EQ(dlg->GetFormat().line[kLineKind], stored);
    EXPECT_TRUE(ApplyOn(dlg));
    dlg->OnApply();
    EXPECT_EQ(line->GetAttributes().GetKind(), stored);
    // Going through a box and back forces the page to reload from the line, so the checked button
    // reflects what was stored and not merely the last click.
    Select({BoxNumber(1)});
    Select({line});
    for (int other = 0; other < LineStylePage::kTypeCount; ++other)
      EXPECT_EQ(dlg->GetStylePage().GetTypeButton(other)->isChecked(), other == button) << other;
  }
  // Kind 2 belongs to none of the buttons. The page has to leave them all unchecked rather than
  // pretend that the line has one of the offered types.
  line->GetAttributes().Set(LineAttributes::Field::Kind, 2);
  Select({BoxNumber(1)});
  Select({line});
  for (int other = 0; other < LineStylePage::kTypeCount; ++other)
    EXPECT_FALSE(dlg->GetStylePage().GetTypeButton(other)->isChecked()) << other;
}

TEST_F(LinePropertiesDialogTest, AColourOutsideThePaletteIsKeptExactlyAndShownAgain) {
  ConnectorLine* line = Line(1, 2);
  Select({line});
  LinePropertiesDialog* dlg = Open(line);
  LineStylePage& page = dlg->GetStylePage();
  const COLORREF custom = RGB(1, 2, 3);
  // GetPaletteIndex answers black for a colour it does not know, which is how a custom colour is
  // recognised. If RGB(1, 2, 3) were in the palette, the rest of the test would prove nothing
  // about custom colours.
  ASSERT_EQ(GetPaletteIndex(custom), kPaletteBlack) << "the colour must lie outside the palette";
  // The message carries the colour in wParam and the button's id in lParam, so one handler can
  // serve both colour buttons.
  SendMessage(&page, kMsgColorChosen, custom, LineStylePage::kLineColorButton);
  SendMessage(&page, kMsgColorChosen, RGB(4, 5, 6), LineStylePage::kArrowColorButton);
  // A custom colour is kept in two parts: the index says black, and the exact components sit in
  // separate slots. For RGB(1, 2, 3) the red 1 is in style[17] and the blue 3 in style[19].
  EXPECT_EQ(dlg->GetFormat().style[2], kPaletteBlack);
  EXPECT_EQ(dlg->GetFormat().style[17], 1);
  EXPECT_EQ(dlg->GetFormat().style[19], 3);
  dlg->OnApply();
  EXPECT_EQ(line->GetStyle().lineColor, kPaletteBlack);
  EXPECT_EQ(line->GetStyle().GetRgb(StyleAttributes::kLineRgb), custom);
  EXPECT_EQ(line->GetStyle().fillColor, kPaletteBlack);
  EXPECT_EQ(line->GetStyle().GetRgb(StyleAttributes::kSecondFillRgb), RGB(4, 5, 6));
  Select({BoxNumber(1)});
  Select({line});
  EXPECT_EQ(page.GetColorButton(LineStylePage::kLineColorButton)->GetColor(), custom);
  EXPECT_EQ(page.GetColorButton(LineStylePage::kArrowColorButton)->GetColor(), RGB(4, 5, 6));
}

// The exact arrow colour counts only while the arrow's own index is black. With index 5 the
// palette colour 5 is shown although RGB(9, 8, 7) is stored and the line is black; with index
// black and line colour 5, RGB(9, 8, 7) is shown.
TEST_F(LinePropertiesDialogTest, TheArrowColourButtonFollowsTheArrowFillIndexNotTheLineColour) {
  const struct {
    int arrowIndex;
    int lineIndex;
    COLORREF customArrow;
    COLORREF shown;
  } cases[] = {
      {kPaletteBlack, 5, RGB(9, 8, 7), RGB(9, 8, 7)},
      {kPaletteBlack, kPaletteBlack, RGB(0, 0, 0), RGB(0, 0, 0)},
      {5, kPaletteBlack, RGB(9, 8, 7), GetPaletteColor(5)},
      {7, 7, RGB(9, 8, 7), GetPaletteColor(7)},
  };
  for (const auto& c : cases) {
    ObjectFormat format;
    // Slot 0 holds the arrow's index and slot 2 the line's, while 29 to 31 hold the arrow's red,
    // green and blue. Mixing up the first two would give a wrong colour in the first and third
    // cases.
    format.style[0] = c.arrowIndex;
    format.style[2] = c.lineIndex;
    format.style[29] = GetRValue(c.customArrow);
    format.style[30] = GetGValue(c.customArrow);
    format.style[31] = GetBValue(c.customArrow);
    EXPECT_EQ(LineStylePage::ArrowColorOf(format), c.shown) << c.arrowIndex << " " << c.lineIndex;
  }
}

TEST_F(LinePropertiesDialogTest, GetDefaultsFillsOnlyTheCurrentPageFromTheDefaultsOfTheLinesKind) {
  // Defaults that differ from every line of the diagram in every field a
  // page copies.
  const auto distinct = [](ObjectFormat& f, int seed) {
    // The seed keeps the two sets of defaults apart: colours become 10 and 12 for connectors but
    // 20 and 22 for GOTO lines. Taking the defaults of the wrong kind therefore shows up as a
    // mismatch.
    for (const int v : {0, 2}) f.style[static_cast<std::size_t>(v)] = seed + v;
    f.style[4] = 2;
    f.style[5] = 6;
    for (const int v : {kLineKind, kLineCorners, kLineJumpStyle, kLineArrowSize, kLineTextAlignment, kLineTextEnd,
                        kLineRouteDirection, kLineRouteScheme, kLineShiftEndLegs, kLineSeparateOverlaps})
      f.line[static_cast<std::size_t>(v)] = 1;
    f.line[kLineStartArrow] = seed;
    f.line[kLineEndArrow] = seed + 1;
    f.line[kLineIncomingSide] = 4;
    f.line[kLineOutgoingSide] = 7;
    f.line[kLineIncomingPosition] = 30;
    f.line[kLineOutgoingPosition] = 70;
    f.text.alignment = 2;
  };
  // The defaults are returned by reference and shared by the whole process, so full copies are
  // kept and put back at the end. Otherwise later tests would work with the invented values.
  const ObjectFormat savedLine = DefaultLineFormat();
  const ObjectFormat savedGoto = DefaultGotoLineFormat();
  distinct(DefaultLineFormat(), 10);
  distinct(DefaultGotoLineFormat(), 20);
  // Both tables are indexed by tab and name the slots that page may fill: style, text, then
  // connection points. The text alignment lies outside the two arrays and is handled separately in
  // the loop.
  const std::vector<int> pageStyle[3] = {{0, 2, 4, 5}, {}, {}};
  const std::vector<int> pageLine[3] = {
      {kLineStartArrow, kLineEndArrow, kLineJumpStyle, kLineArrowSize, kLineKind, kLineCorners},
      {kLineTextAlignment, kLineTextEnd},
      {kLineIncomingSide, kLineOutgoingSide, kLineRouteDirection, kLineRouteScheme, kLineIncomingPosition,
       kLineOutgoingPosition, kLineShiftEndLegs, kLineSeparateOverlaps}};
  for (const bool gotoLine : {false, true}) {
    ConnectorLine* line = gotoLine ? Line(2, 1, true) : Line(1, 2);
    const ObjectFormat& defaults = gotoLine ? DefaultGotoLineFormat() : DefaultLineFormat();
    for (int tab = 0; tab < LinePropertiesDialog::kTabCount; ++tab) {
      SCOPED_TRACE(testing::Message() << (gotoLine ? "GOTO" : "connector") << " tab " << tab);
      Select({line});
      LinePropertiesDialog* dlg = Open(line);
      dlg->SetCurrentTab(tab);
      // The expectation starts as the untouched snapshot and takes over just the slots of the
      // current tab. Comparing whole arrays afterwards also proves that the fields of the other
      // pages were left alone.
      ObjectFormat expected = dlg->GetFormat();
      for (const int v : pageStyle[tab]) expected.style[static_cast<std::size_t>(v)] = defaults.style[static_cast<std::size_t>(v)];
      for (const int v : pageLine[tab]) expected.line[static_cast<std::size_t>(v)] = defaults.line[static_cast<std::size_t>(v)];
      if (tab == LinePropertiesDialog::kTextTab) expected.text.alignment = defaults.text.alignment;
      dlg->OnGetDefaults();
      EXPECT_EQ(dlg->GetFormat().style, expected.style);
      EXPECT_EQ(dlg->GetFormat().line, expected.line);
      EXPECT_EQ(dlg->GetFormat().text, expected.text);
      EXPECT_TRUE(ApplyOn(dlg));
      // Closing without Apply throws the edited snapshot away, so the next tab starts from the
      // line's own values. The deletion is forced here so that the following Open builds a new
      // window.
      list.Close(kLinePropertiesWindow);
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // The loop uses EXPECT checks, which do not leave the function, so the defaults are restored
  // even after a mismatch.
  DefaultLineFormat() = savedLine;
  DefaultGotoLineFormat() = savedGoto;
}

TEST_F(LinePropertiesDialogTest, ApplyRecordsTheLookStepOrTheLayoutStepAndUndoRevertsIt) {
  ConnectorLine* line = Line(1, 2);
  Select({line});
  LinePropertiesDialog* dlg = Open(line);
  const int colourBefore = line->GetStyle().lineColor;

  // A palette colour affects only the look of the line, so the step is kUndoLineProperty and the
  // view is repainted. Applying it also turns the button off again.
  SendMessage(&dlg->GetStylePage(), kMsgColorChosen, GetPaletteColor(kPaletteRed), LineStylePage::kLineColorButton);
  ASSERT_TRUE(ApplyOn(dlg));
  dlg->OnApply();
  EXPECT_EQ(line->GetStyle().lineColor, kPaletteRed);
  EXPECT_EQ(StepCount(), 1);
  EXPECT_EQ(NewestAction(), kUndoLineProperty);
  EXPECT_EQ(view.layouts, 0) << "a colour repaints without a layout";
  EXPECT_GT(view.repaints, 0);
  EXPECT_FALSE(ApplyOn(dlg));
  controller.UndoRedo(nullptr, 0);
  EXPECT_EQ(line->GetStyle().lineColor, colourBefore);

  // Apply with nothing changed still records a step.
  dlg = Open(line);
  // OnApply is called directly, past the disabled button, and records a step even without an edit.
  // OnOK below is different: it looks at Apply first, so it closes the window and the count stays
  // the same.
  const int stepsBefore = StepCount();
  dlg->OnApply();
  EXPECT_EQ(StepCount(), stepsBefore + 1);
  EXPECT_EQ(NewestAction(), kUndoLineProperty);
  // OK with Apply off applies nothing.
  const int steps = StepCount();
  dlg->OnOK();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(StepCount(), steps);
  EXPECT_EQ(list.FindById(kLinePropertiesWindow), nullptr);

  // A side or an exact position lays the diagram out.
  const struct {
    const char* name;
    std::function<void(ObjectFormat&)> edit;
  } connections[] = {
      {"side", [](ObjectFormat& f) { f.line[kLineIncomingSide] = 9; }},
      {"exact position", [](ObjectFormat& f) { f.line[kLineOutgoingPosition] = 20; }},
  };
  for (const auto& c : connections) {
    SCOPED_TRACE(c.name);
    dlg = Open(line);
    view.layouts = 0;
    // Changes the snapshot without going through a page, so no modified notice is sent. OnApply
    // must find the change in the format itself, and must see that it moves the line: the step
    // becomes kUndoLinePropertyAll and exactly one layout runs.
    c.edit(dlg->GetFormat());
    dlg->OnApply();
    EXPECT_EQ(NewestAction(), kUndoLinePropertyAll);
    EXPECT_EQ(view.layouts, 1);
  }
  // Checked after both rounds, so it also shows that applying the outgoing position did not undo
  // the incoming side set before it.
  EXPECT_EQ(line->GetAttributes().Get(LineAttributes::Field::IncomingSide), 9);
  EXPECT_EQ(line->GetAttributes().Get(LineAttributes::Field::OutgoingPosition), 20);
}

// The weight is picked by the arrows alone: its edit takes no typing, and
// the arrows (keys or mouse) step from 1 to 8 and no further.
TEST_F(LinePropertiesDialogTest, TheWeightArrowsStepWithinOneToEightAndApplySetsItWithUndo) {
  ConnectorLine* line = Line(1, 2);
  Select({line});
  LinePropertiesDialog* dlg = Open(line);
  const StyleAttributes before = line->GetStyle();
  ASSERT_EQ(before.lineWidth, 1);
  SPINER* spin = dlg->GetStylePage().GetSpin();
  EXPECT_TRUE(spin->GetEdit()->isReadOnly());
  // Starting from weight 1, ten steps up would reach 11, so the value has to stop at 8. The two
  // steps down then give 6, which shows that the surplus presses were not remembered.
  for (int i = 0; i < 10; ++i) QTest::keyClick(spin, Qt::Key_Up);
  EXPECT_EQ(spin->GetEdit()->text(), QStringLiteral("8"));
  EXPECT_EQ(dlg->GetFormat().style[5], 8);
  QTest::keyClick(spin, Qt::Key_Down);
  QTest::keyClick(spin, Qt::Key_Down);
  EXPECT_EQ(spin->GetEdit()->text(), QStringLiteral("6"));
  QTest::keyClicks(spin->GetEdit(), QStringLiteral("3"));
  EXPECT_EQ(spin->GetEdit()->text(), QStringLiteral("6")) << "the edit stays read-only";
  // The spinner tells its page by a posted message, which the page passes on.
  QApplication::sendPostedEvents();
  ASSERT_TRUE(ApplyOn(dlg));
  dlg->OnApply();
  EXPECT_EQ(line->GetStyle().lineWidth, 6);
  EXPECT_EQ(NewestAction(), kUndoLineProperty);
  controller.UndoRedo(nullptr, 0);
  // The whole style is compared, so undo must restore the weight without disturbing any other part
  // of the look.
  EXPECT_EQ(line->GetStyle(), before);

  // Down to 1 and no further.
  Select({line});
  // The range from 1 to 8 spans seven steps, so ten steps down end at the lower limit wherever the
  // spinner started.
  for (int i = 0; i < 10; ++i) spin->stepBy(-1);
  EXPECT_EQ(spin->GetEdit()->text(), QStringLiteral("1"));
}

TEST_F(LinePropertiesDialogTest, WithSeveralLinesSelectedOnlyTheChangedFieldReachesEveryOne) {
  ConnectorLine* first = Line(1, 2);
  ConnectorLine* second = Line(3, 4);
  ConnectorLine* unselected = Line(4, 5);
  // Gives the second line values that differ from the first, which is the one shown. If Apply
  // copied the whole snapshot instead of the edited field, colour 9 and end arrow 5 would be lost.
  second->GetStyle().lineColor = 9;
  second->GetAttributes().Set(LineAttributes::Field::EndArrow, 5);
  const StyleAttributes untouched = unselected->GetStyle();
  Select({first, second});
  LinePropertiesDialog* dlg = Open(first);
  Click(dlg->GetStylePage().GetSizeButton(2));
  dlg->OnApply();
  for (ConnectorLine* line : {first, second})
    EXPECT_EQ(line->GetAttributes().Get(LineAttributes::Field::ArrowSize), 2);
  EXPECT_EQ(second->GetStyle().lineColor, 9) << "the shown line's colour is not the other's";
  EXPECT_EQ(second->GetAttributes().Get(LineAttributes::Field::EndArrow), 5);
  EXPECT_EQ(unselected->GetAttributes().Get(LineAttributes::Field::ArrowSize), 0);
  EXPECT_EQ(unselected->GetStyle(), untouched);
}

// --- The Connection Points page.

TEST_F(LinePropertiesDialogTest, APickedPointStoresItsSideForTheStructuresDirection) {
  ConnectorLine* line = Line(1, 2);
  const struct {
    const char* name;
    int startDirection;
    int endDirection;
  } structures[] = {
      {"top to bottom", 0, 0}, {"right to left", 1, 1}, {"bottom to top", 2, 2},
      {"left to right", 3, 3}, {"mixed", 0, 3},
  };
  // Points run clockwise from the top left, three to a side, with the centre as point 12.
  // Positions, however, are measured from the left or from the top, so they fall along the bottom
  // and left sides: point 6 is at 75 and point 8 at 25.
  const int quarters[13] = {25, 50, 75, 25, 50, 75, 75, 50, 25, 75, 50, 25, 50};
  for (const auto& s : structures) {
    SetDirection(BoxNumber(1), s.startDirection);
    SetDirection(BoxNumber(2), s.endDirection);
    Select({line});
    LinePropertiesDialog* dlg = Open(line);
    dlg->SetCurrentTab(LinePropertiesDialog::kConnectionTab);
    ConnectionPointsPage& page = dlg->GetConnectionPage();
    ConnectionPointPreview* preview = page.GetPreview();
    // Sides are translated only when both boxes share a direction. In the mixed case the page
    // reports -1 and the picked point is stored as it is.
    const bool mapped = s.startDirection == s.endDirection;
    EXPECT_EQ(page.GetDirection(), mapped ? s.startDirection : -1);
    for (int point = 0; point <= kAutomaticSideCode; ++point) {
      SCOPED_TRACE(testing::Message() << s.name << " point " << point);
      const Point at = preview->GetPoint(point);
      QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(at.x, at.y));
      const int stored = mapped ? StoredSide(s.startDirection, point) : point;
      EXPECT_EQ(dlg->GetFormat().line[kLineIncomingSide], stored);
      EXPECT_EQ(dlg->GetFormat().line[kLineIncomingPosition], quarters[point]);
      EXPECT_EQ(page.GetExactPosition(), quarters[point]);
      EXPECT_TRUE(ApplyOn(dlg));
      dlg->OnApply();
      EXPECT_EQ(line->GetAttributes().Get(LineAttributes::Field::IncomingSide), stored);
      // Side 0 of the preview is the incoming end. The stored side must translate back to the
      // point that was clicked, even where the stored number is a different one, such as point 11
      // stored as 0 from left to right.
      EXPECT_EQ(preview->GetSide(0), point) << "shown again where it was picked";
    }
  }
  // The upper point of the left side: the first quarter of the left side
  // top to bottom, of the top side left to right.
  SetDirection(BoxNumber(1), 0);
  SetDirection(BoxNumber(2), 0);
  // The loop above takes its expected values from StoredSide itself, so these fixed numbers check
  // the table independently.
  EXPECT_EQ(StoredSide(0, 11), 11);
  EXPECT_EQ(StoredSide(3, 11), 0);
}

// The page translates sides for display, and this must not leak into the line. Opening the tab and
// applying has to leave sides 3 and 7 unchanged in each direction; 40 is no quarter, so a position
// reset to its point's default would be noticed.
TEST_F(LinePropertiesDialogTest, ApplyWithoutTouchingThePageKeepsTheSidesInEveryDirection) {
  ConnectorLine* line = Line(3, 4);
  for (int direction = 0; direction < kSideMapDirections; ++direction) {
    SCOPED_TRACE(direction);
    SetDirection(BoxNumber(3), direction);
    SetDirection(BoxNumber(4), direction);
    line->GetAttributes().Set(LineAttributes::Field::IncomingSide, 3);
    line->GetAttributes().Set(LineAttributes::Field::OutgoingSide, 7);
    line->GetAttributes().Set(LineAttributes::Field::IncomingPosition, 40);
    Select({line});
    LinePropertiesDialog* dlg = Open(line);
    dlg->SetCurrentTab(LinePropertiesDialog::kConnectionTab);
    view.layouts = 0;
    dlg->OnApply();
    EXPECT_EQ(line->GetAttributes().Get(LineAttributes::Field::IncomingSide), 3);
    EXPECT_EQ(line->GetAttributes().Get(LineAttributes::Field::OutgoingSide), 7);
    EXPECT_EQ(line->GetAttributes().Get(LineAttributes::Field::IncomingPosition), 40);
    EXPECT_EQ(view.layouts, 0);
  }
}

TEST_F(LinePropertiesDialogTest, DraggingPastACornerStaysOnTheSideAndAClickResetsToTheQuarter) {
  ConnectorLine* line = Line(1, 2);
  Select({line});
  LinePropertiesDialog* dlg = Open(line);
  dlg->SetCurrentTab(LinePropertiesDialog::kConnectionTab);
  ConnectionPointPreview* preview = dlg->GetConnectionPage().GetPreview();
  const Rect box = preview->GetBoxRect();
  const auto press = [preview](int point) {
    const Point at = preview->GetPoint(point);
    QTest::mousePress(preview, Qt::LeftButton, {}, QPoint(at.x, at.y));
  };
  // The expected values follow the measuring direction: above or left of the side gives 0, below
  // or right of it gives 100. The side itself must stay the pressed one although the pointer has
  // left it.
  const struct {
    int point;
    Point beyond;
    int value;
  } drags[] = {
      {4, {box.right, box.top - 30}, 0},      // right side, above the corner
      {4, {box.right, box.bottom + 30}, 100},  // right side, below
      {1, {box.left - 30, box.top}, 0},        // top side, left of the corner
      {7, {box.right + 30, box.bottom}, 100},  // bottom side, right
  };
  for (const auto& d : drags) {
    SCOPED_TRACE(d.point);
    press(d.point);
    // DragTo is called directly instead of sending mouse moves, so the drag does not depend on how
    // the platform delivers them.
    preview->DragTo(d.beyond);
    QTest::mouseRelease(preview, Qt::LeftButton, {}, QPoint(d.beyond.x, d.beyond.y));
    EXPECT_EQ(dlg->GetFormat().line[kLineIncomingPosition], d.value);
    EXPECT_EQ(preview->GetSide(0), d.point);
  }
  // Pressed on the exact point and released without moving: the quarter
  // of the side point again.
  press(4);
  const int dragY = box.top + box.Height() * 35 / 100;
  preview->DragTo({box.right, dragY});
  QTest::mouseRelease(preview, Qt::LeftButton);
  // The expected value is computed back from the pixel because both integer divisions round down.
  // With a height of 90, for instance, 35 percent is pixel 31, which reads back as 34.
  ASSERT_EQ(dlg->GetFormat().line[kLineIncomingPosition], (dragY - box.top) * 100 / box.Height());
  Point exact;
  ASSERT_TRUE(preview->GetAttachment(exact));
  QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(exact.x, exact.y));
  EXPECT_EQ(dlg->GetFormat().line[kLineIncomingPosition], 50);
  EXPECT_EQ(preview->GetSide(0), 4);
}

TEST_F(LinePropertiesDialogTest, TheAutomaticSideShowsNoLineAndKeepsTheExactPositionReadOnly) {
  ConnectorLine* line = Line(1, 2);
  // Position 30 is stored along with the automatic side, but the page shows 50 for such an end.
  // The outgoing end gets different values, 4 and 70, so that switching ends is visible.
  line->GetAttributes().Set(LineAttributes::Field::IncomingSide, kAutomaticSideCode);
  line->GetAttributes().Set(LineAttributes::Field::IncomingPosition, 30);
  line->GetAttributes().Set(LineAttributes::Field::OutgoingSide, 4);
  line->GetAttributes().Set(LineAttributes::Field::OutgoingPosition, 70);
  Select({line});
  LinePropertiesDialog* dlg = Open(line);
  dlg->SetCurrentTab(LinePropertiesDialog::kConnectionTab);
  ConnectionPointsPage& page = dlg->GetConnectionPage();
  ConnectionPointPreview* preview = page.GetPreview();
  EXPECT_EQ(page.GetExactPosition(), 50);
  EXPECT_TRUE(page.GetSpin()->IsEditReadOnly());
  Point unused;
  EXPECT_FALSE(preview->GetAttachment(unused));
  // A press anywhere in the preview makes the field writable, the centre
  // read-only again.
  QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_FALSE(page.GetSpin()->IsEditReadOnly());
  const Point centre = preview->GetPoint(ConnectionPointPreview::kCentrePoint);
  QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(centre.x, centre.y));
  EXPECT_TRUE(page.GetSpin()->IsEditReadOnly());

  // The outgoing end shows its own side and position.
  Click(static_cast<QAbstractButton*>(page.GetControl(ConnectionPointsPage::kOutgoingRadio)));
  EXPECT_EQ(preview->GetMode(), ConnectionPointPreview::kOutgoingMode);
  EXPECT_EQ(page.GetExactPosition(), 70);
  EXPECT_FALSE(page.GetSpin()->IsEditReadOnly());
  EXPECT_TRUE(preview->GetAttachment(unused));

  // A typed position out of range is clamped into the side.
  for (const auto& [typed, stored] : {std::pair{"500", 100}, std::pair{"0", 1}}) {
    // setText only places the text, so the change message is then sent by hand, and the page
    // stores the value for the outgoing end chosen above. 500 becomes 100 and 0 becomes 1: the
    // field's lowest value is 1, although a drag can store 0.
    page.GetSpin()->GetEdit()->setText(QString::fromLatin1(typed));
    page.GetSpin()->GetValue();
    SendMessage(&page, kMsgSpinChanged, ConnectionPointsPage::kSpin);
    EXPECT_EQ(dlg->GetFormat().line[kLineOutgoingPosition], stored) << typed;
  }
}

TEST_F(LinePropertiesDialogTest, ThePreviewDrawsThePointsAndTheEndInTheColourOfItsMode) {
  ConnectorLine* line = Line(1, 2);
  // Both ends sit in the middle of their sides, right and top, so their exact points coincide with
  // points 4 and 1 and can be sampled at known places.
  line->GetAttributes().Set(LineAttributes::Field::IncomingSide, 4);
  line->GetAttributes().Set(LineAttributes::Field::IncomingPosition, 50);
  line->GetAttributes().Set(LineAttributes::Field::OutgoingSide, 1);
  line->GetAttributes().Set(LineAttributes::Field::OutgoingPosition, 50);
  Select({line});
  LinePropertiesDialog* dlg = Open(line);
  dlg->SetCurrentTab(LinePropertiesDialog::kConnectionTab);
  ConnectionPointsPage& page = dlg->GetConnectionPage();
  ConnectionPointPreview* preview = page.GetPreview();
  const auto pixel = [](const QImage& image, Point p) { return image.pixelColor(p.x, p.y); };
  const Rect box = preview->GetBoxRect();

  QImage image = preview->grab().toImage();
  const Point exact = preview->GetPoint(ConnectionPointPreview::kIncomingExactPoint);
  EXPECT_EQ(exact, preview->GetPoint(4)) << "the middle of the right side";
  EXPECT_EQ(pixel(image, exact), ConnectionPointPreview::kIncomingColour);
  EXPECT_EQ(pixel(image, preview->GetPoint(1)), QColor(Qt::white));
  EXPECT_EQ(pixel(image, preview->GetPoint(12)), QColor(Qt::white));
  EXPECT_EQ(pixel(image, Point(box.left + 20, box.top + 20)), ConnectionPointPreview::kBoxColour);
  // The incoming line runs from the window's right edge to the box.
  EXPECT_EQ(pixel(image, Point((box.right + preview->width()) / 2, exact.y)), ConnectionPointPreview::kIncomingColour);
  EXPECT_EQ(pixel(image, Point(box.left - 20, exact.y)), QColor(Qt::white));

  Click(static_cast<QAbstractButton*>(page.GetControl(ConnectionPointsPage::kOutgoingRadio)));
  image = preview->grab().toImage();
  const Point top = preview->GetPoint(1);
  EXPECT_EQ(pixel(image, top), ConnectionPointPreview::kOutgoingColour);
  EXPECT_EQ(pixel(image, Point(top.x, box.top / 2)), ConnectionPointPreview::kOutgoingColour);
  EXPECT_EQ(pixel(image, preview->GetPoint(4)), QColor(Qt::white)) << "the incoming end is not shown";
}

TEST_F(LinePropertiesDialogTest, ADamagedConnectionIsShownAsAutomaticAndLeftAloneUntilApplied) {
  ConnectorLine* line = Line(1, 2);
  // Side 14 is beyond the automatic code and position 200 beyond 100, so neither can be drawn as
  // it stands. The page falls back to automatic and 50 for display.
  line->GetAttributes().Set(LineAttributes::Field::IncomingSide, 14);
  line->GetAttributes().Set(LineAttributes::Field::IncomingPosition, 200);
  const LineAttributes before = line->GetAttributes();
  Select({line});
  LinePropertiesDialog* dlg = Open(line);
  dlg->SetCurrentTab(LinePropertiesDialog::kConnectionTab);
  ConnectionPointsPage& page = dlg->GetConnectionPage();
  EXPECT_EQ(page.GetPreview()->GetSide(0), kAutomaticSideCode);
  EXPECT_EQ(page.GetExactPosition(), 50);
  // Painting is forced here because it must cope with the bad values and must not correct them in
  // the line.
  page.GetPreview()->grab();
  EXPECT_EQ(line->GetAttributes(), before);
  EXPECT_FALSE(ApplyOn(dlg));
  // The displayed fallback is not an edit. Even a direct Apply has to keep 14 and 200 instead of
  // writing the automatic side and 50 in their place.
  dlg->OnApply();
  EXPECT_EQ(line->GetAttributes(), before) << "nothing was edited";
}

}  // namespace
}  // namespace vorrel
