#pragma once

// The two fixed tables of the formula language: operators with their
// binding levels, and the functions. Codes are those the parse-tree tokens
// carry.

#include <QStringView>

namespace vorrel {

enum FormulaOperatorCode {
  kOperatorAdd = 0,
  kOperatorSubtract = 1,
  kOperatorMultiply = 2,
  kOperatorDivide = 3,
  kOperatorPower = 4,
  kOperatorGreater = 5,
  kOperatorLess = 6,
  kOperatorEqual = 7,
  kOperatorGreaterOrEqual = 8,
  kOperatorLessOrEqual = 9,
  kOperatorNotEqual = 10,
  kOperatorSeparator = 11,
  // The end of the table; also every text that is no operator.
  kNoOperator = 12,
};

enum FormulaFunctionCode {
  kFunctionAbs = 0,
  kFunctionSin = 1,
  kFunctionCos = 2,
  kFunctionTan = 3,
  kFunctionSqrt = 4,
  kFunctionDeg = 5,
  kFunctionRad = 6,
  // Code 7 names no function.
  kFunctionAnd = 8,
  kFunctionOr = 9,
  kFunctionIf = 10,
  kFunctionSum = 11,
  kFunctionMax = 12,
  kFunctionMin = 13,
  kFunctionAverage = 14,
  kNoFunction = 15,
};

// The characters that split a formula into operands.
inline constexpr char16_t kFormulaOperatorChars[] = u"+-*/^()=><,";

bool IsFormulaOperatorChar(char16_t c);

// The code of an operator text, ignoring case; kNoOperator for any other.
int LookUpOperator(QStringView text);
// 4 for the power, 3 for * and /, 2 for + and - (and any other code), 1 for
// the comparisons, 0 for the argument separator.
int GetOperatorPrecedence(int code);
// The code of a function name, ignoring case; kNoFunction for any other.
int LookUpFunction(QStringView name);
// The functions of one argument; the others take one or more.
inline bool IsSingleArgumentFunction(int code) { return code >= kFunctionAbs && code <= kFunctionRad; }

}  // namespace vorrel
