// The data-field dialogs: Formats, the field definitions list, Insert and
// Change Data Field with their checks, Edit Data Fields with formulas kept
// right while fields move, and the diagram's Edit Data Fields applied to
// every layer.

#include "engine/data/recording_notice.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value_list.h"
#include "engine/model/layer_list.h"
#include "engine/model/number_format_list.h"
#include "engine/platform/string_table.h"
#include "engine/view/undo_manager.h"
#include "windows/dialogs/change_data_field_dlg.h"
#include "windows/dialogs/define_formula_dialog.h"
#include "windows/dialogs/edit_data_fields_dialog.h"
#include "windows/dialogs/formats_dlg.h"
#include "windows/dialogs/insert_data_field_dlg.h"
#include "windows/view/diagram_view.h"
#include "windows/view/view_fixture.h"
#include "windows/widgets/format_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace vorrel::test {
namespace {

// The caller owns the field until it passes the pointer on to AddField. The field's value and text
// stay as a new DataField has them.
std::unique_ptr<DataField> MakeField(const QString& name, const QString& formula = {}, int kind = 0) {
  auto field = std::make_unique<DataField>();
  field->SetName(name);
  field->SetFormula(formula);
  field->SetFormatKind(kind);
  return field;
}

// GetNames fills a list it is given. Returning that list lets a test compare all the names, in
// field order, in one EXPECT_EQ.
QStringList Names(const DataFieldList& fields) {
  QStringList names;
  fields.GetNames(names);
  return names;
}

// --- Formats -----------------------------------------------------------------

TEST(FormatsDialog, OpensOnTheKindsCategoryAndTypeAndReturnsTheChoice) {
  // Kinds number the types straight through the categories, so a category's first kind is the kind
  // less its type row. Kind 8 is row 1 of category 3, which therefore starts at 7. Kind 23 is row
  // 4 of category 7, which starts at 19.
  struct Case {
    int kind;
    int category;
    int type;  // -1: the General note in place of the list
  };
  for (const Case& c : {Case{0, 0, -1}, Case{2, 1, 1}, Case{8, 3, 1}, Case{14, 6, 1}, Case{23, 7, 4}}) {
    FORMATS_DLG dialog;
    dialog.SetKind(c.kind);
    // A child widget reports itself visible only while its window is shown. Without this call the
    // note and the type list would both read as hidden.
    dialog.show();
    EXPECT_EQ(dialog.GetCategoryList().currentRow(), c.category) << c.kind;
    EXPECT_EQ(dialog.GetGeneralNote().isVisible(), c.type < 0) << c.kind;
    EXPECT_EQ(dialog.GetTypeList().isVisible(), c.type >= 0) << c.kind;
    if (c.type >= 0) {
      EXPECT_EQ(dialog.GetTypeList().currentRow(), c.type) << c.kind;
    }
    // Accepting with nothing touched must give back the same kind, also for General, which has no
    // type row to read.
    dialog.accept();
    EXPECT_EQ(dialog.GetKind(), c.kind);
  }
  FORMATS_DLG dialog;
  dialog.SetKind(14);
  EXPECT_EQ(dialog.GetTypeList().currentItem()->text(), NumberFormatList().GetFormat(14));
}

TEST(FormatsDialog, OkTakesTheCategoryAndTypeCancelKeepsTheKind) {
  FORMATS_DLG dialog;
  dialog.SetKind(14);
  dialog.GetCategoryList().setCurrentRow(3);  // Percent
  dialog.GetTypeList().setCurrentRow(1);      // 0.00%
  // Cancel leaves the stored kind alone but does not reset the lists. The accept below therefore
  // still finds category 3 with row 1 and returns 7 + 1 = 8.
  dialog.reject();
  EXPECT_EQ(dialog.GetKind(), 14);
  dialog.accept();
  EXPECT_EQ(dialog.GetKind(), 8);

  // Date's sixth type does not exist among Currency's two: the first one.
  FORMATS_DLG wider;
  // Kind 18 is row 5 of the category that starts at 13. Currency starts at kind 1 and has rows 0
  // and 1, so the change leaves no type selected. Accept must not count with that -1: 1 - 1 would
  // give 0, the General kind.
  wider.SetKind(18);
  wider.GetCategoryList().setCurrentRow(1);
  EXPECT_EQ(wider.GetTypeList().currentRow(), -1);
  wider.accept();
  EXPECT_EQ(wider.GetKind(), 1);

  FORMATS_DLG general;
  general.SetKind(5);
  general.GetCategoryList().setCurrentRow(0);
  general.accept();
  EXPECT_EQ(general.GetKind(), 0);
}

// --- FormatGrid --------------------------------------------------------------

class FormatGridTest : public ::testing::Test {
 protected:
  // Position -1 appends, so the rows start as Cost, Age, Time, Risk. The values are chosen so that
  // number order and text order differ: as text, 100 and 25 would come before 9.
  void SetUp() override {
    grid.resize(300, 200);
    grid.SetupDefinitionColumns();
    grid.InsertRow("Cost", "#,##0", "100", -1);
    grid.InsertRow("Age", "0.00", "9", -1);
    grid.InsertRow("Time", "General", "25", -1);
    grid.InsertRow("Risk", "0%", "-3", -1);
  }
  // Reads from the top row down, so the result shows the order the grid is in.
  QStringList Column(int column) {
    QStringList texts;
    for (int row = 0; row < grid.GetRowCount(); ++row) texts.append(grid.GetText(row, column));
    return texts;
  }
  FormatGrid grid;
};

// The first click on a column sorts it upwards and a second click on the same column turns the
// order round. Each expected list depends on the clicks before it, so the steps cannot be
// reordered.
TEST_F(FormatGridTest, HeaderClicksSortAndToggleButNeverTheFormatColumn) {
  EXPECT_EQ(grid.columnCount(), 3);
  EXPECT_EQ(grid.headerItem()->text(2), QStringLiteral("Init Value"));
  grid.OnHeaderClicked(0);
  EXPECT_EQ(Column(0), (QStringList{"Age", "Cost", "Risk", "Time"}));
  EXPECT_EQ(Column(2), (QStringList{"9", "100", "-3", "25"}));  // whole rows move
  grid.OnHeaderClicked(0);
  EXPECT_EQ(Column(0), (QStringList{"Time", "Risk", "Cost", "Age"}));
  const QStringList before = Column(0);
  // The click must neither move rows nor make Format the sort column, which stays at 0 from the
  // clicks before.
  grid.OnHeaderClicked(FormatGrid::kFormatColumn);
  EXPECT_EQ(Column(0), before);
  EXPECT_EQ(grid.GetSortColumn(), 0);
  // Initial values compare as whole numbers, not as text.
  grid.OnHeaderClicked(2);
  EXPECT_TRUE(grid.IsAscending());
  EXPECT_EQ(Column(2), (QStringList{"-3", "9", "25", "100"}));
  grid.OnHeaderClicked(2);
  EXPECT_EQ(Column(2), (QStringList{"100", "25", "9", "-3"}));
}

// The grid returns 1 for a move or copy it made and 0 for one it refused. The order after the
// first successful move also shows that the refused calls changed nothing.
TEST_F(FormatGridTest, CopiesAndMovesRowsAndRefusesEqualOrNegativePositions) {
  EXPECT_EQ(grid.MoveRow(1, 1), 0);
  EXPECT_EQ(grid.CopyRow(-1, 2), 0);
  EXPECT_EQ(grid.MoveRow(0, -1), 0);
  EXPECT_EQ(grid.MoveRow(3, 0), 1);
  EXPECT_EQ(Column(0), (QStringList{"Risk", "Cost", "Age", "Time"}));
  // The target counts rows as they stand before the move. Risk goes in front of row 3, Time, and
  // once its old place has closed up it stands at row 2.
  EXPECT_EQ(grid.MoveRow(0, 3), 1);
  EXPECT_EQ(Column(0), (QStringList{"Cost", "Age", "Risk", "Time"}));
  // Position 4 equals the number of rows, which is allowed and puts the copy at the end. The check
  // of column 2 shows that the whole row was copied, not just the name.
  EXPECT_EQ(grid.CopyRow(1, 4), 1);
  EXPECT_EQ(Column(0), (QStringList{"Cost", "Age", "Risk", "Time", "Age"}));
  EXPECT_EQ(grid.GetText(4, 2), QStringLiteral("9"));
  EXPECT_EQ(grid.GetSelectedRow(), -1);
  grid.SelectRow(2);
  EXPECT_EQ(grid.GetSelectedRow(), 2);
}

// --- Insert and Change Data Field -------------------------------------------

class FieldDialogTest : public ::testing::Test {
 protected:
  // The askers are static and outlive the dialog that used them. One left in place would be called
  // by a later test, after the locals it captured by reference are gone.
  void TearDown() override {
    DataFieldDialog::SetFormulaAsker({});
    DataFieldDialog::SetFormatAsker({});
  }
  RecordingNotice notice;
};

TEST_F(FieldDialogTest, InsertStartsWithItsDefaultsAndEnablesByTheRules) {
  INSERT_DATA_FIELD_DLG alone({});
  alone.show();
  EXPECT_EQ(alone.GetNameEdit().text(), QStringLiteral("NewDataField"));
  // The whole default name is selected, so the first key typed replaces it.
  EXPECT_EQ(alone.GetNameEdit().selectedText(), QStringLiteral("NewDataField"));
  EXPECT_EQ(alone.GetInitialValueEdit().text(), QStringLiteral("100"));
  EXPECT_EQ(alone.GetFormatLabel().text(), NumberFormatList().GetCategoryName(0));
  // There is nothing to check until a formula is present. The button becomes enabled further down,
  // once the wizard has supplied one.
  EXPECT_FALSE(alone.GetCheckButton()->isEnabled());
  // No other field for a formula to name.
  EXPECT_FALSE(alone.GetWizardButton().isEnabled());
  EXPECT_FALSE(alone.GetFormulaEdit().isEnabled());

  INSERT_DATA_FIELD_DLG dialog({"Cost"});
  EXPECT_TRUE(dialog.GetWizardButton().isEnabled());
  dialog.GetNameEdit().clear();
  EXPECT_FALSE(dialog.GetOkButton().isEnabled());
  dialog.GetNameEdit().setText("Price");
  EXPECT_TRUE(dialog.GetOkButton().isEnabled());
  // Stands in for the Define Formula dialog: it gets the current formula and the other fields'
  // names, and its answer becomes the dialog's formula.
  DataFieldDialog::SetFormulaAsker([](const QString& formula, const QStringList& names, int,
                                     int) -> std::optional<QString> {
    EXPECT_TRUE(formula.isEmpty());
    EXPECT_EQ(names, QStringList{"Cost"});
    return QStringLiteral("B*2");
  });
  dialog.OnFormulaWizard();
  EXPECT_EQ(dialog.GetFormula(), QStringLiteral("B*2"));
  EXPECT_TRUE(dialog.GetCheckButton()->isEnabled());
  // A calculated field takes no initial value, so a formula locks that edit, and clearing the
  // formula opens it again.
  EXPECT_FALSE(dialog.GetInitialValueEdit().isEnabled());
  dialog.GetFormulaEdit().clear();
  EXPECT_TRUE(dialog.GetInitialValueEdit().isEnabled());
}

// A refused accept shows one message and leaves the dialog open for correction, so the same dialog
// goes on from a taken name to a bad formula and then to a good one.
TEST_F(FieldDialogTest, OkRefusesTakenNamesAndBadFormulasAndKeepsWordsOfGeneralFields) {
  INSERT_DATA_FIELD_DLG dialog({"Cost", "Time"});
  dialog.SetUserNotice(&notice);
  dialog.show();
  dialog.GetNameEdit().setText("COST");
  dialog.accept();
  // A dialog's result is Rejected from the start, so this alone proves little. The message counted
  // next shows that accept ran and refused.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  ASSERT_EQ(notice.messages.size(), 1);
  EXPECT_EQ(notice.messages[0], QStringLiteral("Data field already exists.\nPlease select a different name."));

  dialog.GetNameEdit().setText("Total");
  dialog.GetFormulaEdit().setText("B+");
  // Checking reports the unfinished formula itself, and accept then checks again and reports once
  // more. That is why the count goes from 2 to 3.
  dialog.OnCheckValidity();
  EXPECT_EQ(notice.messages.size(), 2);
  EXPECT_EQ(dialog.GetFormulaValid(), 0);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(notice.messages.size(), 3);
  // The new field itself is the fourth letter a formula may name.
  dialog.GetFormulaEdit().setText("B+C+D");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetFormulaValid(), 1);

