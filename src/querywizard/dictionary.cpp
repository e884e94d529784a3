/*
 * Looks up labels, hidden entries and variable names in up to three dictionary files. The
 * "FromDictionaries" and "InDictionaries" functions go through WalkDictionaries, which finds each
 * file by way of the path cache and hands it to the matching single-file reader. Each of these
 * readers first asks whether the file lists the data source at all, then reads one key from a
 * section whose name starts with that data source. The result code steers the walk:
 * kDictionaryFound ends it, and any other code lets the next lower file be tried.
 */
#include "querywizard/dictionary.h"

#include "engine/platform/private_profile.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "querywizard/query_strings.h"
#include "querywizard/string_utilities.h"
#include "querywizard/vesk_profile.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace vorrel {

namespace {

// The position is the dictionary index, so the array has to keep pace with kFirstDictionary and
// kLastDictionary.
constexpr std::array<const char*, 3> kDictionaryFileNames = {"dba01.inf", "dba02.inf", "dba03.inf"};
// The longest texts the lookups take, in bytes: the key list and the values
// of "Data Sources", an alias, the PATH variable, an Enable value.
constexpr qsizetype kDictionaryListBytes = 997;
constexpr qsizetype kDictionaryPathBytes = 999;
constexpr qsizetype kDictionaryEnableBytes = 8;

// An empty entry means the file has not been looked for yet; the "New" marker means it was looked
// for and not found.
std::array<QString, 3>& DictionaryPathCache() {
  static std::array<QString, 3> cache;
  return cache;
}

void ShowDictionaryMessage(UserNotice* notice, const QString& text) {
  if (notice) notice->ShowMessage(text);
}

QString NewMarker() { return LoadResourceString(qwstr::kNewMarker); }

bool IsAbsentFile(const QString& path) { return path.isEmpty() || path == NewMarker(); }

QString SectionPrefix(const QString& dataSource) {
  return LoadResourceString(qwstr::kDsnKeyword) + u'_' + dataSource;
}

// A value too long for its place shows the buffer message and counts as
// absent.
std::optional<QString> ReadLimited(const QString& path, const QString& section, const QString& key,
                                   qsizetype maxBytes, UserNotice* notice) {
  std::optional<QString> value = PrivateProfile::ReadString(path, section, key);
  // The limit counts UTF-8 bytes, not characters, so an é uses up two.
  if (value && value->toUtf8().size() > maxBytes) {
    ShowDictionaryMessage(notice, LoadResourceString(qwstr::kBufferTooSmall));
    return std::nullopt;
  }
  return value;
}

// The first eight bytes of a name, never cutting a character in two.
QString FirstVariableBytes(const QString& name) {
  QString result;
  qsizetype bytes = 0;
  for (qsizetype i = 0; i < name.size();) {
    const qsizetype length = name.at(i).isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
    const qsizetype size = name.mid(i, length).toUtf8().size();
    // Seven plain letters followed by an é give only the seven letters, since 7 + 2 bytes would
    // pass the limit of eight.
    if (bytes + size > kMaxVariableNameBytes) break;
    result += name.mid(i, length);
    bytes += size;
    i += length;
  }
  return result;
}

template <typename Read>
int WalkDictionaries(int startIndex, UserNotice* notice, Read read) {
  int result = -1;
  // Goes from the higher index down, so an entry in dba03.inf wins over one in dba01.inf. Without
  // a hit the result is the code of the last file that was present, and -1 when none was.
  for (int index = startIndex; index >= kFirstDictionary && result != kDictionaryFound; --index) {
    const QString path = FindDictionaryFile(index, notice);
    if (!IsAbsentFile(path)) result = read(path);
  }
  return result;
}

}  // namespace

QString FindDictionaryFile(int index, UserNotice* notice) {
  if (index < kFirstDictionary || index > kLastDictionary) return QString();
  QString& cached = DictionaryPathCache()[size_t(index)];
  // The marker is returned from here as well, so a file that is missing is not searched for again,
  // nor its message repeated, until ResetDictionaryCache runs.
  if (!cached.isEmpty()) return cached;
  const QString name = QLatin1StringView(kDictionaryFileNames[size_t(index)]);
  const QString folder = GetVeskPath();
  if (folder.isEmpty()) {
    // A missing library folder is reported but does not end the search; PATH is still tried.
    ShowDictionaryMessage(notice, LoadResourceString(qwstr::kFailedVeskPath));
  } else if (QFileInfo(folder + name).isFile()) {
    return cached = folder + name;
  }
  const QByteArray searchPath = qgetenv("PATH");
  if (searchPath.isEmpty() || searchPath.size() > kDictionaryPathBytes) {
    ShowDictionaryMessage(notice, LoadResourceString(qwstr::kFailedEnvironment));
    return cached = NewMarker();
  }
  // Only absolute folders: a relative entry would make the answer depend
  // on the folder the program happens to run in.
  for (const QString& entry : QString::fromLocal8Bit(searchPath).split(u':')) {
    if (entry.isEmpty() || !QDir::isAbsolutePath(entry)) continue;
    const QString candidate = QDir(entry).filePath(name);
    if (QFileInfo(candidate).isFile()) return cached = candidate;
  }
  return cached = NewMarker();
}

void ResetDictionaryCache() {
  for (QString& path : DictionaryPathCache()) path.clear();
}

