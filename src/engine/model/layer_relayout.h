#pragma once

namespace vorrel {

class DiagramModel;

// Lays out and redraws the view that shows the layer; nothing for a layer
// that no view shows.
void RelayoutLayerView(const DiagramModel* model);

}  // namespace vorrel
