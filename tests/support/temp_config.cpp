/*
 * Redirects the process's config, data and temporary folders by environment variables into one
 * QTemporaryDir, held in a function-local static until the program exits, and resolves fixture
 * paths.
 */
#include "support/temp_config.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace vorrel::test {

namespace {
std::unique_ptr<QTemporaryDir>& Root() {
  static std::unique_ptr<QTemporaryDir> root;
  return root;
}
}  // namespace

bool IsolateUserFolders() {
  // Replacing the held directory destroys the one before it, and QTemporaryDir then removes that
  // folder.
  Root() = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/vorrel-test-XXXXXX");
  if (!Root()->isValid()) return false;
  const QString base = Root()->path();
  for (const char* sub : {"config", "data", "tmp"}) {
    if (!QDir(base).mkpath(sub)) return false;
  }
  qputenv("XDG_CONFIG_HOME", (base + "/config").toLocal8Bit());
  qputenv("XDG_DATA_HOME", (base + "/data").toLocal8Bit());
  qputenv("TMPDIR", (base + "/tmp").toLocal8Bit());
  return true;
}

QString IsolatedRoot() { return Root() ? Root()->path() : QString(); }

QString FixturePath(const QString& relative) {
  QString dir = qEnvironmentVariable("VORREL_FIXTURES");
  // A variable set to nothing counts as unset, so the compiled-in folder is used.
  if (dir.isEmpty()) dir = QStringLiteral(VORREL_SOURCE_FIXTURES);
  return dir + '/' + relative;
}

}  // namespace vorrel::test
