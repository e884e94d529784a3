// The editable report list: which double clicks open the cell editor, what
// Enter and Escape leave in the cell, the page's dialog told either way,
// and texts kept whole.

#include "windows/widgets/editable_grid.h"

#include "engine/platform/window_messages.h"
#include "windows/widgets/control_test_support.h"
#include "windows/widgets/in_place_edit.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

namespace vorrel::test {
namespace {

class EditableGridTest : public ::testing::Test {
 protected:
  // The grid sits on a page inside the recording dialog, so a message has to get past the page to
  // be counted. Adding a row makes it the current one, which leaves row 2 current here.
  EditableGridTest() : page(new QWidget(&dialog)), list(new EditableGrid(page)) {
    page->resize(380, 260);
    list->resize(360, 240);
    dialog.show();
    list->SetupFieldValueColumns();
    list->AddFieldRow("Owner", "Ann");
    list->AddFieldRow("Cost", "12");
    list->AddFieldRow("Risk", "low");
  }
  QPoint Centre(int row, int column) { return list->visualItemRect(list->item(row, column)).center(); }
  void DoubleClick(int row, int column) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Centre(row, column));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, Centre(row, column));
  }
  // The open editor is a child of the viewport; null means that no cell is being edited.
  InPlaceEdit* Editor() { return list->viewport()->findChild<InPlaceEdit*>(); }
  // Messages are posted, so they are delivered before counting. The count runs from the start of
  // the test and is not reset, so a second edit is expected to give 2.
  int Modified() {
    QCoreApplication::processEvents();
    int count = 0;
    for (const RecordedMessage& m : dialog.messages)
      if (m.id == kMsgSetModified && m.wParam == 1) ++count;
    return count;
  }

  RecordingDialog dialog;
  // Qt's parents own both: the dialog deletes the page, and the page deletes the grid. The dialog
  // is declared first because the other two are built on it.
  QWidget* page;
  EditableGrid* list;
};

TEST_F(EditableGridTest, OnlyADoubleClickOnTheFocusedRowsValueOpensTheEditor) {
  ASSERT_EQ(list->currentRow(), 2);
  // Another row: the first double click only focuses it.
  list->setCurrentCell(0, 0);
  // Row 0 is current, so this double click on the value in row 1 moves the focus there and opens
  // nothing. The same click further down does open the editor, because by then the row has the
  // focus.
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, Centre(1, 1));
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(Editor(), nullptr);
  // Column 0 never edits.
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, Centre(1, 0));
  EXPECT_EQ(Editor(), nullptr);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, Centre(1, 1));
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->text(), QStringLiteral("12"));
  EXPECT_EQ(Editor()->GetRow(), 1);
  EXPECT_EQ(Editor()->GetColumn(), 1);

  int column = -1;
  // The row is the return value and the column comes back through the pointer. A point below the
  // last row gives -1.
  EXPECT_EQ(list->HitTestEx(Centre(2, 1), &column), 2);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(list->HitTestEx(QPoint(5, list->viewport()->height() - 2), &column), -1);
}

TEST_F(EditableGridTest, EnterStoresEscapeKeepsAndTheDialogHearsBoth) {
  InPlaceEdit* editor = list->EditSubLabel(1, 1);
  ASSERT_NE(editor, nullptr);
  // The typed text replaces the old one: the cell ends as 99, not as 1299 or 9912.
  QTest::keyClicks(editor, "99");
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(list->GetCellText(1, 1), QStringLiteral("99"));
  EXPECT_EQ(Modified(), 1);

  editor = list->EditSubLabel(2, 1);
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "high");
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_EQ(list->GetCellText(2, 1), QStringLiteral("low"));
  // Escape leaves the cell at low but still tells the dialog, so the message means that an edit
  // ended, not that a value changed.
  EXPECT_EQ(Modified(), 2);

  // A column or row that the grid lacks gives null instead of an editor, so callers have to check
  // the result.
  EXPECT_EQ(list->EditSubLabel(1, 5), nullptr);
  EXPECT_EQ(list->EditSubLabel(7, 1), nullptr);
}

TEST_F(EditableGridTest, AttachmentRowsShowNoneAsEmptyAndTextsComeBackWhole) {
  // A local object with a parent: it is destroyed at the end of the test, before the page, and so
  // is not deleted a second time.
  EditableGrid attachments(page);
  attachments.resize(300, 200);
  attachments.SetupAttachmentColumns();
  EXPECT_EQ(attachments.horizontalHeaderItem(2)->text(), QStringLiteral("Description"));
  EXPECT_EQ(attachments.columnWidth(0), 100);
  // Just the exact capitals NONE turn into an empty cell; the lower-case none in the next row is
  // kept as text.
  attachments.AddAttachmentRow("report.doc", "NONE", "NONE");
  attachments.AddAttachmentRow("run.exe", "none", "Weekly run");
  EXPECT_EQ(attachments.GetCellText(0, 1), QString());
  EXPECT_EQ(attachments.GetCellText(0, 2), QString());
  EXPECT_EQ(attachments.GetCellText(1, 1), QStringLiteral("none"));
  EXPECT_EQ(attachments.currentRow(), 1);
  EXPECT_TRUE(attachments.item(1, 0)->isSelected());
  EXPECT_FALSE(attachments.item(0, 0)->isSelected());
  const QString long40 = QString(40, u'x');
  attachments.SetCellText(0, 2, long40);
  EXPECT_EQ(attachments.GetCellText(0, 2), long40);
  // Attachment lists edit their cells only with the edit-labels flag.
  attachments.setCurrentCell(0, 0);
  QTest::mouseDClick(attachments.viewport(), Qt::LeftButton, {},
                     attachments.visualItemRect(attachments.item(0, 1)).center());
  EXPECT_EQ(attachments.viewport()->findChild<InPlaceEdit*>(), nullptr);
}

}  // namespace
}  // namespace vorrel::test
