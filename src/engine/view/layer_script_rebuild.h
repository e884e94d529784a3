#pragma once

// The imports build a layer's tree first and then let its script build the
// boxes again, so that the Editor's text always matches the diagram.

#include <QString>

namespace vorrel {

class DiagramModel;
class ViewController;

// The script of the layer's tree, with the next label number after its GOTO
// lines; then the layer's boxes and lines are emptied and built again from
// that script by Set Text to Diagram (by the controller itself while no
// frame owns the command). With gotoLogic the script says so in its head,
// and its GOTO lines build the tree again as they built it. Returns the
// script.
QString RebuildLayerFromItsTree(ViewController& controller, DiagramModel& model, bool gotoLogic = false);

}  // namespace vorrel
