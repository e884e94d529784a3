/*
 * Sorts an attachment's target into web address, program or document and turns the outcome into
 * one of the result codes. Open tries the address first, then whether the file exists, then the
 * question for programs, and only then calls OpenUrl or StartProgram. Those two are virtual, so a
 * launcher put in place with SetCurrent can replace the effect while the decisions stay the same.
 */
#include "engine/document/attachment_launcher.h"

#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/util/string_functions.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>

namespace vorrel {

namespace {
// "... is a program or a script ... Run it?" with the path.
constexpr int kRunProgramQuestion = 93736;

// Types the desktop runs rather than shows; their subtypes (the scripting
// languages, for one) count as well.
constexpr const char* kProgramTypes[] = {
    "application/x-executable",        "application/x-pie-executable",
    "application/x-sharedlib",         "application/x-shellscript",
    "application/x-desktop",           "application/x-ms-dos-executable",
    "application/x-msdownload",        "application/x-msi",
    "application/x-ms-shortcut",       "application/vnd.microsoft.portable-executable",
    "application/x-bat",               "application/x-java-archive",
    "application/x-java-jnlp-file",    "application/x-appimage",
    "application/x-perl",              "application/x-ruby",
    "text/x-python",                   "text/x-python3",
    "application/x-csh",               "application/x-powershell",
};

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

// The pointer is kept but not owned: the launcher must outlive its time as the current one. Null
// brings the desktop's back.
void AttachmentLauncher::SetCurrent(AttachmentLauncher* launcher) { CurrentLauncher() = launcher; }

bool AttachmentLauncher::RunsAsProgram(const QFileInfo& file) {
  // A folder can carry an execute bit too, which is why only a regular file counts here.
  if (file.isFile() && file.isExecutable()) return true;
  const QMimeDatabase types;
  // Both the name and the content: a script named as a document is still a
  // script, and a desktop entry may carry any name.
  for (const QMimeType& type : {types.mimeTypeForFile(file, QMimeDatabase::MatchExtension),
                                types.mimeTypeForFile(file, QMimeDatabase::MatchContent)}) {
    for (const char* program : kProgramTypes)
      if (type.inherits(QLatin1String(program))) return true;
  }
  return false;
}

int AttachmentLauncher::Open(const QString& path, const QString& parameters, UserNotice* notice) {
  const QString target = path.trimmed();
  if (target.isEmpty()) return kFileNotFound;
  if (!IsNotUrl(target)) {
    const QUrl url = QUrl::fromUserInput(target);
    return url.isValid() && OpenUrl(url) ? kOpened : kLaunchFailed;
  }
  const QFileInfo file(target);
  if (!file.exists()) return kFileNotFound;
  // Asked before the two ways of opening part, so it covers a script the desktop would run as well
  // as a file started directly. Without a notice the test ends at once with kDeclined.
  if (RunsAsProgram(file) &&
      (!notice || !notice->AskYesNo(LoadResourceString(kRunProgramQuestion).arg(file.absoluteFilePath()))))
    return kDeclined;
  // Narrower than RunsAsProgram: a script known only by its type goes to the desktop, without the
  // parameters. Here the parameters -a "b c" become two arguments, -a and b c.
  if (file.isFile() && file.isExecutable())
    return StartProgram(file.absoluteFilePath(), QProcess::splitCommand(parameters)) ? kOpened : kLaunchFailed;
  return OpenUrl(QUrl::fromLocalFile(file.absoluteFilePath())) ? kOpened : kLaunchFailed;
}

bool AttachmentLauncher::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

bool AttachmentLauncher::StartProgram(const QString& program, const QStringList& arguments) {
  return QProcess::startDetached(program, arguments);
}

}  // namespace vorrel
