/*
 * Gives each accessor its own function-local static ObjectFormat, built on the first call and
 * returned by reference. An edit made through one accessor is therefore seen by its later callers
 * and leaves the other formats alone.
 */
#include "app/default_object_formats.h"

#include "model/object_format.h"

namespace vorrel {

ObjectFormat& DefaultFreeShapeFormat() {
  static ObjectFormat format;
  return format;
}

ObjectFormat& DefaultFreeLineFormat() {
  static ObjectFormat format;
  return format;
}

ObjectFormat& DefaultFreePolygonFormat() {
  static ObjectFormat format;
  return format;
}

ObjectFormat& DefaultLineFormat() {
  static ObjectFormat format;
  return format;
}

ObjectFormat& DefaultGotoLineFormat() {
  static ObjectFormat format;
  return format;
}

ObjectFormat& DefaultDeploymentTableFormat() {
  static ObjectFormat format;
  return format;
}

ObjectFormat& DefaultDeploymentHeaderFormat() {
  static ObjectFormat format;
  return format;
}

}  // namespace vorrel
