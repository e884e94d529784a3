#pragma once

// The passwords that command texts show only as "#" and a number. The
// library keeps them in a table of its own, numbered from 0xC000, for as
// long as it stays loaded; a program that runs the command reads a
// password back under its number while the library is loaded.

#include <QString>

namespace vorrel {

inline constexpr int kFirstHiddenPassword = 0xC000;

// The number the password is kept under (a password kept already keeps its
// number); 0 for an empty password.
int KeepHiddenPassword(const QString& password);
// The password kept under number; empty for a number not in the table.
QString HiddenPasswordText(int number);
void ForgetHiddenPassword(int number);

// Replaces the value of the command text's first "PWD=" item by "#" and
// the number it is kept under: the whole value up to ";" or the quote that
// closes the connect string (doubled quotes belong to it), or a braced
// value through its closing brace. number is the number kept before
// and receives the new one; an older, different number is forgotten. A
// value that cannot be kept is written empty, never in clear.
void HidePassword(QString& text, int& number);

// Writes password as the value of the command text's first "PWD=" item in
// place of the value HidePassword would hide; nothing changes without the
// item.
void RestorePassword(QString& text, const QString& password);

// Each occurrence of c written twice.
QString DoubleChar(const QString& text, QChar c);

}  // namespace vorrel
