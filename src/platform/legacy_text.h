#pragma once

// Text of the packed records of previous-version documents: 8-bit
// characters in the stored files' code page, ending at the first zero byte
// within the bytes that were stored for them.

#include "platform/archive.h"

#include <QByteArray>
#include <QString>

namespace vorrel {

// n stored bytes; n of 0 or less reads nothing. Raises ArchiveError when
// fewer bytes are left.
inline QString ReadLegacyChars(Archive& ar, qint64 n) {
  if (n <= 0) return {};
  ar.CheckCount(n, 1);
  QByteArray bytes = ar.ReadBytes(n);
  const qsizetype zero = bytes.indexOf('\0');
  if (zero >= 0) bytes.truncate(zero);
  Archive chars(bytes);
  return chars.ReadBytesAsString(static_cast<qint32>(bytes.size()));
}

// An int32 byte count, then the bytes.
inline QString ReadLegacyString(Archive& ar) { return ReadLegacyChars(ar, ar.ReadInt32()); }

}  // namespace vorrel
