#pragma once

// The counted string of the stored forms here, read in the form of the
// current file version: 8-bit characters up to version 6324, UTF-16 after.

#include "engine/platform/archive_string.h"

#include <QString>

namespace vorrel {

class Archive;

QString ReadVersionedString(Archive& ar);

}  // namespace vorrel
