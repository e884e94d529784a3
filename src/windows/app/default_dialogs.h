#pragma once

// The dialogs of the application's default-property commands and of
// Diagram Properties: each edits its records on a copy and writes them back
// on OK.

#include "engine/platform/command_ids.h"

class QWidget;

namespace vorrel {

class DiagramModel;

// A default-property dialog by its command over its global default
// records; true unless cancelled: the formats of new boxes, box shapes,
// lines, free boxes, free polygons, free lines and deployment headers, the
// default diagram properties and box numbering.
bool RunDefaultPropertiesDialog(CommandId command, QWidget* parent);
// Diagram Properties on a layer; true when the diagram must be laid out
// again.
bool RunDiagramPropertiesDialog(DiagramModel& layer, QWidget* parent);

}  // namespace vorrel
