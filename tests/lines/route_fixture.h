#pragma once

// A layer model with real boxes and both line lists, for the routing tests:
// boxes are placed by hand, put in scope, and lines routed between them.

#include "document/diagram_model.h"
#include "lines/connector_geometry.h"
#include "lines/connector_line.h"
#include "lines/line_layer.h"
#include "lines/line_list.h"
#include "model/box.h"
#include "model/box_list.h"

#include <QString>

#include <memory>

namespace vorrel::test {

// TODO(line layer): the layer model's own line layer over its boxes takes
// this one's place once the model makes it.
class RealBoxLayer : public LineLayer {
 public:
  explicit RealBoxLayer(BoxList& boxes) : m_boxes(boxes) {}
  bool IsPathDisplayOn() const override { return false; }
  Box* GetBoxAt(int index) const override { return m_boxes.GetAt(index); }
  int GetBoxIndex(const Box* box) const override {
    if (!box || box->GetOwner() != &m_boxes) return -1;
    m_boxes.RebuildIndex(0);
    return box->GetPosition();
  }
  Point GetCenter(const Box* b) const override { return b->GetCenter(); }
  Rect GetRect(const Box* b) const override { return b->GetRect(); }
  Size GetHalfSize(const Box* b) const override { return b->GetHalfSize(); }
  bool IsVisible(const Box* b) const override { return b->IsVisible(); }
  bool IsHidden(const Box* b) const override { return b->IsHidden(); }
  Box* GetParent(const Box* b) const override { return b->GetParent(); }
  int GetShapeNumber(const Box* b) const override { return b->GetFormat().GetShapeType(); }
  int GetOrientation(const Box* b) const override { return b->GetFormat().Get(BoxFormat::Field::Orientation); }
  int GetBoxType(const Box* b) const override { return b->GetBoxType(); }
  bool GetSubtreeFlag(const Box* b) const override { return b->GetSubtreeFlag() != 0; }
  bool IsMarked(const Box* b) const override { return b->IsMarked(); }
  bool IsSelected(const Box* b) const override { return b->IsSelected(); }
  bool IsPlainBox(const Box* b) const override { return b->IsPlainBox(); }
  bool HasNoLines(const Box* b) const override { return b->HasNoLines(); }
  Point ClipToOutline(const Box* b, Point inner, Point outer) const override {
    return ClipSegmentToRect(inner, outer, b->GetRect());
  }

 private:
  BoxList& m_boxes;
};

struct RouteFixture {
  DiagramModel model;
  BoxList& boxes = *model.GetBoxList();
  RealBoxLayer layer{boxes};
  LineList* lines;
  LineList* gotoLines;

  RouteFixture()
      : lines(static_cast<LineList*>(model.SetObjectList(DiagramModel::kConnectorLineSlot, std::make_unique<LineList>()))),
        gotoLines(static_cast<LineList*>(model.SetObjectList(DiagramModel::kGotoLineSlot, std::make_unique<LineList>()))) {
    lines->SetLineLayer(&layer);
    gotoLines->SetLineLayer(&layer);
  }

  // A box in scope centred at (x, y), 2 hw wide and 2 hh high, under parent
  // or else top-level.
  Box* AddBox(int x, int y, Box* parent = nullptr, int hw = 40, int hh = 20) {
    auto* box = new Box(QStringLiteral("Box"));
    box->SetCenter({x, y});
    box->SetHalfSize({hw, hh});
    box->SetState(Box::kInScope, true);
    boxes.AddBox(box);
    (parent ? parent : model.GetRootBox())->AddChild(box);
    return box;
  }

  // A line with a route whose end points are where its boxes stand.
  ConnectorLine* Connect(LineList* list, Box* start, Box* end, PointArray route = {}) {
    auto owned = std::make_unique<ConnectorLine>(start, end, &layer);
    ConnectorLine* line = owned.get();
    list->Add(owned.release());
    line->SetRoute(route);
    line->StoreEndPoints();
    return line;
  }

  static void MoveBox(Box* box, Point to) {
    box->SetBoxMove(to - box->GetCenter());
    box->SetCenter(to);
  }
};

}  // namespace vorrel::test
