#pragma once

// A layer model with its two line lists and a layer of stand-in boxes.

#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/fake_layer.h"
#include "engine/model/line_list.h"

#include <memory>

namespace vorrel::test {

struct LineLayerFixture {
  DiagramModel model;
  FakeLayer boxes;
  LineList* lines;
  LineList* gotoLines;

  LineLayerFixture()
      : lines(static_cast<LineList*>(model.SetObjectList(DiagramModel::kConnectorLineSlot, std::make_unique<LineList>()))),
        gotoLines(static_cast<LineList*>(model.SetObjectList(DiagramModel::kGotoLineSlot, std::make_unique<LineList>()))) {
    lines->SetLineLayer(&boxes);
    gotoLines->SetLineLayer(&boxes);
  }

  // A line between two boxes, added to list, with a route.
  ConnectorLine* Connect(LineList* list, Box* start, Box* end, PointArray route = {}) {
    auto owned = std::make_unique<ConnectorLine>(start, end, &boxes);
    ConnectorLine* line = owned.get();
    list->Add(owned.release());
    line->GetPoints() = std::move(route);
    return line;
  }
};

}  // namespace vorrel::test
