// The Insert Deployment Table and Insert Super Header dialogs as the
// document's commands run them: the style buttons and the counts they fix,
// the limits of the counts, the place the table dialog remembers, and what
// the commands create and undo.

#include "engine/app/dialog_rect_map.h"
#include "engine/model/deployment_table.h"
#include "engine/model/deployment_table_list.h"
#include "engine/view/undo_step.h"
#include "windows/document/document_window_dialogs.h"
#include "windows/document/document_window_frame.h"
#include "windows/document/insert_deployment_table_dialog.h"
#include "windows/document/super_header_create_dlg.h"
#include "windows/widgets/spin_edit.h"
#include "windows/widgets/spiner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace vorrel::test {
namespace {

// Answers the next modal dialog of type Dialog once it shows.
template <typename Dialog>
void AnswerDialog(std::function<void(Dialog&)> answer) {
  // The zero timer only queues the answer. It runs inside the event loop of the modal dialog, so
  // this must be called before the command that opens the dialog, which does not return until the
  // dialog has closed. The function is copied into the lambda because the parameter is gone by the
  // time the timer fires.
  QTimer::singleShot(0, [answer] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    answer(*dialog);
  });
}

TEST(InsertDeploymentTableDialogTest, StylesFixTheirCountsAndTheFreeStylesLeaveTheValues) {
  InsertDeploymentTableDialog dialog;
  dialog.SetStyle(1);
  EXPECT_TRUE(dialog.StyleButton(1)->isChecked());
  EXPECT_EQ(dialog.Rows().value(), 3);
  EXPECT_EQ(dialog.Columns().value(), 3);
  EXPECT_TRUE(dialog.Rows().isEnabled() && dialog.Columns().isEnabled());

  // Row headers fix nothing across; the styles without them have one row,
  // those without column headers one column.
  struct Case {
    int style;
    bool rowsFixed;
    bool columnsFixed;
  };
  // Style 1 is checked above. The step from 5 to 6 goes from fixed rows straight to fixed columns,
  // so the rows have to be enabled again in the same click.
  const Case cases[] = {{0, false, false}, {2, false, false}, {3, true, false}, {4, true, false},
                        {5, true, false},  {6, false, true},  {7, false, true}, {8, false, true}};
  for (const Case& c : cases) {
    // setValue also works on a spin box the previous style disabled, so each case starts from 5
    // and 7. The two differ so that a mix-up of rows and columns shows: style 3 must give 1 and 7,
    // style 6 must give 5 and 1.
    dialog.Rows().setValue(5);
    dialog.Columns().setValue(7);
    dialog.StyleButton(c.style)->click();
    EXPECT_EQ(dialog.Rows().value(), c.rowsFixed ? 1 : 5) << c.style;
    EXPECT_EQ(dialog.Columns().value(), c.columnsFixed ? 1 : 7) << c.style;
    EXPECT_EQ(dialog.Rows().isEnabled(), !c.rowsFixed) << c.style;
    EXPECT_EQ(dialog.Columns().isEnabled(), !c.columnsFixed) << c.style;
  }
  // A free style enables the fixed count again and keeps it at 1.
  dialog.StyleButton(4)->click();
  dialog.StyleButton(0)->click();
  EXPECT_TRUE(dialog.Rows().isEnabled());
  EXPECT_EQ(dialog.Rows().value(), 1);
}

TEST(InsertDeploymentTableDialogTest, CountsAreSteppedWithinTheirLimitsAndNeverTyped) {
  InsertDeploymentTableDialog dialog;
  for (QSpinBox* spin : {&dialog.Rows(), &dialog.Columns()}) {
    // A spin box types through its inner line edit. Making that read-only blocks the keyboard but
    // leaves setValue and stepBy working, and stepping stops at 1 and at 99 without wrapping
    // round.
    EXPECT_TRUE(spin->findChild<QLineEdit*>()->isReadOnly());
    spin->setValue(1);
    spin->stepBy(-1);
    EXPECT_EQ(spin->value(), 1);
    spin->setValue(99);
    spin->stepBy(1);
    EXPECT_EQ(spin->value(), 99);
    QTest::keyClicks(spin, QStringLiteral("5"));
    EXPECT_EQ(spin->value(), 99);
  }
}

