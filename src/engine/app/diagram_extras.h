#pragma once

// What OK of Show Diagram Extras does to a layer: one "Diagram Data" undo
// step, the new extras record, the number labels and icons that follow it,
// and every box text laid out again (the blanked characters may differ).
// The caller repaints.

namespace vorrel {

struct BreakCharacterFlags;
class DiagramModel;
class ViewController;

void StoreDiagramExtras(ViewController& controller, DiagramModel& layer, const BreakCharacterFlags& extras);

}  // namespace vorrel
