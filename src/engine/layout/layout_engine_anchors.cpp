// The free objects glued to boxes, after the boxes were placed.

#include "engine/layout/layout_engine.h"

#include "engine/model/diagram_model.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/ole_object_list.h"

#include <algorithm>

namespace vorrel {

// ShiftWithAnchoredObjects runs this before it reads GetAnchoredTopLeft, so the corner is asked
// for only after the glued objects were told to update.
void LayoutEngine::MoveAnchoredObjects() {
  if (!m_model) return;
  if (FreeShapeList* shapes = GetFreeShapes(m_model)) shapes->UpdateAnchors(0);
  if (FreeLineList* lines = GetFreeLines(m_model)) lines->UpdateAnchors(0);
  if (OleObjectList* items = m_model->GetOleObjects()) items->UpdateAnchors();
}

// A default Point makes the caller shift nothing.
Point LayoutEngine::GetAnchoredTopLeft() {
  Point corner;
  if (!m_model) return corner;
  if (FreeShapeList* shapes = GetFreeShapes(m_model)) corner = shapes->GetAnchoredTopLeft();
  if (FreeLineList* lines = GetFreeLines(m_model)) {
    const Point p = lines->GetAnchoredTopLeft();
    // Each axis takes its own minimum, so the corner may belong to no single object: (-10, 0) and
    // (0, -4) give (-10, -4), which the caller turns into a shift of 15 and 4.
    corner = {std::min(corner.x, p.x), std::min(corner.y, p.y)};
  }
  return corner;
}

}  // namespace vorrel
