// Renders every cluster family laid out from a script into a picture, one
// cluster per style, so that a person can look at the result: the pictures
// stay in the folder layout_demo beside the test program, in the build
// folder. They are not compared with anything.

#include "engine/layout/demo_render.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/cluster_styles.h"
#include "engine/model/script_layer.h"
#include "engine/model/shape_library.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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
     {"[TREE]", "Board.", "\tSales.", "\t\tNorth.", "\t\tSouth.", "\t\tWest.", "\tWorks.", "\t\tPlant.", "\tFinance.",
      "\tStaff."},
     kStyleTree,
     kStyleStackedRightOver},
    {"decision",
     {"Start.", "Is it late?", "\t(Yes) Go home.", "\t\tRest.", "\t(No) Work on.", "Done."},
     kFirstDecisionStyle,
     kLastDecisionStyle},
    {"case",
     {"Choose:", "\t(A) Alpha.", "\t(B) Beta.", "\t\tCheck.", "\t(C) Gamma.", "End."},
     kFirstCaseStyle,
     kLastCaseStyle},
    {"loop",
     {"[LOOP]", "Count items.", "\tTake one.", "\tMark it.", "[UNTIL]", "All counted.", "Report."},
     kFirstLoopStyle,
     kLoopSideRight},
    {"fishbone",
     {"[FISHBONE]", "Late delivery\\", "\tStaff\\", "\t\tToo few.", "\t\tUntrained.", "\tParts\\", "\t\tMissing.",
      "\tWeather\\", "\t\tSnow.", "\tTrucks\\", "\t\tBroken."},
     kFishboneStyle,
     kFishboneBottomOnly},
};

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
    test::LayOutWithMachineFonts(layer.model);
    const QString path = folder.filePath(QString::fromLatin1(family.name) + QStringLiteral(".png"));
    test::RenderRoutes(layer.model, path);
    EXPECT_GT(QFileInfo(path).size(), 0);
  }
}

}  // namespace
}  // namespace vorrel
