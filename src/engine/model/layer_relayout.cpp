/*
 * Goes from a layer through its selection to the views and asks them for a new layout, stopping at
 * any null link.
 */
#include "engine/model/layer_relayout.h"

#include "engine/model/diagram_model.h"
#include "engine/model/layer_views.h"
#include "engine/model/selection.h"

namespace vorrel {

void RelayoutLayerView(const DiagramModel* model) {
  const Selection* selection = model ? model->GetSelection() : nullptr;
  if (LayerViews* views = selection ? selection->GetViews() : nullptr) views->RelayoutAndRedraw(nullptr);
}

}  // namespace vorrel
