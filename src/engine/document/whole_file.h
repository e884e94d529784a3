#pragma once

// Whole files read into memory at once.

#include <QByteArray>
#include <QString>

namespace vorrel {

// Files larger than this are not read into memory.
inline constexpr qint64 kMaxWholeFileSize = qint64(1) << 30;

// The file's bytes followed by two zero bytes; a null array when the file
// cannot be opened, is empty or is too large to be held.
QByteArray ReadWholeFile(const QString& path);

}  // namespace vorrel
