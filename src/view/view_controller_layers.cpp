// The controller's layers as a document stream brings them.

#include "document/layer_list.h"
#include "view/view_controller.h"

namespace vorrel {

void ViewController::SetLayerList(std::unique_ptr<LayerList> layers) {
  if (!layers) return;
  // The selection still points into the old layers.
  SetModel(nullptr);
  m_layers = std::move(layers);
  m_layers->SetController(this);
  SetModel(m_layers->GetCurrentLayer());
}

}  // namespace vorrel
