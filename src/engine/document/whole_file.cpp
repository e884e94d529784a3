/*
 * Loads a file with a single read, all or nothing.
 */
#include "engine/document/whole_file.h"

#include <QFile>

namespace vorrel {

QByteArray ReadWholeFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const qint64 size = file.size();
  if (size <= 0 || size > kMaxWholeFileSize) return {};
  QByteArray bytes = file.read(size);
  // A file that shrank since size() gives a short read, which is refused.
  if (bytes.size() != size) return {};
  bytes.append(2, '\0');
  return bytes;
}

}  // namespace vorrel
