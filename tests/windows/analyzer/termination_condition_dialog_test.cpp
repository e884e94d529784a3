/*
 * Checks the dialog that composes a formula over data fields, such as "(B > 10.00)". Field,
 * operator and value first make an operand; Append then adds it to the formula, and two further
 * lists add logic words and brackets. OK accepts a formula that can be read or an empty one, with
 * a question if an operand was composed but not used.
 */
#include "windows/analyzer/termination_condition_dialog.h"

#include "../../engine/data/recording_notice.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace vorrel {
namespace {

using test::RecordingNotice;

class TerminationConditionDialogTest : public ::testing::Test {
 protected:
  // Picks an entry of a list as the user would.
  static void Choose(QComboBox* list, int index) {
    // Setting the index does not emit activated, which Qt keeps for the user's choice, so the
    // signal is emitted by hand.
    list->setCurrentIndex(index);
    emit list->activated(index);
  }
  // Makes the operand and leaves the formula alone until Append is clicked.
  void Compose(int field, int op, const QString& value) {
    dialog.GetFieldList()->setCurrentIndex(field);
    dialog.GetOperatorList()->setCurrentIndex(op);
    dialog.GetValueEdit()->setText(value);
    dialog.GetAddButton()->click();
  }

  RecordingNotice notice;
  TerminationConditionDialog dialog{{"Cost", "Time"}, QString(), nullptr, &notice};
};

TEST_F(TerminationConditionDialogTest, ComposesOperandsWordsAndBrackets) {
  EXPECT_EQ(dialog.GetFieldList()->itemText(1), "(C) Time");
  Compose(0, 0, "10");
  EXPECT_EQ(dialog.GetOperand(), "(B > 10.00)");
  dialog.GetAppendButton()->click();
  dialog.GetAppendButton()->click();
  EXPECT_EQ(dialog.GetFormula(), "(B > 10.00)(B > 10.00)") << "the operand stays for another append";

  // Clear empties the formula but keeps the operand, so the next Append works without composing
  // again.
  dialog.Clear();
  dialog.GetAppendButton()->click();
  Choose(dialog.GetLogicList(), 2);
  Compose(1, 5, "-2.5");
  dialog.GetAppendButton()->click();
  EXPECT_EQ(dialog.GetFormula(), "(B > 10.00)OR(C <> -2.50)");
  // The first bracket entry puts the whole formula so far in brackets.
  Choose(dialog.GetBracketsList(), 1);
  Choose(dialog.GetLogicList(), 1);
  EXPECT_EQ(dialog.GetFormula(), "((B > 10.00)OR(C <> -2.50))AND");
  EXPECT_EQ(dialog.GetLogicList()->currentIndex(), 0) << "the lists go back to their titles";
  EXPECT_EQ(dialog.GetBracketsList()->currentIndex(), 0);
  Choose(dialog.GetLogicList(), 0);
  Choose(dialog.GetBracketsList(), 0);
  EXPECT_EQ(dialog.GetFormula(), "((B > 10.00)OR(C <> -2.50))AND") << "the titles add nothing";

  dialog.GetClearButton()->click();
  EXPECT_EQ(dialog.GetFormula(), "");
  EXPECT_TRUE(notice.messages.isEmpty());
}

TEST_F(TerminationConditionDialogTest, AValueThatIsNoNumberComposesNothing) {
  Compose(0, 0, "7");
  // "1e999" looks like a number but exceeds the range of a double. The operand made from 7 has to
  // survive each refusal.
  for (const char* text : {"abc", "", "1,5x", "1e999"}) {
    notice.messages.clear();
    Compose(1, 1, text);
    EXPECT_EQ(notice.messages.size(), 1) << text;
    EXPECT_EQ(dialog.GetOperand(), "(B > 7.00)") << text;
  }
}

TEST_F(TerminationConditionDialogTest, OkStoresEmptyOrReadableFormulasOnly) {
  dialog.GetFormulaEdit()->setText("  ");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted) << "nothing composed: no question";
  EXPECT_TRUE(notice.questions.isEmpty());
  EXPECT_EQ(dialog.GetFormula(), "");

  Compose(0, 0, "1");
  // The accept() above left the result at Accepted, so it is reset to make a refusal visible.
  dialog.setResult(QDialog::Rejected);
  notice.answerYes = false;
  dialog.accept();
  EXPECT_EQ(notice.questions.size(), 1);
  EXPECT_EQ(dialog.result(), QDialog::Rejected) << "No keeps the dialog open";
  notice.answerYes = true;
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetFormula(), "") << "Yes stores the empty condition";

  struct Case {
    const char* formula;
    bool accepted;
  };
  // With two fields the letters end at C, so "(D > 1)" names no field. The other refused formulas
  // break off in the middle.
  const Case cases[] = {
      {"(B > 10.00) AND (C < 3.00)", true},
      {"(B > 1)&(C < 2)|(B = 0)", true},
      {"(B > ", false},
      {"(D > 1)", false},
      {"(B > 1) AND", false},
  };
  for (const Case& c : cases) {
    notice.messages.clear();
    dialog.setResult(QDialog::Rejected);
    dialog.GetFormulaEdit()->setText(c.formula);
    dialog.accept();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.formula;
    EXPECT_EQ(notice.messages.size(), c.accepted ? 0 : 1) << c.formula;
    EXPECT_EQ(dialog.GetFormula(), c.formula) << "the formula stays as typed";
  }
}

}  // namespace
}  // namespace vorrel
