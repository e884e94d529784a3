// A box dragged with its subtree or alone, then the layer laid out again as
// the window does after the drop: every line into or out of the moved boxes
// must follow them, so each line still starts at the box it leaves and ends
// at the box it goes into.

#include "../../bench/generated_scripts.h"

#include "layout/compiled_script.h"
#include "layout/layout_engine.h"
#include "layout/placement_memo.h"
#include "model/connector_line.h"
#include "model/line_list.h"
#include "model/shape_library.h"
#include "script/syntax_warning_list.h"
#include "support/screen_metrics_scope.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace vorrel {
namespace {

// A generated procedure's first lines: the "(Yes)" branch of the first
// decision goes to the label before "Step delivery order form.", which the
// flow from "Step record new." reaches too.
const QString kGotoProcedure = QStringLiteral(
    "Procedure\r\n\r\n[GOTOLOGIC]\r\n[HEAD]\r\n"
    "Step close.\r\nStep the report.\r\nStep send review update.\r\nStep manager payment team record.\r\n"
    "Check approve?\r\n\t(Yes) Branch approve.\r\n\tMore report signed.\r\n\t[GOTO = L0]\r\n"
    "\t(No) Stay approve.\r\nStep record new.\r\n[LABEL = L0]\r\nStep delivery order form.\r\n"
    "Step open supplier close request.\r\nStep invoice.\r\n"
    "Check request check?\r\n\t(Yes) Branch request check.\r\n\tMore team record new stock.\r\n\tMore customer.\r\n"
    "\t[GOTO = L1]\r\n\t(No) Stay request check.\r\nStep signed manager payment team.\r\nStep update.\r\n"
    "[LABEL = L1]\r\nStep team record.\r\nStep customer delivery order.\r\n"
    "Check stock open supplier close?\r\n\t(Yes) Branch stock open supplier close.\r\n");

void LayOut(DiagramModel& model, PlacementMemo& memo) {
  LayoutEngine engine;
  engine.BindModel(&model);
  engine.SetPlacementMemo(&memo);
  engine.Prepare();
  engine.Run();
}

// The box a line is drawn from: a GOTO line out of a branch that shows only
// its label leaves from the decision.
const Box* DrawnStart(const ConnectorLine* line) {
  const Box* start = line->GetStartBox();
  return start->IsBranch() && start->IsHidden() && start->GetParent() ? start->GetParent() : start;
}

bool Touches(const Box* box, Point p) {
  Rect r = box->GetRect();
  r.InflateRect(1, 1);
  return r.PtInRect(p) || p.x == r.right || p.y == r.bottom;
}

// Every shown line whose ends stand apart from the boxes it joins.
std::string LooseEnds(DiagramModel& model) {
  std::ostringstream loose;
  for (LineList* list : {model.GetConnectorLines(), model.GetGotoLines()}) {
    for (ConnectorLine* line = list->FirstLine(); line; line = list->NextLine()) {
      const PointArray& p = line->GetPoints();
      if (!line->IsVisible() || !line->IsShown() || p.size() < 2) continue;
      if (line->GetStartBox()->IsHidden() && !line->GetStartBox()->IsBranch()) continue;
      if (line->GetEndBox()->IsHidden()) continue;
      const bool startTouches = Touches(DrawnStart(line), p.front());
      const bool endTouches = Touches(line->GetEndBox(), p.back());
      if (startTouches && endTouches) continue;
      loose << (line->IsGotoLine() ? "GOTO " : "") << '"' << line->GetStartBox()->GetText().toStdString() << "\" -> \""
            << line->GetEndBox()->GetText().toStdString() << '"' << (startTouches ? "" : " start loose")
            << (endTouches ? "" : " end loose") << "; ";
    }
  }
  return loose.str();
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
      {"GOTO logic", kGotoProcedure},
      {"generated procedure with GOTO logic", test::WithGotoLogic(bench::MakeProcedureScript(60))},
      {"plain flow", bench::MakeProcedureScript(60)},
      {"organisation chart", bench::MakeOrganisationChartScript(40)},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<DiagramModel> model = test::CompiledScript(c.script);
    PlacementMemo memo;
    LayOut(*model, memo);
    ASSERT_EQ(LooseEnds(*model), "") << c.name;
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
        ASSERT_EQ(LooseEnds(*model), "") << c.name << ": \"" << box->GetText().toStdString() << "\" moved by ("
                                         << by.x << ", " << by.y << ")" << (subtreeToo ? " with its subtree" : "");
      }
    }
  }
}

}  // namespace
}  // namespace vorrel
