/*
 * Runs formulas through the evaluator and rewrites their field letters with the checker. Parse
 * takes the text and a list of numbers, and syntax faults show in GetError and GetErrorText at
 * once; Evaluate then computes, and GetResult holds the value or 0 after a failure. EvaluateWith
 * reuses one parse with other numbers, and CheckSyntax needs only a count of fields. Letters name
 * the fields in order from B, which is also what ShiftReferences relies on when fields are
 * removed, inserted or swapped.
 */
#include "engine/data/recording_notice.h"
#include "engine/util/formula_checker.h"
#include "engine/util/formula_evaluator.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vorrel;
using vorrel::test::RecordingNotice;

namespace {

// The first number is B, the second C, and so on; A names nothing. The error is the text after the
// prefix, and value has no part in a case that expects one.
struct FormulaCase {
  const char* formula;
  QList<double> numbers;
  double value;
  // Empty when the formula computes to value.
  const char* error = "";
};

const char* const kSyntax = "syntax error : ";
const char* const kCalculation = "calculation error : ";

std::string Describe(const FormulaCase& c) {
  std::string text = std::string("\"") + c.formula + "\" with";
  for (double n : c.numbers) {
    text += ' ';
    text += std::to_string(n);
  }
  return text;
}

}  // namespace

TEST(FormulaEvaluator, ComputesEveryOperatorAndFunctionOrNamesTheFault) {
  const std::string calc = kCalculation;
  const std::string syn = kSyntax;
  // The tables keep only pointers to these strings, so the strings must outlive both loops.
  // Nesting 999 deep is accepted and 1001 is refused.
  const std::string tooDeep = std::string(1001, '(') + "B" + std::string(1001, ')');
  const std::string deepEnough = std::string(999, '(') + "B" + std::string(999, ')');
  // Depth is not only a matter of parentheses: 1500 additions in a row are refused as too complex
  // as well.
  std::string longChain = "B";
  for (int i = 0; i < 1500; ++i) longChain += "+B";
  // Equal operators group from the left, powers included: 2^3^2 is (2^3)^2 = 64, not 2^9 = 512. In
  // 3>2=1 the first comparison gives 1, which then equals 1. AND over several arguments gives 1 or
  // 0, but with a single argument it hands that back, so AND(B) with 2 is 2. A second decimal
  // point ends the number, so 1.5.2 reads as 1.5.
  const FormulaCase cases[] = {
      // Precedence and association.
      {"1+2*3", {}, 7},
      {"(1+2)*3", {}, 9},
      {"2^3^2", {}, 64},
      {"10-4-3", {}, 3},
      {"8/2/2", {}, 2},
      {"2*3^2", {}, 18},
      {"B*C^D*E", {2, 3, 2, 5}, 90},
      {"B+C*D-E/F", {1, 2, 3, 8, 4}, 5},
      // Comparisons give 1 or 0 and bind below the arithmetic.
      {"3>2", {}, 1},
      {"3>2=1", {}, 1},
      {"2<3", {}, 1},
      {"2=2", {}, 1},
      {"2<>2", {}, 0},
      {"3<>2", {}, 1},
      {"5>=5", {}, 1},
      {"4<=3", {}, 0},
      {"B>=C", {3, 2}, 1},
      {"B+1>C*2", {5, 2}, 1},
      // Functions of one argument.
      {"ABS(B)", {-3}, 3},
      {"SQRT(B)", {9}, 3},
      {"SIN(0)", {}, 0},
      {"COS(0)", {}, 1},
      {"TAN(0)", {}, 0},
      {"DEG(B)", {3.141592653589793}, 180},
      {"RAD(180)", {}, 3.141592653589793},
      {"ABS((B))", {-2}, 2},
      // Functions of several arguments.
      {"IF(B>0,1,2)", {5}, 1},
      {"IF(B>0,1,2)", {0}, 2},
      {"IF(B,C,D)", {1, 7, 8}, 7},
      {"SUM(B,C,D)", {1, 2, 3}, 6},
      {"SUM(B)", {4}, 4},
      {"AVERAGE(B,C)", {1, 2}, 1.5},
      {"AVERAGE(B,C,D,E)", {1, 2, 3, 4}, 2.5},
      {"MAX(B,C,D)", {1, 5, 3}, 5},
      {"MIN(B,C,D)", {4, 2, 3}, 2},
      {"AND(B,C)", {2, 3}, 1},
      {"AND(B,C)", {2, 0}, 0},
      {"AND(B)", {2}, 2},
      {"OR(0,0)", {}, 0},
      {"OR(0,3)", {}, 1},
      {"SUM(SUM(B,C),D)*2", {1, 2, 3}, 12},
      {"IF(B>0,SUM(B,C),MAX(C,D))", {-1, 4, 9}, 9},
      // A separator outside a call gives 0.
      {"B,C", {1, 2}, 0},
      {"(B,C)", {1, 2}, 0},
      // Numbers, blanks and case.
      {"1.5.2", {}, 1.5},
      {".5", {}, 0.5},
      {"S U M ( B )", {7}, 7},
      {"if(b>0,c,2)+d", {1, 2, 3}, 5},
      {deepEnough.c_str(), {3}, 3},
      // Computation errors.
      {"B/C", {4, 0}, 0, "Divided by 0"},
      {"B/(C-C)", {4, 1}, 0, "Divided by 0"},
      {"IF(B,1)", {1}, 0, "Wrong function argument"},
      {"SQRT(B)", {-1}, 0, "Domain error"},
      {"B^C", {10, 400}, 0, "Overflow"},
      {"B*C", {1e308, 10}, 0, "Overflow"},
      {"SUM(B,C)", {1e308, 1e308}, 0, "Overflow"},
  };
  for (const FormulaCase& c : cases) {
    // A fresh evaluator for each case, because the error flag outlives a later Parse and would
    // fail every case after the first error.
    FormulaEvaluator evaluator;
    evaluator.Parse(QString::fromStdString(c.formula), c.numbers);
    // Even the cases that fail later must parse without error here: division by zero, domain and
    // overflow faults belong to Evaluate.
    ASSERT_EQ(evaluator.GetError(), 0) << Describe(c) << ": " << evaluator.GetErrorText().toStdString();
    const bool ok = evaluator.Evaluate();
    if (*c.error == '\0') {
      EXPECT_TRUE(ok) << Describe(c) << ": " << evaluator.GetErrorText().toStdString();
      EXPECT_DOUBLE_EQ(evaluator.GetResult(), c.value) << Describe(c);
    } else {
      EXPECT_FALSE(ok) << Describe(c);
      EXPECT_EQ(evaluator.GetError(), 1) << Describe(c);
      EXPECT_EQ(evaluator.GetResult(), 0) << Describe(c);
      EXPECT_EQ(evaluator.GetErrorText().toStdString(), calc + c.error) << Describe(c);
    }
  }

  // The message names the offending token or pair of tokens. With three numbers the letters end at
  // D, so E is refused. An unclosed parenthesis is reported as the missing ")" and a surplus one
  // as the missing "(". Exponents are not read, so 1E5 is a mixed token.
  const FormulaCase refused[] = {
      {"", {}, 0, "Empty formula"},
      {"   ", {}, 0, "Empty formula"},
      // No unary signs: at the start as an operator, elsewhere in the pre-check.
      {"-B", {1}, 0, "-"},
      {"+B", {1}, 0, "+"},
      {"B+", {1}, 0, "+"},
      {"B*-C", {1, 2}, 0, "*-"},
      {"(-B)", {1}, 0, "(-"},
      {"B++C", {1, 2}, 0, "++"},
      {"B=>C", {1, 2}, 0, "=>"},
      {"B<>=C", {1, 2}, 0, "<>="},
      {"SUM()", {}, 0, "()"},
      {"(B)(C)", {1, 2}, 0, ")("},
      // Bad references, unknown functions, mixed tokens.
      {"A", {1}, 0, "A"},
      {"E", {1, 2, 3}, 0, "E"},
      {"FOO(B)", {1}, 0, "FOO"},
      {"SUM+B", {1}, 0, "SUM"},
      {"2B", {1}, 0, "2B"},
      {"B2", {1}, 0, "B2"},
      {"1E5", {}, 0, "1E5"},
      // Function arguments and parentheses.
      {"SIN(B,C)", {1, 2}, 0, "Wrong function argument"},
      {"(B+C", {1, 2}, 0, ")"},
      {"B+C)", {1, 2}, 0, "("},
      {")B(", {1}, 0, ")"},
      // Operands must be joined by an operator.
      {"B(C)", {1, 2}, 0, "B("},
      {"(B)C", {1, 2}, 0, ")C"},
      {"(B)SUM(C)", {1, 2}, 0, ")("},
      {tooDeep.c_str(), {1}, 0, "Formula too complex"},
      {longChain.c_str(), {1}, 0, "Formula too complex"},
  };
  for (const FormulaCase& c : refused) {
    FormulaEvaluator evaluator;
    evaluator.Parse(QString::fromStdString(c.formula), c.numbers);
    EXPECT_EQ(evaluator.GetError(), 1) << Describe(c);
    EXPECT_EQ(evaluator.GetErrorText().toStdString(), syn + c.error) << Describe(c);
    // A refused formula stays refused: Evaluate reports failure and the result remains 0.
    EXPECT_FALSE(evaluator.Evaluate()) << Describe(c);
    EXPECT_EQ(evaluator.GetResult(), 0) << Describe(c);
  }
}

