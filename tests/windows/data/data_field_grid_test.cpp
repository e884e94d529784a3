// The Data view's grid: its layout for the visible boxes, the texts, formats
// and states of its cells, commits through the column's value format with
// the box's calculated fields and the totals following, formula picking,
// the field commands, find and replace, the clipboard and DialogGrid.

#include "windows/data/data_field_grid.h"

#include "engine/data/recording_notice.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value_list.h"
#include "engine/model/data_view_base.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/number_format_list.h"
#include "engine/platform/colorref.h"
#include "engine/platform/draw_text_format.h"
#include "engine/platform/geometry.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "engine/util/palette.h"
#include "engine/util/preferences.h"
#include "engine/util/search_state.h"
#include "engine/view/undo_manager.h"
#include "windows/data/dialog_grid.h"
#include "windows/dialogs/data_field_dialog.h"
#include "windows/view/dview_base.h"
#include "windows/view/view_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace vorrel::test {
namespace {

// The view around the grid, as far as the grid asks it.
class HostView : public DataViewBase {
 public:
  // The grid is built around this stub, so the tests steer it through plain fields: readOnly is
  // set by a test, and selected keeps each reported cell in call order.
  bool IsWindowVisible() const override { return true; }
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return 0; }
  void SelectBoxOfCell(int row, int column) override { selected.append({row, column}); }
  void UpdateEntryBar() override { ++entryBarUpdates; }
  bool IsReadOnly() const override { return readOnly; }
  QList<QPair<int, int>> selected;
  int entryBarUpdates = 0;
  bool readOnly = false;
};

// A field made without a formula takes typed values; one with a formula is calculated, and its
// cells are read-only in the grid.
std::unique_ptr<DataField> MakeField(const QString& name, int kind, const QString& formula = {}) {
  auto field = std::make_unique<DataField>();
  field->SetName(name);
  field->SetFormatKind(kind);
  field->SetFormula(formula);
  return field;
}

// Four boxes under a title; fields Cost (General), Price (Fixed 0.00),
// Total = B + C (Fixed 0.00) and Day (a date).
class DataFieldGridTest : public ViewFixture {
 protected:
  DataFieldGridTest() : grid(&host) {}
  void SetUp() override {
    ViewFixture::SetUp();
    // Layout is replaced by a function that does nothing, and this has to come before the script
    // is applied below. The runner is static, so TearDown clears it again for the tests that
    // follow.
    ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
    Controller().SetScriptAndApply(QStringLiteral("Title\r\n\r\nOne.\r\nTwo.\r\nThree.\r\nFour.\r\n"));
    DataFieldList& fields = Fields();
    fields.AddField(MakeField("Cost", 0));
    fields.AddField(MakeField("Price", 4));
    fields.AddField(MakeField("Total", 4, "B+C"));
    fields.AddField(MakeField("Day", 13));
    int n = 0;
    for (Box* box : Boxes()) {
      // Values are found by position, entry i belonging to field i, so the list is emptied first.
      // Entry 0 is then surely Cost, 1 Price, 2 Total and 3 Day.
      box->GetDataValues().RemoveAll();
      // Box n, counted from 0, holds Cost n + 1, Price 10 * (n + 1) and Day 46000 + n. The tests
      // rebuild their expected sums from this pattern.
      box->GetDataValues().Add(DataValue(n + 1, QString()));
      box->GetDataValues().Add(DataValue(10 * (n + 1), QString()));
      // Only a placeholder that keeps Day at entry 3; ComputeFormulaValues below replaces it,
      // giving 1 + 10 = 11 in the first box.
      box->GetDataValues().Add(DataValue(0, QString()));
      box->GetDataValues().Add(DataValue(46000 + n, QString()));
      ++n;
    }
    Model().ComputeFormulaValues();
    // The controller and the notice are handed over before any Rebuild; each test calls Rebuild
    // itself, after it has changed the boxes it wants shown differently.
    grid.SetController(&Controller());
    grid.SetUserNotice(&notice);
    grid.SetEditable(true);
    // Some tests click at cell positions or render the grid, so it gets a real size and is shown.
    grid.resize(500, 300);
    grid.show();
  }
  void TearDown() override {
    ViewController::SetLayoutRunner(nullptr);
    // The dialog runner is static as well; left in place, one test's scripted answers would reach
    // the next.
    DataFieldDialog::SetRunner({});
    ViewFixture::TearDown();
  }
  DataFieldList& Fields() { return Model().GetDataFields(); }
  std::vector<Box*> Boxes() { return Model().GetBoxList()->GetBoxes(); }
  // Counts from 0 over the boxes that show, while grid rows count from 1 below the header: row r
  // is Visible(r - 1). The counter moves only for visible boxes because && stops early. Returns
  // null when fewer boxes show.
  Box* Visible(int i) {
    int n = 0;
    for (Box* box : Boxes())
      if (box->IsVisible() && n++ == i) return box;
    return nullptr;
  }
  QString Text(int row, int column) { return grid.GetItemText(row, column); }
  // Expected texts come from the format list itself, so the tests check which kind and number a
  // cell uses and not how that kind is spelled.
  QString Formatted(int kind, double number) { return NumberFormatList().FormatValue(kind, number, QString()); }
  // Plays the end of an edit without opening an editor: the text goes into the cell first, and
  // CommitCell then reads it from there into the box's value.
  void Type(int row, int column, const QString& text) {
    grid.SetItemText(row, column, text);
    grid.CommitCell(row, column);
  }
  // Tests compare this count before and after a command, since applying the script may already
  // have left steps behind.
  int Steps() { return Controller().GetUndoManager().GetUndoCount(); }

