#include "platform/whole_file_read.h"

#include <QFileDevice>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

#include <cstdint>

namespace vorrel {

namespace {

// Below this a file's buffer spans too few large pages to matter.
constexpr qint64 kLargeFileBytes = 4 * 1024 * 1024;

// Asks for large pages over the whole large pages inside the buffer. Only
// advice: where the system has none to give, the buffer is filled as before.
void AdviseLargePages([[maybe_unused]] char* data, [[maybe_unused]] qint64 size) {
#ifdef Q_OS_LINUX
  constexpr std::uintptr_t kLargePage = 2 * 1024 * 1024;
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t last = (begin + static_cast<std::uintptr_t>(size)) & ~(kLargePage - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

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
