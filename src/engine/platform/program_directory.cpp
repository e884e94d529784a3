/*
 * Keeps one folder path for the whole process in a function-local static, made on first use.
 * InitProgramDirectory needs the QCoreApplication object to exist, and returned references see
 * later changes to the path.
 */
#include "engine/platform/program_directory.h"

#include <QCoreApplication>

namespace vorrel {

namespace {
QString& Directory() {
  static QString directory;
  return directory;
}
}  // namespace

const QString& GetProgramDirectory() { return Directory(); }

void SetProgramDirectory(const QString& directory) {
  QString cut = directory;
  while (cut.size() > 1 && (cut.endsWith(u'/') || cut.endsWith(u'\\'))) cut.chop(1);
  Directory() = cut;
}

bool InitProgramDirectory() {
  if (!QCoreApplication::instance()) return false;
  const QString directory = QCoreApplication::applicationDirPath();
  if (directory.isEmpty()) return false;
  SetProgramDirectory(directory);
  return true;
}

}  // namespace vorrel
