// The limits and variables steps over a real SQLite source: the criteria
// grid's keys and clicks, fields and function templates dropped or
// double-clicked into expression cells, "Prompt For Value ...", the
// functions the driver offers, the incomplete-expression check, resets,
// criteria that reach the statement and run; variable names filled,
// checked and handed to the statement.

#include "querywizard/ui/database_open.h"
#include "querywizard/ui/database_tree_ctrl.h"
#include "querywizard/ui/define_variables.h"
#include "querywizard/ui/define_prompt_dialog.h"
#include "querywizard/ui/function_list_box.h"
#include "querywizard/ui/selected_list_ctrl.h"
#include "querywizard/ui/table_select.h"
#include "querywizard/ui/where_grid.h"
#include "querywizard/ui/where_page.h"
#include "querywizard/vesk_profile.h"
#include "support/odbc_fixture.h"
#include "support/query_wizard_steps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// The wizard under test is driven by direct calls and synthetic events, without a person at the
// screen. A fatal failure in SetUp makes gtest skip the test body, so a wizard that did not open
// is never dereferenced there.
class WhereStepTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Made once for the suite, so the tests share these rows and must not change them. The doubled
    // quote is SQL escaping: the stored name is O'Hara, which the criteria test needs to check
    // quoting.
    ASSERT_TRUE(test::OdbcFolder::Shared().MakeSqlite(
        QStringLiteral("Sales"), QStringLiteral("create table people (name varchar(20), age int);"
                                                "create table pets (kind text, age int);"
                                                "insert into people values ('Ann', 30), ('O''Hara', 40), ('Bob', 50);")));
  }
  void SetUp() override {
    SetAutoJoinSetting(1);
    wizard = test::OpenWizardOnSource(QStringLiteral("Sales"), QSize(820, 640));
    ASSERT_NE(wizard, nullptr);
    select = static_cast<CTableSelect*>(wizard->GetStep(CDatabaseOpen::kSelectDataStep));
    page = static_cast<CWherePage*>(wizard->GetStep(CDatabaseOpen::kWhereStep));
    grid = page->GetGrid();
  }
  void TearDown() override { wizard.reset(); }

  void Retrieve(const QString& table, const QString& field) { ASSERT_TRUE(test::RetrieveField(select, table, field)); }
  // Both fields come from one table, so Next skips the joins step and lands on the criteria. An
  // ASSERT in this helper or in Retrieve returns only from the helper; the test itself runs on
  // with the failure recorded.
  void GoToWhere() {
    Retrieve("people", "name");
    Retrieve("people", "age");
    wizard->next();
    ASSERT_EQ(wizard->currentId(), CDatabaseOpen::kWhereStep);
    grid->setFocus();
  }
  // The first string goes to column 1, the connector, then expression, operator and expression.
  // Strings left out clear their cells, because value() gives an empty string past the end of the
  // list.
  void Fill(int row, const QStringList& cells) {
    for (int col = 1; col <= 4; ++col) grid->SetCellText(row, col, cells.value(col - 1));
  }
  // The point holds the row as x and the column as y, so QPoint(1, 2) is row 1, column 2, not a
  // position on the screen.
  QPoint Current() const { return {grid->CurrentGridRow(), grid->CurrentGridCol()}; }
  // Rows and columns count from 1 here, since row 0 is the heading, while Qt's items count from 0.
  // The cell is scrolled into view first; otherwise its centre could lie outside the viewport and
  // a click or drop there would miss it. The result is in screen coordinates, so mouse events must
  // map it back.
  QPoint CellCentre(int row, int col) const {
    grid->scrollToItem(grid->item(row - 1, col - 1));
    return grid->viewport()->mapToGlobal(grid->visualRect(grid->model()->index(row - 1, col - 1)).center());
  }
  // Runs an action that opens a message box, answers it and returns its text.
  QString MessageOf(const std::function<void()>& action) {
    QString text;
    QTimer timer;
    // A modal box blocks action() in an event loop of its own, and the timer keeps firing inside
    // that loop, which is how the box gets its answer. If no box opens the text stays empty, and
    // callers use that to check for silence. With several boxes in a row the text of the last one
    // is returned.
    QObject::connect(&timer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        text = box->text();
        box->accept();
      }
    });
    timer.start(10);
    action();
    return text;
  }

  std::unique_ptr<CDatabaseOpen> wizard;
  // Borrowed from the wizard's steps: these pointers must not be used once TearDown has reset the
  // wizard.
  CTableSelect* select = nullptr;
  CWherePage* page = nullptr;
  CWhereGrid* grid = nullptr;
};

