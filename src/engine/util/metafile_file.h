#pragma once

// Metafile files placed as pictures: an enhanced metafile is taken as it is,
// a Windows metafile (plain or with the placeable header) is converted into
// an enhanced one, so that every metafile picture holds the same form.

#include "engine/platform/geometry.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace vorrel {

class UserNotice;

// The key that opens a placeable Windows metafile.
inline constexpr quint32 kPlaceableMetafileKey = 0x9AC6CDD7;
inline constexpr int kPlaceableHeaderSize = 22;
// The extent, in hundredths of a millimetre, given to a plain Windows
// metafile, which does not say its own size.
inline constexpr int kPlainMetafileExtent = 1000;

// Messages of the loader; each names its failure.
inline constexpr int kMetafileBitsSizeMessageId = 40621;
inline constexpr int kMetafileFromBitsMessageId = 40622;
inline constexpr int kMetafileOpenMessageId = 40623;
inline constexpr int kNotMetafileMessageId = 40624;
inline constexpr int kPlaceableFromBitsMessageId = 40625;

// The 22-byte header in front of a placeable metafile.
struct PlaceableMetafileHeader {
  Rect boundingBox;
  int unitsPerInch = 0;
  // The bounding box's size in metafile units.
  Size GetSize() const { return Size(boundingBox.Width(), boundingBox.Height()); }
  // The size in hundredths of a millimetre.
  Size GetExtent() const;
};

// The header when the bytes start with a sound one: the key, units per inch
// above 0, a bounding box of positive size and a body after the header.
std::optional<PlaceableMetafileHeader> ReadPlaceableHeader(const QByteArray& bytes);

// The enhanced-metafile bytes of the file, or empty after a message that
// says why. The size is set for enhanced and placeable metafiles (the
// bounds' size, in metafile units) and left as it is for plain ones.
QByteArray LoadMetafileFile(const QString& path, Size* size, UserNotice* notice);

}  // namespace vorrel
