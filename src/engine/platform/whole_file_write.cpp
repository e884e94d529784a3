#include "engine/platform/whole_file_write.h"

#include "engine/platform/string_table.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace vorrel {

namespace {

enum WriteFailureMessage {
  kDiskFullMessage = 40200,
  kFileTooLargeMessage = 40201,
  kPermissionDeniedMessage = 40202,
  kNoFolderMessage = 40203,
  kNotWrittenMessage = 40204,
  kFailureWithPathMessage = 40205,
};

FileWriteFailure FailureOfErrno(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return FileWriteFailure::kDiskFull;
    case EFBIG:
      return FileWriteFailure::kFileTooLarge;
    case EACCES:
    case EPERM:
    case EROFS:
      return FileWriteFailure::kPermissionDenied;
    case ENOENT:
    case ENOTDIR:
      return FileWriteFailure::kNoFolder;
    default:
      return FileWriteFailure::kOther;
  }
}

// Qt keeps the system's reason only as text, and the error number may be
// overwritten on the way out of Qt: the number seen right after the failing
// call is tried first, then the text is matched against the system's texts,
// then the file system is asked.
FileWriteFailure Classify(int seenErrno, const QSaveFile& file, const QString& path) {
  if (const FileWriteFailure f = FailureOfErrno(seenErrno); f != FileWriteFailure::kOther) return f;
  const QString text = file.errorString();
  for (const int error : {ENOSPC, EDQUOT, EFBIG, EACCES, EPERM, EROFS, ENOENT, ENOTDIR}) {
    if (text == qt_error_string(error)) return FailureOfErrno(error);
  }
  const QFileInfo target(path);
  const QFileInfo folder(target.absolutePath());
  if (!folder.isDir()) return FileWriteFailure::kNoFolder;
  if (target.exists() && !target.isWritable()) return FileWriteFailure::kPermissionDenied;
  return FileWriteFailure::kOther;
}

QString ReasonText(FileWriteFailure failure, const QSaveFile& file) {
  switch (failure) {
    case FileWriteFailure::kNone:
      return {};
    case FileWriteFailure::kDiskFull:
      return LoadResourceString(kDiskFullMessage);
    case FileWriteFailure::kFileTooLarge:
      return LoadResourceString(kFileTooLargeMessage);
    case FileWriteFailure::kPermissionDenied:
      return LoadResourceString(kPermissionDeniedMessage);
    case FileWriteFailure::kNoFolder:
      return LoadResourceString(kNoFolderMessage);
    case FileWriteFailure::kOther:
      break;
  }
  // Qt's own text is only worth showing when it says something.
  if (file.error() != QFileDevice::UnspecifiedError && !file.errorString().isEmpty() &&
      file.errorString() != qt_error_string(0) && file.errorString() != QStringLiteral("Unknown error"))
    return file.errorString();
  return LoadResourceString(kNotWrittenMessage);
}

}  // namespace

WholeFileWriter::WholeFileWriter(const QString& path) : m_path(path), m_file(path) {
  errno = 0;
  if (!m_file.open(QIODevice::WriteOnly)) Fail(errno);
}

// The temporary file goes with the QSaveFile, which the writer drops
// without a commit after a failure.
void WholeFileWriter::Fail(int seenErrno) {
  m_result.failure = Classify(seenErrno, m_file, m_path);
  m_result.reason = ReasonText(m_result.failure, m_file);
}

void WholeFileWriter::Append(const char* data, qint64 size) {
  if (!m_result.Written() || size <= 0) return;
  errno = 0;
  if (m_file.write(data, size) != size) return Fail(errno);
  m_size += size;
}

void WholeFileWriter::Overwrite(qint64 offset, const char* data, qint64 size) {
  if (!m_result.Written() || size <= 0) return;
  errno = 0;
  if (!m_file.seek(offset) || m_file.write(data, size) != size || !m_file.seek(m_size)) return Fail(errno);
}

FileWriteResult WholeFileWriter::Commit() {
  if (!m_result.Written()) return m_result;
  // Small writes sit in Qt's buffer until the flush, so a write that is
  // accepted proves nothing: the flush is checked on its own, before the
  // commit, which would otherwise swallow its failure.
  errno = 0;
  if (!m_file.flush() || m_file.error() != QFileDevice::NoError) {
    Fail(errno);
    return m_result;
  }
  errno = 0;
  if (!m_file.commit()) Fail(errno);
  return m_result;
}

FileWriteResult WriteWholeFile(const QString& path, const QByteArray& bytes) {
  return WriteWholeFile(path, std::span<const QByteArray>(&bytes, 1));
}

FileWriteResult WriteWholeFile(const QString& path, std::span<const QByteArray> pieces) {
  WholeFileWriter file(path);
  for (const QByteArray& bytes : pieces) file.Append(bytes);
  return file.Commit();
}

QString DescribeWriteFailure(const FileWriteResult& result, const QString& path) {
  if (result.Written()) return {};
  return LoadResourceString(kFailureWithPathMessage).arg(result.reason, QDir::toNativeSeparators(path));
}

}  // namespace vorrel
