// The Description Properties window: it edits the leader line of a box's
// description label, only while such a label is current, and Apply is one
// undo step that leaves an unchanged label as it was.

#include "windows/view/description_properties_dialog.h"

#include "engine/app/dialog_rect_map.h"
#include "engine/model/box.h"
#include "engine/model/box_description_label.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/line_list.h"
#include "engine/model/shape_library.h"
#include "engine/platform/message_bus.h"
#include "engine/util/palette.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/model/arrow_style_combo.h"
#include "windows/widgets/page_color_button.h"
#include "windows/widgets/spin_edit.h"
#include "windows/widgets/spiner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// Opens the modeless properties window through a window list, with a plain main window that
// answers 0 to each message as its owner. The fixture builds a two-box diagram, shows a
// description label for the first box and then clears the undo history, so tests count only their
// own steps. A selection reaches the window as a broadcast from the list, and some updates travel
// as posted messages. The helpers therefore flush posted events before the window's state is read.
class DescriptionOwnerWindow : public QMainWindow, public MessageTarget {
 public:
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return 0; }
};

class DescriptionPropertiesDialogTest : public ::testing::Test {
 protected:
  // The shape library is shared by the whole program, so it is loaded only if no earlier suite has
  // done so.
  static void SetUpTestSuite() {
    if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
  }
  DescriptionPropertiesDialogTest() {
    // Drops remembered dialog positions, which are global and could carry over from another test.
    GetDialogRectMap().RemoveAll();
    owner.show();
    RegisterDescriptionPropertiesWindow(list);
    controller.GetUndoManager().OpenSnapshotFile();
    controller.SetScriptAndApply(QStringLiteral("Flow\r\n\r\nOne.\r\nTwo.\r\n"));
    Box* box = controller.GetModel()->GetBoxList()->GetBoxes().at(0);
    box->SetDescription(QStringLiteral("Why"));
    // The label needs the description text set first. It is then found again by the position of
    // its box, because the call that shows it gives no pointer back here.
    ShowDescriptionLabel(*box, 2);
    label = GetFreeShapes(controller.GetModel())->FindDescriptionLabel(box->GetPosition());
    controller.GetUndoManager().Clear();
  }
  // Closes the window while the owner, list and controller it refers to still exist. The deletion
  // is only queued and no event loop runs here, so the deferred deletes are sent by hand.
  ~DescriptionPropertiesDialogTest() override {
    list.Close(kDescriptionPropertiesWindow);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The broadcast comes last, because the window takes its object from it and the selection must
  // already be in place. A test that changed the selection without it would leave the window on
  // the old object.
  void Select(DiagramObject* object) {
    controller.GetSelection().SelectObject(object, 0);
    controller.GetSelection().SetCurrentAndRedraw(object);
    list.Broadcast(1, reinterpret_cast<LPARAM>(object));
    QApplication::sendPostedEvents();
  }
  DescriptionPropertiesDialog* Open(DiagramObject* target) {
    auto* dlg =
        static_cast<DescriptionPropertiesDialog*>(list.FindOrCreate(kDescriptionPropertiesWindow, target, &owner));
    QApplication::sendPostedEvents();
    return dlg;
  }
  // Flushes posted events first, since the Apply button may be updated by one that is still
  // waiting.
  static bool ApplyOn(DescriptionPropertiesDialog* dlg) {
    QApplication::sendPostedEvents();
    return dlg->GetButton(DescriptionPropertiesDialog::kApplyButton)->isEnabled();
  }
  int Steps() { return controller.GetUndoManager().GetUndoCount(); }

  DescriptionOwnerWindow owner;
  WindowList list;
  ViewController controller;
  // Belongs to the model. It is still used after an undo, so restoring a style must keep the same
  // object.
  FreeShape* label = nullptr;
};

TEST_F(DescriptionPropertiesDialogTest, OnlyADescriptionLabelEnablesTheWindowWithItsValues) {
  ASSERT_NE(label, nullptr);
  // The arrow values differ, 2 at the start and 3 at the end, so swapped combos would fail. They
  // come from two places: the end arrow from the style's fill pattern, the start arrow from the
  // format byte.
  label->GetStyle().lineColor = kPaletteRed;
  label->GetStyle().fillPattern = 3;  // the arrow at the label's end
  label->GetBoxFormat()->Set(BoxFormat::Field::FormatByte, 2);
  Box* box = controller.GetModel()->GetBoxList()->GetBoxes().at(1);
  ConnectorLine* line = controller.GetModel()->GetConnectorLines()->FindBetween(
      controller.GetModel()->GetBoxList()->GetBoxes().at(0), box);
  ASSERT_NE(line, nullptr);
  // The window is opened on a box, so it has to exist and stay usable without a label. Cancel
  // remains enabled in that state.
  DescriptionPropertiesDialog* dlg = Open(box);
  ASSERT_NE(dlg, nullptr);
  for (DiagramObject* other : {static_cast<DiagramObject*>(box), static_cast<DiagramObject*>(line)}) {
    Select(other);
    EXPECT_EQ(dlg->GetCurrentObject(), nullptr);
    EXPECT_FALSE(dlg->GetButton(DescriptionPropertiesDialog::kOkButton)->isEnabled());
    EXPECT_FALSE(dlg->GetSizeButton(0)->isEnabled());
    EXPECT_TRUE(dlg->GetButton(DescriptionPropertiesDialog::kCancelButton)->isEnabled());
  }
  Select(label);
  EXPECT_EQ(dlg->GetCurrentObject(), label);
  EXPECT_TRUE(dlg->GetSizeButton(0)->isEnabled());
  EXPECT_EQ(dlg->GetColorButton(DescriptionPropertiesDialog::kLineColorButton)->GetColor(),
            GetPaletteColor(kPaletteRed));
  EXPECT_EQ(dlg->GetArrowCombo(DescriptionPropertiesDialog::kStartArrowCombo)->currentIndex(), 2);
  EXPECT_EQ(dlg->GetArrowCombo(DescriptionPropertiesDialog::kEndArrowCombo)->currentIndex(), 3);
  // Filling the controls must not count as an edit, or Apply would light up on each selection.
  EXPECT_FALSE(ApplyOn(dlg));
}

TEST_F(DescriptionPropertiesDialogTest, ApplyIsOneUndoStepAndAnUnchangedLabelStaysAsItWas) {
  Select(label);
  DescriptionPropertiesDialog* dlg = Open(label);
  // Both are copies, because the label itself is changed by Apply and must later equal them again
  // after the undo.
  const StyleAttributes before = label->GetStyle();
  const BoxFormat format = *label->GetBoxFormat();
  dlg->OnApply();
  EXPECT_EQ(label->GetStyle(), before);
  EXPECT_EQ(*label->GetBoxFormat(), format);
  EXPECT_FALSE(ApplyOn(dlg));

  const int steps = Steps();
  // The arrow colour is stored in the style's shadowColor, not in a field of its own.
  SendMessage(dlg, kMsgColorChosen, GetPaletteColor(kPaletteRed), DescriptionPropertiesDialog::kArrowColorButton);
  dlg->GetSizeButton(2)->click();
  ASSERT_TRUE(ApplyOn(dlg));
  dlg->OnApply();
  EXPECT_EQ(label->GetStyle().shadowColor, kPaletteRed);
  // Only the low four bits of frameDepth hold the arrow size, so size button 2 gives 2 there and
  // the other bits are left out of the comparison.
  EXPECT_EQ(label->GetStyle().frameDepth & 0x0F, 2);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(controller.GetUndoManager().GetNewestStep(0)->GetAction(), kUndoFreeBoxProperty);
  controller.UndoRedo(nullptr, 0);
  EXPECT_EQ(label->GetStyle(), before);

  // A colour that is not in the palette becomes the palette's black.
  Select(label);
  SendMessage(dlg, kMsgColorChosen, RGB(1, 2, 3), DescriptionPropertiesDialog::kLineColorButton);
  EXPECT_EQ(dlg->GetFormat().style[2], kPaletteBlack);
  EXPECT_EQ(dlg->GetColorButton(DescriptionPropertiesDialog::kLineColorButton)->GetColor(),
            GetPaletteColor(kPaletteBlack));
}

// The leader line's weight: a read-only edit whose arrows step from 1 to 8.
TEST_F(DescriptionPropertiesDialogTest, TheWeightArrowsStepWithinOneToEightAndApplySetsItWithUndo) {
  Select(label);
  DescriptionPropertiesDialog* dlg = Open(label);
  const StyleAttributes before = label->GetStyle();
  SPINER* spin = dlg->GetSpin();
  EXPECT_TRUE(spin->GetEdit()->isReadOnly());
  // Ten steps are more than the range holds: from 1, seven presses reach 8 and the remaining three
  // must change nothing. One step down then gives the 7 that Apply stores.
  for (int i = 0; i < 10; ++i) QTest::keyClick(spin, Qt::Key_Up);
  EXPECT_EQ(spin->GetEdit()->text(), QStringLiteral("8"));
  QTest::keyClick(spin, Qt::Key_Down);
  // The spinner tells its page by a posted message, which the page passes on.
  QApplication::sendPostedEvents();
  ASSERT_TRUE(ApplyOn(dlg));
  dlg->OnApply();
  EXPECT_EQ(label->GetStyle().lineWidth, 7);
  controller.UndoRedo(nullptr, 0);
  EXPECT_EQ(label->GetStyle(), before);
}

}  // namespace
}  // namespace vorrel