// The data source is matched against the values of the section, not its keys, and with regard to
// case.
int IsDataSourceInDictionary(const QString& path, const QString& dataSource, UserNotice* notice) {
  if (IsAbsentFile(path) || dataSource.isEmpty()) return kDictionaryNotListed;
  const QString section = LoadResourceString(qwstr::kDataSources);
  const std::optional<QStringList> keys = PrivateProfile::ReadKeys(path, section);
  if (!keys) return kDictionaryNotListed;
  qsizetype listBytes = 0;
  // Each key counts one byte more than its text: 100 keys of nine bytes make 1000 and are refused.
  for (const QString& key : *keys) listBytes += key.toUtf8().size() + 1;
  if (listBytes > kDictionaryListBytes) {
    ShowDictionaryMessage(notice, LoadResourceString(qwstr::kBufferTooSmall));
    return kDictionaryNotListed;
  }
  for (const QString& key : *keys) {
    // An over-long value is skipped with its message, and the remaining keys are still compared.
    const std::optional<QString> value = ReadLimited(path, section, key, kDictionaryListBytes, notice);
    if (value && *value == dataSource) return kDictionaryFound;
  }
  return kDictionaryNotListed;
}

// Here kDictionaryFound means that the entry is switched off. Anything but the exact "no" text, a
// missing key included, leaves it shown, and enabled is 1 on every other way out.
int ReadEnableEntry(const QString& path, const QString& dataSource, bool withTable, const QString& tableKey,
                    const QString& key, int& enabled, UserNotice* notice) {
  enabled = 1;
  const int listed = IsDataSourceInDictionary(path, dataSource, notice);
  if (listed != kDictionaryFound) return listed;
  const QString section = SectionPrefix(dataSource) + u'_' + LoadResourceString(qwstr::kEnable);
  // The table goes into the key here, whereas ReadAliasEntry puts it into the section name.
  const std::optional<QString> value =
      ReadLimited(path, section, withTable ? tableKey + u'_' + key : key, kDictionaryEnableBytes, notice);
  if (value && *value == LoadResourceString(qwstr::kNo)) {
    enabled = 0;
    return kDictionaryFound;
  }
  return kDictionaryShown;
}

int IsEnabledInDictionaries(int startIndex, const QString& dataSource, bool withTable, const QString& tableKey,
                            const QString& key, int& enabled, UserNotice* notice) {
  int fileEnabled = 1;
  const int result = WalkDictionaries(startIndex, notice, [&](const QString& path) {
    return ReadEnableEntry(path, dataSource, withTable, tableKey, key, fileEnabled, notice);
  });
  // Taken from the result and not from fileEnabled. One file that hides the entry is enough, and
  // with no dictionary at all (-1) it counts as enabled.
  enabled = result == kDictionaryFound ? 0 : 1;
  return result;
}

int ReadAliasEntry(const QString& path, const QString& dataSource, bool withTable, const QString& tableKey,
                   const QString& key, QString& alias, UserNotice* notice) {
  const int listed = IsDataSourceInDictionary(path, dataSource, notice);
  if (listed != kDictionaryFound) return listed;
  const QString section = withTable ? SectionPrefix(dataSource) + u'_' + tableKey : SectionPrefix(dataSource);
  const std::optional<QString> value = ReadLimited(path, section, key, kDictionaryListBytes, notice);
  // An empty alias counts as none, so a lower file can still supply one. The caller's alias is
  // changed only on success.
  if (!value || value->isEmpty()) return kDictionaryNoAlias;
  alias = *value;
  return kDictionaryFound;
}

int ReadAliasFromDictionaries(int startIndex, const QString& dataSource, bool withTable, const QString& tableKey,
                              const QString& key, QString& alias, UserNotice* notice) {
  return WalkDictionaries(startIndex, notice, [&](const QString& path) {
    return ReadAliasEntry(path, dataSource, withTable, tableKey, key, alias, notice);
  });
}

int ReadVariableEntry(const QString& path, const QString& dataSource, const QString& tableKey,
                      const QString& columnName, QString& name, UserNotice* notice) {
  const int listed = IsDataSourceInDictionary(path, dataSource, notice);
  if (listed != kDictionaryFound) return listed;
  const QString section = SectionPrefix(dataSource) + u'_' + tableKey;
  const QString key = columnName + u'_' + LoadResourceString(qwstr::kVariable);
  // Read without ReadLimited because a variable name that is too long is to be shortened below,
  // not dropped.
  std::optional<QString> value = PrivateProfile::ReadString(path, section, key);
  if (!value || value->isEmpty()) return kDictionaryNoVariable;
  if (value->toUtf8().size() > kMaxVariableNameBytes) {
    ShowDictionaryMessage(notice, LoadResourceString(qwstr::kVariableTooLong));
    value = FirstVariableBytes(*value);
  }
  // The check follows the cut, so it judges the name that would really be used. A name that fails
  // leaves the output untouched and lets the walk go on to the next file.
  if (CheckVariableName(*value) != kVariableNameValid) {
    // Both texts are filled in by one arg call, so a percent sign with a digit in the name is not
    // taken for another placeholder.
    ShowDictionaryMessage(notice, LoadResourceString(qwstr::kVariableInvalid).arg(*value, columnName));
    return kDictionaryNoVariable;
  }
  name = *value;
  return kDictionaryFound;
}

int ReadVariableFromDictionaries(int startIndex, const QString& dataSource, const QString& tableKey,
                                 const QString& columnName, QString& name, UserNotice* notice) {
  return WalkDictionaries(startIndex, notice, [&](const QString& path) {
    return ReadVariableEntry(path, dataSource, tableKey, columnName, name, notice);
  });
}

}  // namespace vorrel