  // What is typed into a General field is kept as a number if it is one, and otherwise as text
  // beside the value 0. The text is what tells "abc" from a typed 0.
  struct Case {
    QString typed;
    double value;
    QString text;
  };
  for (const Case& c : {Case{"abc", 0, "abc"}, Case{"0", 0, ""}, Case{"12.5", 12.5, ""}, Case{"", 0, ""}}) {
    INSERT_DATA_FIELD_DLG plain({"Cost"});
    plain.GetInitialValueEdit().setText(c.typed);
    plain.accept();
    ASSERT_EQ(plain.result(), QDialog::Accepted) << c.typed.toStdString();
    EXPECT_EQ(plain.GetValue(), c.value) << c.typed.toStdString();
    EXPECT_EQ(plain.GetTextValue(), c.text) << c.typed.toStdString();
    DataField field;
    plain.ApplyTo(field);
    EXPECT_EQ(field.GetName(), QStringLiteral("NewDataField"));
    EXPECT_EQ(field.GetTextValue(), c.text);
  }
}

// The asker gets the kind in force, here 0, and answers with the new one. The dialog then writes
// the initial value again, so 12.345 appears as kind 4 formats it.
TEST_F(FieldDialogTest, ChangingTheFormatReadsTheValueAgainInTheNewKind) {
  INSERT_DATA_FIELD_DLG dialog({});
  int asked = -1;
  DataFieldDialog::SetFormatAsker([&asked](int kind) -> std::optional<int> {
    asked = kind;
    return 4;
  });
  dialog.GetInitialValueEdit().setText("12.345");
  dialog.OnChangeFormat();
  EXPECT_EQ(asked, 0);
  const NumberFormatList formats;
  EXPECT_EQ(dialog.GetFormatKind(), 4);
  EXPECT_EQ(dialog.GetFormatLabel().text(), formats.GetCategoryName(4));
  EXPECT_EQ(dialog.GetInitialValueEdit().text(), formats.FormatValue(4, 12.345, QString()));
  // An empty answer means the choice was cancelled, and the kind from the first change must stay.
  DataFieldDialog::SetFormatAsker([](int) -> std::optional<int> { return std::nullopt; });
  dialog.OnChangeFormat();
  EXPECT_EQ(dialog.GetFormatKind(), 4);
}

