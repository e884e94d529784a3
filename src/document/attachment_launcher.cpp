/*
 * Opens an attachment given as a path or URL and reports the outcome as a code. URLs and ordinary
 * files go to the desktop's handler, while executable files are started as programs with the given
 * parameters. Callers reach the launcher through Current(), which SetCurrent can point at another
 * one.
 */
#include "document/attachment_launcher.h"

#include "util/string_functions.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace vorrel {

namespace {
AttachmentLauncher*& CurrentLauncher() {
  static AttachmentLauncher* launcher = nullptr;
  return launcher;
}
}  // namespace

AttachmentLauncher& AttachmentLauncher::Current() {
  static AttachmentLauncher desktop;
  AttachmentLauncher* launcher = CurrentLauncher();
  return launcher ? *launcher : desktop;
}

// Null brings the desktop launcher back. The pointer is not owned, so the launcher has to live
// until it is replaced.
void AttachmentLauncher::SetCurrent(AttachmentLauncher* launcher) { CurrentLauncher() = launcher; }

int AttachmentLauncher::Open(const QString& path, const QString& parameters) {
  const QString target = path.trimmed();
  if (target.isEmpty()) return kFileNotFound;
  if (!IsNotUrl(target)) {
    const QUrl url = QUrl::fromUserInput(target);
    return url.isValid() && OpenUrl(url) ? kOpened : kLaunchFailed;
  }
  const QFileInfo file(target);
  if (!file.exists()) return kFileNotFound;
  // Directories can count as executable too, hence the isFile() test.
  if (file.isFile() && file.isExecutable())
    return StartProgram(file.absoluteFilePath(), QProcess::splitCommand(parameters)) ? kOpened : kLaunchFailed;
  return OpenUrl(QUrl::fromLocalFile(file.absoluteFilePath())) ? kOpened : kLaunchFailed;
}

bool AttachmentLauncher::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

bool AttachmentLauncher::StartProgram(const QString& program, const QStringList& arguments) {
  return QProcess::startDetached(program, arguments);
}

}  // namespace vorrel
