// A window's relayout after a drag takes the last tree placement over: the
// diagram must come out exactly as a layout without the memo makes it.

#include "../../bench/generated_diagrams.h"
#include "../../bench/generated_scripts.h"

#include "layout/compiled_script.h"
#include "layout/layout_engine.h"
#include "layout/placement_memo.h"
#include "model/connector_line.h"
#include "model/line_list.h"
#include "model/route_geometry.h"
#include "model/shape_library.h"
#include "script/syntax_warning_list.h"
#include "support/screen_metrics_scope.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace vorrel {
namespace {

struct Geometry {
  std::vector<Rect> boxes;
  std::vector<std::vector<Point>> routes;
  // What else the routing leaves on a line: its end points, channel, marks
  // and attributes, and its text.
  std::vector<std::vector<int>> lineStates;
  std::vector<QString> lineTexts;
  bool operator==(const Geometry&) const = default;
};

void AddRoutes(LineList* lines, Geometry& geometry) {
  if (!lines) return;
  for (ConnectorLine* line = lines->FirstLine(); line; line = lines->NextLine()) {
    geometry.routes.emplace_back(line->GetPoints().begin(), line->GetPoints().end());
    std::vector<int> state;
    for (const Point p : {line->GetEndPoint(0), line->GetEndPoint(1), line->GetChannelStart(), line->GetChannelEnd()})
      state.insert(state.end(), {p.x, p.y});
    for (const ConnectorLine::Flag flag : {ConnectorLine::kTreeLine, ConnectorLine::kNewLine, ConnectorLine::kObsolete,
                                           ConnectorLine::kRoutedByLayout, ConnectorLine::kPathMark})
      state.push_back(line->HasFlag(flag));
    state.insert(state.end(), line->GetAttributes().GetBytes().begin(), line->GetAttributes().GetBytes().end());
    geometry.lineStates.push_back(std::move(state));
    geometry.lineTexts.push_back(line->GetText());
  }
}

Geometry LaidOut(DiagramModel& model, PlacementMemo* memo) {
  LayoutEngine engine;
  engine.BindModel(&model);
  engine.SetPlacementMemo(memo);
  engine.Prepare();
  engine.Run();
  Geometry geometry;
  for (const Box* box : model.GetBoxList()->GetBoxes()) geometry.boxes.push_back(box->GetRect());
  AddRoutes(model.GetConnectorLines(), geometry);
  AddRoutes(model.GetGotoLines(), geometry);
  return geometry;
}

// The box at the place in the list dragged by (dx, dy), with its subtree
// or alone, as a drop in the window moves the selection.
struct Move {
  int place;
  Point by;
  int subtreeToo;
};

void Drag(DiagramModel& model, const Move& move) {
  BoxList* list = model.GetBoxList();
  Box* box = list->GetAt(move.place % list->GetCount());
  box->SetSelected(1);
  list->MoveSelectedBy(move.by.x, move.by.y, move.subtreeToo);
  box->SetSelected(0);
}

// The first box from the place in the list on that has children.
Box* ParentAfter(DiagramModel& model, int place) {
  BoxList* list = model.GetBoxList();
  for (int i = place; i < list->GetCount(); ++i)
    if (list->GetAt(i)->GetFirstChild()) return list->GetAt(i);
  return list->GetAt(0);
}

class PlacementMemoTest : public ::testing::Test {
 protected:
  PlacementMemoTest() {
    SyntaxWarningList::Global().RemoveAll();
    QSettings().clear();
    GetShapeLibrary().LoadBuiltIn();
  }
  test::ScreenMetricsScope m_metrics;
};

TEST_F(PlacementMemoTest, DragsLaidOutWithTheLastPlacementGiveTheFullLayout) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<DiagramModel>()> make;
  };
  const Case cases[] = {
      {"procedure script with GOTO logic",
       [] { return test::CompiledScript(test::WithGotoLogic(bench::MakeProcedureScript(150))); }},
      {"organisation chart", [] { return bench::MakeOrganisationChart(150); }},
  };
  // Steps aside and back (the undo of a drag puts the offset back), a box
  // dropped onto its neighbours so that routes past it are blocked, a
  // subtree carried down, and a drag of the head.
  const Move moves[] = {
      {20, {30, 0}, 1},  {20, {-30, 0}, 1}, {7, {0, 45}, 0},   {33, {-60, 12}, 0}, {33, {60, -12}, 0},
      {12, {0, -40}, 1}, {51, {90, 70}, 0}, {0, {25, 25}, 1},  {64, {-5, 180}, 1}, {7, {0, -45}, 0},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<DiagramModel> kept = c.make();
    const std::unique_ptr<DiagramModel> fresh = c.make();
    PlacementMemo memo;
    ASSERT_EQ(LaidOut(*kept, &memo), LaidOut(*fresh, nullptr)) << c.name;
    for (const Move& move : moves) {
      Drag(*kept, move);
      Drag(*fresh, move);
      EXPECT_EQ(LaidOut(*kept, &memo), LaidOut(*fresh, nullptr)) << c.name << " after moving box " << move.place;
    }
    // The memo was used: every layout after the first took the placement
    // and the routes made right after it over.
    EXPECT_EQ(memo.GetReplays(), static_cast<int>(std::size(moves))) << c.name;
    EXPECT_EQ(memo.GetRouteMemo().GetReplays(), static_cast<int>(std::size(moves))) << c.name;
    EXPECT_GT(memo.GetRouteMemo().GetObstacles().GetKnownClearCount(), 0u) << c.name;
  }
}

