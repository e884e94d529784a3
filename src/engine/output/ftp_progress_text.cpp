/*
 * Words the amounts, rates and times of a file transfer and builds the remote names of uploaded
 * files. The wording comes from the string table, while the units and decimals are chosen here.
 * FormatFtpTimeLeft builds on FormatFtpAmount, and the result of MakeFtpRemoteDirectory is meant
 * as the prefix for MakeFtpRemoteFile.
 */
#include "engine/output/ftp_progress_text.h"

#include "engine/platform/string_table.h"
#include "engine/util/file_functions.h"

namespace vorrel {

namespace {
constexpr int kFtpBytesId = 6604;         // "%1 Bytes"
constexpr int kFtpKilobytesId = 6606;     // "%1 KB"
constexpr int kFtpMegabytesId = 6608;     // "%1 MB"
constexpr int kFtpBytesPerSecId = 6611;   // "%1 Bytes/Sec"
constexpr int kFtpKbPerSecId = 6612;      // "%1 KB/Sec"
constexpr int kFtpOfId = 6600;            // "%1 of %2"
constexpr int kFtpSecondsId = 6601;       // "%1 sec"
constexpr int kFtpMinutesId = 6602;       // "%1 min"
constexpr int kFtpMinutesSecondsId = 6603;  // "%1 min %2 sec"
constexpr int kFtpTimeLeftId = 6610;      // "%1 (%2 copied)"
}  // namespace

QString FormatFtpAmount(qint64 bytes) {
  // The unit is chosen before rounding: 1023 gives "1023 Bytes", 1024 gives "1.0 KB", 1048575
  // still gives "1024.0 KB" and 1048576 gives "1.00 MB".
  if (bytes <= 1023) return LoadResourceString(kFtpBytesId).arg(bytes);
  if (bytes > 1048575) return LoadResourceString(kFtpMegabytesId).arg(QString::asprintf("%0.2f", bytes / 1048576.0));
  return LoadResourceString(kFtpKilobytesId).arg(QString::asprintf("%0.1f", bytes / 1024.0));
}

QString FormatFtpRate(double rate) {
  if (rate < 1) return LoadResourceString(kFtpBytesPerSecId).arg(QString::asprintf("%0.0f", rate * 1024));
  // Small rates keep two decimals: 2.5 shows as "2.50", 25 as "25".
  return LoadResourceString(kFtpKbPerSecId).arg(QString::asprintf(rate < 10 ? "%0.2f" : "%0.0f", rate));
}

QString FormatFtpTimeLeft(qint64 seconds, qint64 total, qint64 size) {
  const QString copied = LoadResourceString(kFtpOfId).arg(FormatFtpAmount(total), FormatFtpAmount(size));
  QString time;
  if (seconds <= 59) {
    time = LoadResourceString(kFtpSecondsId).arg(seconds);
  } else {
    // 120 seconds give "2 min", 125 give "2 min 5 sec".
    const qint64 minutes = seconds / 60;
    const qint64 rest = seconds % 60;
    time = rest == 0 ? LoadResourceString(kFtpMinutesId).arg(minutes)
                     : LoadResourceString(kFtpMinutesSecondsId).arg(minutes).arg(rest);
  }
  return LoadResourceString(kFtpTimeLeftId).arg(time, copied);
}

QString MakeFtpRemoteDirectory(const QString& typed) {
  QString directory = typed.trimmed();
  // An empty directory stays empty, so the remote name is the bare file name and not one starting
  // at the root.
  if (!directory.isEmpty() && !directory.endsWith(u'/')) directory += u'/';
  return directory;
}

QString MakeFtpRemoteFile(const QString& remoteDirectory, const QString& localPath) {
  // Nothing is put between the two parts, so the directory must already end in a slash or be
  // empty.
  return remoteDirectory + GetFileNamePart(localPath);
}

}  // namespace vorrel
