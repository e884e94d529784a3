#pragma once

// A layer's stored database queries: where each query's result went in the
// Data view's grid, the data source it connects to, its select statement,
// the saved query file it came from and its name. The layer keeps them in
// its QueryList and saves them in section 35 of the document. Connection
// texts never carry a password in the document or on screen.

#include <QString>

#include <memory>
#include <vector>

namespace vorrel {

class Archive;

struct StoredQuery {
  // First row, first column, last row, last column of the grid; all zero
  // while the result has not been placed.
  int range[4] = {0, 0, 0, 0};
  QString connection;
  QString select;
  QString queryFile;
  QString name;

  void Clear() { *this = StoredQuery(); }
  bool IsPlaced() const { return range[0] || range[1] || range[2] || range[3]; }
};

// Owns its records; a slot may be empty (null) while a dialog edits a copy.
class QueryList {
 public:
  int GetCount() const { return static_cast<int>(m_queries.size()); }
  StoredQuery* GetAt(int index) const;
  void SetSize(int count) { m_queries.resize(static_cast<std::size_t>(std::max(0, count))); }
  void SetAt(int index, std::unique_ptr<StoredQuery> query);
  void Add(std::unique_ptr<StoredQuery> query) { m_queries.push_back(std::move(query)); }
  // Nothing for null; otherwise a copy of the record is appended.
  void AddCopy(const StoredQuery* query);
  void DeleteAll() { m_queries.clear(); }
  void RemoveAt(int index);

 private:
  std::vector<std::unique_ptr<StoredQuery>> m_queries;
};

// One record of section 35: the range, then the connection, select, name
// and query-file texts. The connection is written without its password.
void WriteStoredQuery(Archive& ar, const StoredQuery& query);
void ReadStoredQuery(Archive& ar, StoredQuery& query);
// The whole section body: an int32 count and the records. Reading checks
// the count against the bytes left and throws ArchiveError for a damaged
// body; the list is only filled when the whole body was read.
Archive& operator<<(Archive& ar, const QueryList& list);
Archive& operator>>(Archive& ar, QueryList& list);

// "Vorrel Query Name_" followed by n.
QString MakeDefaultQueryName(int n);

// The connection text without its "PWD" and "Password" keys (in any case,
// braced values included).
QString RemovePasswordKeys(const QString& connection);
// The password key and value of a connection text; empty without one.
QString PasswordKeysOf(const QString& connection);

// Passwords typed for a data source, kept in memory only while the
// program runs, by the connection text without its password.
void RememberPassword(const QString& connection);
// The connection text with the remembered password keys put back.
QString WithRememberedPassword(const QString& connection);

}  // namespace vorrel
