#pragma once

// Real boxes placed by hand, in scope, with lines routed between them.

#include "engine/model/box_layer_fixture.h"

#include <QString>

namespace vorrel::test {

struct RouteFixture : BoxLayerFixture {
  // A box in scope centred at (x, y), 2 hw wide and 2 hh high, under parent
  // or else top-level.
  Box* AddBox(int x, int y, Box* parent = nullptr, int hw = 40, int hh = 20) {
    Box* box = BoxLayerFixture::AddBox(QStringLiteral("Box"), x, y, parent);
    box->SetHalfSize({hw, hh});
    box->SetState(Box::kInScope, true);
    return box;
  }

  // A line with a route whose end points are where its boxes stand.
  ConnectorLine* Connect(LineList* list, Box* start, Box* end, const PointArray& route = {}) {
    ConnectorLine* line = BoxLayerFixture::Connect(list, start, end);
    line->SetRoute(route);
    line->StoreEndPoints();
    return line;
  }

  // The box stands at to, moved there by hand.
  static void MoveBox(Box* box, Point to) {
    box->SetBoxMove(to - box->GetCenter());
    box->SetCenter(to);
  }
};

}  // namespace vorrel::test
