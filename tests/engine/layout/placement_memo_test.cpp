// A window's relayout after a drag takes the last tree placement over: the
// diagram must come out exactly as a layout without the memo makes it.

#include "../../../bench/generated_diagrams.h"
#include "../../../bench/generated_scripts.h"

#include "engine/layout/compiled_script.h"
#include "engine/layout/layout_engine.h"
#include "engine/layout/placement_memo.h"
#include "engine/model/connector_line.h"
#include "engine/model/line_list.h"
#include "engine/model/route_geometry.h"
#include "engine/model/shape_library.h"
#include "engine/script/syntax_warning_list.h"
#include "support/screen_metrics_scope.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace vorrel {
namespace {

// What a layout leaves in the boxes and lines: besides the geometry, the
// levels, marks and line states that the steps the memo takes over write.
struct Geometry {
  std::vector<Rect> boxes;
  std::vector<int> levels;
  std::vector<std::vector<Point>> routes;
  // What else the routing leaves on a line: its end points, channel, marks
  // and attributes, and its text.
  std::vector<std::vector<int>> lineStates;
  std::vector<QString> lineTexts;
  std::vector<int> marks;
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
    geometry.marks.push_back(line->GetMark());
  }
}

Geometry LaidOut(DiagramModel& model, PlacementMemo* memo) {
  LayoutEngine engine;
  engine.BindModel(&model);
  engine.SetPlacementMemo(memo);
  engine.Prepare();
  engine.Run();
  Geometry geometry;
  for (const Box* box : model.GetBoxList()->GetBoxes()) {
    geometry.boxes.push_back(box->GetRect());
    geometry.levels.push_back(box->GetLayoutLevel());
    geometry.marks.push_back(box->GetMark());
  }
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
      {20, {30, 0}, 1},  {20, {-30, 0}, 1}, {7, {0, 45}, 0},  {33, {-60, 12}, 0}, {33, {60, -12}, 0},
      {12, {0, -40}, 1}, {51, {90, 70}, 0}, {0, {25, 25}, 1}, {64, {-5, 180}, 1}, {7, {0, -45}, 0},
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
    // and the routes made right after it over, and every one after the
    // second the lines' links and the levels (the first layout of built
    // boxes flags the tree lines, hides the flow at GOTO sources and sets
    // format fields that the next one reads).
    EXPECT_EQ(memo.GetReplays(), static_cast<int>(std::size(moves))) << c.name;
    EXPECT_EQ(memo.GetRouteMemo().GetReplays(), static_cast<int>(std::size(moves))) << c.name;
    EXPECT_GT(memo.GetRouteMemo().GetObstacles().GetKnownClearCount(), 0u) << c.name;
    EXPECT_GT(memo.GetRouteMemo().GetCorners().GetTakenCount(), 0u) << c.name;
    EXPECT_GE(memo.GetLinkMemo().GetReplays(), static_cast<int>(std::size(moves)) - 1) << c.name;
    EXPECT_GE(memo.GetLevelMemo().GetReplays(), static_cast<int>(std::size(moves)) - 1) << c.name;
  }
}

// The Editor rebuilds the layer from its unchanged script after an open:
// the marks that rebuild leaves are nothing the placement reads, so the
// first drag after it still takes the placement over.
TEST_F(PlacementMemoTest, ARebuildThatChangesNothingKeepsThePlacementForTheNextDrag) {
  const auto make = [] { return test::CompiledScript(test::WithGotoLogic(bench::MakeProcedureScript(150))); };
  const std::unique_ptr<DiagramModel> kept = make();
  const std::unique_ptr<DiagramModel> fresh = make();
  PlacementMemo memo;
  ASSERT_EQ(LaidOut(*kept, &memo), LaidOut(*fresh, nullptr));
  ASSERT_EQ(kept->RebuildFromStatements(0), 0);
  ASSERT_EQ(fresh->RebuildFromStatements(0), 0);
  const Move move{20, {30, 0}, 1};
  Drag(*kept, move);
  Drag(*fresh, move);
  EXPECT_EQ(LaidOut(*kept, &memo), LaidOut(*fresh, nullptr));
  EXPECT_EQ(memo.GetReplays(), 1);
}