  // The grid holds pointers to host and notice. Members are destroyed in reverse order, so these
  // two stand before grid to outlive it.
  HostView host;
  RecordingNotice notice;
  DataFieldGrid grid;
};

TEST_F(DataFieldGridTest, HasARowPerVisibleBoxAndAColumnPerFieldWithTotals) {
  const int boxes = Model().GetBoxList()->CountVisible();
  ASSERT_TRUE(grid.Rebuild(0));
  // One row more for the header and one for the totals; the two extra columns are the number and
  // the box text. Field i therefore sits in column i + 2.
  EXPECT_EQ(grid.GetRowCount(), boxes + 2);
  EXPECT_EQ(grid.GetColumnCount(), 4 + 2);
  EXPECT_EQ(grid.GetFixedRowCount(), 1);
  EXPECT_EQ(grid.GetFixedColumnCount(), 1);
  EXPECT_EQ(grid.GetColumnWidth(0), DataFieldGrid::kNumberColumnWidth);
  EXPECT_EQ(grid.GetColumnWidth(3), DataField::kDefaultColumnWidth);

  // A hidden box has no row, and the rows lead to the boxes that show.
  Box* hidden = Visible(1);
  // Remembered so that the commit into row 2 further down can be shown not to reach this box,
  // which held that row before it was hidden.
  const double hiddenValue = hidden->GetDataValues().GetAt(0).GetNumber();
  hidden->GetFormat().SetVisible(false);
  ASSERT_TRUE(grid.Rebuild(0));
  EXPECT_EQ(grid.GetRowCount(), boxes + 1);
  for (int row = 1; row < boxes; ++row) {
    EXPECT_EQ(grid.GetBoxOfRow(row), Visible(row - 1)) << row;
    // Ids follow the rows that show: with the second box hidden, the third one has id 2 and stands
    // in row 2.
    EXPECT_EQ(Visible(row - 1)->GetId(), row);
  }
  Type(2, 2, "77");
  // Visible(1) is now the box after the hidden one, the one row 2 leads to.
  EXPECT_EQ(Visible(1)->GetDataValues().GetAt(0).GetNumber(), 77);
  EXPECT_EQ(hidden->GetDataValues().GetAt(0).GetNumber(), hiddenValue);

  // No boxes: only the header row; no fields: the two leading columns.
  Controller().CreateLayer();
  // The new layer has its own field list, so this is its only field: two leading columns and one
  // more make three.
  Model().GetDataFields().AddField(MakeField("Cost", 0));
  ASSERT_EQ(Model().GetBoxList()->CountVisible(), 0);
  ASSERT_TRUE(grid.Rebuild(0));
  // Without boxes there is no totals row either.
  EXPECT_EQ(grid.GetRowCount(), 1);
  EXPECT_EQ(grid.GetColumnCount(), 3);
  Controller().SetScriptAndApply(QStringLiteral("Title\r\n\r\nOne.\r\n"));
  Model().GetDataFields().RemoveAt(0);
  ASSERT_TRUE(grid.Rebuild(0));
  EXPECT_EQ(grid.GetColumnCount(), 2);
  // The totals row appears again once there is a box, even with no field left to add up.
  const int last = grid.GetRowCount() - 1;
  EXPECT_EQ(Text(last, 0), QStringLiteral("TOTAL"));
  EXPECT_EQ(Text(last, 1), QString());
}

TEST_F(DataFieldGridTest, CellsCarryTheirTextsFormatsAndStates) {
  // Line breaks are treated differently by column: in a value cell they vanish, giving "highrisk",
  // while in the box text each becomes a blank, giving "Two lines."
  Visible(1)->GetDataValues().GetAt(0).SetText("high\r\nrisk");
  Visible(1)->SetText("Two\nlines. \r\n");
  // With -1 the box has no number of its own, so the first column falls back to the row number.
  Visible(0)->SetNumber(-1);
  host.readOnly = false;
  ASSERT_TRUE(grid.Rebuild(0));
  const int totals = grid.GetBoxCount() + 1;
  // The flags shared by the cells below the header; each case adds its own alignment. Header cells
  // wrap their words instead and use none of these.
  const unsigned line = kDtVCenter | kDtSingleLine | kDtNoPrefix | kDtEndEllipsis;
  struct Case {
    int row;
    int column;
    QString text;
    unsigned format;
    bool readOnly;
  };
  const Case cases[] = {
      {0, 0, "", kDtCenter | kDtWordBreak, false},
      {0, 1, "Box Text", kDtCenter | kDtWordBreak, false},
      {0, 3, "Price", kDtCenter | kDtWordBreak, false},
      {1, 0, "1", kDtCenter | line, false},        // no number of its own: the row
      {2, 1, "Two lines.", kDtLeft | line, true},  // trailing blanks gone, breaks blanks
      {2, 2, "highrisk", kDtRight | line, false},
      {1, 3, Formatted(4, 10), kDtRight | line, false},
      {1, 4, Formatted(4, 11), kDtRight | line, true},  // calculated
      {1, 5, Formatted(13, 46000), kDtRight | line, false},
      {totals, 0, "TOTAL", kDtCenter | line, false},
      {totals, 1, "", kDtLeft | line, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(c.row, c.column), c.text) << c.row << "," << c.column;
    EXPECT_EQ(grid.GetItemFormat(c.row, c.column), c.format) << c.row << "," << c.column;
    // The state is a set of bits, so the read-only one is masked out before it is compared.
    EXPECT_EQ((grid.GetItemState(c.row, c.column) & GridCtrl::kStateReadOnly) != 0, c.readOnly)
        << c.row << "," << c.column;
  }
  EXPECT_TRUE(grid.GetItemState(0, 2) & GridCtrl::kStateFixedRow);
  EXPECT_FALSE(grid.IsCellEditable(1, 4));
  EXPECT_FALSE(grid.IsCellEditable(1, 1));
  EXPECT_TRUE(grid.IsCellEditable(1, 3));
  host.readOnly = true;
  // The grid is rebuilt after the flag changes; in a read-only view even the Price cell, editable
  // a moment ago, is locked.
  ASSERT_TRUE(grid.Rebuild(0));
  EXPECT_FALSE(grid.IsCellEditable(1, 3));
}