TEST_F(FieldDialogTest, ChangeIsFilledFromTheFieldAndKeepsItsOwnNameInAnyCase) {
  DataField field;
  field.SetName("Cost");
  field.SetFormatKind(0);
  // The value 0 together with a text is how a field holds words, so the dialog has to show the
  // text and not the 0.
  field.SetValue(0);
  field.SetTextValue("high");
  CHANGE_DATA_FIELD_DLG dialog({"Cost", "Time"}, field);
  dialog.SetUserNotice(&notice);
  EXPECT_EQ(dialog.GetInitialValueEdit().text(), QStringLiteral("high"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Change Data Field"));
  // The Change dialog has no such button and returns null, so code that handles both dialogs must
  // test the pointer.
  EXPECT_EQ(dialog.GetCheckButton(), nullptr);
  for (const QString& name : {QStringLiteral("Cost"), QStringLiteral("COST")}) {
    dialog.GetNameEdit().setText(name);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << name.toStdString();
    // Accepted would otherwise remain from this round and hide a refusal in the next one, or of
    // the name "time" below.
    dialog.setResult(QDialog::Rejected);
  }
  dialog.GetNameEdit().setText("time");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(notice.messages.size(), 1);

  DataField calculated;
  calculated.SetName("Total");
  calculated.SetFormula("B*2");
  CHANGE_DATA_FIELD_DLG formula({"Cost", "Total"}, calculated);
  EXPECT_FALSE(formula.GetInitialValueEdit().isEnabled());
  EXPECT_EQ(formula.GetFormula(), QStringLiteral("B*2"));
}

// --- Edit Data Fields --------------------------------------------------------

// --- Define Formula ------------------------------------------------------

QStringList FormulaItems(DefineFormulaDialog& dialog) {
  // Each item is a letter with the field's name, such as "B (Cost)", so one comparison checks
  // letters, names and order.
  QStringList items;
  for (int i = 0; i < dialog.GetFieldList().count(); ++i) items << dialog.GetFieldList().item(i)->text();
  return items;
}

// Setting the position or the mode must renew the list, as the dialog is not shown here and the
// items are read straight after both calls.
TEST(DefineFormula, ListsTheLettersTheFieldsWillHave) {
  struct Case {
    int mode;
    // Counts columns with A as 1, so Cost stands at 2, Time at 3 and Rate at 4. Insert mode holds
    // back the letter after the position, change mode the letter at it: position 3 keeps D free
    // when inserting and C when changing.
    int position;
    QStringList items;
  };
  const Case cases[] = {
      // Inserted after Time: D is left for the new field.
      {DefineFormulaDialog::kInsertMode, 3, {"B (Cost)", "C (Time)", "E (Rate)"}},
      {DefineFormulaDialog::kInsertMode, 1, {"C (Cost)", "D (Time)", "E (Rate)"}},
      {DefineFormulaDialog::kInsertMode, 4, {"B (Cost)", "C (Time)", "D (Rate)"}},
      // Time is being changed: it is not listed and its C is not used.
      {DefineFormulaDialog::kChangeMode, 3, {"B (Cost)", "D (Rate)"}},
      {DefineFormulaDialog::kChangeMode, 2, {"C (Time)", "D (Rate)"}},
  };
  for (const Case& c : cases) {
    DefineFormulaDialog dialog(QString(), {"Cost", "Time", "Rate"});
    dialog.SetFieldPosition(c.position);
    dialog.SetMode(c.mode);
    EXPECT_EQ(FormulaItems(dialog), c.items) << c.mode << " " << c.position;
    EXPECT_EQ(dialog.GetFieldList().currentRow(), 0);
  }
}

TEST(DefineFormula, TheButtonAppendsTheSelectedLetterAfterTheTypedText) {
  DefineFormulaDialog dialog(QStringLiteral("1+"), {"Cost", "Time"});
  // Far enough back that no letter held for the edited field falls among the two names: Cost is B
  // and Time is C.
  dialog.SetFieldPosition(4);
  dialog.show();
  EXPECT_EQ(dialog.GetFormulaEdit().cursorPosition(), 2);
  EXPECT_EQ(dialog.GetPutFieldButton().toolTip(), QStringLiteral("Put Data Field to Formula"));
  // The button must add at the end wherever the cursor is. At the cursor, two clicks would give
  // "BB1+".
  dialog.GetFormulaEdit().setCursorPosition(0);
  dialog.GetPutFieldButton().click();
  dialog.GetPutFieldButton().click();
  EXPECT_EQ(dialog.GetFormula(), QStringLiteral("1+BB"));
  dialog.GetFieldList().setCurrentRow(1);
  // Keys go in at the cursor, so this also shows that the button left the cursor at the end of the
  // text.
  QTest::keyClicks(&dialog.GetFormulaEdit(), QStringLiteral("*"));
  dialog.GetPutFieldButton().click();
  EXPECT_EQ(dialog.GetFormula(), QStringLiteral("1+BB*C"));
  EXPECT_EQ(dialog.GetFormulaEdit().cursorPosition(), 6);

  // No names: nothing listed, nothing appended.
  DefineFormulaDialog empty(QStringLiteral("x"), {});
  EXPECT_EQ(empty.GetFieldList().count(), 0);
  empty.GetPutFieldButton().click();
  EXPECT_EQ(empty.GetFormula(), QStringLiteral("x"));
}

// Uses the real dialog, with no asker set. The names include the field's own, and position 3 tells
// the wizard that Time, column C, is the one to leave out.
TEST(DefineFormula, TheWizardOfChangeDataFieldOpensItOnTheFieldAndCancelKeepsTheFormula) {
  DataField field;
  field.SetName(QStringLiteral("Time"));
  field.SetFormula(QStringLiteral("B*2"));
  CHANGE_DATA_FIELD_DLG dialog({"Cost", "Time", "Rate"}, field);
  dialog.SetFieldPosition(3);
  // Cancel comes first because both rounds share one dialog. After an OK the formula would already
  // read "B*2D" when the cancelled round began.
  for (const bool ok : {false, true}) {
    // The wizard runs its dialog modally and does not return until it closes. The timer is set
    // beforehand so that it fires inside that dialog's event loop and can operate it.
    QTimer::singleShot(0, [ok] {
      auto* formula = qobject_cast<DefineFormulaDialog*>(QApplication::activeModalWidget());
      ASSERT_TRUE(formula);
      EXPECT_EQ(FormulaItems(*formula), (QStringList{"B (Cost)", "D (Rate)"}));
      formula->GetFieldList().setCurrentRow(1);
      formula->GetPutFieldButton().click();
      ok ? formula->accept() : formula->reject();
    });
    dialog.OnFormulaWizard();
    EXPECT_EQ(dialog.GetFormula(), ok ? QStringLiteral("B*2D") : QStringLiteral("B*2")) << ok;
  }
}

class EditDataFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layer.AddField(MakeField("Cost"));
    layer.AddField(MakeField("Time"));
    // The small b is deliberate: rewriting letters must keep their case. The formula names Cost as
    // b and Time as C.
    layer.AddField(MakeField("Total", "b+C*2"));
    // The dialog edits the list it is given in place, so the tests read their results from the
    // copy.
    copy.CopyFrom(layer);
    dialog = std::make_unique<EditDataFieldsDialog>(copy);
    dialog->SetUserNotice(&notice);
    dialog->show();
  }
  void TearDown() override { DataFieldDialog::SetRunner({}); }
  // Answers the next Insert or Change dialog with a name and formula.
  void AnswerWith(const QString& name, const QString& formula, bool ok = true) {
    // Captures by value, because the runner is called after AnswerWith has returned. It returns
    // the dialog's own result, not a fixed Accepted, since accept may refuse the name or formula.
    DataFieldDialog::SetRunner([=](DataFieldDialog& field) {
      field.GetNameEdit().setText(name);
      field.GetFormulaEdit().setText(formula);
      if (!ok) return int(QDialog::Rejected);
      field.accept();
      return field.result();
    });
  }
  QStringList Rows() {
    QStringList rows;
    for (int row = 0; row < dialog->GetList().GetRowCount(); ++row) rows.append(dialog->GetList().GetText(row, 0));
    return rows;
  }

  DataFieldList layer;
  DataFieldList copy;
  RecordingNotice notice;
  // Declared last so that it is destroyed first, before the list and the notice it was given.
  std::unique_ptr<EditDataFieldsDialog> dialog;
};

