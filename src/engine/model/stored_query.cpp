/*
 * Turns query records into archive bytes and back, and keeps passwords out of connection texts on
 * both ways. The list operators put a count before the records and leave each record to
 * WriteStoredQuery and ReadStoredQuery, which must handle the fields in the same order. The
 * password functions share one splitter, ConnectionPieces, and one process-wide table.
 * RememberPassword fills that table under the stripped connection text, and WithRememberedPassword
 * strips its argument the same way to find the entry.
 */
#include "engine/model/stored_query.h"

#include "engine/platform/archive.h"
#include "engine/platform/archive_string.h"
#include "engine/platform/string_table.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace vorrel {

namespace {
constexpr int kDefaultQueryNameText = 6706;
// The least a record takes: four range numbers and four string counts.
constexpr qint64 kMinRecordBytes = 8 * 4;

QString ReadCheckedString(Archive& ar) {
  const qint32 count = ar.ReadInt32();
  if (count < 0) throw ArchiveError("stored query: negative string length");
  return ReadArchiveChars(ar, count);
}

// The key=value pieces of a connection text, split at semicolons outside
// braces.
QStringList ConnectionPieces(const QString& connection) {
  QStringList pieces;
  QString piece;
  // Inside braces a semicolon belongs to the value: "DSN=a;PWD={x;y}" gives "DSN=a" and
  // "PWD={x;y}".
  bool braced = false;
  for (const QChar c : connection) {
    if (c == u'{') braced = true;
    if (c == u'}') braced = false;
    if (c == u';' && !braced) {
      pieces.append(piece);
      piece.clear();
      continue;
    }
    piece += c;
  }
  // A closing semicolon adds no empty last piece, but an empty piece between two semicolons is
  // kept, so joining restores it.
  if (!piece.isEmpty()) pieces.append(piece);
  return pieces;
}

bool IsPasswordPiece(const QString& piece) {
  // The whole trimmed key must match, so " pwd =x" is a password piece and "PWDFILE=x" is not.
  const QString key = piece.section(u'=', 0, 0).trimmed();
  return key.compare(QLatin1StringView("PWD"), Qt::CaseInsensitive) == 0 ||
         key.compare(QLatin1StringView("Password"), Qt::CaseInsensitive) == 0;
}

QHash<QString, QString>& RememberedPasswords() {
  static QHash<QString, QString> passwords;
  return passwords;
}
}  // namespace

// Null means either an index out of range or an empty slot. The list keeps ownership of what it
// returns.
StoredQuery* QueryList::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? m_queries[static_cast<std::size_t>(index)].get() : nullptr;
}

// The query is owned from the call on, so with an index out of range it is destroyed rather than
// stored.
void QueryList::SetAt(int index, std::unique_ptr<StoredQuery> query) {
  if (index >= 0 && index < GetCount()) m_queries[static_cast<std::size_t>(index)] = std::move(query);
}

void QueryList::AddCopy(const StoredQuery* query) {
  if (query) Add(std::make_unique<StoredQuery>(*query));
}

void QueryList::RemoveAt(int index) {
  if (index >= 0 && index < GetCount()) m_queries.erase(m_queries.begin() + index);
}

void WriteStoredQuery(Archive& ar, const StoredQuery& query) {
  for (const int bound : query.range) ar.WriteInt32(bound);
  WriteArchiveString(ar, RemovePasswordKeys(query.connection));
  WriteArchiveString(ar, query.select);
  WriteArchiveString(ar, query.name);
  WriteArchiveString(ar, query.queryFile);
}

void ReadStoredQuery(Archive& ar, StoredQuery& query) {
  for (int& bound : query.range) bound = ar.ReadInt32();
  // Stripped on reading too, so a password present in the stored text does not reach the record.
  query.connection = RemovePasswordKeys(ReadCheckedString(ar));
  query.select = ReadCheckedString(ar);
  query.name = ReadCheckedString(ar);
  query.queryFile = ReadCheckedString(ar);
}

Archive& operator<<(Archive& ar, const QueryList& list) {
  // Empty slots are not written; the count says what follows.
  int count = 0;
  // The count comes first in the archive, so filled slots are counted in a pass of their own:
  // three slots with one empty write 2.
  for (int i = 0; i < list.GetCount(); ++i) count += list.GetAt(i) ? 1 : 0;
  ar.WriteInt32(count);
  for (int i = 0; i < list.GetCount(); ++i)
    if (const StoredQuery* query = list.GetAt(i)) WriteStoredQuery(ar, *query);
  return ar;
}

Archive& operator>>(Archive& ar, QueryList& list) {
  const qint32 count = ar.ReadInt32();
  if (count < 0) throw ArchiveError("stored queries: negative count");
  if (count == 0) return ar;
  // Rejects a count the remaining bytes cannot hold before any record is built; 10 records need at
  // least 320 bytes.
  ar.CheckCount(count, kMinRecordBytes);
  // Records gather in a local list, so an exception halfway leaves the caller's list as it was.
  QueryList read;
  for (qint32 i = 0; i < count; ++i) {
    auto query = std::make_unique<StoredQuery>();
    ReadStoredQuery(ar, *query);
    read.Add(std::move(query));
  }
  list.DeleteAll();
  for (int i = 0; i < read.GetCount(); ++i) list.AddCopy(read.GetAt(i));
  return ar;
}

QString MakeDefaultQueryName(int n) { return LoadResourceString(kDefaultQueryNameText) + QString::number(n); }

QString RemovePasswordKeys(const QString& connection) {
  if (!connection.contains(QLatin1StringView("PWD"), Qt::CaseInsensitive) &&
      !connection.contains(QLatin1StringView("Password"), Qt::CaseInsensitive))
    return connection;
  QStringList kept;
  for (const QString& piece : ConnectionPieces(connection))
    if (!IsPasswordPiece(piece)) kept.append(piece);
  QString result = kept.join(u';');
  // Splitting drops a closing semicolon, so it is put back: "DSN=a;PWD=x;" becomes "DSN=a;". A
  // text holding only the password becomes empty.
  if (connection.endsWith(u';') && !result.isEmpty()) result += u';';
  return result;
}

QString PasswordKeysOf(const QString& connection) {
  QStringList found;
  for (const QString& piece : ConnectionPieces(connection))
    if (IsPasswordPiece(piece)) found.append(piece);
  return found.join(u';');
}

void RememberPassword(const QString& connection) {
  const QString keys = PasswordKeysOf(connection);
  // A text without a password leaves an earlier entry alone; a new password for the same stripped
  // text replaces the old one.
  if (!keys.isEmpty()) RememberedPasswords().insert(RemovePasswordKeys(connection), keys);
}

QString WithRememberedPassword(const QString& connection) {
  const QString keys = RememberedPasswords().value(RemovePasswordKeys(connection));
  if (keys.isEmpty()) return connection;
  QString result = connection;
  // The separator is added only where it is missing: "DSN=a" and "DSN=a;" both continue as
  // "DSN=a;PWD=x".
  if (!result.isEmpty() && !result.endsWith(u';')) result += u';';
  return result + keys;
}

}  // namespace vorrel