// With four boxes Cost adds up to 1 + 2 + 3 + 4 = 10, Price to 100 and Total to 110. Dates have no
// meaningful sum, so that cell says N/A.
TEST_F(DataFieldGridTest, TotalsAreFormattedByKindAndDatesHaveNone) {
  ASSERT_TRUE(grid.Rebuild(0));
  const int b = grid.GetBoxCount();
  const int totals = b + 1;
  double cost = 0;
  double price = 0;
  for (int i = 0; i < b; ++i) {
    cost += i + 1;
    price += 10 * (i + 1);
  }
  EXPECT_EQ(Text(totals, 2), Formatted(0, cost));
  EXPECT_EQ(Text(totals, 3), Formatted(4, price));
  EXPECT_EQ(Text(totals, 4), Formatted(4, cost + price));
  EXPECT_EQ(Text(totals, 5), QStringLiteral("N/A"));
}

TEST_F(DataFieldGridTest, CommitsReadTheColumnsFormatAndRecalculateTheBox) {
  ASSERT_TRUE(grid.Rebuild(0));
  const int totals = grid.GetBoxCount() + 1;
  struct Case {
    int column;
    QString typed;
    double number;
    QString text;
    QString shown;
  };
  // The cases run in order on the same box and build on each other: "0" must also clear the word
  // left by "abc", and 12.5 stays as Cost for the checks after the loop. A grouping comma is
  // accepted, and a word in a number column counts as 0.
  const Case cases[] = {
      {2, "abc", 0, "abc", "abc"},  // a word stays a word in a General column
      {2, "0", 0, "", "0"},
      {2, "12.5", 12.5, "", "12.5"},
      {3, "1,234.5", 1234.5, "", Formatted(4, 1234.5)},
      {3, "abc", 0, "", Formatted(4, 0)},
  };
  for (const Case& c : cases) {
    Type(1, c.column, c.typed);
    // Column 2 is field 0, hence the offset of 2.
    const DataValue& value = Visible(0)->GetDataValues().GetAt(c.column - 2);
    EXPECT_EQ(value.GetNumber(), c.number) << c.typed.toStdString();
    EXPECT_EQ(value.GetText(), c.text) << c.typed.toStdString();
    EXPECT_EQ(Text(1, c.column), c.shown) << c.typed.toStdString();
  }
  // The calculated field and the totals follow the last commit.
  const double total = 12.5 + 0;
  // The last commits left Cost 12.5 and Price 0, so B + C is 12.5 here.
  EXPECT_EQ(Visible(0)->GetDataValues().GetAt(2).GetNumber(), total);
  EXPECT_EQ(Text(1, 4), Formatted(4, total));
  double sum = 0;
  // Added up from the boxes after the commits: with four boxes, 0 + 20 + 30 + 40 = 90.
  for (int i = 0; i < grid.GetBoxCount(); ++i) sum += Visible(i)->GetDataValues().GetAt(1).GetNumber();
  EXPECT_EQ(Text(totals, 3), Formatted(4, sum));

  // Typing into a calculated cell cannot hold: the formula wins.
  Type(1, 4, "999");
  EXPECT_EQ(Visible(0)->GetDataValues().GetAt(2).GetNumber(), total);
}

