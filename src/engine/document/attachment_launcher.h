#pragma once

// Opens what a box attachment names: web addresses, documents and files
// through the desktop, programs by starting them with the stored
// parameters as their argument list. Nothing passes through a command
// interpreter, so no text of an attachment can run another command. A file
// that would run as a program (its execute bit is set, or its type is an
// executable, a script or a desktop entry) is opened only after the user
// said Yes to a question naming it: documents come from others. Tests put a
// launcher of their own in place to see what would be opened.

#include <QString>
#include <QStringList>

class QFileInfo;
class QUrl;

namespace vorrel {

class UserNotice;

class AttachmentLauncher {
 public:
  // Results in the form the attachment commands test: above kFirstSuccess
  // the target was opened; kFileNotFound when it does not exist; anything
  // else (kLaunchFailed) when it could not be started.
  static constexpr int kLaunchFailed = 0;
  static constexpr int kFileNotFound = 2;
  static constexpr int kFirstSuccess = 32;
  static constexpr int kOpened = 42;
  // The user said No to running a program, or nobody could be asked.
  static constexpr int kDeclined = 1;

  virtual ~AttachmentLauncher() = default;

  // The launcher of the process; the desktop's when none is set.
  static AttachmentLauncher& Current();
  static void SetCurrent(AttachmentLauncher* launcher);

  // A web address is opened as it stands; an existing executable file is
  // started with the parameters split into arguments (double quotes group
  // words); any other existing file is opened by the desktop. Before a file
  // that would run as a program is started or handed to the desktop, the
  // notice asks with its path; No, or no notice, starts nothing.
  int Open(const QString& path, const QString& parameters, UserNotice* notice);

  // Whether opening the file would run it: an execute bit, or a type that is
  // a program, a script or a desktop entry.
  static bool RunsAsProgram(const QFileInfo& file);

 protected:
  virtual bool OpenUrl(const QUrl& url);
  virtual bool StartProgram(const QString& program, const QStringList& arguments);
};

}  // namespace vorrel
