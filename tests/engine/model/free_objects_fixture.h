#pragma once
// A layer with boxes, free shapes and free lines for the tests of the free
// objects, drawn and measured with fixed metrics.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_line.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/platform/archive.h"
#include "engine/util/drawing_globals.h"
#include "support/screen_metrics_scope.h"

#include <gtest/gtest.h>

#include <QString>

namespace vorrel::test {

class FreeObjectsTest : public ::testing::Test {
 protected:
  ~FreeObjectsTest() override { SetRenderMode(kRenderScreen); }

  // A box centred at c with half size (20, 10), appended to the box list.
  Box* AddBox(Point c, const QString& text = QStringLiteral("box")) {
    auto* box = new Box(text);
    box->SetCenter(c);
    box->SetHalfSize({20, 10});
    boxes.AddBox(box);
    root->AddChild(box);
    boxes.RebuildIndex(1);
    return box;
  }
  FreeShape* AddShape(const Rect& r, FreeShapeType type = FreeShapeType::Rectangle) {
    FreeShape* shape = shapes.AddShape(new FreeShape(r));
    shape->SetShapeType(type);
    return shape;
  }
  FreeLine* AddLine(const PointArray& points, int kind = LineAttributes::kKindPolyline) {
    FreeLine* line = lines.AddLine(new FreeLine);
    line->SetPoints(points);
    line->GetAttributes().Set(LineAttributes::Field::Kind, kind);
    return line;
  }

  const ScreenMetricsScope metrics;
  DiagramModel model;
  BoxList& boxes = *model.GetBoxList();
  Box* root = model.GetRootBox();
  FreeShapeList& shapes = *GetFreeShapes(&model);
  FreeLineList& lines = *GetFreeLines(&model);
};

}  // namespace vorrel::test
