#pragma once

// Which enhanced-metafile drawing records the shape library turns into shape
// elements, and into which kind.

#include "engine/util/id_value_pair.h"

namespace vorrel {

enum ShapeElementKind : int {
  kNoShapeElement = 0,
  kShapeRectangle = 1,
  kShapeEllipse = 2,
  kShapePolygon = 3,
  kShapePolyPolygon = 4,
  kShapePolyline = 5,
  kShapePolyPolyline = 6,
};

// Enhanced-metafile record types that become shape elements.
enum MetafileRecordType : int {
  kEmrPolygon = 3,
  kEmrPolyline = 4,
  kEmrPolyPolyline = 7,
  kEmrPolyPolygon = 8,
  kEmrEllipse = 42,
  kEmrRectangle = 43,
  kEmrPolygon16 = 86,
  kEmrPolyline16 = 87,
  kEmrPolyPolyline16 = 90,
  kEmrPolyPolygon16 = 91,
};

// Rows of (record type, element kind), ended by (-1, 1).
inline constexpr IdValuePair MetafileShapeKindTable[] = {
    {kEmrPolygon, kShapePolygon},
    {kEmrPolyline, kShapePolyline},
    {kEmrPolyPolyline, kShapePolyPolyline},
    {kEmrPolyPolygon, kShapePolyPolygon},
    {kEmrEllipse, kShapeEllipse},
    {kEmrRectangle, kShapeRectangle},
    {kEmrPolygon16, kShapePolygon},
    {kEmrPolyline16, kShapePolyline},
    {kEmrPolyPolyline16, kShapePolyPolyline},
    {kEmrPolyPolygon16, kShapePolyPolygon},
    {-1, kShapeRectangle},
};

// The element kind of a record type; kNoShapeElement for any other record.
constexpr int GetMetafileShapeKind(int recordType) {
  return FindIdValue(MetafileShapeKindTable, recordType, kNoShapeElement);
}

}  // namespace vorrel