TEST_F(EditDataFieldsTest, MovingAFieldExchangesItsLetterInEveryFormula) {
  EXPECT_EQ(dialog->GetList().GetSelectedRow(), 0);
  EXPECT_FALSE(dialog->GetUpButton().isEnabled());
  EXPECT_EQ(EditDataFieldsDialog::GetButtonBitmap(dialog->GetUpButton()), 217);
  EXPECT_EQ(EditDataFieldsDialog::GetButtonBitmap(dialog->GetDownButton()), 218);
  EXPECT_EQ(dialog->GetList().GetText(2, 2), QStringLiteral("b+C*2"));
  dialog->GetList().SelectRow(1);
  // Time and Cost change places, so b becomes c and C becomes B in one pass. Replacing one letter
  // after the other would turn both into the same letter.
  dialog->OnMoveUp();
  EXPECT_EQ(Names(copy), (QStringList{"Time", "Cost", "Total"}));
  EXPECT_EQ(Rows(), Names(copy));
  EXPECT_EQ(copy.GetField(2)->GetFormula(), QStringLiteral("c+B*2"));
  EXPECT_EQ(dialog->GetList().GetText(2, 2), QStringLiteral("c+B*2"));
  EXPECT_EQ(dialog->GetList().GetSelectedRow(), 0);
  EXPECT_TRUE(dialog->IsModified());
  // Down from the first place, then the last row cannot go further.
  dialog->OnMoveDown();
  EXPECT_EQ(copy.GetField(2)->GetFormula(), QStringLiteral("b+C*2"));
  dialog->GetList().SelectRow(2);
  EXPECT_FALSE(dialog->GetDownButton().isEnabled());
  // The picture follows the button's state: 218 while the field could still go down, 219 now that
  // it stands last.
  EXPECT_EQ(EditDataFieldsDialog::GetButtonBitmap(dialog->GetDownButton()), 219);
  // Calls the handler directly, past the disabled button, so the handler itself has to refuse the
  // move.
  dialog->OnMoveDown();
  EXPECT_EQ(Names(copy), (QStringList{"Cost", "Time", "Total"}));
}

