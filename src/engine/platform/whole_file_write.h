#pragma once

// Every file the program writes goes through WriteWholeFile: the bytes go to
// a temporary file beside the target, every write and the final flush are
// checked, and only then does the temporary file replace the target. A save
// that cannot complete leaves the old file as it was, leaves no temporary
// file behind, and says why in words the user understands.

#include <QByteArray>
#include <QSaveFile>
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

// The same for a file written as it is made: bytes appended, and bytes
// written before replaced, with the first failure kept; nothing replaces
// the target before Commit, and a writer dropped without it leaves the old
// file as it was.
class WholeFileWriter {
 public:
  explicit WholeFileWriter(const QString& path);
  WholeFileWriter(const WholeFileWriter&) = delete;
  WholeFileWriter& operator=(const WholeFileWriter&) = delete;

  // Each does nothing after a failure.
  void Append(const char* data, qint64 size);
  void Append(const QByteArray& bytes) { Append(bytes.constData(), bytes.size()); }
  // The bytes must not pass the end of the file.
  void Overwrite(qint64 offset, const char* data, qint64 size);
  void Overwrite(qint64 offset, const QByteArray& bytes) { Overwrite(offset, bytes.constData(), bytes.size()); }
  // The target replaced by what was written, or the first failure.
  FileWriteResult Commit();

 private:
  void Fail(int seenErrno);

  QString m_path;
  QSaveFile m_file;
  qint64 m_size = 0;
  FileWriteResult m_result;
};

FileWriteResult WriteWholeFile(const QString& path, const QByteArray& bytes);
// The file is the pieces one after another.
FileWriteResult WriteWholeFile(const QString& path, std::span<const QByteArray> pieces);

// The reason with the path: "<reason> (<path>)", the path in the system's
// own form.
QString DescribeWriteFailure(const FileWriteResult& result, const QString& path);

}  // namespace vorrel
