#pragma once

// Coordinates read from a document are checked against the range that
// diagrams use, so that no later sum of widths, offsets or margins can
// overflow: a value outside it marks the stream as damaged.

#include "engine/platform/geometry.h"

#include <QtGlobal>

namespace vorrel {

class Archive;

inline constexpr qint32 kMaxStoredCoordinate = 1 << 28;

// Throws ArchiveError for a value outside +-kMaxStoredCoordinate.
qint32 CheckStoredCoordinate(qint64 value);
qint32 ReadStoredCoordinate(Archive& ar);
Point ReadStoredPoint(Archive& ar);
Size ReadStoredSize(Archive& ar);
Rect ReadStoredRect(Archive& ar);

// Reading that holds a value to the same range instead of refusing it, for
// the positions and sizes that writing does not limit (boxes, lines, free
// objects, page layouts): such a document opens, with far values brought in.
qint32 BoundStoredCoordinate(qint64 value);
Point ReadBoundedPoint(Archive& ar);
Size ReadBoundedSize(Archive& ar);
Rect ReadBoundedRect(Archive& ar);

// Writing holds values to the same range. Box positions are not limited, so
// a table fitted to far boxes can reach past it; clamped, the document still
// opens, and the table is fitted to its members again after a layout.
void WriteStoredCoordinate(Archive& ar, qint64 value);
void WriteStoredPoint(Archive& ar, const Point& p);
void WriteStoredRect(Archive& ar, const Rect& r);

}  // namespace vorrel