TEST_F(DataFieldGridTest, EditTextsAreWhatTheUserWouldType) {
  Visible(0)->GetDataValues().GetAt(0).SetText("word");
  Visible(0)->GetDataValues().GetAt(1).SetNumber(2.5);
  Visible(0)->GetDataValues().GetAt(3).SetNumber(46000.5);
  // A fifth field lands in column 6; its value is added by hand below so that entry 4 exists in
  // the box under test.
  Fields().AddField(MakeField("At", 20));
  Visible(0)->GetDataValues().Add(DataValue(0.75, QString()));
  ASSERT_TRUE(grid.Rebuild(0));
  const NumberFormatList formats;
  EXPECT_EQ(grid.GetCellEditText(1, 2), QStringLiteral("word"));
  // A whole number in the General column is offered with a trailing decimal point.
  EXPECT_EQ(grid.GetCellEditText(2, 2), QStringLiteral("2."));
  // The edit text is the plain number and not the padded 2.50 that the column's format would show.
  EXPECT_EQ(grid.GetCellEditText(1, 3), QStringLiteral("2.5"));
  // A calculated cell offers its formula, without a leading equals sign, and not its result.
  EXPECT_EQ(grid.GetCellEditText(1, 4), QStringLiteral("B+C"));
  // The fraction decides the format: 46000.5 carries a time of day and uses kind 17, while the
  // whole 46001 below keeps the column's kind 13. Editing would otherwise lose the half day.
  EXPECT_EQ(grid.GetCellEditText(1, 5), formats.FormatValue(17, 46000.5, QString()));
  EXPECT_EQ(grid.GetCellEditText(2, 5), formats.FormatValue(13, 46001, QString()));
  EXPECT_EQ(grid.GetCellEditText(1, 6), formats.FormatValue(20, 0.75, QString()));
  // A date's edit text reads back as the same date.
  EXPECT_DOUBLE_EQ(formats.ParseValue(13, grid.GetCellEditText(2, 5)), 46001);
  QString formula;
  EXPECT_TRUE(grid.GetColumnFormula(4, formula));
  EXPECT_EQ(formula, QStringLiteral("B+C"));
  EXPECT_FALSE(grid.GetColumnFormula(1, formula));
  // The box-text column belongs to no field, so it has no formula and reports -1 as its kind.
  EXPECT_EQ(grid.GetColumnKind(1), -1);
}

TEST_F(DataFieldGridTest, ClickingCellsWhileTypingAFormulaAppendsTheirReferences) {
  ASSERT_TRUE(grid.Rebuild(0));
  // The letter names the field and the digit the row: column 2 is B, column 3 is C, column 4 is D.
  // The same letters are used in formulas such as B+C.
  EXPECT_EQ(grid.GetCellReference(1, 2), QStringLiteral("B1"));
  EXPECT_EQ(grid.GetCellReference(3, 4), QStringLiteral("D3"));
  grid.SelectCell(2, 3);
  grid.setFocus();
  // Typing the sign on a selected cell opens the editor with it, and that starting sign turns
  // formula picking on.
  QTest::keyClick(&grid, Qt::Key_Equal);
  QLineEdit* editor = grid.GetEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("="));
  EXPECT_TRUE(grid.IsFormulaPicking());
  // Item views receive mouse events in their viewport, and visualRect answers in the viewport's
  // coordinates, so the two fit together.
  const auto click = [this](int row, int column) {
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(row, column)).center());
  };
  click(3, 4);
  EXPECT_EQ(editor->text(), QStringLiteral("=D3"));
  // An operator is typed between the picks, so the next reference has something to join on to.
  editor->insert(QStringLiteral("+"));
  click(1, 0);
  click(1, 1);
  // The number and box-text columns have no letter; clicking them neither adds text nor ends the
  // edit.
  EXPECT_EQ(editor->text(), QStringLiteral("=D3+"));
  click(1, 2);
  EXPECT_EQ(editor->text(), QStringLiteral("=D3+B1"));
  // The cursor stands behind the added reference, so typing can go on from there.
  EXPECT_EQ(editor->cursorPosition(), editor->text().size());
  // Picking leaves the selection on the cell being edited, row 2 and column 3, although other
  // cells were clicked.
  const CellRange range = grid.GetSelectedCellRange();
  EXPECT_EQ(range, (CellRange{2, 3, 2, 3}));
}

TEST_F(DataFieldGridTest, TheEditorStartsWithTheEditTextAndAnnouncesItsEnd) {
  Visible(0)->GetDataValues().GetAt(1).SetNumber(1234.5);
  ASSERT_TRUE(grid.Rebuild(0));
  QList<QPair<int, int>> ended;
  // This listener only records. Nothing here commits the cell, which matters for the text checked
  // below.
  QObject::connect(&grid, &GridCtrl::EditEnded, [&ended](int row, int column) { ended.append({row, column}); });
  ASSERT_TRUE(grid.EditCell(1, 3));
  ASSERT_NE(grid.GetEditor(), nullptr);
  EXPECT_EQ(grid.GetEditor()->text(), QStringLiteral("1234.5"));
  grid.GetEditor()->setText("42");
  QTest::keyClick(grid.GetEditor(), Qt::Key_Return);
  // Lets anything the Return key has queued run before the results are read.
  QCoreApplication::processEvents();
  EXPECT_EQ(ended, (QList<QPair<int, int>>{{1, 3}}));
  // The raw "42" and not 42.00: ending the edit puts the text into the cell, and formatting
  // follows only from a commit.
  EXPECT_EQ(Text(1, 3), QStringLiteral("42"));
  EXPECT_FALSE(grid.EditCell(1, 4));  // calculated
}