TEST(FormulaEvaluator, ChecksSyntaxAgainstACountOfLetters) {
  FormulaEvaluator ok;
  // Two fields allow B and C. Evaluating still works without any numbers supplied, and gives 0
  // here; D below is the third letter and is refused.
  ok.CheckSyntax(QStringLiteral("B+C"), 2);
  EXPECT_EQ(ok.GetError(), 0);
  EXPECT_TRUE(ok.Evaluate());
  EXPECT_EQ(ok.GetResult(), 0);

  FormulaEvaluator past;
  past.CheckSyntax(QStringLiteral("B+D"), 2);
  EXPECT_EQ(past.GetErrorText(), QStringLiteral("syntax error : D"));

  // Letters go on past Z with the following character codes.
  FormulaEvaluator many;
  // B to Z makes 25 letters, so the 26th field is "[", the character after Z.
  many.CheckSyntax(QStringLiteral("Z+["), 26);
  EXPECT_EQ(many.GetError(), 0) << many.GetErrorText().toStdString();
}

TEST(FormulaEvaluator, KeepsTheErrorFlagAcrossParses) {
  FormulaEvaluator evaluator;
  evaluator.Parse(QStringLiteral("B/C"), {1, 0});
  EXPECT_FALSE(evaluator.Evaluate());
  // The new parse clears the message but not the flag, so Evaluate still refuses a valid formula.
  // A new formula after a failure needs a new evaluator.
  evaluator.Parse(QStringLiteral("B+C"), {1, 2});
  EXPECT_EQ(evaluator.GetErrorText(), QString());
  EXPECT_EQ(evaluator.GetError(), 1);
  EXPECT_FALSE(evaluator.Evaluate());
}

