/*
 * Answers lookups in the operator and function tables by scanning them from the start; texts are
 * compared whole, so > does not match >=, and a miss gives the "none" code or, for precedence, a
 * fixed level.
 */
#include "engine/util/formula_tables.h"

#include <QString>

namespace vorrel {

namespace {

struct OperatorEntry {
  int code;
  const char* text;
  int precedence;
};

// A higher number binds tighter. The evaluator links operators in falling order of this number, so
// changing one regroups existing formulas.
constexpr OperatorEntry kOperators[] = {
    {kOperatorPlus, "+", 2},         {kOperatorMinus, "-", 2},     {kOperatorTimes, "*", 3},
    {kOperatorDivide, "/", 3},       {kOperatorPower, "^", 4},     {kOperatorGreater, ">", 1},
    {kOperatorLess, "<", 1},         {kOperatorEqual, "=", 1},     {kOperatorGreaterOrEqual, ">=", 1},
    {kOperatorLessOrEqual, "<=", 1}, {kOperatorNotEqual, "<>", 1}, {kOperatorSeparator, ",", 0},
};
constexpr int kOtherPrecedence = 2;

struct FunctionEntry {
  int code;
  const char* name;
};

constexpr FunctionEntry kFunctions[] = {
    {kFunctionAbs, "ABS"},   {kFunctionSin, "SIN"},         {kFunctionCos, "COS"}, {kFunctionTan, "TAN"},
    {kFunctionSqrt, "SQRT"}, {kFunctionDeg, "DEG"},         {kFunctionRad, "RAD"}, {kFunctionAnd, "AND"},
    {kFunctionOr, "OR"},     {kFunctionIf, "IF"},           {kFunctionSum, "SUM"}, {kFunctionMax, "MAX"},
    {kFunctionMin, "MIN"},   {kFunctionAverage, "AVERAGE"},
};

}  // namespace

bool IsFormulaOperatorChar(char16_t c) {
  for (char16_t op : kFormulaOperatorChars) {
    // The array is made from a string literal and so ends in a zero; without the first test a null
    // character would count as an operator.
    if (op != 0 && op == c) return true;
  }
  return false;
}

int LookUpOperator(QStringView text) {
  for (const OperatorEntry& e : kOperators) {
    if (text.compare(QLatin1StringView(e.text), Qt::CaseInsensitive) == 0) return e.code;
  }
  return kNoOperator;
}

int GetOperatorPrecedence(int code) {
  for (const OperatorEntry& e : kOperators) {
    if (e.code == code) return e.precedence;
  }
  // Reached by kNoOperator, which has no entry.
  return kOtherPrecedence;
}

int LookUpFunction(QStringView name) {
  for (const FunctionEntry& e : kFunctions) {
    if (name.compare(QLatin1StringView(e.name), Qt::CaseInsensitive) == 0) return e.code;
  }
  return kNoFunction;
}

}  // namespace vorrel