TEST_F(DataFieldGridTest, CommandsAreEnabledByTheSelection) {
  ASSERT_TRUE(grid.Rebuild(0));
  const int last = grid.GetRowCount() - 1;
  struct Case {
    CellRange range;
    int currentRow;
    int currentColumn;
    bool copy, cut, insert, remove;
  };
  // Ranges give first row, first column, last row, last column. A whole column runs from row 1 to
  // last, the totals row included, and only such a selection allows inserting or removing.
  // Inserting needs exactly one column; removing takes several but not the box-text column.
  const Case cases[] = {
      {{1, 2, 1, 2}, 1, 2, true, true, false, false},           {{1, 1, 1, 1}, 1, 1, true, false, false, false},
      {{last, 2, last, 2}, last, 2, true, false, false, false},  // the totals row
      {{1, 3, last, 3}, 1, 3, true, true, true, true},           // a column by its header
      {{1, 1, last, 1}, 1, 1, true, false, true, false},         // the box-text column
      {{1, 2, last, 4}, 1, 2, true, true, false, true},          // several whole columns
      {{1, 2, 2, 2}, 1, 2, true, true, false, false},
  };
  for (const Case& c : cases) {
    grid.SetSelectedRange(c.range);
    grid.SetCurrentCell(c.currentRow, c.currentColumn);
    EXPECT_EQ(grid.CanCopy(), c.copy) << c.range.minRow << "," << c.range.minCol;
    EXPECT_EQ(grid.CanCut(), c.cut) << c.range.minRow << "," << c.range.minCol;
    EXPECT_EQ(grid.CanInsertField(), c.insert) << c.range.minRow << "," << c.range.minCol;
    EXPECT_EQ(grid.CanRemoveField(), c.remove) << c.range.minRow << "," << c.range.minCol;
  }
  grid.SetSelectedRange({});
  EXPECT_FALSE(grid.CanCopy());
  // Pasting needs text on the clipboard as well as a cell that takes it; the calculated column
  // refuses the same text.
  QApplication::clipboard()->setText("5");
  grid.SelectCell(1, 2);
  EXPECT_TRUE(grid.CanPaste());
  grid.SelectCell(1, 4);
  EXPECT_FALSE(grid.CanPaste());
}

TEST_F(DataFieldGridTest, InsertFieldLandsAfterTheSelectedColumnWithFormulasRewritten) {
  ASSERT_TRUE(grid.Rebuild(0));
  struct Case {
    int column;
    QStringList names;
    QString totalFormula;
  };
  // Letters after the new column move up by one. Inserted after Cost, the new field is C and Price
  // becomes D, so B+C turns into B+D; inserted first, both move and give C+D; at the end nothing
  // moves.
  const Case cases[] = {
      {2, {"Cost", "New", "Price", "Total", "Day"}, "B+D"},
      {1, {"New", "Cost", "Price", "Total", "Day"}, "C+D"},
      {5, {"Cost", "Price", "Total", "Day", "New"}, "B+C"},
  };
  // The runner stands in for the user: it fills in the name, accepts and returns the result the
  // dialog would have ended with.
  DataFieldDialog::SetRunner([](DataFieldDialog& dialog) {
    dialog.GetNameEdit().setText("New");
    dialog.accept();
    return dialog.result();
  });
  for (const Case& c : cases) {
    grid.SelectColumn(c.column);
    // InsertField delivers its result in this list and leaves the model's fields alone, so each
    // case starts again from the same four.
    DataFieldList working;
    ASSERT_TRUE(grid.InsertField(working)) << c.column;
    QStringList names;
    working.GetNames(names);
    EXPECT_EQ(names, c.names) << c.column;
    EXPECT_EQ(working.GetField(names.indexOf("Total"))->GetFormula(), c.totalFormula) << c.column;
    EXPECT_FALSE(working.GetField(names.indexOf("New"))->IsMarked());
  }
  // Cancelling the dialog must leave the caller's list untouched.
  DataFieldDialog::SetRunner([](DataFieldDialog&) { return int(QDialog::Rejected); });
  DataFieldList working;
  EXPECT_FALSE(grid.InsertField(working));
  EXPECT_EQ(working.GetFieldCount(), 0);
}

TEST_F(DataFieldGridTest, RemovingSelectedColumnsRenumbersTheRestAndRewritesFormulas) {
  ASSERT_TRUE(grid.Rebuild(0));
  const int last = grid.GetRowCount() - 1;
  // Removal asks first; answering no makes it return false.
  notice.answerYes = false;
  grid.SetSelectedRange({1, 3, last, 3});
  DataFieldList refused;
  EXPECT_FALSE(grid.RemoveFields(refused));
  notice.answerYes = true;

  // Cost goes, and Total's formula, which names it, is marked invalid.
  grid.SetSelectedRange({1, 2, last, 2});
  grid.SetCurrentCell(1, 2);
  DataFieldList working;
  ASSERT_TRUE(grid.RemoveFields(working));
  QStringList names;
  working.GetNames(names);
  EXPECT_EQ(names, (QStringList{"Price", "Total", "Day"}));
  EXPECT_EQ(working.GetField(1)->GetFormula(), QStringLiteral("INVALID B+C"));
  // After a removal the width of each remaining field holds its new position, 0, 1 and 2, not a
  // width in pixels.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(working.GetField(i)->GetColumnWidth(), i);
  EXPECT_EQ(grid.GetColumnCount(), 5);

  // Two columns at once: Cost and Day; Total's letters move down past Cost.
  Fields().GetField(2)->SetFormula("C*2");
  // The removal above took a column out of the grid, but the model still has its four fields,
  // which is why Total is still at index 2. The rebuild brings back all six columns.
  ASSERT_TRUE(grid.Rebuild(0));
  grid.SetSelectedRange({1, 2, last, 5});
  // Taking the middle columns out of the selection leaves 2 and 5, two columns that do not touch,
  // so removal has to look at the columns one by one and not at the outer range.
  grid.selectionModel()->select(QItemSelection(grid.model()->index(1, 3), grid.model()->index(last, 4)),
                                QItemSelectionModel::Deselect);
  DataFieldList two;
  ASSERT_TRUE(grid.RemoveFields(two));
  names.clear();
  two.GetNames(names);
  EXPECT_EQ(names, (QStringList{"Price", "Total"}));
  // Price moves from C to B when Cost goes, and C*2 follows it.
  EXPECT_EQ(two.GetField(1)->GetFormula(), QStringLiteral("B*2"));
  EXPECT_EQ(grid.GetColumnCount(), 4);
}