TEST_F(WhereStepTest, TabAndArrowsMoveByTheRowRules) {
  GoToWhere();
  EXPECT_EQ(Current(), QPoint(1, 2));
  EXPECT_EQ(grid->GetRowCount(), 20);
  EXPECT_EQ(grid->GetCellText(0, 1), "Connector");
  // The hatched connector of the first row is never current.
  QTest::keyClick(grid, Qt::Key_Backtab);
  EXPECT_EQ(Current(), QPoint(1, 2));
  EXPECT_FALSE(grid->MoveToCell(1, 1));
  QTest::keyClick(grid, Qt::Key_Right);
  QTest::keyClick(grid, Qt::Key_Tab);
  EXPECT_EQ(Current(), QPoint(1, 4));
  QTest::keyClick(grid, Qt::Key_Tab);  // the row is incomplete: stay
  EXPECT_EQ(Current(), QPoint(1, 4));
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_EQ(Current(), QPoint(1, 4));
  // Writing the cells does not move the current cell, which is still the last of row 1. With the
  // row now complete, the same Tab that was refused above goes on to row 2.
  Fill(1, {"", "people: age", ">", "1"});
  QTest::keyClick(grid, Qt::Key_Tab);
  EXPECT_EQ(Current(), QPoint(2, 1));
  QTest::keyClick(grid, Qt::Key_Tab, Qt::ShiftModifier);  // wraps up to the last cell above
  EXPECT_EQ(Current(), QPoint(1, 4));
  QTest::keyClick(grid, Qt::Key_Left);
  EXPECT_EQ(Current(), QPoint(1, 3));

  // A click two rows below the last complete one is refused until that
  // row has text.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->viewport()->mapFromGlobal(CellCentre(3, 2)));
  EXPECT_EQ(Current(), QPoint(1, 3));
  // One operator is enough text to open row 3 to the click, though row 2 is still empty.
  grid->SetCellText(3, 3, "=");
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->viewport()->mapFromGlobal(CellCentre(3, 2)));
  EXPECT_EQ(Current(), QPoint(3, 2));

  // Tab after a complete last row adds a row; the last row is read too.
  for (int row = 2; row <= 20; ++row) Fill(row, {"AND", "1", "=", "1"});
  ASSERT_TRUE(grid->MoveToCell(20, 4));
  QTest::keyClick(grid, Qt::Key_Tab);
  EXPECT_EQ(grid->GetRowCount(), 21);
  EXPECT_EQ(Current(), QPoint(21, 1));
  QString text;
  grid->BuildCriteriaText(text);
  // Rows 2 to 20 each give one "1 = 1", which makes 19. Row 1 compares the age and the new row 21
  // is empty, so neither adds to the count.
  EXPECT_EQ(text.count(QStringLiteral("1 = 1")), 19);
}

