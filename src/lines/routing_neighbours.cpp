#include "lines/routing_neighbours.h"

#include "document/diagram_model.h"

namespace vorrel {

RoutingDistances GetRoutingDistances(const DiagramModel* model) {
  RoutingDistances d;
  // TODO(layer properties): the second spacing, the parallel spacing and the
  // leg shift come from the layer's properties once the layer keeps them;
  // until then every layer has the defaults.
  if (model) d.spacing = model->GetSpacing();
  return d;
}

}  // namespace vorrel