TEST_F(DataFieldGridTest, RenameRecordsAStepAndShowsTheNewName) {
  ASSERT_TRUE(grid.Rebuild(0));
  grid.SelectColumn(3);
  const int steps = Steps();
  // The first name is already in use, so accept has to refuse it with one notice and keep the
  // dialog open; the second try succeeds. If the taken name were accepted, the runner would return
  // at once and the checks below would fail.
  DataFieldDialog::SetRunner([](DataFieldDialog& dialog) {
    dialog.GetNameEdit().setText("Cost");  // taken
    dialog.accept();
    if (dialog.result() == QDialog::Accepted) return int(QDialog::Accepted);
    dialog.GetNameEdit().setText("Amount");
    dialog.accept();
    return dialog.result();
  });
  ASSERT_TRUE(grid.RenameField());
  EXPECT_EQ(notice.messages.size(), 1);
  EXPECT_EQ(Fields().GetField(1)->GetName(), QStringLiteral("Amount"));
  EXPECT_EQ(Text(0, 3), QStringLiteral("Amount"));
  EXPECT_EQ(Steps(), steps + 1);
  // The box-text column has no field behind it to rename.
  grid.SelectColumn(1);
  EXPECT_FALSE(grid.RenameField());
}

TEST_F(DataFieldGridTest, FindIgnoresCaseKeepsToAFieldAndStartsOverAfterTheLastHit) {
  Visible(0)->GetDataValues().GetAt(0).SetText("ALPHA");
  Visible(2)->GetDataValues().GetAt(0).SetText("alpha beta");
  ASSERT_TRUE(grid.Rebuild(0));
  GridSearchState request;
  request.findText = "alp";
  // The result is 1 for a hit and 0 for none. The request carries the position from call to call,
  // so repeating it moves on to the next hit.
  EXPECT_EQ(grid.FindNext(request), 1);
  EXPECT_EQ(grid.GetSelectedCellRange(), (CellRange{1, 2, 1, 2}));
  EXPECT_EQ(host.selected.last(), (QPair<int, int>{1, 2}));
  EXPECT_EQ(grid.FindNext(request), 1);
  EXPECT_EQ(grid.GetSelectedCellRange(), (CellRange{3, 2, 3, 2}));
  EXPECT_EQ(grid.FindNext(request), 0);
  // The failed search puts the position back to row 1, column 2, the first value cell, and the
  // next call finds the first hit again.
  EXPECT_EQ(request.nextRow, 1);
  EXPECT_EQ(request.nextColumn, 2);
  EXPECT_EQ(grid.FindNext(request), 1);
  EXPECT_EQ(grid.GetSelectedCellRange(), (CellRange{1, 2, 1, 2}));
  request.matchCase = 1;
  // The search goes on behind row 1 and now compares case, so it reaches row 3.
  EXPECT_EQ(grid.FindNext(request), 1);  // "alpha beta", not "ALPHA"
  EXPECT_EQ(grid.GetSelectedCellRange(), (CellRange{3, 2, 3, 2}));
  request.findText.clear();
  EXPECT_EQ(grid.FindNext(request), 0);

  // "20" shows in the Price column of box 2 and nowhere in Cost.
  request.matchCase = 0;
  request.findText = "20";
  FindHit hit;
  EXPECT_EQ(grid.FindNextInFieldWithResult(request, "cost", hit), 0);
  ASSERT_EQ(grid.FindNextInFieldWithResult(request, "PRICE", hit), 1);
  EXPECT_EQ(hit.start, 2);
  EXPECT_EQ(hit.end, 3);
  // Field names are matched without regard to case, and the hit gives the name as the field spells
  // it.
  EXPECT_EQ(hit.fieldName, QStringLiteral("Price"));
  // The hit names the box by its index, which need not equal the grid row.
  EXPECT_EQ(hit.item, grid.GetBoxIndexOfRow(2));
  EXPECT_EQ(hit.layerName, Model().GetName());
}

TEST_F(DataFieldGridTest, ReplaceChangesOnlyMatchingCellsThroughTheirFormatAsOneUndoStep) {
  Visible(0)->GetDataValues().GetAt(0).SetText("old road");
  Visible(1)->GetDataValues().GetAt(0).SetText("new");
  ASSERT_TRUE(grid.Rebuild(0));
  GridSearchState request;
  request.findText = "OLD";
  request.replaceText = "gravel";
  int steps = Steps();
  grid.SelectCell(2, 2);  // does not match
  grid.ReplaceCurrent(request);
  // A cell without a match is left as it is and records no undo step.
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(Visible(1)->GetDataValues().GetAt(0).GetText(), QStringLiteral("new"));
  grid.SelectCell(1, 2);
  grid.ReplaceCurrent(request);
  // Only the matching part is replaced, and the search ignored case: OLD was found in "old road".
  EXPECT_EQ(Visible(0)->GetDataValues().GetAt(0).GetText(), QStringLiteral("gravel road"));
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(request.replacementCount, 1);

  // The digits 0 of Price become 5 in every box, read as numbers; the
  // calculated column matches too but is left alone.
  steps = Steps();
  request.findText = "0";
  request.replaceText = "5";
  grid.ReplaceAll(request);
  EXPECT_EQ(Steps(), steps + 1);
  // 10 becomes 15 and not 15.55, so the zeros of the displayed decimals take no part.
  EXPECT_EQ(Visible(0)->GetDataValues().GetAt(1).GetNumber(), 15);
  EXPECT_EQ(Visible(1)->GetDataValues().GetAt(1).GetNumber(), 25);
  // Total is recalculated from the new Price instead of having its own digits replaced.
  EXPECT_EQ(Visible(0)->GetDataValues().GetAt(2).GetNumber(), Visible(0)->GetDataValues().GetAt(0).GetNumber() + 15);
  EXPECT_EQ(Visible(0)->GetDataValues().GetAt(0).GetText(), QStringLiteral("gravel road"));
}

