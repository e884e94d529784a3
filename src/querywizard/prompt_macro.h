#pragma once

// Finding PROMPT macros in a statement and replacing each by its value.

#include <QString>

namespace vorrel {

// Results of ExpandPromptMacros.
enum PromptExpansion {
  kPromptsReplaced = 0,
  kPromptsNone = 1,
  kPromptsCancelled = -2,
};

// The start of the first PROMPT keyword at or after from that stands at the
// text's start or after a blank and is followed by "(" (blanks between), or
// -1; macro receives the keyword through its closing parenthesis, or stays
// empty when the macro is not closed.
qsizetype FindPromptMacro(const QString& text, QString& macro, qsizetype from = 0);
// The parenthesis that closes the one at open (those inside quotes do not
// count), or -1.
qsizetype FindMatchingParen(const QString& text, qsizetype open);

// Replaces every macro by its value (asking the user when interactive, else
// taking the defaults). An inserted value is never searched for macros
// again. Parse errors are raised as CPromptParserException.
int ExpandPromptMacros(const QString& text, bool interactive, QString& result);

}  // namespace vorrel