TEST(InsertDeploymentTableDialogTest, OkGivesTheFirstPressedStyleOrNoneAndTheCounts) {
  struct Case {
    int preset;
    int style;
  };
  // A preset of -1 presses no button, and OK is still accepted with the starting counts of 3 and
  // 3. Preset 8 fixes the columns, so it gives 3 rows and 1 column.
  for (const Case c : {Case{1, 1}, Case{8, 8}, Case{-1, InsertDeploymentTableDialog::kNoStyle}}) {
    InsertDeploymentTableDialog dialog;
    dialog.SetStyle(c.preset);
    // The counts read -1 until accept() takes them over from the spin boxes.
    EXPECT_EQ(dialog.GetRows(), -1);
    dialog.accept();
    EXPECT_EQ(dialog.GetStyle(), c.style) << c.preset;
    EXPECT_EQ(dialog.GetRows(), 3);
    EXPECT_EQ(dialog.GetColumns(), c.preset == 8 ? 1 : 3) << c.preset;
  }
}

TEST(SuperHeaderCreateDialogTest, TheCountStartsAtThreeAndStaysWithinOneToThirty) {
  struct Case {
    QString typed;
    int count;
  };
  // A null text means the edit is left alone and keeps its 3. Numbers out of range are moved to
  // the nearest limit on OK rather than refused: 0 becomes 1 and 31 becomes 30.
  const Case cases[] = {
      {QString(), 3}, {QStringLiteral("12"), 12}, {QStringLiteral("0"), 1}, {QStringLiteral("31"), 30}};
  for (const Case& c : cases) {
    SUPER_HEADER_CREATE_DLG dialog;
    EXPECT_EQ(dialog.CountSpin().GetEdit()->text(), QStringLiteral("3"));
    if (!c.typed.isNull()) dialog.CountSpin().GetEdit()->setText(c.typed);
    dialog.accept();
    EXPECT_EQ(dialog.GetCount(), c.count) << c.typed.toStdString();
  }
}

class InsertTableCommands : public DocumentWindowTest {
 public:
  // The dialogs are set before any command runs, and the script is built so that there is a
  // current model whose table list the tests can read.
  InsertTableCommands() {
    frame.document.SetDialogs(&dialogs);
    frame.ShowEditorPane();
    RunEventLoop();
    frame.Build(QStringLiteral("Title\r\n\r\nBoss.\r\n"));
  }
  // Looked up on each call, so that no test holds the list across a command or an undo.
  DeploymentTableList& Tables() { return *frame.document.GetCurrentModel()->GetDeploymentTables(); }
  int UndoCount() { return frame.Controller().GetUndoManager().GetUndoCount(); }
  void Undo() {
    // The 0 asks for undo. The value passed along is not looked at afterwards.
    int value = 0;
    frame.Controller().UndoRedo(&value, 0);
  }

  TestDocumentFrame frame;
  // Declared after the frame because it takes the frame's address; it is also destroyed before it.
  DocumentWindowDialogs dialogs{&frame};
};

