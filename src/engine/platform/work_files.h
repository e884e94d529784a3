#pragma once

// Work files (undo snapshots, pictures dropped on boxes, files handed to the
// libraries) live in one private folder per run: made on first use under the
// temporary location, open to the user alone, and removed with its contents
// when the program ends. Names are random, and each file is created
// exclusively, so no other user can predict, pre-create or replace them.

#include <QString>

namespace vorrel {

// The run's private folder; empty when it cannot be made.
QString WorkFolderPath();

// Creates a new, empty file "~<random>.<extension>" in the private folder and
// returns its path; empty when the extension is not letters and digits only
// or the file cannot be made. An existing file is never chosen.
QString MakeTempFileName(const QString& extension);

// A work file that is removed again when this object goes.
class WorkFile {
 public:
  explicit WorkFile(const QString& extension) : m_path(MakeTempFileName(extension)) {}
  ~WorkFile();
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;

  bool IsValid() const { return !m_path.isEmpty(); }
  const QString& Path() const { return m_path; }

 private:
  QString m_path;
};

}  // namespace vorrel
