/*
 * Hands out paths of new files in one folder per run, built on the first request. A failure at any
 * step comes back as an empty path, which WorkFile takes as nothing to delete.
 */
#include "engine/platform/work_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <memory>

namespace vorrel {

namespace {

QString UserNameForFolder() {
  QString user = qEnvironmentVariable("USER");
  // Path separators go too, so "a/b.c" becomes "abc" and the name stays one path component.
  user.removeIf([](QChar c) { return !(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_' && c != u'-'; });
  return user.isEmpty() ? QStringLiteral("user") : user;
}

bool IsPlainExtension(const QString& extension) {
  for (QChar c : extension) {
    if (c.unicode() >= 128 || !c.isLetterOrNumber()) return false;
  }
  return true;
}

}  // namespace

QString WorkFolderPath() {
  static const std::unique_ptr<QTemporaryDir> folder = [] {
    auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/vorrel-" + UserNameForFolder() + "-XXXXXX");
    // mkdtemp already makes it 0700; say so explicitly rather than rely on it.
    if (dir->isValid() &&
        !QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
      // The exists() test below then yields an empty path on every call, since the static is never
      // built again.
      dir->remove();
    }
    return dir;
  }();
  return folder->isValid() && QDir(folder->path()).exists() ? folder->path() : QString();
}

QString MakeTempFileName(const QString& extension) {
  if (!IsPlainExtension(extension)) return {};
  const QString folder = WorkFolderPath();
  if (folder.isEmpty()) return {};
  QTemporaryFile file(folder + "/~XXXXXXXXXX" + (extension.isEmpty() ? QString() : "." + extension));
  // Otherwise the file would be deleted when this local object goes on return; removal passes to
  // the caller.
  file.setAutoRemove(false);
  if (!file.open()) return {};
  return file.fileName();
}

WorkFile::~WorkFile() {
  if (IsValid()) QFile::remove(m_path);
}

}  // namespace vorrel
