#pragma once

// Text of the packed records of previous-version documents: 8-bit
// characters in the stored files' code page, ending at the first zero byte
// within the bytes that were stored for them.

#include "engine/platform/archive.h"
#include "engine/platform/western_code_page.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace vorrel {

// n stored bytes; n of 0 or less reads nothing. Raises ArchiveError when
// fewer bytes are left.
inline QString ReadLegacyChars(Archive& ar, qint64 n) {
  if (n <= 0) return {};
  ar.CheckCount(n, 1);
  const QByteArray bytes = ar.ReadBytes(n);
  const qsizetype zero = bytes.indexOf('\0');
  const qsizetype length = zero >= 0 ? zero : bytes.size();
  if (length == 0) return {};
  return DecodeWesternCodePage(QByteArrayView(bytes).first(length));
}

// An int32 byte count, then the bytes.
inline QString ReadLegacyString(Archive& ar) { return ReadLegacyChars(ar, ar.ReadInt32()); }

}  // namespace vorrel
