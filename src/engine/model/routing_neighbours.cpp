#include "engine/model/routing_neighbours.h"

#include "engine/model/diagram_model.h"
#include "engine/model/model_properties.h"

namespace vorrel {

RoutingDistances GetRoutingDistances(const DiagramModel* model) {
  RoutingDistances d;
  if (!model) return d;
  const ModelProperties& properties = model->GetProperties();
  d.spacing = properties.boxDistance;
  d.secondSpacing = properties.gotoLineDistance;
  // The layer's two line offsets: the second spreads lines in a channel,
  // the first moves coinciding end legs apart.
  d.parallelSpacing = properties.lineOffset2;
  d.legShift = properties.lineOffset1;
  return d;
}

}  // namespace vorrel
