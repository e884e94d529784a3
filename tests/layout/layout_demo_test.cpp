// Renders every cluster family laid out from a script into a picture, one
// cluster per style, so that a person can look at the result: the pictures
// stay in the folder layout_demo beside the test program, in the build
// folder. They are not compared with anything.

#include "layout/layout_engine.h"

#include "layout/cluster_styles.h"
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
#include <QStringList>

namespace vorrel {
namespace {

using test::JoinScript;

struct Family {
  const char* name;
  QStringList structure;  // the script of one cluster
  int firstStyle;
  int lastStyle;
};

const Family kFamilies[] = {
    {"tree",
     {"[TREE]", "Board.", "\tSales.", "\t\tNorth.", "\t\tSouth.", "\t\tWest.", "\tWorks.", "\t\tPlant.",
      "\tFinance.", "\tStaff."},
     kStyleTree,
     kStyleStackedRightOver},
    {"decision",
     {"Start.", "Is it late?", "\t(Yes) Go home.", "\t\tRest.", "\t(No) Work on.", "Done."},
     kFirstDecisionStyle,
     kLastDecisionStyle},
    {"case", {"Choose:", "\t(A) Alpha.", "\t(B) Beta.", "\t\tCheck.", "\t(C) Gamma.", "End."}, kFirstCaseStyle,
     kLastCaseStyle},
    {"loop", {"[LOOP]", "Count items.", "\tTake one.", "\tMark it.", "[UNTIL]", "All counted.", "Report."},
     kFirstLoopStyle, kLoopSideRight},
    {"fishbone",
     {"[FISHBONE]", "Late delivery\\", "\tStaff\\", "\t\tToo few.", "\t\tUntrained.", "\tParts\\", "\t\tMissing.",
      "\tWeather\\", "\t\tSnow.", "\tTrucks\\", "\t\tBroken."},
     kFishboneStyle, kFishboneBottomOnly},
};

void Render(DiagramModel& model, const QString& path) {
  BoxList& boxes = *model.GetBoxList();
  Rect bounds = boxes.GetBounds();
  bounds.InflateRect(20, 20);
  QImage image(std::max(bounds.right, 1), std::max(bounds.bottom, 1), QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(0x60, 0x60, 0x60));
  // Lines straight from box to box: their routes come from the routing.
  for (LineList* lines : {model.GetConnectorLines(), model.GetGotoLines()}) {
    for (ListElement* e : lines->GetIndexArray()) {
      const auto* line = static_cast<const ConnectorLine*>(e);
      if (!line->IsVisible() || !line->GetStartBox() || !line->GetEndBox()) continue;
      painter.drawLine(line->GetStartBox()->GetCenter().toQPoint(), line->GetEndBox()->GetCenter().toQPoint());
    }
  }
  PainterDC dc(painter);
  boxes.DrawFrames(&dc);
  boxes.DrawAll(&dc);
  painter.end();
  ASSERT_TRUE(image.save(path));
}

TEST(LayoutDemo, RendersEveryClusterFamilyFromAScript) {
  GetShapeLibrary().LoadBuiltIn();
  const QDir folder(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("layout_demo")));
  ASSERT_TRUE(QDir().mkpath(folder.path()));
  for (const Family& family : kFamilies) {
    SCOPED_TRACE(family.name);
    test::ScriptLayer layer;
    QStringList script{"Title", ""};
    for (int style = family.firstStyle; style <= family.lastStyle; ++style) script << "[HEAD]" << family.structure;
    layer.Apply(JoinScript(script));
    // Each cluster in the next style of the family.
    int style = family.firstStyle;
    for (Box* head = layer.model.GetRootBox()->GetFirstChild(); head; head = head->GetNextSibling()) {
      Box* styled = head;
      // The decision of a flow is the head's child.
      if (family.firstStyle == kFirstDecisionStyle) styled = head->GetFirstChild();
      if (styled) styled->GetFormat().Set(BoxFormat::Field::ShapeNumber, style++);
    }
    // Box texts laid out with the machine's fonts first: boxes that grow to
    // their text have their size before the layout.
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
