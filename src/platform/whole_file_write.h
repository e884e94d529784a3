#pragma once

// Every file the program writes goes through WriteWholeFile: the bytes go to
// a temporary file beside the target, every write and the final flush are
// checked, and only then does the temporary file replace the target. A save
// that cannot complete leaves the old file as it was, leaves no temporary
// file behind, and says why in words the user understands.

#include <QByteArray>
#include <QString>

#include <span>

namespace vorrel {

enum class FileWriteFailure {
  kNone,
  kDiskFull,
  kFileTooLarge,
  kPermissionDenied,
  kNoFolder,
  kOther,
};

struct FileWriteResult {
  FileWriteFailure failure = FileWriteFailure::kNone;
  // Why the file was not written, for the user ("the disk is full"); empty
  // when it was.
  QString reason;

  bool Written() const { return failure == FileWriteFailure::kNone; }
};

FileWriteResult WriteWholeFile(const QString& path, const QByteArray& bytes);
// The file is the pieces one after another.
FileWriteResult WriteWholeFile(const QString& path, std::span<const QByteArray> pieces);

// The reason with the path: "<reason> (<path>)", the path in the system's
// own form.
QString DescribeWriteFailure(const FileWriteResult& result, const QString& path);

}  // namespace vorrel
