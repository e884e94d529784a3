#include "engine/platform/whole_file_read.h"

#include "engine/platform/heap_pages.h"

#include <QFileDevice>

namespace vorrel {

namespace {

// Below this a file's buffer spans too few large pages to matter.
constexpr qint64 kLargeFileBytes = 4 * 1024 * 1024;

}  // namespace

QByteArray ReadWholeFile(QFileDevice& file) {
  const qint64 size = file.size() - file.pos();
  if (size < kLargeFileBytes) return file.readAll();
  QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
  AdviseLargePages(bytes.data(), size);
  qint64 read = 0;
  while (read < size) {
    const qint64 step = file.read(bytes.data() + read, size - read);
    if (step <= 0) break;
    read += step;
  }
  bytes.truncate(static_cast<qsizetype>(read));
  // A file that grew while it was read gives its new end too.
  if (read == size) bytes += file.readAll();
  return bytes;
}

}  // namespace vorrel