TEST_F(DataFieldGridTest, ClipboardTextIsTabSeparatedAndPastesOnlyIntoEditableCells) {
  ASSERT_TRUE(grid.Rebuild(0));
  // Copying goes row by row, with a tab between cells and a line break after each row, the last
  // included.
  grid.SetSelectedRange({1, 2, 2, 3});
  grid.OnEditCopy();
  EXPECT_EQ(
      QApplication::clipboard()->text(),
      QStringLiteral("%1\t%2\r\n%3\t%4\r\n").arg(Formatted(0, 1), Formatted(4, 10), Formatted(0, 2), Formatted(4, 20)));
  QList<QPair<int, int>> ended;
  QObject::connect(&grid, &GridCtrl::EditEnded, [&](int row, int column) {
    ended.append({row, column});
    // Pasting and cutting only announce the cells they changed; this listener commits them, and
    // without it the boxes would keep their old values.
    grid.CommitCell(row, column);
  });
  // A block wider and longer than the grid, over a calculated column.
  grid.SelectCell(grid.GetBoxCount() - 1, 3);
  QString block;
  // From column 3 on, 7 falls on Price, 8 on the calculated Total and 9 on Day; the other three
  // lie past the last column.
  for (int r = 0; r < 50; ++r) block += QStringLiteral("7\t8\t9\t\x01junk\t5\t6\n");
  QApplication::clipboard()->setText(block);
  grid.OnEditPaste();
  const int row = grid.GetBoxCount() - 1;
  EXPECT_EQ(Visible(row - 1)->GetDataValues().GetAt(1).GetNumber(), 7);
  // Calculated from the pasted 7, not the 8 meant for it.
  EXPECT_EQ(Visible(row - 1)->GetDataValues().GetAt(2).GetNumber(),
            Visible(row - 1)->GetDataValues().GetAt(0).GetNumber() + 7);
  // Never the totals row, the calculated column or past the last column.
  for (const auto& cell : ended) {
    EXPECT_LE(cell.first, grid.GetBoxCount());
    EXPECT_NE(cell.second, 4);
    EXPECT_LT(cell.second, grid.GetColumnCount());
  }
  // Two rows times the two editable columns, Price and Day.
  EXPECT_EQ(ended.size(), 4);

  ended.clear();
  const QString boxText = Text(1, 1);
  grid.SetSelectedRange({1, 1, 1, 3});
  grid.OnEditCut();
  // The selection includes the box text, but cutting clears just the two value cells.
  EXPECT_EQ(ended, (QList<QPair<int, int>>{{1, 2}, {1, 3}}));
  EXPECT_EQ(Text(1, 1), boxText);
}

TEST_F(DataFieldGridTest, TheContextMenusPointMovesOnlyASingleCellSelection) {
  ASSERT_TRUE(grid.Rebuild(0));
  const QRect target = grid.visualRect(grid.model()->index(3, 3));
  // The message passes the address of this point; SendMessage returns after handling it, so a
  // local variable lives long enough.
  const Point point{target.center().x(), target.center().y()};
  grid.SetSelectedRange({1, 2, 2, 3});
  SendMessage(&grid, kMsgSelectCellAt, 0, reinterpret_cast<LPARAM>(&point));
  // The point lies outside this block, yet the block stays, so a menu command still applies to all
  // of it.
  EXPECT_EQ(grid.GetSelectedCellRange(), (CellRange{1, 2, 2, 3}));
  grid.SelectCell(1, 2);
  SendMessage(&grid, kMsgSelectCellAt, 0, reinterpret_cast<LPARAM>(&point));
  EXPECT_EQ(grid.GetSelectedCellRange(), (CellRange{3, 3, 3, 3}));
  EXPECT_EQ(grid.GetFocusRow(), 3);
}

TEST_F(DataFieldGridTest, CanReceiveDataAndCollectsCellsForExports) {
  ASSERT_TRUE(grid.Rebuild(0));
  const int b = grid.GetBoxCount();
  struct Case {
    CellRange range;
    bool can;
  };
  // A calculated column inside the range does not prevent receiving data; the box text, the header
  // row and the totals row do.
  for (const Case& c : {Case{{1, 2, b, 5}, true}, Case{{1, 1, 1, 2}, false}, Case{{0, 2, 1, 2}, false},
                        Case{{1, 2, b + 1, 2}, false}}) {
    grid.SetSelectedRange(c.range);
    EXPECT_EQ(grid.CanReceiveData(), c.can) << c.range.minRow << "," << c.range.minCol << "," << c.range.maxRow;
  }
  grid.SetSelectedRange({1, 2, 2, 3});
  grid.SetCurrentCell(1, 2);
  QStringList texts;
  int rows = 0;
  int columns = 0;
  grid.CollectSelectedCells(texts, rows, columns);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(columns, 2);
  // Cells are collected row by row, so the caller needs the row and column counts to rebuild the
  // block.
  EXPECT_EQ(texts, (QStringList{Formatted(0, 1), Formatted(4, 10), Formatted(0, 2), Formatted(4, 20)}));
  QStringList all;
  grid.CollectAllCells(all);
  EXPECT_EQ(all.size(), grid.GetRowCount() * grid.GetColumnCount());
  // Headers and totals are included: entry 1 is row 0, column 1, and the last entry is the total
  // of Day.
  EXPECT_EQ(all[1], QStringLiteral("Box Text"));
  EXPECT_EQ(all.last(), QStringLiteral("N/A"));
}

