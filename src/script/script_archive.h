#pragma once

// The counted string of the stored forms here, read in the form of the
// current file version: 8-bit characters up to version 6324, UTF-16 after.

#include <QString>

namespace vorrel {

class Archive;

inline constexpr int kLastEightBitStringVersion = 6324;

QString ReadVersionedString(Archive& ar);

}  // namespace vorrel
