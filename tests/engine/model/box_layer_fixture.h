#pragma once

// A layer model with real boxes in its box list and the two line lists the
// model made, which answer for the boxes through the model's line layer.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"

#include <QString>

#include <memory>

namespace vorrel::test {

// A connector line between two boxes of model, added to list.
inline ConnectorLine* AddConnectorLine(DiagramModel& model, LineList* list, Box* start, Box* end) {
  auto line = std::make_unique<ConnectorLine>(start, end, &model.GetLineLayer());
  ConnectorLine* added = line.get();
  list->Add(line.release());
  return added;
}

struct BoxLayerFixture {
  DiagramModel model;
  BoxList& boxes = *model.GetBoxList();
  LineList* lines = model.GetConnectorLines();
  LineList* gotoLines = model.GetGotoLines();

  // A box of half size 20 x 10 at (x, y), appended to the box list; under
  // parent, or else top-level under the root box.
  Box* AddBox(const QString& text, int x, int y, Box* parent = nullptr) {
    auto* box = new Box(text);
    box->SetCenter({x, y});
    box->SetHalfSize({20, 10});
    boxes.AddBox(box);
    (parent ? parent : model.GetRootBox())->AddChild(box);
    return box;
  }

  ConnectorLine* Connect(LineList* list, Box* start, Box* end) { return AddConnectorLine(model, list, start, end); }
};

// A head box with two children.
struct BoxTreeFixture : BoxLayerFixture {
  Box* head = AddBox(QStringLiteral("Head"), 100, 0);
  Box* left = AddBox(QStringLiteral("Left"), 50, 100, head);
  Box* right = AddBox(QStringLiteral("Right"), 150, 100, head);
};

}  // namespace vorrel::test
