// The Box Properties window over a small diagram: it follows the selection,
// and Apply writes what was edited, and nothing else, to every selected box
// in one undo step.

#include "windows/view/box_properties_dialog.h"

#include "engine/app/dialog_rect_map.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/default_formats.h"
#include "engine/model/diagram_model.h"
#include "engine/model/shape_library.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/view_window.h"
#include "engine/util/palette.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/view/box_border_page.h"
#include "windows/view/box_content_page.h"
#include "windows/view/box_fill_dlg.h"
#include "windows/view/box_shape_page.h"
#include "windows/widgets/spin_edit.h"
#include "windows/widgets/spiner.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// Stands in for the main window: the dialog needs an owner that is a widget, and messages sent to
// it are answered with 0.
class BoxPropertiesOwner : public QMainWindow, public MessageTarget {
 public:
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return 0; }
};

// A view without a screen. It reports a scroll position of zero and counts repaint requests where
// a real view would draw.
class BoxPropertiesView : public MessageTarget, public ViewWindow {
 public:
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return 0; }
  Point GetScrollPosition() const override { return {}; }
  void InvalidateRect(const Rect&, bool) override { ++repaints; }
  int repaints = 0;
};

// What Apply must leave alone on a box: everything but what a test changed.
struct BoxLook {
  StyleAttributes style;
  FillInfo fill;
  Size half;
  BoxDisplayList display;
  TextStyle text;
  // Of the text style only the vertical alignment and the margin are compared, so a change to its
  // other values would not make two looks differ.
  friend bool operator==(const BoxLook& a, const BoxLook& b) {
    return a.style == b.style && a.fill == b.fill && a.half == b.half && a.display == b.display &&
           a.text.verticalAlignment == b.text.verticalAlignment && a.text.margin == b.text.margin;
  }
  // GoogleTest calls this when a comparison fails. It prints a part of what is compared, so two
  // looks that print alike can still differ, for example in the margin.
  friend void PrintTo(const BoxLook& look, std::ostream* os) {
    *os << "fill colour " << int(look.style.fillColor) << " line " << int(look.style.lineColor) << " shadow "
        << int(look.style.shadowColor) << " angle " << look.fill.angle << " half " << look.half.cx << "x"
        << look.half.cy << " codes";
    for (const quint8 code : look.display.GetCodes()) *os << " " << int(code);
  }
};

class BoxPropertiesDialogTest : public ::testing::Test {
 protected:
  // The shape library is shared by the whole test program, so it is loaded only if no earlier
  // suite has done so.
  static void SetUpTestSuite() {
    if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
  }
  BoxPropertiesDialogTest() {
    // Window positions are remembered outside the fixture; without this, one test's window would
    // open where another test left it.
    GetDialogRectMap().RemoveAll();
    // The empty runner keeps layout from changing the sizes the tests set. The type is written
    // vorrel::Box because the fixture's own Box() hides the plain name.
    ViewController::SetLayoutRunner([](DiagramModel&, vorrel::Box*) {});
    owner.setGeometry(100, 100, 800, 600);
    owner.show();
    // Open() asks the list for the window by its id, so the list has to know how to make it first.
    RegisterBoxPropertiesWindow(list);
    controller.GetUndoManager().OpenSnapshotFile();
    controller.SetViewWnd(&view);
    // Gives the four boxes that Box(1) to Box(4) reach.
    controller.SetScriptAndApply(QStringLiteral("Flow\r\n\r\nOne.\r\nTwo.\r\nThree.\r\nFour."));
    // Boxes that differ from each other, so that a value written to all of
    // them shows.
    Box(1)->GetStyle().lineColor = 5;
    // Sizes are kept as halves: 60 by 30 here is shown as a width of 120 on the shape page.
    Box(2)->SetHalfSize({60, 30});
    Box(2)->GetFill().angle = 30;
    Box(3)->GetStyle().shadowColor = 9;
    // Dropping the steps made so far lets a test expect an empty list when nothing was applied.
    controller.GetUndoManager().Clear();
  }
  ~BoxPropertiesDialogTest() override {
    // The window is closed here because the controller, declared last, is destroyed first and must
    // not go while a window still shows one of its boxes.
    list.Close(kBoxPropertiesWindow);
    // Deferred deletions have to be asked for by type; a plain sendPostedEvents() outside an event
    // loop leaves them waiting, and the window would outlive this point.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    controller.SetViewWnd(nullptr);
    // The runner and the check below are static and would otherwise carry over into the next test.
    ViewController::SetLayoutRunner({});
    BoxContentPage::SetApplyToAllBoxes(false);
  }

