#pragma once

// The most recently opened or saved documents, most recent first, at most
// four. Kept under the application's key in "Recent File List" as the string
// values "File1" to "File4", which the welcome screen reads too.

#include <QString>
#include <QStringList>

namespace vorrel {

class RecentFileList {
 public:
  static constexpr int kMaxEntries = 4;

  // applicationKey: "Software\<registry key>\<application title>".
  explicit RecentFileList(QString applicationKey);

  // The key path of the list and the name of entry i (0-based).
  QString GetKeyPath() const;
  static QString GetValueName(int index);

  // Reads the stored entries; missing values are skipped.
  void Load();
  // Writes the entries and removes the values of the empty places.
  void Save() const;

  // Puts a path first; an entry of the same file moves instead of repeating.
  void Add(const QString& path);
  void Remove(int index);
  const QStringList& GetPaths() const { return m_paths; }
  int GetSize() const { return static_cast<int>(m_paths.size()); }

 private:
  QString m_applicationKey;
  QStringList m_paths;
};

}  // namespace vorrel