TEST_F(DataFieldGridTest, ColumnWidthsAreStoredIntoTheFields) {
  ASSERT_TRUE(grid.Rebuild(0));
  grid.SetColumnWidth(3, 123);
  // Called with 1, Rebuild returns false and stores the current widths in the fields; called with
  // 0, it builds the grid again from them.
  EXPECT_FALSE(grid.Rebuild(1));
  EXPECT_EQ(Fields().GetField(1)->GetColumnWidth(), 123);
  ASSERT_TRUE(grid.Rebuild(0));
  EXPECT_EQ(grid.GetColumnWidth(3), 123);
}

TEST_F(DataFieldGridTest, DrawsInThePreferenceColoursAndFont) {
  Preferences& preferences = GetPreferences();
  const GridAppearance saved = preferences.grid;
  preferences.grid.backgroundColor = 9;  // yellow
  preferences.grid.fontColor = 28;       // blue
  // A negative height gives the character height in pixels, hence the pixel size of 20 below.
  preferences.grid.font.height = -20;
  preferences.grid.font.SetFaceName("DejaVu Sans");
  ASSERT_TRUE(grid.Rebuild(0));
  // The grid took the appearance over in Rebuild, so the shared preferences are put back before
  // anything is drawn; the image must still show the changed colours.
  preferences.grid = saved;
  EXPECT_EQ(grid.GetDefaultBackground(), ToQColor(GetPaletteColor(9)));
  EXPECT_EQ(grid.font().pixelSize(), 20);
  QImage image(grid.size(), QImage::Format_RGB32);
  grid.render(&image);
  const QRect cell = grid.visualRect(grid.model()->index(2, 3));
  const QColor yellow = ToQColor(GetPaletteColor(9));
  const QColor blue = ToQColor(GetPaletteColor(28));
  int background = 0;
  int text = 0;
  // Two pixels are left out on each side to keep the cell's borders out of the count.
  for (int x = cell.left() + 2; x < cell.right() - 2; ++x) {
    for (int y = cell.top() + 2; y < cell.bottom() - 2; ++y) {
      const QColor pixel = image.pixelColor(x, y);
      if (pixel == yellow) ++background;
      // Smoothed glyph edges mix both colours, so any clearly blue pixel counts as text instead of
      // an exact match.
      if (pixel.blue() > 150 && pixel.red() < 100 && pixel.green() < 100) ++text;
    }
  }
  EXPECT_GT(background, cell.width() * cell.height() / 3);
  EXPECT_GT(text, 5);
  (void)blue;
}

TEST(DialogGrid, SetsUpHeadersAndReadsTheSelectionAsNumbers) {
  DialogGrid grid;
  EXPECT_EQ(grid.SetHeaderRow({}), 0);
  // The result is the number of columns, counting the empty corner cell.
  EXPECT_EQ(grid.SetHeaderRow({"", "Cost", "Time"}), 3);
  grid.SetHeaderColumn({"", "a", "b", "c"});
  EXPECT_EQ(grid.GetRowCount(), 4);
  EXPECT_EQ(grid.GetItemText(0, 1), QStringLiteral("Cost"));
  EXPECT_EQ(grid.GetItemText(2, 0), QStringLiteral("b"));
  EXPECT_EQ(grid.GetItemFormat(0, 2), kDtCenter | kDtWordBreak);
  grid.SetItemText(1, 1, "1,250.5");
  grid.SetItemText(1, 2, "(3)");
  grid.SetItemText(2, 1, "x");
  grid.SetItemText(2, 2, "7");
  grid.SetSelectedRange({1, 1, 2, 2});
  QList<double> numbers;
  QStringList headers;
  EXPECT_EQ(grid.CopySelectionToNumbers(numbers, headers), 1);
  // The list starts with the row and column counts, 2 and 2, followed by the values row by row.
  // Brackets mean a negative number, so "(3)" is -3, and a text that is no number gives 0.
  EXPECT_EQ(numbers, (QList<double>{2, 2, 1250.5, -3, 0, 7}));
  EXPECT_EQ(headers, (QStringList{"Cost", "Time"}));
  grid.SetStateRange(1, 1, 2, 1, GridCtrl::kStateReadOnly);
  // The read-only state set on column 1 has to survive Setup, while column 2 stays editable.
  grid.Setup();
  EXPECT_FALSE(grid.IsCellEditable(2, 1));
  EXPECT_TRUE(grid.IsCellEditable(2, 2));
  grid.Clear();
  EXPECT_EQ(grid.GetRowCount(), 0);
}

}  // namespace
}  // namespace vorrel::test
