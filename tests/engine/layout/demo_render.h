#pragma once

// What the demonstration tests share: a layer laid out as the program lays it
// out (box texts measured with the machine's fonts first, so boxes that grow
// to their text have their size before the layout) and a picture of it with
// the routes as the routing left them.

#include "engine/layout/layout_engine.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/platform/painter_dc.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QString>

#include <algorithm>

namespace vorrel::test {

inline void LayOutWithMachineFonts(DiagramModel& model) {
  {
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QPainter painter(&scratch);
    PainterDC dc(painter);
    model.GetBoxList()->LayoutPendingTexts(&dc);
  }
  LayoutEngine engine;
  engine.BindModel(&model);
  engine.Prepare();
  engine.Run();
}

// Boxes over their routes; GOTO lines in blue.
inline void RenderRoutes(DiagramModel& model, const QString& path) {
  BoxList& boxes = *model.GetBoxList();
  Rect bounds = boxes.GetBounds();
  for (LineList* lines : {model.GetConnectorLines(), model.GetGotoLines()})
    bounds.UnionRect(bounds, lines->GetBoundingRect());
  bounds.InflateRect(20, 20);
  QImage image(std::max(bounds.right, 1), std::max(bounds.bottom, 1), QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  for (LineList* lines : {model.GetConnectorLines(), model.GetGotoLines()}) {
    painter.setPen(lines == model.GetGotoLines() ? QColor(0x20, 0x50, 0xc0) : QColor(0x40, 0x40, 0x40));
    for (ListElement* e : lines->GetIndexArray()) {
      const auto* line = static_cast<const ConnectorLine*>(e);
      if (!line->IsVisible()) continue;
      QPolygon polyline;
      for (const Point& p : line->GetPoints()) polyline << p.toQPoint();
      painter.drawPolyline(polyline);
    }
  }
  PainterDC dc(painter);
  boxes.DrawFrames(&dc);
  boxes.DrawAll(&dc);
  painter.end();
  ASSERT_TRUE(image.save(path));
}

}  // namespace vorrel::test
