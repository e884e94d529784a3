// A procedure under GOTO logic whose decisions leave through a GOTO at the
// end of the "(No)" branch nests the rest of the flow under that branch,
// decision after decision: the diagram must still grow by about the same
// width for every decision, however many there are, and start right of the
// page's left side. Whichever branch the GOTOs leave, the diagram starts
// where a plain flow starts, not beyond a band as wide as the shifts that
// every decision made to the flow below it.

#include "../../../bench/generated_scripts.h"

#include "engine/layout/compiled_script.h"
#include "engine/layout/layout_engine.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/shape_library.h"
#include "engine/script/syntax_warning_list.h"
#include "support/screen_metrics_scope.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vorrel {
namespace {

// Steps under GOTO logic, a decision every 5th step whose "(No)" branch of
// two to four boxes ends with a GOTO to a label as many steps on, and a
// LOOP every 20th step; count boxes.
QString NoBranchGotoScript(int count) {
  using bench::kEol;
  QString s = QStringLiteral("Procedure\r\n\r\n[GOTOLOGIC]\r\n[HEAD]\r\n");
  std::vector<int> labelsAt;
  std::size_t nextLabel = 0;
  int made = 0;
  for (int step = 0; made < count; ++step) {
    for (; nextLabel < labelsAt.size() && labelsAt[nextLabel] == step; ++nextLabel)
      s += QStringLiteral("[LABEL = L%1]").arg(nextLabel) + kEol;
    const QString n = QString::number(step);
    if (step % 20 == 19) {
      s += QStringLiteral("[LOOP]\r\nRepeat %1.\r\n\tWork %1.\r\n\t[UNTIL]\r\n\tDone %1?\r\n").arg(n);
      made += 3;
    } else if (step % 5 == 4) {
      const int length = 2 + (step / 5) % 3;
      s += QStringLiteral("Check %1?\r\n\t(Yes) Send %1.\r\n\t(No) Record %1.\r\n").arg(n);
      for (int i = 2; i < length; ++i) s += QStringLiteral("\tInform %1.%2.").arg(n).arg(i) + kEol;
      s += QStringLiteral("\t[GOTO = L%1]\r\n").arg(labelsAt.size());
      labelsAt.push_back(step + length);
      made += 1 + length;
    } else {
      s += QStringLiteral("Step %1.").arg(n) + kEol;
      ++made;
    }
  }
  return s;
}

struct Extent {
  int firstLeft;
  int width;
  int left;
};

Extent LaidOut(DiagramModel& model) {
  LayoutEngine engine;
  engine.BindModel(&model);
  engine.Prepare();
  engine.Run();
  const std::vector<Box*> boxes = model.GetBoxList()->GetBoxes();
  int left = boxes.front()->GetRect().left;
  int right = boxes.front()->GetRect().right;
  for (const Box* box : boxes) {
    left = std::min(left, box->GetRect().left);
    right = std::max(right, box->GetRect().right);
  }
  return {boxes.front()->GetRect().left, right - left, left};
}

class GotoNoBranchLayoutTest : public ::testing::Test {
 protected:
  GotoNoBranchLayoutTest() {
    SyntaxWarningList::Global().RemoveAll();
    QSettings().clear();
    GetShapeLibrary().LoadBuiltIn();
  }
  test::ScreenMetricsScope m_metrics;
};

// Past about 2,500 boxes the diagram is wider than 32,000 units, and the
// gaps between a decision's branches were no longer packed: the width ran
// away to millions of units and overflowed at 10,000 boxes.
TEST_F(GotoNoBranchLayoutTest, TheWidthGrowsLinearlyWithTheDecisions) {
  const auto model1000 = test::CompiledScript(NoBranchGotoScript(1000));
  const Extent small = LaidOut(*model1000);
  const auto model3000 = test::CompiledScript(NoBranchGotoScript(3000));
  const Extent large = LaidOut(*model3000);
  EXPECT_GE(small.firstLeft, 0);
  EXPECT_GE(large.firstLeft, 0);
  // 200 decisions and 600; a box is at most about 100 units wide.
  EXPECT_LT(small.width, 200 * 100);
  EXPECT_LT(large.width, 600 * 100);
  EXPECT_LT(large.width, 4 * small.width);
}

// Each decision stood over its continuation by moving right with both its
// branches, and the branch that carries the rest of the flow took it along:
// the leftmost box ended thousands of units from the left side.
TEST_F(GotoNoBranchLayoutTest, TheDiagramStartsWhereAPlainFlowStarts) {
  const auto plain = test::CompiledScript(bench::MakeProcedureScript(2000));
  const int margin = LaidOut(*plain).left;
  const QString scripts[] = {NoBranchGotoScript(2000), bench::WithGotoLogic(bench::MakeProcedureScript(2000)),
                             bench::WithGotoLogic(bench::MakeProcedureScript(200))};
  for (const QString& script : scripts) {
    const auto model = test::CompiledScript(script);
    EXPECT_EQ(LaidOut(*model).left, margin);
  }
}

}  // namespace
}  // namespace vorrel
