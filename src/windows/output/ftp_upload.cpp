/*
 * Asks for the server settings once, then runs one modal transfer window per file with them, and
 * closes with a single message. The settings are read from the preferences after the dialog has
 * closed, while the password is taken out of the dialog and kept in a local string. Cancelling the
 * settings dialog ends the upload without a message.
 */
#include "windows/output/ftp_upload.h"

#include "engine/output/ftp_progress_text.h"
#include "engine/platform/string_table.h"
#include "engine/util/preferences.h"
#include "windows/output/ftp_settings_dialog.h"
#include "windows/output/ftp_transfer_dlg.h"
#include "windows/widgets/message_box_notice.h"

namespace vorrel {

namespace {
constexpr int kUploadDoneId = 6623;     // "FTP Transfer successfully completed.\n%1 files uploaded."
constexpr int kUploadAbortedId = 6624;  // "FTP Transfer aborted."
}  // namespace

void UploadFilesByFtp(const QStringList& files, QWidget* parent, UserNotice* notice) {
  if (files.isEmpty()) return;
  MessageBoxNotice boxes(parent);
  // The message boxes live until the function returns, so this reference stays valid for the
  // transfer windows and the closing message.
  UserNotice& shown = notice ? *notice : boxes;
  FtpSettings& settings = GetPreferences().ftp;
  QString password;
  {
    FtpSettingsDialog dialog(settings, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    password = dialog.TakePassword();
  }
  const QString remoteDirectory = MakeFtpRemoteDirectory(settings.remoteDirectory);
  bool allSent = true;
  for (const QString& file : files) {
    CFTPTransferDlg transfer(parent);
    transfer.SetUserNotice(&shown);
    FtpTransferRequest& request = transfer.Request();
    request.download = 0;
    request.server = settings.server;
    request.userName = settings.userName;
    request.password = password;
    request.binary = 1;
    request.promptOverwrite = settings.overwritePrompt;
    request.bandwidthLimit = 0;
    request.passive = 0;
    request.preconfiguredAccess = 1;
    request.useProxy = settings.useProxy;
    request.proxy = settings.proxyServer;
    request.remoteFile = MakeFtpRemoteFile(remoteDirectory, file);
    request.localFile = file;
    // The first file that is not accepted ends the run. If the third of five fails, two have gone,
    // the last two are not tried and the abort text is shown.
    if (transfer.exec() != QDialog::Accepted) {
      allSent = false;
      break;
    }
  }
  password.fill(QChar(u'\0'));
  password.clear();
  shown.ShowMessage(allSent ? LoadResourceString(kUploadDoneId).arg(files.size())
                            : LoadResourceString(kUploadAbortedId));
}

}  // namespace vorrel
