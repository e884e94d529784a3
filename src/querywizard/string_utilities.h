#pragma once

// Text services the wizard's steps share: the test of a statistics variable
// name and two rewriting routines.

#include <QString>

namespace vorrel {

// Results of CheckVariableName.
enum VariableNameCheck {
  kVariableNameValid = 0,
  kVariableNameStartsWithHash = 1,
  kVariableNameStartsWithDollar = 2,
  kVariableNameBadLength = 3,
  kVariableNameBadMiddle = 4,
  kVariableNameReserved = 5,
  kVariableNameBadFirst = 6,
  kVariableNameBadLast = 7,
};

// The longest variable name, in bytes.
inline constexpr int kMaxVariableNameBytes = 8;

// Tests a name of 1 to 8 bytes (its UTF-8 form): letters, "@", "#", "$",
// "_", digits and "." in their allowed places, not a reserved word.
int CheckVariableName(const QString& name);

// Every occurrence of find (left to right, never overlapping, never
// searched again) replaced; count the replacements, replacementLength the
// replacement's length when there was one.
QString ReplaceAll(const QString& text, const QString& find, const QString& replacement, int& replacementLength,
                   int& count);

// As ReplaceAll, but text inside single-quoted literals (a doubled quote
// standing for one quote) is copied as it stands.
QString ReplaceOutsideLiterals(const QString& text, const QString& find, const QString& replacement,
                               int& replacementLength, int& count);

// Puts escape in front of each character of text that belongs to set.
void EscapeChars(QString& text, const QString& set, const QString& escape);

}  // namespace vorrel
