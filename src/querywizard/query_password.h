#pragma once

// Passwords in query files. Files written now carry none: the stored
// password and the password item of the connect string are written empty,
// and a source that needs one asks at the next connection. Older files
// hold them scrambled with a key text, which the reader undoes.

#include <QByteArray>
#include <QString>

namespace vorrel {

inline constexpr char kQueryFileKeySetting[] = "Query File Key";

// The key text: the setting when it is there, else the key older files
// were written with.
QByteArray QueryFileKey();

// Combines each byte with the key's byte at the same place; applied twice
// it gives the text back. Bytes past the key's length stay as they are.
void ScramblePassword(QByteArray& text, const QByteArray& key);

// A connect string split around its password item: head up to and
// including "PWD=", the password up to the next ";", tail from that ";".
// Only an item named PWD counts (at the start or after a ";"), so a value
// that merely contains "PWD=" is never taken for it. Without the item the
// head is the whole string.
struct ConnectStringParts {
  QString head;
  QString password;
  QString tail;
  bool hasPassword = false;
};
ConnectStringParts SplitConnectString(const QString& connect);

// The connect string without its password: the item stays, its value goes.
QString ConnectStringWithoutPassword(const QString& connect);

}  // namespace vorrel
