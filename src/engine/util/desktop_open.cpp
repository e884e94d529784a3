/*
 * Passes URLs to QDesktopServices; when a written file is refused, the user gets a message with
 * its path and the caller gets false.
 */
#include "engine/util/desktop_open.h"

#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"

#include <QDesktopServices>

namespace vorrel {

bool OpenWithDesktop(const QUrl& url) { return QDesktopServices::openUrl(url); }

bool OpenWrittenFile(const QString& path, UserNotice& notice) {
  if (OpenWithDesktop(QUrl::fromLocalFile(path))) return true;
  notice.ShowMessage(LoadResourceString(kNothingShowsFileId).arg(path));
  return false;
}

}  // namespace vorrel
