/*
 * Chooses a string's stored form by the current file version, which must be set beforehand.
 */
#include "script/script_archive.h"

#include "document/file_version.h"
#include "platform/archive.h"

namespace vorrel {

QString ReadVersionedString(Archive& ar) {
  return GetFileVersion() <= kLastEightBitStringVersion ? ar.ReadCountedString8() : ar.ReadCountedString();
}

}  // namespace vorrel