TEST_F(EditDataFieldsTest, DeletingAFieldThatAFormulaUsesMarksTheFormulaInvalid) {
  // Set to valid first, so that the 0 read below is the work of the deletion.
  copy.GetField(2)->SetFormulaValid(1);
  dialog->GetList().SelectRow(1);
  dialog->OnDelete();
  EXPECT_EQ(Names(copy), (QStringList{"Cost", "Total"}));
  // The old letters stay as they were behind the prefix. They are not shifted, because C no longer
  // stands for a field that exists.
  EXPECT_EQ(copy.GetField(1)->GetFormula(), QStringLiteral("INVALID b+C*2"));
  EXPECT_EQ(copy.GetField(1)->GetFormulaValid(), 0);
  EXPECT_EQ(dialog->GetList().GetText(1, 2), QStringLiteral("INVALID b+C*2"));
  // The selection goes to the row above the deleted one. When row 0 is deleted next there is none
  // above, and it stays at 0.
  EXPECT_EQ(dialog->GetList().GetSelectedRow(), 0);
  dialog->OnDelete();
  EXPECT_EQ(Rows(), QStringList{"Total"});
  EXPECT_EQ(dialog->GetList().GetSelectedRow(), 0);
}

// The new field takes column C, which pushes Time to D. Total's formula follows from C to D, while
// its b for Cost, in front of the new field, stays.
TEST_F(EditDataFieldsTest, InsertGoesAfterTheSelectedRowAndRewritesFormulas) {
  dialog->GetList().SelectRow(0);
  AnswerWith("Price", "B*3");
  dialog->OnInsert();
  EXPECT_EQ(Names(copy), (QStringList{"Cost", "Price", "Time", "Total"}));
  EXPECT_EQ(Rows(), Names(copy));
  EXPECT_EQ(dialog->GetList().GetSelectedRow(), 1);
  EXPECT_EQ(copy.GetField(3)->GetFormula(), QStringLiteral("b+D*2"));
  EXPECT_EQ(copy.GetField(1)->GetFormula(), QStringLiteral("B*3"));
  EXPECT_FALSE(copy.GetField(1)->IsMarked());  // a new field, not a survivor

  AnswerWith("Cost", QString());
  // The name is taken, so accept refuses it with a message and no field is added. The cancelled
  // dialog after it adds no field either.
  dialog->OnInsert();
  EXPECT_EQ(copy.GetFieldCount(), 4);
  EXPECT_EQ(notice.messages.size(), 1);
  AnswerWith("Other", QString(), false);
  dialog->OnInsert();
  EXPECT_EQ(copy.GetFieldCount(), 4);

  DataFieldList empty;
  // With an empty list no row is selected to insert after, and the field has to become the first
  // one.
  EditDataFieldsDialog fresh(empty);
  AnswerWith("First", QString());
  fresh.OnInsert();
  EXPECT_EQ(Names(empty), QStringList{"First"});
  // This column shows a field's formula if it has one, as for Total in the other tests, and
  // otherwise its formatted initial value, here the default 100.
  EXPECT_EQ(fresh.GetList().GetText(0, 2), NumberFormatList().FormatValue(0, 100, QString()));
}

