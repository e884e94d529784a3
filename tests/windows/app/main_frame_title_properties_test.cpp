// Title Properties as the Diagram menu opens it on the selected title: the
// alignment and a larger font change in one undo step and nothing else of
// the title changes; Cancel changes nothing; the dialog opens centred, then
// where it was last moved.

#include "engine/document/document_commands.h"
#include "engine/model/object_format.h"
#include "engine/model/text_style.h"
#include "engine/model/title_box_collection.h"
#include "engine/view/undo_action_names.h"
#include "engine/view/undo_manager.h"
#include "engine/view/undo_step.h"
#include "windows/app/main_frame.h"
#include "windows/app/main_frame_tool_window_fixture.h"
#include "windows/app/zorb_app_fixture.h"
#include "windows/document/title_properties_dialog.h"
#include "windows/widgets/font_panel.h"
#include "windows/widgets/font_size_combo.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// Drives the Title Properties dialog through its menu action, once cancelled and once accepted,
// and compares the title's format and the undo count around each run. Run() installs an answer for
// the next modal dialog, triggers the action and returns once the dialog has closed. The two runs
// are linked by TitleDialogRect(), which outlives the dialog: the position left by the cancelled
// run is where the second one must open.
class MainFrameTitlePropertiesTest : public MainFrameToolWindowFixture {
 protected:
  // These tests register no tool window, but SetUp calls the callback unconditionally, so it must
  // be a callable that does nothing; an empty std::function would throw.
  MainFrameTitlePropertiesTest() : MainFrameToolWindowFixture(0, [](WindowList&) {}) {}

  int UndoCount() { return Controller().GetUndoManager().GetUndoCount(); }
  // Runs the command from its menu action and answers the dialog.
  void Run(const std::function<void(TitlePropertiesDialog&)>& answer) {
    bool answered = false;
    // The answer has to be installed before trigger(), because the action does not return while
    // the modal dialog is open.
    test::AnswerNextModal([&answer, &answered](QWidget* modal) {
      if (auto* dialog = dynamic_cast<TitlePropertiesDialog*>(modal)) {
        answered = true;
        answer(*dialog);
      }
      // An answer that leaves the dialog open ends in Cancel here. A modal of another type is
      // rejected too, so trigger() returns and the check of answered reports the failure.
      if (modal->isVisible()) static_cast<QDialog*>(modal)->reject();
    });
    QAction* action = frame.CommandAction(kDocCmdTitleProperties, true);
    // Brings the action's enabled state in line with the selection; triggering a disabled QAction
    // does nothing.
    frame.UpdateCommands();
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
    EXPECT_TRUE(answered);
  }
};

TEST_F(MainFrameTitlePropertiesTest, RightAndALargerFontMakeOneUndoStepAndCancelNone) {
  // The stored rectangle is shared by all dialogs of this type, so it is emptied to get the
  // centred opening whatever ran before.
  TitlePropertiesDialog::TitleDialogRect() = Rect();
  DiagramObject* title = Controller().GetModel()->GetTitleBoxes()->First();
  ASSERT_NE(title, nullptr);
  Controller().GetSelection().SelectObject(title, 0);
  ObjectFormat before;
  before.Reset();
  before.CopyFrom(title);
  // If the title were already right-aligned, the click below would change nothing and the test
  // would prove nothing.
  ASSERT_NE(before.text.alignment, kAlignRight);
  const int undo = UndoCount();

  QPoint centreOffset;
  Run([this, &centreOffset](TitlePropertiesDialog& dialog) {
    centreOffset = dialog.frameGeometry().center() - frame.frameGeometry().center();
    dialog.GetAlignmentRadio(kAlignRight)->click();
    // The run ends in Cancel after both a click and a move: the alignment must be dropped, the new
    // position kept.
    dialog.move(dialog.pos() + QPoint(40, 30));
  });
  // Allows for rounding when centres are halved: 3 pixels across and 1 down still pass.
  EXPECT_LE(centreOffset.manhattanLength(), 4);
  EXPECT_EQ(UndoCount(), undo);
  EXPECT_EQ(title->GetTextStyle().alignment, before.text.alignment);

  const Rect moved = TitlePropertiesDialog::TitleDialogRect();
  ASSERT_NE(moved.Height(), 0);
  Run([&moved, &before](TitlePropertiesDialog& dialog) {
    EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(moved.left, moved.top));
    EXPECT_EQ(dialog.GetAlignment(), before.text.alignment);
    dialog.GetAlignmentRadio(kAlignRight)->click();
    FontSizeCombo* size = dialog.GetFontPanel().GetSizeCombo();
    const int larger = size->findText(QStringLiteral("36"));
    ASSERT_GE(larger, 0);
    size->setCurrentIndex(larger);
    // setCurrentIndex() does not emit activated, which Qt sends for a user's choice, so the test
    // emits it.
    emit size->activated(larger);
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_EQ(UndoCount(), undo + 1);
  const UndoStep* step = Controller().GetUndoManager().GetNewestStep(0);
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->GetAction(), kUndoTitleProperty);
  EXPECT_EQ(GetUndoActionName(kUndoTitleProperty), "Title Property");
  ObjectFormat after;
  after.Reset();
  after.CopyFrom(title);
  EXPECT_EQ(after.text.alignment, kAlignRight);
  // A larger font has the smaller number, because character heights are negative as in a LOGFONT:
  // at 96 dpi, 36 points is -48 and 12 points is -16.
  EXPECT_LT(after.logFont.height, before.logFont.height);
  EXPECT_EQ(after.logFont.faceName, before.logFont.faceName);
  EXPECT_EQ(after.text.colourIndex, before.text.colourIndex);
  EXPECT_EQ(after.style, before.style);
  EXPECT_EQ(after.fill.colour1, before.fill.colour1);
}

}  // namespace
}  // namespace vorrel
