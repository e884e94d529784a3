// Input nested or chained a hundred thousand deep goes the whole way from
// script to diagram to file and back without running out of stack: the
// structure check, the layout, the writer and the reader walk the box tree
// and the statement list without recursion.
//
// Each test of the suites named LongRunning* runs as a CTest entry of its
// own, started first, so that the run spreads them over the cores.

#include "engine/document/document_file.h"
#include "engine/layout/layout_engine.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/shape_library.h"
#include "support/temp_config.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <utility>
#include <vector>

namespace vorrel {
namespace {

// VORREL_DEEP_INPUT_COUNT gives a smaller count, for a quick run under a
// small stack (ulimit -s) that shows a recursion just as well.
const int kDeep = qEnvironmentVariableIntValue("VORREL_DEEP_INPUT_COUNT") > 0
                      ? qEnvironmentVariableIntValue("VORREL_DEEP_INPUT_COUNT")
                      : 100000;

// The deepest path from the root through the tree, walked with a stack.
int TreeDepth(Box* root) {
  int deepest = 0;
  std::vector<std::pair<Box*, int>> open{{root, 0}};
  while (!open.empty()) {
    const auto [box, depth] = open.back();
    open.pop_back();
    deepest = std::max(deepest, depth);
    for (Box* child = box->GetFirstChild(); child; child = child->GetNextSibling()) open.emplace_back(child, depth + 1);
  }
  return deepest;
}

class LongRunningDeepInput : public ::testing::Test {
 protected:
  LongRunningDeepInput() {
    GetShapeLibrary().LoadBuiltIn();
    folder = test::IsolatedRoot() + "/deep-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    QDir().mkpath(folder);
  }

  // Compiles the script into a layer, builds, checks and lays out its boxes,
  // saves the document and opens it again; the tree depth of the layer that
  // was built and of the one that was read back.
  std::pair<int, int> RoundTrip(const QString& script) {
    LayerList document;
    DiagramModel* layer = document.AddLayer();
    layer->SetScriptText(script);
    EXPECT_EQ(layer->CompileScript(), 0);
    LayoutEngine engine;
    engine.BindModel(layer);
    engine.Prepare();
    engine.Run();
    const int built = TreeDepth(layer->GetRootBox());

    const QString path = folder + "/deep.vrd";
    QString message;
    EXPECT_TRUE(SaveDocumentFile(path, document, &message)) << message.toStdString();
    DocumentOpenResult opened = OpenDocumentFile(path);
    EXPECT_EQ(opened.read.status, DocumentReadStatus::kRead) << opened.message.toStdString();
    if (!opened.read.document) return {built, -1};
    DiagramModel* read = opened.read.document->GetAt(0);
    EXPECT_EQ(read->GetBoxList()->GetCount(), layer->GetBoxList()->GetCount());
    return {built, TreeDepth(read->GetRootBox())};
  }

  QString folder;
};

// Each LOOP box takes the next one as its child.
TEST_F(LongRunningDeepInput, ConsecutiveLoopBoxesNestAHundredThousandDeep) {
  QString script = QStringLiteral("Title\r\n\r\n");
  for (int i = 0; i < kDeep; ++i) script += QStringLiteral("[LOOP]\r\nStep %1.\r\n").arg(i);
  const auto [built, read] = RoundTrip(script);
  EXPECT_GE(built, kDeep);
  EXPECT_EQ(read, built);
}

// A flow is one chain in the tree: each box is the child of the one before.
TEST_F(LongRunningDeepInput, AFlowOfAHundredThousandBoxesIsOneChain) {
  QString script = QStringLiteral("Title\r\n\r\n");
  for (int i = 0; i < kDeep; ++i) script += QStringLiteral("Step %1.\r\n").arg(i);
  const auto [built, read] = RoundTrip(script);
  EXPECT_GE(built, kDeep);
  EXPECT_EQ(read, built);
}

// Indentation by tabs cannot nest a hundred thousand deep in a script of
// sensible size (the deepest line alone would need that many tabs), so the
// nesting here is of blocks: BEGIN ... END pairs around a TREE directive,
// with boxes at every level.
TEST_F(LongRunningDeepInput, BlocksNestedAHundredThousandDeep) {
  QString script = QStringLiteral("Title\r\n\r\n[TREE]\r\n");
  for (int i = 0; i < kDeep; ++i) script += QStringLiteral("[BEGIN]\r\nLevel %1.\r\n").arg(i);
  for (int i = 0; i < kDeep; ++i) script += QStringLiteral("[END]\r\n");
  const auto [built, read] = RoundTrip(script);
  EXPECT_GT(built, 0);
  EXPECT_EQ(read, built);
}

}  // namespace
}  // namespace vorrel