TEST_F(WhereStepTest, FieldsAndTemplatesDropIntoExpressionCells) {
  GoToWhere();
  // The handler is looked up by screen point, as a drag would find it, and then judges each point
  // by its column: the operator cell refuses, the expression cell accepts.
  CDragDropHandler* handler = QueryDropHandlerAt(CellCentre(1, 2));
  ASSERT_NE(handler, nullptr);
  EXPECT_FALSE(handler->DragOver(CellCentre(1, 3), nullptr));
  EXPECT_TRUE(handler->DragOver(CellCentre(1, 2), nullptr));

  // A field dragged from the tree of the step lands in the cell and the
  // focus moves on.
  CDatabaseTreeCtrl* tree = page->GetFieldTree();
  QTreeWidgetItem* name = tree->topLevelItem(0)->child(0);
  // The field's place among the children depends on the order of the tree, so it is found by its
  // text.
  for (int i = 0; i < tree->topLevelItem(0)->childCount(); ++i)
    if (tree->topLevelItem(0)->child(i)->text(0) == "name") name = tree->topLevelItem(0)->child(i);
  const QPoint start = tree->viewport()->mapToGlobal(tree->visualItemRect(name).center());
  tree->BeginDrag(name, start);
  // The drag controller takes the hot spot off the pointer position to get the drop point. Adding
  // it here makes the drop point land exactly on the centre of the cell.
  const QPoint target = CellCentre(1, 2) + tree->GetDragController().GetHotSpot();
  tree->DragMove(target);
  tree->DragDrop(target);
  EXPECT_EQ(grid->GetCellText(1, 2), "people: name");
  EXPECT_EQ(Current(), QPoint(1, 3));

  // A template takes the cell's text as its first argument; a field fills
  // only the first of two question marks.
  EXPECT_TRUE(handler->DropText(CellCentre(1, 2), " {fn UCASE(?)}"));
  EXPECT_EQ(grid->GetCellText(1, 2), " {fn UCASE(people: name)}");
  // An empty cell takes the template as it stands, with both question marks left to fill.
  EXPECT_TRUE(handler->DropText(CellCentre(1, 4), " {fn LEFT(?,?)}"));
  CSQLItem* field = CDatabaseTreeCtrl::ItemObject(name);
  EXPECT_TRUE(handler->DropItem(CellCentre(1, 4), field));
  EXPECT_EQ(grid->GetCellText(1, 4), " {fn LEFT(people: name,?)}");
  EXPECT_FALSE(handler->DropItem(CellCentre(1, 3), field));

  // Double-clicks: the selected field, the selected function.
  ASSERT_TRUE(grid->MoveToCell(1, 3));
  // With the operator cell current, a double-clicked field must write nothing.
  tree->setCurrentItem(name);
  page->OnTreeActivated();
  EXPECT_EQ(grid->GetCellText(1, 3), "");
  grid->SetCellText(1, 4, "x");
  ASSERT_TRUE(grid->MoveToCell(1, 4));
  // Row 0 is the list's only entry, shown as "EXISTS(sub-query)". What is inserted has a place for
  // an argument instead, and the cell's x fills it.
  page->GetFunctionList()->setCurrentRow(0);
  page->OnFunctionActivated();
  EXPECT_EQ(grid->GetCellText(1, 4), " EXISTS(x)");
}

TEST_F(WhereStepTest, PromptForValueWritesTheMacroIntoAnExpressionCell) {
  GoToWhere();
  QPushButton* prompt = page->GetPromptButton();
  // The button follows the current cell: off in the operator column, on in an expression column.
  ASSERT_TRUE(grid->MoveToCell(1, 3));
  EXPECT_FALSE(prompt->isEnabled());
  ASSERT_TRUE(grid->MoveToCell(1, 4));
  EXPECT_TRUE(prompt->isEnabled());
  // Connected before the click because the cell is read right after it. The zero timer lets this
  // handler return first, so the boxes are filled and OK is clicked from the event loop and not in
  // the middle of the signal.
  QObject::connect(page, &CWherePage::promptDialogOpened, page, [](CDefinePromptDialog* dialog) {
    QTimer::singleShot(0, dialog, [dialog] {
      dialog->GetPromptBox()->setText("Oldest age");
      dialog->GetDefaultBox()->setText("45");
      dialog->GetOkButton()->click();
    });
  });
  prompt->click();
  const QString macro = grid->GetCellText(1, 4);
  EXPECT_TRUE(macro.startsWith("PROMPT(")) << macro.toStdString();
  EXPECT_TRUE(macro.contains("Oldest age"));
}