TEST_F(PlacementMemoTest, AChangeThePlacementReadsPlacesAfresh) {
  const std::unique_ptr<DiagramModel> kept = test::CompiledScript(bench::MakeProcedureScript(120));
  const std::unique_ptr<DiagramModel> fresh = test::CompiledScript(bench::MakeProcedureScript(120));
  PlacementMemo memo;
  LaidOut(*kept, &memo);
  LaidOut(*fresh, nullptr);
  const std::function<void(DiagramModel&)> changes[] = {
      [](DiagramModel& m) { m.GetBoxList()->GetAt(9)->SetHalfSize({80, 30}); },
      [](DiagramModel& m) { ParentAfter(m, 9)->SetExpandState(0); },
      [](DiagramModel& m) { ParentAfter(m, 9)->SetExpandState(1); },
      [](DiagramModel& m) { m.SetSpacing({60, 40}); },
  };
  for (const auto& change : changes) {
    change(*kept);
    change(*fresh);
    EXPECT_EQ(LaidOut(*kept, &memo), LaidOut(*fresh, nullptr));
  }
  EXPECT_EQ(memo.GetReplays(), 0);
  EXPECT_EQ(memo.GetRouteMemo().GetReplays(), 0);
}

// The placement reads no line attribute, the routing does: a change of
// one keeps the placement and routes afresh.
TEST_F(PlacementMemoTest, AChangeOnlyTheRoutingReadsRoutesAfresh) {
  const std::unique_ptr<DiagramModel> kept =
      test::CompiledScript(test::WithGotoLogic(bench::MakeProcedureScript(120)));
  const std::unique_ptr<DiagramModel> fresh =
      test::CompiledScript(test::WithGotoLogic(bench::MakeProcedureScript(120)));
  PlacementMemo memo;
  LaidOut(*kept, &memo);
  LaidOut(*fresh, nullptr);
  const auto nthLine = [](LineList* lines, int n) {
    ConnectorLine* line = lines->FirstLine();
    for (int i = 0; i < n && line; ++i) line = lines->NextLine();
    return line;
  };
  const std::function<void(DiagramModel&)> changes[] = {
      [&](DiagramModel& m) { nthLine(m.GetConnectorLines(), 20)->SetIncomingSide(kSideLeft); },
      [&](DiagramModel& m) { nthLine(m.GetConnectorLines(), 20)->SetIncomingSide(kSideAuto); },
      [&](DiagramModel& m) { nthLine(m.GetGotoLines(), 3)->SetOutgoingSide(kSideRight); },
  };
  for (const auto& change : changes) {
    change(*kept);
    change(*fresh);
    EXPECT_EQ(LaidOut(*kept, &memo), LaidOut(*fresh, nullptr));
  }
  EXPECT_EQ(memo.GetReplays(), static_cast<int>(std::size(changes)));
  EXPECT_EQ(memo.GetRouteMemo().GetReplays(), 0);
  // Nothing changed since: the routes are taken over, and come out the same.
  EXPECT_EQ(LaidOut(*kept, &memo), LaidOut(*fresh, nullptr));
  EXPECT_EQ(memo.GetRouteMemo().GetReplays(), 1);
}

}  // namespace
}  // namespace vorrel
