// Large scripts built into diagrams as the program does it (compiled, built
// into boxes and lines, box texts laid out, laid out and routed) and saved:
// the saved bytes stay what they were before the look-ups were indexed, and
// the obstacle grid of the route pass changes no route and no position.

#include "../../bench/generated_scripts.h"

#include "document/diagram_model.h"
#include "document/zorb_doc.h"
#include "layout/layout_engine.h"
#include "model/rect_grid.h"
#include "support/screen_metrics_scope.h"
#include "view/shape_library.h"
#include "view/syntax_warning_list.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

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

QByteArray Sha256(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

TEST(ScriptDiagramIdentity, SavedProcedureOfFiveThousandBoxesIsUnchanged) {
  // The document as the unindexed look-ups and scans saved it.
  EXPECT_EQ(Sha256(SavedDiagram(bench::MakeProcedureScript(5000))), QByteArray("f07cc328e48c07e41ec7a8b8df084bb03b41a39642d9c92d8ec9b5690be80dfe"));
  EXPECT_EQ(Sha256(SavedDiagram(bench::MakeOrganisationChartScript(5000))), QByteArray("4b64f67f7ded1e4b17203bfdd65ddc3e651f5aee572d4d30c2165c008eb8b60b"));
}

class ObstacleScansOnly {
 public:
  ObstacleScansOnly() { RectGrid::SetSearchesBeforeFiling(std::numeric_limits<int>::max()); }
  ~ObstacleScansOnly() { RectGrid::SetSearchesBeforeFiling(4); }
  ObstacleScansOnly(const ObstacleScansOnly&) = delete;
  ObstacleScansOnly& operator=(const ObstacleScansOnly&) = delete;
};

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
    QByteArray scanned;
    {
      ObstacleScansOnly scans;
      scanned = SavedDiagram(script);
    }
    ASSERT_FALSE(scanned.isEmpty());
    RectGrid::SetSearchesBeforeFiling(1);
    const QByteArray gridded = SavedDiagram(script);
    RectGrid::SetSearchesBeforeFiling(4);
    EXPECT_TRUE(gridded == scanned) << script.left(40).toStdString();
  }
}

}  // namespace
}  // namespace vorrel
