#pragma once

// The least forms of the dialogs that the application's commands open and
// whose full forms come with the property dialogs and the analyzer: each
// edits its record on a copy and writes it back on OK.

#include "platform/command_ids.h"

class QWidget;

namespace vorrel {

class DiagramModel;

// A default-property dialog by its command over its global default record;
// true unless cancelled. The default fonts of the object kinds, the
// default diagram background and box numbering.
bool RunDefaultPropertiesDialog(CommandId command, QWidget* parent);
// Diagram Properties on a layer; true when the diagram must be laid out
// again.
bool RunDiagramPropertiesDialog(DiagramModel& layer, QWidget* parent);

}  // namespace vorrel
