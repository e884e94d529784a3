#pragma once

// The texts a file transfer shows while it runs: the amounts, the rate, the
// time left, and the remote names an upload gives its files.

#include <QString>

namespace vorrel {

// n bytes as "n Bytes", "x.x KB" or "x.xx MB".
QString FormatFtpAmount(qint64 bytes);
// A rate in bytes per millisecond: "n Bytes/Sec" below 1, else in KB/Sec.
QString FormatFtpRate(double bytesPerMillisecond);
// "<time> (<total> of <size> copied)".
QString FormatFtpTimeLeft(qint64 seconds, qint64 total, qint64 size);

// The remote directory as it prefixes remote names: trimmed, and ending in
// "/" unless empty.
QString MakeFtpRemoteDirectory(const QString& typed);
// The remote name of a local file: the directory and the file name part.
QString MakeFtpRemoteFile(const QString& remoteDirectory, const QString& localPath);

}  // namespace vorrel
