#include "model/layer_relayout.h"

#include "model/diagram_model.h"
#include "model/selection.h"
#include "view/view_controller.h"

namespace vorrel {

void RelayoutLayerView(const DiagramModel* model) {
  const Selection* selection = model ? model->GetSelection() : nullptr;
  if (ViewController* controller = selection ? selection->GetController() : nullptr)
    controller->RelayoutAndRedraw(nullptr);
}

}  // namespace vorrel
