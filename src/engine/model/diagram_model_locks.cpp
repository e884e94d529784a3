#include "engine/model/diagram_model.h"

#include "engine/model/box.h"

namespace vorrel {

namespace {
bool IsTurnedSideways(const Box& box) {
  const int orientation = box.GetFormat().Get(BoxFormat::Field::Orientation);
  return orientation == 1 || orientation == 3;
}
}  // namespace

Size DiagramModel::GetFixedPointOffset(const Box* box, int mode) const {
  if (!box) return {};
  Point fixed = box->GetFixedPoint();
  // The fixed point of a turned cluster is kept in the cluster's own frame.
  if (IsTurnedSideways(*box)) fixed = {fixed.y, fixed.x};
  const Point reference = mode == 1 ? box->GetMoveSnapshot().center : box->GetCenter();
  return {fixed.x - reference.x, fixed.y - reference.y};
}

}  // namespace vorrel