TEST(FormulaEvaluator, OneParseComputesWithOtherNumbers) {
  FormulaEvaluator evaluator;
  evaluator.Parse(QStringLiteral("B/C"), {1, 1});
  const double fine[] = {3, 4};
  const double zero[] = {3, 0};
  double result = 0;
  ASSERT_TRUE(evaluator.EvaluateWith(fine, 2, result));
  EXPECT_EQ(result, 0.75);
  // Two ways to fail: a zero divisor, and one number for a formula that also names C.
  EXPECT_FALSE(evaluator.EvaluateWith(zero, 2, result));
  EXPECT_FALSE(evaluator.EvaluateWith(fine, 1, result));
  // The failures left the evaluator as it was.
  EXPECT_EQ(evaluator.GetError(), 0);
  // Evaluate still uses the numbers given to Parse, 1 / 1, not those passed in between.
  EXPECT_TRUE(evaluator.Evaluate());
  EXPECT_EQ(evaluator.GetResult(), 1);
}

TEST(FormulaChecker, MovesFieldLettersForEachMode) {
  // The field number n counts from 0, so 0 is B. Removing field 1 (C) moves D down to C; inserting
  // after field 0 leaves B and moves C up to D. Swapping exchanges B and C wherever they stand,
  // and each letter keeps its case. Only a letter standing alone is a reference, so AB stays
  // whole.
  const struct {
    const char* formula;
    int n;
    int mode;
    const char* expected;
  } cases[] = {
      // Removing the second field.
      {"B+D", 1, FormulaChecker::kRemove, "B+C"},
      {"B + E*F", 2, FormulaChecker::kRemove, "B + D*E"},
      {"SUM(B,D)", 1, FormulaChecker::kRemove, "SUM(B,C)"},
      // Inserting after the first field.
      {"B+C", 0, FormulaChecker::kInsertAfter, "B+D"},
      {"B^C", 0, FormulaChecker::kInsertAfter, "B^D"},
      {"b*c", 0, FormulaChecker::kInsertAfter, "b*d"},
      // Swapping the first two fields.
      {"B-C", 0, FormulaChecker::kSwapWithNext, "C-B"},
      {"IF(C>B,b,D)", 0, FormulaChecker::kSwapWithNext, "IF(B>C,c,D)"},
      // Names and numbers are no letters.
      {"MAX(B,C)+2", 0, FormulaChecker::kSwapWithNext, "MAX(C,B)+2"},
      {"AB+C", 0, FormulaChecker::kInsertAfter, "AB+D"},
  };
  const FormulaChecker checker;
  for (const auto& c : cases) {
    EXPECT_EQ(checker.ShiftReferences(QString::fromLatin1(c.formula), c.n, c.mode), QString::fromLatin1(c.expected))
        << c.formula << " n " << c.n << " mode " << c.mode;
  }
}

TEST(FormulaChecker, FormulaNamingTheRemovedFieldBecomesInvalidWithABeep) {
  RecordingNotice notice;
  // The checker beeps through this pointer, so the notice is declared first and outlives it.
  const FormulaChecker checker(&notice);
  // Field 1 is C, in either case. The whole formula is replaced, not just the letter, with one
  // beep per call; the last call shows that a successful shift stays silent.
  EXPECT_EQ(checker.ShiftReferences(QStringLiteral("B+C"), 1, FormulaChecker::kRemove), QStringLiteral("INVALID"));
  EXPECT_EQ(checker.ShiftReferences(QStringLiteral("2*c"), 1, FormulaChecker::kRemove), QStringLiteral("INVALID"));
  EXPECT_EQ(notice.beeps, 2);
  EXPECT_EQ(checker.ShiftReferences(QStringLiteral("B+D"), 1, FormulaChecker::kRemove), QStringLiteral("B+C"));
  EXPECT_EQ(notice.beeps, 2);
}
