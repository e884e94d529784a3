// Large scripts built into diagrams as the program does it (compiled, built
// into boxes and lines, box texts laid out, laid out and routed) and saved:
// the obstacle grid of the route pass changes no route, no position and no
// saved byte against a scan of every box.

#include "../../../bench/generated_scripts.h"

#include "engine/document/zorb_doc.h"
#include "engine/layout/layout_engine.h"
#include "engine/model/diagram_model.h"
#include "engine/model/rect_grid.h"
#include "engine/model/shape_library.h"
#include "engine/script/syntax_warning_list.h"
#include "support/screen_metrics_scope.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace vorrel {
namespace {

QByteArray SavedDiagram(const QString& script) {
  test::ScreenMetricsScope metrics;
  // Warnings and preferences left by earlier tests would be saved with the
  // layer; the settings live in the test run's private folder.
  SyntaxWarningList::Global().RemoveAll();
  QSettings().clear();
  GetShapeLibrary().LoadBuiltIn();
  CZorbDoc document;
  document.OnNewDocument();
  DiagramModel& model = *document.GetCurrentModel();
  model.SetScriptText(script);
  model.CompileScript();
  model.LayoutTexts();
  {
    LayoutEngine engine;
    engine.BindModel(&model);
    engine.Prepare();
    engine.Run();
  }
  model.UpdateLineTexts();
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("diagram.vrd"));
  if (!document.OnSaveDocument(path)) return {};
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ObstacleScansOnly {
 public:
  ObstacleScansOnly() { RectGrid::SetSearchesBeforeFiling(std::numeric_limits<int>::max()); }
  ~ObstacleScansOnly() { RectGrid::SetSearchesBeforeFiling(4); }
  ObstacleScansOnly(const ObstacleScansOnly&) = delete;
  ObstacleScansOnly& operator=(const ObstacleScansOnly&) = delete;
};

// The document saved once with the obstacle searches scanning every box and
// once through the grid of box rectangles.
std::pair<QByteArray, QByteArray> SavedScannedAndGridded(const QString& script) {
  QByteArray scanned;
  {
    ObstacleScansOnly scans;
    scanned = SavedDiagram(script);
  }
  RectGrid::SetSearchesBeforeFiling(1);
  const QByteArray gridded = SavedDiagram(script);
  RectGrid::SetSearchesBeforeFiling(4);
  return {scanned, gridded};
}

TEST(ScriptDiagramIdentity, SavedDiagramsOfFiveThousandBoxesAreTheSameWithTheGridAsWithScans) {
  for (const QString& script : {bench::MakeProcedureScript(5000), bench::MakeOrganisationChartScript(5000)}) {
    const auto [scanned, gridded] = SavedScannedAndGridded(script);
    ASSERT_FALSE(scanned.isEmpty());
    EXPECT_TRUE(gridded == scanned) << script.left(40).toStdString();
  }
}

TEST(ScriptDiagramIdentity, TheObstacleGridChangesNoRouteAndNoPosition) {
  const QString scripts[] = {
      bench::MakeProcedureScript(900),
      bench::MakeOrganisationChartScript(900),
      // Clusters side by side, GOTO lines back and across levels, a case.
      QStringLiteral("Plan\r\n\r\n[HEAD]\r\n[LABEL = A]\r\nStart.\r\nCheck?\r\n\t(Yes) Go.\r\n\t[GOTO = A]\r\n"
                     "\t(No) Stay.\r\n\t\tLonger.\r\n\t[GOTO = B,later]\r\nRoute:\r\n\t() Road.\r\n\t() Rail.\r\n"
                     "[LABEL = B]\r\nEnd.\r\n[HEAD]\r\n[TREE]\r\nBoard.\r\n\tSales.\r\n\t\tNorth.\r\n\tWorks.\r\n"
                     "[HEAD]\r\n[LOOP]\r\nCount.\r\n\tTake one.\r\n\t[UNTIL]\r\n\tAll?\r\nReport.\r\n"),
  };
  for (const QString& script : scripts) {
    const auto [scanned, gridded] = SavedScannedAndGridded(script);
    ASSERT_FALSE(scanned.isEmpty());
    EXPECT_TRUE(gridded == scanned) << script.left(40).toStdString();
  }
}

}  // namespace
}  // namespace vorrel
