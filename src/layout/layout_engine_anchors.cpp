// The free objects glued to boxes, after the boxes were placed.

#include "layout/layout_engine.h"

#include "document/diagram_model.h"
#include "model/free_line_list.h"
#include "model/free_shape_list.h"

#include <algorithm>

namespace vorrel {

void LayoutEngine::MoveAnchoredObjects() {
  if (!m_model) return;
  if (FreeShapeList* shapes = m_model->GetFreeShapes()) shapes->UpdateAnchors(0);
  if (FreeLineList* lines = m_model->GetFreeLines()) lines->UpdateAnchors(0);
}

Point LayoutEngine::GetAnchoredTopLeft() {
  Point corner;
  // Without a model the caller gets a default Point, the same as when neither list exists.
  if (!m_model) return corner;
  if (FreeShapeList* shapes = m_model->GetFreeShapes()) corner = shapes->GetAnchoredTopLeft();
  if (FreeLineList* lines = m_model->GetFreeLines()) {
    const Point p = lines->GetAnchoredTopLeft();
    // Each axis takes its own minimum: corners (-20, 5) and (10, -8) give (-20, -8), a point where
    // no object need stand.
    corner = {std::min(corner.x, p.x), std::min(corner.y, p.y)};
  }
  return corner;
}

}  // namespace vorrel
