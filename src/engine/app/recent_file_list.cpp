/*
 * Holds document paths in memory and copies them to and from numbered string values in the user's
 * configuration tree. Load replaces the list, while Add and Remove change it in memory only, so
 * their effect outlasts the run once Save has written it.
 */
#include "engine/app/recent_file_list.h"

#include "engine/platform/registry_key.h"
#include "engine/platform/string_table.h"

#include <QFileInfo>

namespace vorrel {

namespace {
constexpr int kFirstValueNameId = 6050;  // "File1" to "File4"

// Two spellings of one file count as the same entry.
QString CanonicalOrSame(const QString& path) {
  // The canonical path is empty for a file that does not exist, so such an entry is compared as it
  // is spelled.
  const QString canonical = QFileInfo(path).canonicalFilePath();
  return canonical.isEmpty() ? path : canonical;
}
}  // namespace

RecentFileList::RecentFileList(QString applicationKey) : m_applicationKey(std::move(applicationKey)) {}

QString RecentFileList::GetKeyPath() const { return m_applicationKey + QStringLiteral("\\Recent File List"); }

QString RecentFileList::GetValueName(int index) { return LoadResourceString(kFirstValueNameId + index); }

void RecentFileList::Load() {
  m_paths.clear();
  RegistryKey key;
  if (!key.Open(GetKeyPath())) return;
  for (int i = 0; i < kMaxEntries; ++i) {
    QString path;
    // Gaps close up: with "File2" missing, the path in "File3" becomes entry 1.
    if (key.ReadString(GetValueName(i), path) && !path.isEmpty() && !m_paths.contains(path)) m_paths.append(path);
  }
}

void RecentFileList::Save() const {
  RegistryKey key;
  if (!key.Create(GetKeyPath())) return;
  for (int i = 0; i < kMaxEntries; ++i) {
    // Places past the end are deleted so that a removed path does not come back with the next
    // Load.
    if (i < m_paths.size())
      key.WriteString(GetValueName(i), m_paths.at(i));
    else
      key.DeleteValue(GetValueName(i));
  }
  key.Flush();
}

void RecentFileList::Add(const QString& path) {
  if (path.isEmpty()) return;
  const QString added = CanonicalOrSame(path);
  for (qsizetype i = 0; i < m_paths.size(); ++i) {
    if (CanonicalOrSame(m_paths.at(i)) == added) {
      m_paths.removeAt(i);
      break;
    }
  }
  m_paths.prepend(path);
  while (m_paths.size() > kMaxEntries) m_paths.removeLast();
}

void RecentFileList::Remove(int index) {
  if (index >= 0 && index < m_paths.size()) m_paths.removeAt(index);
}

}  // namespace vorrel
