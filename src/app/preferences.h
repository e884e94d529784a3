#pragma once

// The application-wide preference record, and the default formats of new
// free objects and lines that are kept with it.

#include "model/object_format.h"

namespace vorrel {

struct Preferences {
  // Palette indexes of a shown analyzer path: the boxes on it and the
  // current path with its lines.
  int pathBoxColor = 8;
  int pathColor = 28;
  // New boxes written in the script editor take the shapes of the Start Box
  // and Stop Box default formats.
  int scriptBoxesTakeDefaultShapes = 0;

  ObjectFormat defaultFreeShapeFormat;
  ObjectFormat defaultFreeLineFormat;
  ObjectFormat defaultFreePolygonFormat;
  ObjectFormat defaultLineFormat;
  ObjectFormat defaultGotoLineFormat;
};

Preferences& GetPreferences();

// The formats of new free shapes, free lines, free polygons, connector lines
// and GOTO lines.
inline ObjectFormat& DefaultFreeShapeFormat() { return GetPreferences().defaultFreeShapeFormat; }
inline ObjectFormat& DefaultFreeLineFormat() { return GetPreferences().defaultFreeLineFormat; }
inline ObjectFormat& DefaultFreePolygonFormat() { return GetPreferences().defaultFreePolygonFormat; }
inline ObjectFormat& DefaultLineFormat() { return GetPreferences().defaultLineFormat; }
inline ObjectFormat& DefaultGotoLineFormat() { return GetPreferences().defaultGotoLineFormat; }

}  // namespace vorrel