  // Boxes are numbered from 1. Zero or a number past the last box makes at() throw, which ends the
  // test instead of reading a wrong box.
  vorrel::Box* Box(int n) { return controller.GetModel()->GetBoxList()->GetBoxes().at(static_cast<std::size_t>(n - 1)); }
  // Takes copies, so a look stays as it was while the box changes.
  static BoxLook LookOf(vorrel::Box* box) {
    return {box->GetStyle(), box->GetFill(), box->GetHalfSize(), box->GetDisplayList(), *box->GetTextFormat()};
  }
  // Selects the boxes, the first current, and tells the open windows.
  void Select(std::initializer_list<int> boxes) {
    // Selecting null first empties the selection. The first box is then selected plainly and the
    // others with the shift flag, which adds them. The list must not be empty, because its first
    // entry is read again below.
    Selection& selection = controller.GetSelection();
    selection.SelectObject(nullptr, 0);
    bool first = true;
    for (const int n : boxes) {
      selection.SelectObject(Box(n), first ? 0 : Selection::kShiftHeld);
      first = false;
    }
    // Names the first box as the current one, whichever box the last addition left current.
    selection.SetCurrentAndRedraw(Box(*boxes.begin()));
    // Open windows learn of the selection through this broadcast, which carries the count and the
    // current box; without it an open dialog would go on showing the old box.
    list.Broadcast(static_cast<WPARAM>(selection.GetCount()), reinterpret_cast<LPARAM>(Box(*boxes.begin())));
    QApplication::sendPostedEvents();
  }
  // Gives the open window if there is one and otherwise makes it. The cast relies on the id being
  // registered for this dialog class. Waiting messages are delivered before the test looks at the
  // result.
  BoxPropertiesDialog* Open(DiagramObject* target) {
    auto* dlg = static_cast<BoxPropertiesDialog*>(list.FindOrCreate(kBoxPropertiesWindow, target, &owner));
    QApplication::sendPostedEvents();
    return dlg;
  }
  // Walks from the newest step to the oldest, so front() is the action of the latest step and an
  // empty result means nothing can be undone.
  std::vector<int> UndoActions() {
    std::vector<int> actions;
    for (UndoStep* step = controller.GetUndoManager().GetNewestStep(0); step;
         step = static_cast<UndoStep*>(step->GetNext()))
      actions.push_back(step->GetAction());
    return actions;
  }
  // Pages post their change message rather than send it, so the button's state is right only once
  // waiting messages have been delivered.
  static bool ApplyOn(BoxPropertiesDialog* dlg) {
    QApplication::sendPostedEvents();
    return dlg->GetButton(BoxPropertiesDialog::kApplyButton)->isEnabled();
  }

  BoxPropertiesOwner owner;
  WindowList list;
  BoxPropertiesView view;
  ViewController controller;
};

TEST_F(BoxPropertiesDialogTest, WithoutABoxOnlyCancelWorksAndABoxFillsThePagesWithApplyOff) {
  BoxPropertiesDialog* dlg = Open(nullptr);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->GetCurrentObject(), nullptr);
  for (const int id : {BoxPropertiesDialog::kOkButton, BoxPropertiesDialog::kApplyButton,
                       BoxPropertiesDialog::kGetDefaultsButton})
    EXPECT_FALSE(dlg->GetButton(id)->isEnabled()) << id;
  EXPECT_TRUE(dlg->GetButton(BoxPropertiesDialog::kCancelButton)->isEnabled());
  EXPECT_FALSE(dlg->GetShapePage().GetPresetRadio(1)->isEnabled());
  EXPECT_FALSE(dlg->GetFillPage().GetControl(BOX_FILL_DLG::kSolidRadio)->isEnabled());
  // A change posted by a page cannot enable Apply without a box.
  PostMessage(dlg, kMsgSetModified, 1);
  // Reading the state delivers the posted message first, so this proves that the dialog ignored it
  // and not that it had yet to arrive.
  EXPECT_FALSE(ApplyOn(dlg));

  // The window is not opened again: the broadcast in Select() alone makes it take up the box.
  Select({2});
  EXPECT_EQ(dlg->GetCurrentObject(), Box(2));
  EXPECT_TRUE(dlg->GetButton(BoxPropertiesDialog::kOkButton)->isEnabled());
  EXPECT_TRUE(dlg->GetButton(BoxPropertiesDialog::kGetDefaultsButton)->isEnabled());
  EXPECT_FALSE(ApplyOn(dlg));
  EXPECT_EQ(dlg->GetShapePage().GetWidth(), 120);
  EXPECT_EQ(dlg->GetFormat().fill.angle, 30);
  // Another box refills the window.
  Select({1});
  EXPECT_EQ(dlg->GetCurrentObject(), Box(1));
  // The 5 is the line colour that the fixture gave to box 1 alone, so it shows that the snapshot
  // was taken anew.
  EXPECT_EQ(dlg->GetFormat().style[2], 5);
}

