// Renders the routes of a few diagrams laid out from scripts, so that a
// person can look at how the lines go round the boxes: a procedure with
// GOTO lines, a loop, a decision with a single branch and a fishbone with
// labels. The pictures stay in the folder route_demo beside the test
// program, in the build folder; they are not compared with anything.

#include "layout/layout_engine.h"

#include "lines/connector_line.h"
#include "lines/line_list.h"
#include "model/box.h"
#include "model/box_list.h"
#include "model/script_layer.h"
#include "platform/painter_dc.h"
#include "view/shape_library.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QStringList>

namespace vorrel {
namespace {

using test::JoinScript;

struct Family {
  const char* name;
  QStringList script;
};

const Family kFamilies[] = {
    {"procedure_with_goto_lines",
     {"[HEAD]", "Receive order.", "[GOTO = Stock]", "Check the customer.", "Is the customer known?",
      "\t(No) Open an account.", "\t\tCheck credit.", "\t(Yes) Find the account.", "Price the order.", "[GOTO = Ship]",
      "[LABEL = Stock]", "Check stock.", "Pack.", "[LABEL = Ship]", "Ship."}},
    {"loop",
     {"[LOOP]", "Count items.", "\tTake one.", "\tIs it damaged?", "\t\t(Yes) Put it aside.", "\t\t(No) Shelve it.",
      "\tMark it.", "[UNTIL]", "All counted.", "Report."}},
    {"single_branch_decision",
     {"[HEAD]", "Start.", "Is it late?", "\t(Yes) Call ahead.", "\t\tApologise.", "Go on.", "Done."}},
    {"fishbone_with_labels",
     {"[FISHBONE]", "Late delivery\\", "\t(People)\\", "\t\tToo few.", "\t\tUntrained.", "\t(Parts)\\", "\t\tMissing.",
      "\t(Weather)\\", "\t\tSnow.", "\t(Trucks)\\", "\t\tBroken."}},
};

void Render(DiagramModel& model, const QString& path) {
  BoxList& boxes = *model.GetBoxList();
  Rect bounds = boxes.GetBounds();
  for (LineList* lines : {model.GetConnectorLines(), model.GetGotoLines()})
    bounds.UnionRect(bounds, lines->GetBoundingRect());
  bounds.InflateRect(20, 20);
  QImage image(std::max(bounds.right, 1), std::max(bounds.bottom, 1), QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // The routes as the routing left them; GOTO lines in blue.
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

TEST(RouteDemo, RendersTheRoutesOfEachFamilyFromAScript) {
  GetShapeLibrary().LoadBuiltIn();
  const QDir folder(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("route_demo")));
  ASSERT_TRUE(QDir().mkpath(folder.path()));
  for (const Family& family : kFamilies) {
    SCOPED_TRACE(family.name);
    test::ScriptLayer layer;
    QStringList script{"Title", ""};
    script << family.script;
    layer.Apply(JoinScript(script));
    {
      QImage scratch(1, 1, QImage::Format_ARGB32);
      QPainter painter(&scratch);
      PainterDC dc(painter);
      layer.list.LayoutPendingTexts(&dc);
    }
    LayoutEngine engine;
    engine.BindModel(&layer.model);
    engine.Prepare();
    engine.Run();
    const QString path = folder.filePath(QString::fromLatin1(family.name) + QStringLiteral(".png"));
    Render(layer.model, path);
    EXPECT_GT(QFileInfo(path).size(), 0);
  }
}

}  // namespace
}  // namespace vorrel
