// "Edit Process Info Fields" and the diagram view's command around it: the
// fixed lines, names that differ only in case, deletes and drags that every
// box's values follow on every layer, and the Box Information window told.

#include "windows/dialogs/process_info_fields_dialog.h"

#include "engine/data/recording_notice.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/window_messages.h"
#include "engine/view/tool_window.h"
#include "engine/view/window_list.h"
#include "windows/view/dview_base.h"
#include "windows/widgets/drag_and_drop_list_box.h"

#include "windows/widgets/mouse_events.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include <vector>

namespace vorrel::test {
namespace {

// Edits the field names in the dialog, hands the names and the change log to the diagram view, and
// checks that the values in the boxes follow. Names and values are matched only by index, so an
// insert, delete or move must reach each box on both layers. The fixture gives layers and dialog
// this same list, and its Accept() runs the dialog's OK and then the view's update. The first four
// entries are fixed. The list box shows the separator text in the place of the fourth, so rows and
// name indexes stay equal.
const QStringList kNames = {"Owner", "Input", "Output", "VRLBUID", "Cost", "Time", "Risk", "Tool"};

// Stands in for the Box Information window: it notes each message in order of arrival and answers
// 1, while the window operations do nothing.
class RecordingInfoWindow : public ToolWindow {
 public:
  ~RecordingInfoWindow() override { DetachMessages(); }
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override {
    heard.push_back({id, wParam, lParam});
    return 1;
  }
  void SetTarget(DiagramObject*) override {}
  bool HasWindow() const override { return true; }
  Rect GetWindowRect() const override { return {}; }
  void MoveWindow(const Rect&) override {}
  void TakeFocus() override {}
  void ShowNormal() override {}
  void Close() override {}
  struct Message {
    MessageId id;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Message> heard;
};

class ProcessInfoFieldsTest : public ::testing::Test {
 protected:
  ProcessInfoFieldsTest() {
    // The layout runner is a static hook shared by all controllers. An empty one keeps box layout
    // out of these tests, and the destructor has to reset it for the tests that follow.
    ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
    ViewController& controller = view.GetController();
    controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\nOne.\r\nTwo.\r\n"));
    // The second script goes to the layer created here, so boxes exist on two layers and an update
    // that touches only the current layer is caught.
    controller.CreateLayer();
    controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\nThree.\r\n"));
    LayerList& layers = controller.GetLayerList();
    for (int i = 0; i < layers.GetLayerCount(); ++i) {
      layers.GetAt(i)->GetProcessFieldNames() = kNames;
      // The fifth value contains the box's own text, so values swapped between boxes would show.
      // The others are alike in each box.
      for (Box* box : layers.GetAt(i)->GetBoxList()->GetBoxes())
        box->GetProcessStrings() = {"o", "i", "u", "id", "cost " + box->GetText(), "time", "risk", "tool"};
    }
    dialog.SetUserNotice(&notice);
    dialog.LoadFields(kNames);
    dialog.resize(300, 400);
    // The list must be laid out before visualItemRect() gives usable positions for the mouse
    // events.
    dialog.show();
  }
  ~ProcessInfoFieldsTest() override { ViewController::SetLayoutRunner(nullptr); }

  QStringList Lines() {
    QStringList lines;
    for (int i = 0; i < dialog.GetList().count(); ++i) lines.append(dialog.GetList().item(i)->text());
    return lines;
  }
  std::vector<Box*> AllBoxes() {
    std::vector<Box*> boxes;
    LayerList& layers = view.GetController().GetLayerList();
    for (int i = 0; i < layers.GetLayerCount(); ++i)
      for (Box* box : layers.GetAt(i)->GetBoxList()->GetBoxes()) boxes.push_back(box);
    return boxes;
  }
  // The view is called only when the dialog reports a change, and it gets the final names together
  // with the log of steps that led to them.
  void Accept() {
    dialog.accept();
    if (dialog.IsModified()) view.ApplyProcessInfoEdit(dialog.GetNames(), dialog.GetChangeLog());
  }
  // The point is in viewport coordinates, so the mouse events have to be sent to the viewport and
  // not to the list itself.
  QPoint Center(int row) { return dialog.GetList().visualItemRect(dialog.GetList().item(row)).center(); }