TEST_F(EditDataFieldsTest, ANewFieldKeepsTheLettersItsFormulaWizardShowed) {
  dialog->GetList().SelectRow(0);
  DataFieldDialog::SetFormulaAsker([](const QString&, const QStringList& names, int position,
                                      int mode) -> std::optional<QString> {
    EXPECT_EQ(names, (QStringList{"Cost", "Time", "Total"}));
    // Position 2 is column B, the selected Cost, after which the new field goes in as C.
    EXPECT_EQ(position, 2);
    EXPECT_EQ(mode, 0);
    // Total will be E once the new field stands after Cost.
    return QStringLiteral("E+B");
  });
  DataFieldDialog::SetRunner([](DataFieldDialog& field) {
    field.GetNameEdit().setText("Price");
    field.OnFormulaWizard();
    field.accept();
    return field.result();
  });
  dialog->OnInsert();
  // This fixture's TearDown resets the runner but not the asker, so it is cleared here for the
  // tests that follow.
  DataFieldDialog::SetFormulaAsker({});
  EXPECT_EQ(Names(copy), (QStringList{"Cost", "Price", "Time", "Total"}));
  // The wizard's letters already count the new field, so they are stored as given. Only formulas
  // that were there before are shifted, such as Total's C to D.
  EXPECT_EQ(copy.GetField(1)->GetFormula(), QStringLiteral("E+B"));
  EXPECT_EQ(copy.GetField(3)->GetFormula(), QStringLiteral("b+D*2"));
}

