#pragma once

// Checks a formula of the data fields' arithmetic language, builds its tree
// and computes it with the numbers of one box. The letter B stands for the
// first number, C for the second and so on. Failures never throw: they set
// the error flag (which stays set for the evaluator's life) and the error
// text, which the callers show.

#include "engine/util/formula_token.h"
#include "engine/util/object_list_base.h"

#include <QList>
#include <QString>
#include <QVarLengthArray>

#include <vector>

namespace vorrel {

class FormulaEvaluator {
 public:
  static inline const QString kSyntaxError = QStringLiteral("syntax error : %s");
  static inline const QString kCalculationError = QStringLiteral("calculation error : %s");
  static inline const QString kEmptyFormula = QStringLiteral("Empty formula");
  static inline const QString kWrongArgument = QStringLiteral("Wrong function argument");
  static inline const QString kEmptyParentheses = QStringLiteral("()");
  static inline const QString kDividedByZero = QStringLiteral("Divided by 0");
  // Results beyond the range of numbers, and results that are no number
  // (the root of a negative number), are errors rather than shown as such.
  static inline const QString kOverflow = QStringLiteral("Overflow");
  static inline const QString kDomainError = QStringLiteral("Domain error");
  // Trees deeper than kMaxDepth are refused, so that neither the parse nor
  // the computation can exhaust the stack on a pathological formula.
  static inline const QString kTooComplex = QStringLiteral("Formula too complex");
  static constexpr int kMaxDepth = 1000;

  FormulaEvaluator();
  ~FormulaEvaluator();
  FormulaEvaluator(const FormulaEvaluator&) = delete;
  FormulaEvaluator& operator=(const FormulaEvaluator&) = delete;

  // Checks the formula and builds its tree with one letter per number.
  void Parse(const QString& formula, const QList<double>& numbers);
  // The same with count letters, each 0.
  void CheckSyntax(const QString& formula, int count);
  // Computes the tree with the letters' numbers into the result; true while
  // the error flag is clear.
  bool Evaluate();
  // Computes the parsed tree with other numbers for the letters (as many as
  // the parse defined) and touches no state, so one parse serves many boxes.
  // False for a failed parse or a failing computation.
  bool EvaluateWith(const double* numbers, qsizetype count, double& result) const;

  int GetError() const { return m_error; }
  double GetResult() const { return m_result; }
  const QString& GetErrorText() const { return m_errorText; }
  // The formula as parsed: without blanks, in upper case.
  const QString& GetFormula() const { return m_formula; }

 private:
  // Most calls have few arguments; they stay off the heap.
  using Arguments = QVarLengthArray<double, 16>;
  struct Numbers {
    const double* values;
    qsizetype count;
  };

  FormulaToken* First() const { return static_cast<FormulaToken*>(m_tokens.GetFirst()); }
  void Clear();
  void Run(const QString& formula);
  void Fail(const QString& detail);
  bool PreCheck();
  bool Tokenize();
  bool BindFunctions();
  bool CheckStructure();
  bool BuildTree();
  void CheckCalls();
  bool Compute(const FormulaToken* node, Numbers numbers, double& value, QString& detail) const;
  bool CollectArguments(const FormulaToken* separator, Numbers numbers, Arguments& args, QString& detail) const;

  int m_error = 0;
  double m_result = 0;
  QString m_formula;
  QString m_errorText;
  // Holds the top node of the tree as its right operand.
  FormulaToken m_root;
  QList<double> m_variables;
  // Owns the tokens, in formula order.
  ObjectListBase m_tokens;
  std::vector<FormulaToken*> m_parentheses;
  std::vector<FormulaToken*> m_operators;
};

}  // namespace vorrel