TEST_F(PlacementMemoTest, AChangeThePlacementReadsPlacesAfresh) {
  const std::unique_ptr<DiagramModel> kept = test::CompiledScript(bench::MakeProcedureScript(120));
  const std::unique_ptr<DiagramModel> fresh = test::CompiledScript(bench::MakeProcedureScript(120));
  PlacementMemo memo;
  LaidOut(*kept, &memo);
  LaidOut(*fresh, nullptr);
  const std::function<void(DiagramModel&)> changes[] = {
      [](DiagramModel& m) {
        m.GetBoxList()->GetAt(9)->SetHalfSize({80, 30});
      },
      [](DiagramModel& m) { ParentAfter(m, 9)->SetExpandState(0); },
      [](DiagramModel& m) { ParentAfter(m, 9)->SetExpandState(1); },
      [](DiagramModel& m) {
        m.SetSpacing({60, 40});
      },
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
  const std::unique_ptr<DiagramModel> kept = test::CompiledScript(test::WithGotoLogic(bench::MakeProcedureScript(120)));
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

// A leaf at or after the place in the list.
Box* LeafAfter(DiagramModel& model, int place) {
  BoxList* list = model.GetBoxList();
  for (int i = place; i < list->GetCount(); ++i)
    if (!list->GetAt(i)->GetFirstChild()) return list->GetAt(i);
  return nullptr;
}

TEST_F(PlacementMemoTest, AChangeToTheTreeOrItsLinesIsLinkedAndLevelledAfresh) {
  // Each change applied to both models, with whether the lines' links and
  // the levels read it; a change neither reads is taken over and must still
  // give the full layout.
  struct Change {
    const char* name;
    std::function<void(DiagramModel&)> apply;
    bool linksRead;
    bool levelsRead;
  };
  const Change changes[] = {
      {"a box added",
       [](DiagramModel& m) {
         auto box = std::make_unique<Box>(QStringLiteral("added"));
         ParentAfter(m, 30)->AddChild(box.get());
         m.GetBoxList()->AddBox(box.release());
       },
       true, true},
      {"a box deleted", [](DiagramModel& m) { m.GetBoxList()->DeleteBox(LeafAfter(m, 40)); }, true, true},
      {"a box moved to another parent",
       [](DiagramModel& m) {
         Box* leaf = LeafAfter(m, 50);
         leaf->Unlink();
         ParentAfter(m, 12)->AddChild(leaf);
       },
       true, true},
      {"a subtree collapsed", [](DiagramModel& m) { ParentAfter(m, 20)->SetExpandState(0); }, true, true},
      {"a line hidden",
       [](DiagramModel& m) {
         static_cast<ConnectorLine*>(m.GetConnectorLines()->GetIndexArray()[25])->SetShown(false);
       },
       true, false},
      {"a size changed",
       [](DiagramModel& m) {
         m.GetBoxList()->GetAt(15)->SetHalfSize({70, 35});
       },
       false, false},
      {"a drag",
       [](DiagramModel& m) {
         Drag(m, {18, {40, 20}, 0});
       },
       false, false},
      {"the drag's offset cleared", [](DiagramModel& m) { m.GetBoxList()->GetAt(18)->ResetMoves(); }, false, false},
  };
  for (const bool gotoLogic : {false, true}) {
    const auto make = [gotoLogic] {
      const QString script = bench::MakeProcedureScript(120);
      return test::CompiledScript(gotoLogic ? test::WithGotoLogic(script) : script);
    };
    const std::unique_ptr<DiagramModel> kept = make();
    const std::unique_ptr<DiagramModel> fresh = make();
    PlacementMemo memo;
    LaidOut(*kept, &memo);
    LaidOut(*fresh, nullptr);
    for (const Change& change : changes) {
      const int links = memo.GetLinkMemo().GetReplays();
      const int levels = memo.GetLevelMemo().GetReplays();
      change.apply(*kept);
      change.apply(*fresh);
      EXPECT_EQ(LaidOut(*kept, &memo), LaidOut(*fresh, nullptr)) << change.name;
      EXPECT_EQ(memo.GetLinkMemo().GetReplays() == links, change.linksRead) << change.name;
      EXPECT_EQ(memo.GetLevelMemo().GetReplays() == levels, change.levelsRead) << change.name;
      // A second layout with nothing changed takes both over again.
      EXPECT_EQ(LaidOut(*kept, &memo), LaidOut(*fresh, nullptr)) << change.name << ", laid out again";
    }
    EXPECT_GT(memo.GetLinkMemo().GetReplays(), 0);
  }
}

}  // namespace
}  // namespace vorrel
