#pragma once

// Rearranging the current layer as a whole, with an undo step: Rebuild
// lays the selected structures (or, with nothing current, all of them but
// the boxes of deployment tables) out afresh, Centering Diagram moves the
// diagram to the middle of its pages. The program's document and the
// embeddable control share them.

namespace vorrel {

class ViewController;

// True when the layer was rebuilt; false for a layer without boxes.
bool RebuildCurrentLayer(ViewController& controller);
// True when the diagram was centred; false without a layer, or when the
// user keeps absolutely locked boxes where they are.
bool CenterCurrentLayer(ViewController& controller);

}  // namespace vorrel
