/*
 * Writes and reads counted strings whose characters are 8-bit or UTF-16. The choice is made anew
 * from the current file version at each call, so that version must be set before the first string
 * is touched.
 */
#include "engine/platform/archive_string.h"

#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"

namespace vorrel {

namespace {
bool StringsAreEightBit() { return GetFileVersion() <= kLastEightBitStringVersion; }
}  // namespace

int WriteArchiveString(Archive& ar, const QString& text) {
  return StringsAreEightBit() ? ar.WriteCountedString8(text) : ar.WriteCountedString(text);
}

QString ReadArchiveString(Archive& ar) { return ReadArchiveChars(ar, ar.ReadInt32()); }

QString ReadArchiveChars(Archive& ar, qint32 n) {
  return StringsAreEightBit() ? ReadArchiveBytesAsString(ar, n) : ar.ReadUtf16Chars(n);
}

QString ReadArchiveBytesAsString(Archive& ar, qint32 n) { return ar.ReadBytesAsString(n); }

}  // namespace vorrel
