/*
 * Reads stored strings by delegating to ReadArchiveString, adding no version check here.
 */
#include "engine/script/script_archive.h"

namespace vorrel {

QString ReadVersionedString(Archive& ar) { return ReadArchiveString(ar); }

}  // namespace vorrel