TEST_F(InsertTableCommands, TheTableDialogOpensOnFourSidedHeadersAndOkCreatesOneUndoableTable) {
  // Cancel comes first: it must leave no table and no undo step.
  AnswerDialog<InsertDeploymentTableDialog>([](InsertDeploymentTableDialog& dialog) {
    EXPECT_TRUE(dialog.StyleButton(1)->isChecked());
    dialog.reject();
  });
  frame.document.OnCommand(kDocCmdInsertTable);
  EXPECT_EQ(Tables().CountObjects(), 0);
  EXPECT_EQ(UndoCount(), 0);

  // Forgets the place the cancelled dialog may have left, so that the place checked below can come
  // only from the move.
  GetDialogRectMap().RemoveAll();
  QPoint movedTo;
  AnswerDialog<InsertDeploymentTableDialog>([&](InsertDeploymentTableDialog& dialog) {
    dialog.move(dialog.pos() + QPoint(37, 23));
    movedTo = dialog.frameGeometry().topLeft();
    // Style 7 fixes the columns at 1 and leaves the rows free, so setting 4 rows gives a table of
    // 4 by 1 with row headers on both sides and no column headers.
    dialog.StyleButton(7)->click();
    dialog.Rows().setValue(4);
    dialog.accept();
  });
  frame.document.OnCommand(kDocCmdInsertTable);
  // Fatal on failure, since Last() below needs a table in the list.
  ASSERT_EQ(Tables().CountObjects(), 1);
  EXPECT_EQ(UndoCount(), 1);
  auto* table = dynamic_cast<DeploymentTable*>(Tables().Last());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetRows(), 4);
  EXPECT_EQ(table->GetColumns(), 1);
  EXPECT_TRUE(table->GetRowHeaders().GetFirstBandShown() && table->GetRowHeaders().GetSecondBandShown());
  EXPECT_FALSE(table->GetColumnHeaders().ShowsAnyBand());

  // The dialog opens again where it was moved to.
  QPoint openedAt;
  // This dialog is cancelled so that the single Undo below still meets the first table's step.
  AnswerDialog<InsertDeploymentTableDialog>([&](InsertDeploymentTableDialog& dialog) {
    openedAt = dialog.frameGeometry().topLeft();
    dialog.reject();
  });
  frame.document.OnCommand(kDocCmdInsertTable);
  EXPECT_EQ(openedAt, movedTo);

  Undo();
  EXPECT_EQ(Tables().CountObjects(), 0);
}

TEST_F(InsertTableCommands, SuperHeadersStandOnTheirSideWithOneUndoStepEach) {
  struct Case {
    CommandId command;
    int count;
    bool columns;
  };
  // The vertical header takes the default count and the horizontal one the largest count the
  // dialog allows.
  const Case cases[] = {{kDocCmdVerticalSuperHeader, 3, false}, {kDocCmdHorizontalSuperHeader, 30, true}};
  int made = 0;
  for (const Case& c : cases) {
    AnswerDialog<SUPER_HEADER_CREATE_DLG>([&](SUPER_HEADER_CREATE_DLG& dialog) {
      // A count of 3 is not typed, which shows that the dialog's starting value reaches the table.
      if (c.count != 3) dialog.CountSpin().GetEdit()->setText(QString::number(c.count));
      dialog.accept();
    });
    frame.document.OnCommand(c.command);
    // The headers stay in the document from case to case, so tables and undo steps must both grow
    // by one each time.
    ++made;
    ASSERT_EQ(Tables().CountObjects(), made);
    EXPECT_EQ(UndoCount(), made);
    auto* header = dynamic_cast<DeploymentTable*>(Tables().Last());
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->IsSuperHeader());
    const DeploymentHeaderList& shown = c.columns ? header->GetColumnHeaders() : header->GetRowHeaders();
    const DeploymentHeaderList& hidden = c.columns ? header->GetRowHeaders() : header->GetColumnHeaders();
    // Column headers on top only, row headers on the left only.
    EXPECT_TRUE(shown.GetFirstBandShown());
    EXPECT_FALSE(shown.GetSecondBandShown());
    EXPECT_FALSE(hidden.ShowsAnyBand());
    EXPECT_EQ(shown.GetHeaderCount(), c.count);
  }
  // One undo takes back the second header alone, leaving 1 of the 2.
  Undo();
  EXPECT_EQ(Tables().CountObjects(), 1);
}

}  // namespace
}  // namespace vorrel::test
