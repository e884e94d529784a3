#pragma once

// Files and pages handed to the desktop, which opens each in the program it
// gives that kind of file (the browser for a page).

#include <QString>
#include <QUrl>

namespace vorrel {

class UserNotice;

// "Nothing on this computer can show ...", naming the file.
inline constexpr int kNothingShowsFileId = 40633;

// False where the desktop has no program for it (no browser is installed,
// for one): the caller shows it another way or says so.
bool OpenWithDesktop(const QUrl& url);

// Opens a file the program has just written, as the user asked ("Would you
// like to open it?"); where nothing can show it, tells the user so, naming
// the file. False then.
bool OpenWrittenFile(const QString& path, UserNotice& notice);

}  // namespace vorrel
