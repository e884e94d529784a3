#pragma once

// The site's dictionary files dba01.inf to dba03.inf: labels (aliases),
// hidden tables and columns, and fixed variable names for the tables and
// columns of named data sources. Only read, afresh at every lookup; where
// each file lies is looked up once per process.
//
// A trouble (no library folder, a missing or over-long PATH, a value too
// long for its place) shows its message and counts the file or the entry as
// absent.

#include <QString>

namespace vorrel {

class UserNotice;

inline constexpr int kFirstDictionary = 0;
inline constexpr int kLastDictionary = 2;

// Results of the lookups.
enum DictionaryResult {
  kDictionaryFound = 0,
  kDictionaryNotListed = 2,
  kDictionaryNoAlias = 4,
  kDictionaryShown = 5,
  kDictionaryNoVariable = 6,
};

// The file's full path, the marker "New" when it was not found, an empty
// text for an index outside 0 to 2. The folder of the library is searched
// first, then the absolute folders of PATH in order.
QString FindDictionaryFile(int index, UserNotice* notice = nullptr);
// Forgets where the files lie, as loading the library afresh does.
void ResetDictionaryCache();

int IsDataSourceInDictionary(const QString& path, const QString& dataSource, UserNotice* notice = nullptr);
int ReadEnableEntry(const QString& path, const QString& dataSource, bool withTable, const QString& tableKey,
                    const QString& key, int& enabled, UserNotice* notice = nullptr);
int IsEnabledInDictionaries(int startIndex, const QString& dataSource, bool withTable, const QString& tableKey,
                            const QString& key, int& enabled, UserNotice* notice = nullptr);
int ReadAliasEntry(const QString& path, const QString& dataSource, bool withTable, const QString& tableKey,
                   const QString& key, QString& alias, UserNotice* notice = nullptr);
int ReadAliasFromDictionaries(int startIndex, const QString& dataSource, bool withTable, const QString& tableKey,
                              const QString& key, QString& alias, UserNotice* notice = nullptr);
int ReadVariableEntry(const QString& path, const QString& dataSource, const QString& tableKey,
                      const QString& columnName, QString& name, UserNotice* notice = nullptr);
int ReadVariableFromDictionaries(int startIndex, const QString& dataSource, const QString& tableKey,
                                 const QString& columnName, QString& name, UserNotice* notice = nullptr);

}  // namespace vorrel
