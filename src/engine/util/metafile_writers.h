#pragma once

// The writers of metafile files. An enhanced metafile is written as it
// stands; an old-style Windows metafile gets the 22-byte placeable header
// before its records, so that other programs know its size. Any file at
// the path goes first; a metafile without records writes nothing.

#include "engine/platform/geometry.h"
#include "engine/platform/whole_file_write.h"
#include "engine/util/metafile_file.h"

#include <QByteArray>
#include <QString>

namespace vorrel {

// The header's units per inch: 1440 with the unit flag set, else 96.
inline constexpr int kPlaceableTwipsPerInch = 1440;
inline constexpr int kPlaceablePixelsPerInch = 96;

FileWriteResult SaveEnhancedMetafile(const QByteArray& metafile, const QString& path);
FileWriteResult SavePlaceableMetafile(const QByteArray& records, const QString& path, const Rect& bounds,
                                      int unitFlag);
// The header: magic number, handle 0, the bounding box as 16-bit values,
// the units per inch, 0 reserved and the XOR of the ten words before the
// checksum.
QByteArray MakePlaceableMetafileHeader(const Rect& bounds, int unitFlag);

}  // namespace vorrel
