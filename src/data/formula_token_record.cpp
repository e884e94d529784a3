/*
 * Puts a token into the blank state from which both constructors start.
 */
#include "data/formula_token_record.h"

#include "data/formula_tables.h"

namespace vorrel {

void FormulaTokenRecord::Reset() {
  m_value = 0.0;
  m_kind = kUnclassified;
  m_text.clear();
  m_mark = 0;
  m_precedence = 0;
  m_parent = nullptr;
  m_left = nullptr;
  m_right = nullptr;
  m_partner = nullptr;
  // Code 0 is already Abs, and operator 0 is add, so zero cannot mean none.
  m_functionCode = kNoFunction;
  m_operatorCode = kNoOperator;
}

}  // namespace vorrel