TEST_F(WhereStepTest, TheStepListsTheDriversFunctionsChecksRowsAndHandsOnItsCriteria) {
  GoToWhere();
  // SQLite's driver reports no scalar functions: only EXISTS is offered.
  ASSERT_EQ(page->GetFunctionList()->count(), 1);
  EXPECT_EQ(page->GetFunctionList()->item(0)->text(), "EXISTS(sub-query)");

  // An operator without expressions makes row 1 incomplete, so Next must show the message and stay
  // on the step.
  grid->SetCellText(1, 3, "=");
  EXPECT_EQ(MessageOf([&] { wizard->next(); }),
            "An incomplete expression was entered.  Please complete or delete the expression before continuing.");
  EXPECT_EQ(wizard->currentId(), CDatabaseOpen::kWhereStep);

  Fill(1, {"", "people: name", "<>", "O'Hara"});
  Fill(2, {"AND", "people: age", "<", "50"});
  QString criteria = "unchanged";
  page->GetCriteria(criteria);
  // The text value gets quotes and its inner quote is doubled, while the number for the age column
  // stays bare. The user types neither quotes nor escapes.
  EXPECT_EQ(criteria.toStdString(), "(\"T0\".\"name\" <> 'O''Hara' AND \"T0\".\"age\" < 50 )");
  QString command;
  wizard->BuildSyntax(command);
  // Cuts the bare statement out of the command: it starts at SELECT and ends before the last full
  // stop, which closes the command. The dots between alias and field are kept, since only the part
  // after the last one is dropped. Line ends become blanks.
  const QString statement = command.mid(command.indexOf("SELECT")).section(u'.', 0, -2).replace("\r\n", " ");
  // Ann, 30, passes both conditions; O'Hara fails the first, and Bob fails the second because 50
  // is not below 50.
  EXPECT_EQ(test::RunStatement("DSN=Sales", statement), QStringList{"Ann|30"});

  // A table leaving the query resets the criteria.
  wizard->NotifySteps(0x722, 0);
  // GetCriteria leaves its argument alone when there are no criteria, so a marker text tells that
  // case from an empty result.
  criteria = "unchanged";
  page->GetCriteria(criteria);
  EXPECT_EQ(criteria, "unchanged");
  EXPECT_EQ(grid->GetCellText(1, 2), "");

  // One table: Back lands on Select Data.
  wizard->back();
  EXPECT_EQ(wizard->currentId(), CDatabaseOpen::kSelectDataStep);
}

// Inherits the whole fixture, including the suite setup, which gtest runs again for this suite.
class VariablesStepTest : public WhereStepTest {
 protected:
  // The criteria grid stays empty, and an empty grid does not count as incomplete, so Next passes.
  // EXPECT is used because ASSERT cannot stand in a function that returns a value.
  CDefineVariables* GoToVariables() {
    GoToWhere();
    wizard->next();
    EXPECT_EQ(wizard->currentId(), CDatabaseOpen::kVariablesStep);
    return static_cast<CDefineVariables*>(wizard->GetStep(CDatabaseOpen::kVariablesStep));
  }
  QStringList Names(CVariableGrid* names) const {
    QStringList out;
    for (int row = 1; row <= names->GetRowCount(); ++row) out << names->GetCellText(row, CVariableGrid::kNameCol);
    return out;
  }
};