TEST_F(BoxPropertiesDialogTest, ApplyWritesOnlyTheEditedValueToEverySelectedBoxInOneUndoStep) {
  // Each case pairs one edit in the dialog with the change it should make to the look of a
  // selected box. Anything else that changes shows up as a difference.
  const struct {
    const char* name;
    std::function<void(BoxPropertiesDialog&)> edit;
    std::function<void(BoxLook&)> expect;
  } cases[] = {
      {"fill colour",
       [](BoxPropertiesDialog& d) {
         // Stands for a choice in the colour button: the message carries the colour and the id of
         // the button.
         SendMessage(&d.GetFillPage(), kMsgColorChosen, GetPaletteColor(kPaletteRed), BOX_FILL_DLG::kSolidColorButton);
       },
       [](BoxLook& look) {
         // A colour is stored twice, as a palette index and as its red, green and blue, and both
         // have to reach the box.
         look.style.fillColor = kPaletteRed;
         look.style.SetRgb(StyleAttributes::kFillRgb, GetPaletteColor(kPaletteRed));
       }},
      {"gradient angle",
       [](BoxPropertiesDialog& d) {
         // The text is set by code, so the message that tells the page about a changed spinner is
         // sent by hand.
         d.GetFillPage().GetSpin(BOX_FILL_DLG::kAngleSpin)->GetEdit()->setText("45");
         d.GetFillPage().GetSpin(BOX_FILL_DLG::kAngleSpin)->GetValue();
         SendMessage(&d.GetFillPage(), kMsgSpinChanged, BOX_FILL_DLG::kAngleSpin);
       },
       [](BoxLook& look) {}},
      {"content",
       [](BoxPropertiesDialog& d) {
         BoxContentPage& content = d.GetContentPage();
         // The entry is found by the code stored with it, so the test does not depend on its row.
         for (int i = 0; i < content.GetAvailableList()->count(); ++i)
           if (content.GetAvailableList()->item(i)->data(Qt::UserRole).toInt() == BoxDisplayList::kNotes)
             content.GetAvailableList()->setCurrentRow(i);
         content.MoveItem(true);
       },
       [](BoxLook& look) {
         // The boxes show their text to begin with, so the expected list is that entry followed by
         // the notes.
         look.display.SetSize(2);
         look.display.SetAt(0, BoxDisplayList::kBoxText);
         look.display.SetAt(1, BoxDisplayList::kNotes);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Select({1, 2, 3});
    BoxPropertiesDialog* dlg = Open(Box(1));
    ASSERT_NE(dlg, nullptr);
    // Box 4 is not selected. Its expected look stays as it is now, which catches an Apply that
    // reaches too far.
    std::vector<BoxLook> expected = {LookOf(Box(1)), LookOf(Box(2)), LookOf(Box(3)), LookOf(Box(4))};
    for (int i = 0; i < 3; ++i) c.expect(expected[static_cast<std::size_t>(i)]);
    // This case cannot be described one box at a time, so the expectation is built here. Box 2
    // starts with an angle of 30 and ends with box 1's fill at 45 degrees.
    if (std::string(c.name) == "gradient angle")
      for (int i = 0; i < 3; ++i) {
        // The box's whole fill record goes over, angle included.
        expected[static_cast<std::size_t>(i)].fill = Box(1)->GetFill();
        expected[static_cast<std::size_t>(i)].fill.angle = 45;
      }
    const std::vector<BoxLook> before = {LookOf(Box(1)), LookOf(Box(2)), LookOf(Box(3)), LookOf(Box(4))};
    const std::size_t steps = UndoActions().size();

    c.edit(*dlg);
    ASSERT_TRUE(ApplyOn(dlg));
    // Until Apply is pressed the edit lives in the dialog's snapshot alone, so the boxes must
    // still look as before.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(LookOf(Box(i)), before[static_cast<std::size_t>(i - 1)]) << i;
    QTest::mouseClick(dlg->GetButton(BoxPropertiesDialog::kApplyButton), Qt::LeftButton);
    EXPECT_FALSE(ApplyOn(dlg));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(LookOf(Box(i)), expected[static_cast<std::size_t>(i - 1)]) << i;
    // Three changed boxes add one step and not three, which lets a single undo bring them all
    // back.
    ASSERT_EQ(UndoActions().size(), steps + 1);
    EXPECT_EQ(UndoActions().front(), kUndoBoxProperty);

    int value = 0;
    // The return value names the action that was undone.
    EXPECT_EQ(controller.UndoRedo(&value, 0), kUndoBoxProperty);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(LookOf(Box(i)), before[static_cast<std::size_t>(i - 1)]) << i;
    // The next case needs a fresh window, so this one is closed and really deleted before the loop
    // goes on.
    list.Close(kBoxPropertiesWindow);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(BoxPropertiesDialogTest, GetDefaultsChangesOnlyTheCurrentPageAndNothingReachesTheBox) {
  Select({1});
  BoxPropertiesDialog* dlg = Open(Box(1));
  // This is a reference to the shared defaults and not a copy, so changes made here are seen by
  // the dialog and have to be undone at the end.
  ObjectFormat& defaults = GetDefaultFormats().GetFormat(kRegularFormat);
  const ObjectFormat savedDefaults = defaults;
  defaults.style[0] = kPaletteRed;
  defaults.fill.angle = 120;
  const BoxLook before = LookOf(Box(1));

  // Picking preset 3 sets the half size to 96 by 48, which must survive the reset of the fill
  // page.
  dlg->GetShapePage().GetPresetRadio(3)->click();  // an edit on another page
  dlg->SetCurrentTab(BoxPropertiesDialog::kFillTab);
  const int lineColour = dlg->GetFormat().style[2];
  QTest::mouseClick(dlg->GetButton(BoxPropertiesDialog::kGetDefaultsButton), Qt::LeftButton);
  EXPECT_EQ(dlg->GetFormat().style[0], kPaletteRed);
  EXPECT_EQ(dlg->GetFormat().fill.angle, 120);
  EXPECT_EQ(dlg->GetFillPage().GetSpin(BOX_FILL_DLG::kAngleSpin)->GetEdit()->text(), "120");
  // The line colour belongs to the border page, so the defaults of the fill page leave it alone.
  EXPECT_EQ(dlg->GetFormat().style[2], lineColour);
  EXPECT_EQ(dlg->GetFormat().halfSize, Size(96, 48));
  // The defaults count as an edit: Apply becomes available, while the box itself is still
  // untouched.
  EXPECT_TRUE(ApplyOn(dlg));
  EXPECT_EQ(LookOf(Box(1)), before);

  dlg->GetTabs().setCurrentIndex(BoxPropertiesDialog::kContentTab);
  // The button is off on the content tab and comes back on the effects tab.
  EXPECT_FALSE(dlg->GetButton(BoxPropertiesDialog::kGetDefaultsButton)->isEnabled());
  dlg->GetTabs().setCurrentIndex(BoxPropertiesDialog::kEffectsTab);
  EXPECT_TRUE(dlg->GetButton(BoxPropertiesDialog::kGetDefaultsButton)->isEnabled());
  defaults = savedDefaults;
}

TEST_F(BoxPropertiesDialogTest, EnterNeitherAppliesNorCloses) {
  Select({1});
  BoxPropertiesDialog* dlg = Open(Box(1));
  // Turns null when the dialog is deleted, so the loop can stop before it uses a dead pointer.
  QPointer<BoxPropertiesDialog> guard(dlg);
  const BoxLook before = LookOf(Box(1));
  // The edit gives Apply something to write. Without it, an Enter key that did apply would leave
  // no trace.
  SendMessage(&dlg->GetFillPage(), kMsgColorChosen, GetPaletteColor(kPaletteRed), BOX_FILL_DLG::kSolidColorButton);
  ASSERT_TRUE(ApplyOn(dlg));
  // The key goes to the dialog itself, to both buttons that a default key press might trigger, and
  // to a spinner.
  for (QWidget* focus : {static_cast<QWidget*>(dlg), static_cast<QWidget*>(dlg->GetButton(BoxPropertiesDialog::kApplyButton)),
                         static_cast<QWidget*>(dlg->GetButton(BoxPropertiesDialog::kOkButton)),
                         static_cast<QWidget*>(dlg->GetFillPage().GetSpin(BOX_FILL_DLG::kAngleSpin))}) {
    focus->setFocus();
    // Return and the keypad's Enter are separate keys in Qt, so both are tried.
    QTest::keyClick(focus, Qt::Key_Return);
    QTest::keyClick(focus, Qt::Key_Enter);
    QApplication::sendPostedEvents();
    // A close that deletes the window later would go unnoticed without this; the guard shows it
    // right after.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(guard.isNull());
    EXPECT_TRUE(dlg->isVisible());
  }
  EXPECT_EQ(LookOf(Box(1)), before);
  EXPECT_TRUE(UndoActions().empty());
}

TEST_F(BoxPropertiesDialogTest, ASizeChangeLaysOutAndReloadsTheSizeTheBoxGot) {
  int layouts = 0;
  // Replaces the fixture's empty runner, to count layouts and to change a size while Apply is
  // running.
  ViewController::SetLayoutRunner([&layouts](DiagramModel& model, vorrel::Box*) {
    ++layouts;
    // The layout gives every box a little more room than it asked for.
    for (vorrel::Box* box : model.GetBoxList()->GetBoxes())
      if (box->GetHalfSize().cx == 96) box->SetHalfSize({100, 48});
  });
  Select({1});
  BoxPropertiesDialog* dlg = Open(Box(1));
  SendMessage(&dlg->GetFillPage(), kMsgColorChosen, GetPaletteColor(kPaletteRed), BOX_FILL_DLG::kSolidColorButton);
  dlg->OnApply();
  EXPECT_EQ(layouts, 0) << "a fill change lays nothing out";
  // The preset asks for a half width of 96 and the layout makes it 100. The page must then show
  // 200, which no longer equals the preset's 192, so the size counts as custom.
  dlg->GetShapePage().GetPresetRadio(3)->click();
  dlg->OnApply();
  EXPECT_EQ(layouts, 1);
  EXPECT_EQ(Box(1)->GetHalfSize(), Size(100, 48));
  EXPECT_EQ(dlg->GetShapePage().GetWidth(), 200);
  EXPECT_EQ(dlg->GetShapePage().GetPreset(), 4);
}

TEST_F(BoxPropertiesDialogTest, ApplyToAllBoxesReachesEveryBoxAndAFillOnlyApplyLeavesContentAlone) {
  Select({1});
  BoxPropertiesDialog* dlg = Open(Box(1));
  BoxContentPage& content = dlg->GetContentPage();
  content.GetApplyToAllCheck()->click();
  // The check is kept in the class and not in the window, so it is still set when another window
  // opens.
  ASSERT_TRUE(BoxContentPage::ApplyToAllBoxes());
  content.GetAvailableList()->setCurrentRow(0);  // Notes
  content.MoveItem(true);
  dlg->OnApply();
  // Only box 1 is selected, yet all four boxes now list two items.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Box(i)->GetDisplayList().GetCount(), 2) << i;
  list.Close(kBoxPropertiesWindow);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Each box's content differs; the next window still has the check set.
  BoxDisplayList single;
  Box(2)->SetDisplayList(single);
  Select({2});
  dlg = Open(Box(2));
  EXPECT_TRUE(dlg->GetContentPage().GetApplyToAllCheck()->isChecked());
  const std::vector<BoxDisplayList> lists = {Box(1)->GetDisplayList(), Box(2)->GetDisplayList(),
                                             Box(3)->GetDisplayList(), Box(4)->GetDisplayList()};
  SendMessage(&dlg->GetFillPage(), kMsgColorChosen, GetPaletteColor(kPaletteRed), BOX_FILL_DLG::kSolidColorButton);
  // Since the content was not edited, Apply must not write box 2's list to the other boxes
  // although the check is set. The fill colour is still applied.
  dlg->OnApply();
  EXPECT_EQ(Box(2)->GetStyle().fillColor, kPaletteRed);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Box(i)->GetDisplayList(), lists[static_cast<std::size_t>(i - 1)]) << i;
}

TEST_F(BoxPropertiesDialogTest, TheWindowReopensWhereItWasMoved) {
  Select({1});
  BoxPropertiesDialog* dlg = Open(Box(1));
  dlg->move(263, 217);
  // Gives the window system time to carry out the move and the dialog time to hear of it; the
  // position is read back afterwards because it may differ from the one asked for.
  QTest::qWait(20);
  const QPoint left = dlg->pos();
  Rect stored;
  // The position is stored while the window is still open, so it does not depend on how the window
  // is closed.
  ASSERT_EQ(GetDialogRectMap().Lookup(BoxPropertiesDialog::kRectKey, stored), 1);
  QTest::mouseClick(dlg->GetButton(BoxPropertiesDialog::kCancelButton), Qt::LeftButton);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(list.IsOpen(kBoxPropertiesWindow), 0);
  // Opened for another box on purpose: the place belongs to the window and not to the box it
  // showed.
  BoxPropertiesDialog* again = Open(Box(2));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->pos(), left);
}

}  // namespace
}  // namespace vorrel
