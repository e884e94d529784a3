#pragma once

// The formats that new free objects, lines and deployment tables take. They
// are kept with the preferences (the object-defaults image) and edited in the
// default-properties dialogs; the defaults of boxes are DefaultFormats.

namespace vorrel {

class ObjectFormat;

ObjectFormat& DefaultFreeShapeFormat();
ObjectFormat& DefaultFreeLineFormat();
// Free lines of the polygon kind.
ObjectFormat& DefaultFreePolygonFormat();
// Connector lines, and the lines of a layer's GOTO list.
ObjectFormat& DefaultLineFormat();
ObjectFormat& DefaultGotoLineFormat();
// The headers of new deployment tables, their grid lines, text and fill.
ObjectFormat& DefaultDeploymentHeaderFormat();

}  // namespace vorrel
