/*
 * Puts a token's own fields back to blank; linked tokens and the list position stay untouched.
 */
#include "engine/util/formula_token.h"

namespace vorrel {

void FormulaToken::Reset() {
  value = 0.0;
  kind = kUnclassifiedToken;
  text.clear();
  mark = 0;
  precedence = 0;
  parent = nullptr;
  left = nullptr;
  right = nullptr;
  partner = nullptr;
  functionCode = kNoFunction;
  operatorCode = kNoOperator;
}

}  // namespace vorrel
