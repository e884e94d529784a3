#pragma once

// The 92-byte stored form of a font description that the configuration tree
// and the preference file hold: five little-endian 32-bit metrics, eight
// style bytes and a face name of 32 UTF-16 units padded with zeros.

#include <QByteArray>

namespace vorrel {

struct LogFont;

inline constexpr int kStoredLogFontSize = 92;

QByteArray LogFontToBytes(const LogFont& font);

// False, leaving font unchanged, unless bytes holds exactly one record whose
// face name ends within its 32 units.
bool LogFontFromBytes(const QByteArray& bytes, LogFont& font);

}  // namespace vorrel
