#pragma once

// One token of a formula of the data-field formula evaluator and, once the
// formula is parsed, one node of its parse tree.

#include "engine/util/list_element.h"

#include <QString>

namespace vorrel {

enum FormulaTokenKind {
  kUnclassifiedToken = 0,
  kNumberToken = 1,
  kFieldNameToken = 2,
  kFunctionToken = 3,
  kOperatorToken = 4,  // the comma included
  kOpenParenToken = 5,
  kCloseParenToken = 6,
};

enum FormulaFunction {
  kFunctionAbs = 0,
  kFunctionSin = 1,
  kFunctionCos = 2,
  kFunctionTan = 3,
  kFunctionSqrt = 4,
  kFunctionDeg = 5,
  kFunctionRad = 6,
  // 7 names no function
  kFunctionAnd = 8,
  kFunctionOr = 9,
  kFunctionIf = 10,
  kFunctionSum = 11,
  kFunctionMax = 12,
  kFunctionMin = 13,
  kFunctionAverage = 14,
  kNoFunction = 15,
};

enum FormulaOperator {
  kOperatorPlus = 0,
  kOperatorMinus = 1,
  kOperatorTimes = 2,
  kOperatorDivide = 3,
  kOperatorPower = 4,
  kOperatorGreater = 5,
  kOperatorLess = 6,
  kOperatorEqual = 7,
  kOperatorGreaterOrEqual = 8,
  kOperatorLessOrEqual = 9,
  kOperatorNotEqual = 10,
  kOperatorCloseComma = 11,  // the operator table's entry "),"
  kNoOperator = 12,          // also "(", ")" and ","
};

class FormulaToken : public ListElement {
 public:
  FormulaToken() { Reset(); }
  explicit FormulaToken(const QString& tokenText) {
    Reset();
    text = tokenText;
  }

  // No links, unclassified, no function or operator, value 0.
  void Reset();

  FormulaToken* parent = nullptr;
  FormulaToken* left = nullptr;
  FormulaToken* right = nullptr;
  // The matching parenthesis of a "(" or ")" token.
  FormulaToken* partner = nullptr;
  int kind = kUnclassifiedToken;
  int functionCode = kNoFunction;
  int operatorCode = kNoOperator;
  double value = 0.0;
  QString text;
  quint8 precedence = 0;  // binding level of an operator, 0 to 4
  quint8 mark = 0;
};

}  // namespace vorrel
