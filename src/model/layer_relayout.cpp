/*
 * Has a layer's views laid out and redrawn, reached through the model's selection; a null at any
 * step ends it quietly.
 */
#include "model/layer_relayout.h"

#include "model/diagram_model.h"
#include "model/layer_views.h"
#include "model/selection.h"

namespace vorrel {

void RelayoutLayerView(const DiagramModel* model) {
  const Selection* selection = model ? model->GetSelection() : nullptr;
  if (LayerViews* views = selection ? selection->GetViews() : nullptr) views->RelayoutAndRedraw(nullptr);
}

}  // namespace vorrel
