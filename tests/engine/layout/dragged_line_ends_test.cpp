// A box dragged with its subtree or alone, then the layer laid out again as
// the window does after the drop: every line into or out of the moved boxes
// must follow them, so each line still starts at the box it leaves and ends
// at the box it goes into.

#include "../../../bench/generated_scripts.h"

#include "engine/layout/compiled_script.h"
#include "engine/layout/layout_engine.h"
#include "engine/layout/line_ends_check.h"
#include "engine/layout/placement_memo.h"
#include "engine/model/shape_library.h"
#include "engine/script/syntax_warning_list.h"
#include "support/screen_metrics_scope.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <memory>

namespace vorrel {
namespace {

void LayOut(DiagramModel& model, PlacementMemo& memo) {
  LayoutEngine engine;
  engine.BindModel(&model);
  engine.SetPlacementMemo(&memo);
  engine.Prepare();
  engine.Run();
}

class DraggedLineEndsTest : public ::testing::Test {
 protected:
  DraggedLineEndsTest() {
    SyntaxWarningList::Global().RemoveAll();
    QSettings().clear();
    GetShapeLibrary().LoadBuiltIn();
  }
  test::ScreenMetricsScope m_metrics;
};

TEST_F(DraggedLineEndsTest, LinesFollowTheBoxesAWindowDragMoves) {
  struct Case {
    const char* name;
    QString script;
  };
  const Case cases[] = {
      {"GOTO logic", test::kGotoProcedure},
      {"generated procedure with GOTO logic", test::WithGotoLogic(bench::MakeProcedureScript(60))},
      {"plain flow", bench::MakeProcedureScript(60)},
      {"organisation chart", bench::MakeOrganisationChartScript(40)},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<DiagramModel> model = test::CompiledScript(c.script);
    PlacementMemo memo;
    LayOut(*model, memo);
    ASSERT_EQ(test::LooseEnds(*model), "") << c.name;
    BoxList* list = model->GetBoxList();
    // Every box in turn, to the right with its subtree and back, then down
    // alone and back, each drop laid out as the window lays it out.
    for (int place = 1; place < list->GetCount(); ++place) {
      Box* box = list->GetAt(place);
      for (const auto& [by, subtreeToo] : {std::pair{Point(200, 0), 1}, std::pair{Point(-200, 0), 1},
                                           std::pair{Point(0, 90), 0}, std::pair{Point(0, -90), 0}}) {
        box->SetSelected(1);
        if (subtreeToo) list->MarkSelectedSubtrees();
        list->MoveSelectedBy(by.x, by.y, subtreeToo);
        box->SetSelected(0);
        LayOut(*model, memo);
        ASSERT_EQ(test::LooseEnds(*model), "") << c.name << ": \"" << box->GetText().toStdString() << "\" moved by ("
                                         << by.x << ", " << by.y << ")" << (subtreeToo ? " with its subtree" : "");
      }
    }
  }
}

}  // namespace
}  // namespace vorrel