  DviewBase view;
  // Declared before the dialog, which holds its address, so it is destroyed after the dialog.
  RecordingNotice notice;
  ProcessInfoFieldsDialog dialog;
};

TEST_F(ProcessInfoFieldsTest, FixedLinesAndTheSeparatorCanBeNeitherChangedNorDeleted) {
  EXPECT_EQ(Lines()[3], QStringLiteral("User Definable Fields Start Here"));
  int asked = 0;
  // The asker would supply a valid new name, so a Change that slipped through would show up both
  // in the count and in IsModified().
  dialog.SetNameAsker([&asked](const QString&, bool) -> std::optional<QString> {
    ++asked;
    return QStringLiteral("X");
  });
  for (int line = 0; line <= 3; ++line) {
    dialog.GetList().setCurrentRow(line);
    EXPECT_FALSE(dialog.GetChangeButton().isEnabled());
    // The bitmap number tells the state of a button: Change has 337 when on and 338 when off,
    // Delete 339 and 340.
    EXPECT_EQ(ProcessInfoFieldsDialog::GetButtonBitmap(dialog.GetChangeButton()), 338);
    EXPECT_EQ(ProcessInfoFieldsDialog::GetButtonBitmap(dialog.GetDeleteButton()), 340);
    dialog.OnChange();
    dialog.OnDelete();
  }
  // Four lines with two refused calls each give four beeps, not eight, so not each refusal beeps.
  EXPECT_EQ(notice.beeps, 4);
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(notice.questions.isEmpty());
  EXPECT_FALSE(dialog.IsModified());
  dialog.GetList().setCurrentRow(5);
  EXPECT_EQ(ProcessInfoFieldsDialog::GetButtonBitmap(dialog.GetChangeButton()), 337);
  EXPECT_EQ(ProcessInfoFieldsDialog::GetButtonBitmap(dialog.GetDeleteButton()), 339);
}

TEST_F(ProcessInfoFieldsTest, ANameDifferingOnlyInCaseIsRefused) {
  dialog.SetNameAsker([](const QString&, bool) -> std::optional<QString> { return QStringLiteral("cOsT"); });
  dialog.OnInsert();
  EXPECT_EQ(notice.messages, QStringList{QStringLiteral("Field name already exists. PLease choose a different name")});
  EXPECT_EQ(dialog.GetList().count(), kNames.size());
  // A refused name must leave no step in the log, or the boxes would gain a value without a name.
  EXPECT_TRUE(dialog.GetChangeLog().empty());
  dialog.SetNameAsker([](const QString&, bool) -> std::optional<QString> { return QStringLiteral("Quality"); });
  dialog.OnInsert();
  EXPECT_EQ(Lines().last(), QStringLiteral("Quality"));
  // The new field goes to the end: with eight names before, its row is 8. After Accept() each box
  // has nine values.
  EXPECT_EQ(dialog.GetList().currentRow(), kNames.size());
  Accept();
  for (Box* box : AllBoxes()) EXPECT_EQ(box->GetProcessStrings().size(), kNames.size() + 1);
}

TEST_F(ProcessInfoFieldsTest, DeletingAUserFieldRemovesItsValueFromEveryBoxOfEveryLayer) {
  // Row 4 is Cost, the first field behind the separator.
  dialog.GetList().setCurrentRow(4);
  dialog.OnDelete();
  ASSERT_EQ(notice.questions.size(), 1);
  EXPECT_EQ(notice.questions.first(),
            QStringLiteral("You are about to delete Process Information Field 'Cost'.\nAre you sure ?"));
  Accept();
  // The separator text is for display only. GetNames() gives the real name back at index 3.
  EXPECT_EQ(dialog.GetNames()[3], QStringLiteral("VRLBUID"));
  LayerList& layers = view.GetController().GetLayerList();
  for (int i = 0; i < layers.GetLayerCount(); ++i)
    EXPECT_FALSE(layers.GetAt(i)->GetProcessFieldNames().contains("Cost"));
  ASSERT_GE(AllBoxes().size(), 3u);
  for (Box* box : AllBoxes())
    EXPECT_EQ(box->GetProcessStrings(), (QStringList{"o", "i", "u", "id", "time", "risk", "tool"}));
}

// Dragging row 7 to row 4 is one move, not a swap: Tool lands in front and Cost, Time and Risk
// each slip down one row.
TEST_F(ProcessInfoFieldsTest, ADragOverSeveralLinesMovesTheValuesWithTheirNames) {
  QWidget* area = dialog.GetList().viewport();
  Press(area, Center(7));
  // A move by one pixel starts the drag inside the pressed row. The next one jumps straight to row
  // 4, without events over rows 5 and 6.
  MoveHeld(area, Center(7) + QPoint(0, 1));
  MoveHeld(area, Center(4));
  Release(area, Center(4));
  EXPECT_EQ(Lines().mid(4), (QStringList{"Tool", "Cost", "Time", "Risk"}));
  Accept();
  for (Box* box : AllBoxes()) {
    const QStringList& values = box->GetProcessStrings();
    EXPECT_EQ(values.mid(4), (QStringList{"tool", "cost " + box->GetText(), "time", "risk"}));
  }
}

TEST_F(ProcessInfoFieldsTest, OkWithoutChangesLeavesLayersAndBoxesUntouched) {
  const std::vector<Box*> boxes = AllBoxes();
  std::vector<QStringList> before;
  // The lists are copied by value, so a later change in a box cannot alter what it is compared
  // with.
  for (Box* box : boxes) before.push_back(box->GetProcessStrings());
  Accept();
  EXPECT_FALSE(dialog.IsModified());
  EXPECT_EQ(dialog.GetNames(), kNames);
  for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i]->GetProcessStrings(), before[i]);
}

TEST_F(ProcessInfoFieldsTest, AfterOkTheBoxInformationWindowHearsItsTwoMessages) {
  RecordingInfoWindow info;
  WindowList::Global().Add(&info, kBoxInformationWindow);
  Box* current = AllBoxes().back();
  view.GetController().GetSelection().SelectObject(current, 0);
  // Deleting Risk makes the dialog modified. Without a change Accept() would not call the view and
  // no message could be expected.
  dialog.GetList().setCurrentRow(6);
  dialog.OnDelete();
  Accept();
  // The window is a local object in a global list. It is taken out before the first ASSERT, which
  // may leave the test early.
  WindowList::Global().Remove(&info);
  ASSERT_EQ(info.heard.size(), 2u);
  EXPECT_EQ(info.heard[0].id, kMsgShowInfoPage);
  EXPECT_EQ(info.heard[0].wParam, 3u);
  EXPECT_EQ(info.heard[1].id, kMsgSelectionBroadcast);
  EXPECT_EQ(info.heard[1].lParam, reinterpret_cast<LPARAM>(current));
}

}  // namespace
}  // namespace vorrel::test
