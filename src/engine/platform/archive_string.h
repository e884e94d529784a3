#pragma once

// The counted string of every section of the document stream, in the form of
// the current file version: an int32 count, then that many UTF-16 units, or
// that many 8-bit characters in documents up to version 6324.

#include <QString>

namespace vorrel {

class Archive;

inline constexpr int kLastEightBitStringVersion = 6324;

// Writes the count and the characters; returns the count.
int WriteArchiveString(Archive& ar, const QString& text);
QString ReadArchiveString(Archive& ar);
// The characters that follow a count of n; nothing for n <= 0.
QString ReadArchiveChars(Archive& ar, qint32 n);
// n 8-bit characters, whatever the version.
QString ReadArchiveBytesAsString(Archive& ar, qint32 n);

}  // namespace vorrel
