// The data values of one box: typed values read and shown in their field's
// format, calculated values left alone, and the dialog told only of values
// that read.

#include "windows/dialogs/data_value_list_ctrl.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/number_format_list.h"
#include "engine/platform/window_messages.h"
#include "windows/view/dview_base.h"
#include "windows/widgets/control_test_support.h"
#include "windows/widgets/in_place_edit.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <memory>

namespace vorrel::test {
namespace {

class DataValueListCtrlTest : public ::testing::Test {
 protected:
  // Qt parentage owns both widgets: the dialog deletes the page, and the page deletes the list.
  // The dialog is declared after the view, so it is destroyed first, while the box the list points
  // to still exists.
  DataValueListCtrlTest() : page(new QWidget(&dialog)), list(new DATA_VALUE_LIST_CTRL(page)) {
    ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
    view.GetController().SetScriptAndApply(QStringLiteral("Title\r\n\r\nOne.\r\n"));
    DiagramModel* model = view.GetController().GetModel();
    const struct {
      const char* name;
      int kind;
      const char* formula;
    } fields[] = {{"Cost", 2, ""}, {"Note", 0, ""}, {"Due", 13, ""}, {"Total", 0, "B*2"}};
    // Fields and rows are added in the same order, so row numbers in the tests are field indexes:
    // 0 is Cost, 1 Note, 2 Due and 3 the calculated Total.
    for (const auto& f : fields) {
      auto field = std::make_unique<DataField>();
      field->SetName(f.name);
      field->SetFormatKind(f.kind);
      field->SetFormula(f.formula);
      model->GetDataFields().AddField(std::move(field));
    }
    box = model->GetBoxList()->GetBoxes().back();
    page->resize(320, 220);
    list->resize(300, 200);
    dialog.show();
    list->SetupColumns();
    list->SetBox(box);
    for (const auto& f : fields) list->AddRow(f.name, QString());
  }
  ~DataValueListCtrlTest() override { ViewController::SetLayoutRunner(nullptr); }
  // Delivers posted messages, then counts from the start of the test. The record is not cleared,
  // so callers compare with a running total.
  int Modified() {
    QCoreApplication::processEvents();
    int count = 0;
    for (const RecordedMessage& m : dialog.messages)
      if (m.id == kMsgSetModified) ++count;
    return count;
  }
  void TypeInto(int row, const QString& text) {
    InPlaceEdit* editor = list->EditCell(row, 1);
    // A failed assertion leaves this helper but not the calling test, which goes on to its own
    // checks.
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
  }

  DviewBase view;
  RecordingDialog dialog;
  QWidget* page;
  DATA_VALUE_LIST_CTRL* list;
  Box* box = nullptr;
};

TEST_F(DataValueListCtrlTest, TypedValuesShowInTheFieldsFormat) {
  EXPECT_EQ(list->horizontalHeaderItem(0)->text(), QStringLiteral("Data Field Name"));
  EXPECT_EQ(list->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));
  const NumberFormatList formats;
  struct Case {
    int row;
    QString typed;
    QString shown;
  };
  // The three entries for row 1 run in sequence on one cell: "0" replaces the shown "abc" with
  // nothing, and "7.5" then fills the empty cell.
  const Case cases[] = {
      {0, "12", formats.FormatValue(2, 12, "12")},
      {1, "abc", "abc"},
      {1, "0", ""},
      {1, "7.5", "7.5"},
  };
  int heard = 0;
  for (const Case& c : cases) {
    TypeInto(c.row, c.typed);
    EXPECT_EQ(list->GetCellText(c.row, 1), c.shown) << c.typed.toStdString();
    // Each accepted value adds exactly one message, so the total after the four cases is 4, and it
    // must stay there for the rejected date and for Escape.
    EXPECT_EQ(Modified(), ++heard) << c.typed.toStdString();
  }
  // A date that does not read shows the error text, and nothing is told.
  TypeInto(2, "zzz");
  EXPECT_EQ(list->GetCellText(2, 1), QStringLiteral("###ERROR###"));
  EXPECT_EQ(Modified(), heard);
  // Escape: nothing at all.
  InPlaceEdit* editor = list->EditCell(1, 1);
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_EQ(Modified(), heard);
}

TEST_F(DataValueListCtrlTest, ACalculatedValueOpensNoEditor) {
  EXPECT_EQ(list->EditCell(3, 1), nullptr);
  // Makes the row current first, so the click on its value lands on a row that is already
  // selected, a usual way for in-place editing to start.
  list->setCurrentCell(3, 0);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3, 1)).center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3, 1)).center());
  // An editor opened by either click would be a child of the viewport, so finding none covers the
  // mouse paths as well as EditCell.
  EXPECT_EQ(list->viewport()->findChild<InPlaceEdit*>(), nullptr);
  // Starts at -1, so a result of 1 proves that the hit test wrote the column.
  int column = -1;
  EXPECT_EQ(list->HitTestCell(list->visualItemRect(list->item(3, 1)).center(), &column), 3);
  EXPECT_EQ(column, 1);
}

}  // namespace
}  // namespace vorrel::test