TEST_F(EditDataFieldsTest, ChangeRewritesTheRowOfTheSelectedField) {
  dialog->GetList().SelectRow(1);
  AnswerWith("Hours", QString());
  dialog->OnChange();
  EXPECT_EQ(Rows(), (QStringList{"Cost", "Hours", "Total"}));
  EXPECT_EQ(copy.GetField(1)->GetName(), QStringLiteral("Hours"));
  // A changed field keeps its mark as one that came from the layer, unlike an inserted one.
  // Renaming must not make it look new.
  EXPECT_TRUE(copy.GetField(1)->IsMarked());
  EXPECT_TRUE(dialog->IsModified());
}

// --- The diagram's Edit Data Fields -------------------------------------------

class EditDataFieldsCommandTest : public ViewFixtureOf<DiagramView> {
 protected:
  void SetUp() override {
    ViewFixtureOf<DiagramView>::SetUp();
    Controller().CreateLayer();
    Controller().SetScriptAndApply(QStringLiteral("Title\r\n\r\nA.\r\nB.\r\n"));
    LayerList& layers = Controller().GetLayerList();
    for (int i = 0; i < layers.GetLayerCount(); ++i) {
      DiagramModel* model = layers.GetAt(i);
      model->GetDataFields().AddField(MakeField("Cost"));
      // Treated like any other field in spite of its name: the tests expect it to be moved, and to
      // stay with its values when its neighbour is deleted.
      model->GetDataFields().AddField(MakeField("DATA_FIELD_TO_KILL"));
      model->GetDataFields().AddField(MakeField("Time"));
      int n = 0;
      for (Box* box : model->GetBoxList()->GetBoxes()) {
        box->GetDataValues().RemoveAll();
        // Each number tells where it belongs: hundreds for the layer, tens for the box, units for
        // the field. So 112 is the third field of the second box in layer 1, and a value carried
        // to the wrong place shows at once.
        for (int f = 0; f < 3; ++f) box->GetDataValues().Add(DataValue(100 * i + 10 * n + f, QString()));
        ++n;
      }
    }
    Controller().SwitchToLayer(0);
  }
  void TearDown() override {
    DiagramView::SetDataFieldsEditor({});
    DataFieldDialog::SetRunner({});
    ViewFixtureOf<DiagramView>::TearDown();
  }
  // Runs the command with the real dialog, driven by the given steps.
  void RunWith(const std::function<void(EditDataFieldsDialog&)>& steps) {
    // Holds the steps by reference, which is enough because the command runs the editor before
    // RunWith returns. TearDown clears the editor afterwards.
    DiagramView::SetDataFieldsEditor([&steps](DataFieldList& copy) {
      EditDataFieldsDialog dialog(copy);
      steps(dialog);
      dialog.accept();
      // Tells the command whether there is anything to apply. On false it must leave the layers
      // alone and record no undo step.
      return dialog.IsModified();
    });
    view.RunDocumentViewCommand(DiagramView::kCmdEditDataFields);
  }
  int Steps() { return Controller().GetUndoManager().GetUndoCount(); }
  // Every box's numbers in every layer, layer by layer.
  QList<QList<double>> AllNumbers() {
    // Gives one entry per box, without a level for the layers, so a single comparison covers them
    // all.
    QList<QList<double>> all;
    LayerList& layers = Controller().GetLayerList();
    for (int i = 0; i < layers.GetLayerCount(); ++i) {
      for (Box* box : layers.GetAt(i)->GetBoxList()->GetBoxes()) {
        QList<double> numbers;
        box->GetDataValues().GetNumbers(numbers);
        all.append(numbers);
      }
    }
    return all;
  }
};