TEST_F(VariablesStepTest, NamesAreCheckedBeforeTheyGoIntoTheMap) {
  CDefineVariables* step = GoToVariables();
  CVariableGrid* names = step->GetGrid();
  ASSERT_EQ(names->GetRowCount(), 2);
  EXPECT_EQ(names->GetCellText(1, 0), "people: name");
  EXPECT_EQ(Names(names), (QStringList{"name", "age"}));
  const QString used = "The variable name '%1' has already been used.";
  const QString invalid = "The variable name '%1' contains an invalid character.";
  // Names are compared without regard to case, and the message quotes the second one. The invalid
  // character message also covers a name of nine letters and the word With, whose letters are all
  // fine. A dot is refused at the end but allowed inside, and an accented letter passes.
  struct Case {
    const char* first;
    const char* second;
    QString message;
  } cases[] = {
      {"Age", "age", used.arg("age")},      {"abcdefghi", "b", invalid.arg("abcdefghi")},
      {"1ab", "b", invalid.arg("1ab")},    {"#ab", "b", invalid.arg("#ab")},
      {"a", "$ab", invalid.arg("$ab")},    {"ab.", "b", invalid.arg("ab.")},
      {"With", "b", invalid.arg("With")},  {"caf\u00e9", "b", QString()},
      {"A.B", "", QString()},
  };
  for (const Case& c : cases) {
    names->SetCellText(1, 1, QString::fromUtf8(c.first));
    names->SetCellText(2, 1, QString::fromUtf8(c.second));
    bool valid = false;
    EXPECT_EQ(MessageOf([&] { valid = step->ValidateVariables(); }), c.message) << c.first;
    EXPECT_EQ(valid, c.message.isEmpty()) << c.first;
    // The map is filled only when the check passes, with one entry for each of the two fields,
    // even if a name is empty.
    EXPECT_EQ(wizard->GetVariableNames().size(), valid ? 2 : 0) << c.first;
  }
  // An empty name is kept as empty: the field goes without a name.
  EXPECT_EQ(wizard->GetVariableNames().value(wizard->GetSelectedFields().at(1)->GetFullName(), "?"), "");
  names->SetCellText(2, 1, "years");
  wizard->next();
  ASSERT_EQ(wizard->currentId(), CDatabaseOpen::kResultsStep);
  QString command;
  wizard->GetCommandText(command);
  EXPECT_TRUE(command.contains("AS \"years\"")) << command.toStdString();
}

TEST_F(VariablesStepTest, TabStopsAtTheLastNameAndAnotherSelectionGivesDefaultsAgain) {
  CDefineVariables* step = GoToVariables();
  CVariableGrid* names = step->GetGrid();
  names->setFocus();
  ASSERT_TRUE(names->MoveToCell(1, 1));
  QTest::keyClick(names, Qt::Key_Tab);
  EXPECT_EQ(names->CurrentGridRow(), 2);
  QTest::keyClick(names, Qt::Key_Tab);
  // Unlike the criteria grid, Tab on the last row adds no row, because the rows stand for the
  // selected fields.
  EXPECT_EQ(names->CurrentGridRow(), 2);
  EXPECT_EQ(names->GetRowCount(), 2);
  // A typed name that is no variable name keeps the editor.
  QTest::keyClick(names, Qt::Key_F2);
  auto* editor = names->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText("9x");
  // The events are processed inside the action, while the timer that answers boxes is still
  // running, so a message that comes after the key press is caught too.
  EXPECT_EQ(MessageOf([&] {
              QTest::keyClick(editor, Qt::Key_Return);
              QCoreApplication::processEvents();
            }),
            "The variable name '9x' contains an invalid character.");
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(names->GetCellText(2, 1), "age");
  // Drops the refused text, so that leaving the step later does not meet it again.
  QTest::keyClick(editor, Qt::Key_Escape);

  names->SetCellText(1, 1, "who");
  wizard->back();
  wizard->back();
  ASSERT_EQ(wizard->currentId(), CDatabaseOpen::kSelectDataStep);
  Retrieve("people", "name");
  // Emptying the list before age is added makes this a new selection. The grid must then show the
  // default name for one field, with nothing left of the earlier two rows or of "who".
  select->GetRetrieveList()->selectAll();
  select->GetRetrieveList()->DeleteSelection();
  Retrieve("people", "age");
  wizard->next();
  wizard->next();
  ASSERT_EQ(wizard->currentId(), CDatabaseOpen::kVariablesStep);
  EXPECT_EQ(Names(names), QStringList{"age"});
}

}  // namespace
}  // namespace vorrel
