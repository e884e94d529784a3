/*
 * Keeps one format per kind of object in a single array, built on first use. The public functions
 * return references into it, so a change made through one is seen by all later callers.
 */
#include "engine/model/default_object_formats.h"

#include "engine/model/object_format.h"

#include <array>

namespace vorrel {

namespace {

// kKindCount sizes the array and must stay last.
enum DefaultFormatKind {
  kFreeShape,
  kFreeLine,
  kFreePolygon,
  kConnectorLine,
  kGotoLine,
  kDeploymentHeader,
  kKindCount
};

ObjectFormat& Format(DefaultFormatKind kind) {
  static std::array<ObjectFormat, kKindCount> formats;
  return formats[kind];
}

}  // namespace

ObjectFormat& DefaultFreeShapeFormat() { return Format(kFreeShape); }
ObjectFormat& DefaultFreeLineFormat() { return Format(kFreeLine); }
ObjectFormat& DefaultFreePolygonFormat() { return Format(kFreePolygon); }
ObjectFormat& DefaultLineFormat() { return Format(kConnectorLine); }
ObjectFormat& DefaultGotoLineFormat() { return Format(kGotoLine); }
ObjectFormat& DefaultDeploymentHeaderFormat() { return Format(kDeploymentHeader); }

}  // namespace vorrel