TEST_F(EditDataFieldsCommandTest, OkWithoutChangesRecordsNothingAndLeavesTheLayers) {
  const QList<QList<double>> before = AllNumbers();
  const int steps = Steps();
  RunWith([](EditDataFieldsDialog&) {});
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(AllNumbers(), before);
}

// The second run starts from the result of the first, so its row numbers refer to the order Price,
// Time, DATA_FIELD_TO_KILL.
TEST_F(EditDataFieldsCommandTest, RenameMoveAndDeleteCarryEveryBoxsValuesInEveryLayer) {
  const QList<QList<double>> before = AllNumbers();
  const int steps = Steps();
  RunWith([this](EditDataFieldsDialog& dialog) {
    dialog.GetList().SelectRow(0);
    DataFieldDialog::SetRunner([](DataFieldDialog& field) {
      field.GetNameEdit().setText("Price");
      field.accept();
      return field.result();
    });
    dialog.OnChange();
    dialog.GetList().SelectRow(2);
    dialog.OnMoveUp();  // Price, Time, DATA_FIELD_TO_KILL
  });
  // The rename and the move, over every layer, count as a single undo step.
  EXPECT_EQ(Steps(), steps + 1);
  LayerList& layers = Controller().GetLayerList();
  QList<QList<double>> expected;
  // Values move with their field: a box with 110, 111, 112 now holds 110, 112, 111.
  for (const QList<double>& numbers : before) expected.append({numbers[0], numbers[2], numbers[1]});
  EXPECT_EQ(AllNumbers(), expected);
  for (int i = 0; i < layers.GetLayerCount(); ++i)
    EXPECT_EQ(Names(layers.GetAt(i)->GetDataFields()), (QStringList{"Price", "Time", "DATA_FIELD_TO_KILL"})) << i;

  RunWith([](EditDataFieldsDialog& dialog) {
    dialog.GetList().SelectRow(1);
    dialog.OnDelete();
  });
  expected.clear();
  // Deleting Time takes out the value that was third at the start, so the same box is left with
  // 110 and 111.
  for (const QList<double>& numbers : before) expected.append({numbers[0], numbers[1]});
  EXPECT_EQ(AllNumbers(), expected);
  EXPECT_EQ(Names(layers.GetAt(1)->GetDataFields()), (QStringList{"Price", "DATA_FIELD_TO_KILL"}));
}

}  // namespace
}  // namespace vorrel::test
