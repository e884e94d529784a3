#pragma once

// The two fixed tables of the formula language: operators with their
// binding levels, and the functions. Codes are those that formula tokens
// carry (util/formula_token.h).

#include "engine/util/formula_token.h"

#include <QChar>
#include <QStringView>

namespace vorrel {

// The language's operator table holds the argument separator "," under
// code 11, which binds below everything else.
inline constexpr int kOperatorSeparator = 11;

// The characters that split a formula into operands.
inline constexpr char16_t kFormulaOperatorChars[] = u"+-*/^()=><,";

bool IsFormulaOperatorChar(char16_t c);

// A formula names the fields of a record by letter, the first field by B.
inline constexpr char16_t kFirstFieldLetter = u'B';
// Field letters are the plain Latin ones.
inline bool IsAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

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
