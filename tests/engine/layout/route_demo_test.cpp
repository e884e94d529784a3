// Renders the routes of a few diagrams laid out from scripts, so that a
// person can look at how the lines go round the boxes: a procedure with
// GOTO lines, a loop, a decision with a single branch and a fishbone with
// labels. The pictures stay in the folder route_demo beside the test
// program, in the build folder; they are not compared with anything.

#include "engine/layout/demo_render.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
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
    test::LayOutWithMachineFonts(layer.model);
    const QString path = folder.filePath(QString::fromLatin1(family.name) + QStringLiteral(".png"));
    test::RenderRoutes(layer.model, path);
    EXPECT_GT(QFileInfo(path).size(), 0);
  }
}

}  // namespace
}  // namespace vorrel
