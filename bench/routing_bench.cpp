// Routing of the generated diagrams of the layout benchmark after their
// layout, and of the procedure's script as written and under GOTO logic.
// Measured: the full route pass over every line (connector lines, GOTO
// lines, the GOTO lines left over), the last check of every route for boxes
// in its way, and the repair of the lines of one box moved by hand, as the
// layout's move step runs it.

#include "engine/routing/level_channels.h"
#include "engine/routing/route_pass.h"
#include "generated_diagrams.h"
#include "generated_scripts.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

namespace vorrel {
namespace {

using bench::LayOut;
using bench::MakeOrganisationChart;
using bench::MakeProcedure;

constexpr int kContentTop = 67;

// A diagram laid out, with the level bands and box rectangles the route
// pass reads measured again over the whole layer (one cluster, top to
// bottom, as both generated diagrams are).
struct RoutedDiagram {
  std::unique_ptr<DiagramModel> model;
  LevelChannels channels;
  RoutePass pass;

  explicit RoutedDiagram(std::unique_ptr<DiagramModel> m) : model(std::move(m)) {
    LayOut(*model);
    BoxList* boxes = model->GetBoxList();
    boxes->SetScopeAll(1);
    channels.SetModel(model.get());
    channels.Allocate();
    channels.MeasureScope();
    channels.PlaceLevels(kContentTop);
    boxes->SaveBoxRects();
    pass.SetModel(model.get());
    pass.SetChannels(&channels);
  }

  void RouteAll() {
    pass.RouteConnectorLines();
    pass.RouteGotoLines();
    pass.RouteRemainingGotoLines();
  }
};

using Maker = std::unique_ptr<DiagramModel> (*)(int);

std::unique_ptr<DiagramModel> CompiledScript(const QString& script) {
  auto model = std::make_unique<DiagramModel>();
  model->SetScriptText(script);
  model->CompileScript();
  return model;
}

// The procedure's script as written, and under GOTO logic: the same boxes
// and GOTO lines, laid out as a plain flow or with the step at each label
// below the branch that goes to it.
std::unique_ptr<DiagramModel> MakeProcedureScript(int count) {
  return CompiledScript(bench::MakeProcedureScript(count, bench::BoxTexts::Words));
}
std::unique_ptr<DiagramModel> MakeProcedureGotoLogic(int count) {
  return CompiledScript(bench::WithGotoLogic(bench::MakeProcedureScript(count)));
}
std::unique_ptr<DiagramModel> MakeProcedureGotoLogicWords(int count) {
  return CompiledScript(bench::WithGotoLogic(bench::MakeProcedureScript(count, bench::BoxTexts::Words)));
}

void RouteAllLines(benchmark::State& state, Maker make) {
  RoutedDiagram diagram(make(static_cast<int>(state.range(0))));
  for (auto _ : state) diagram.RouteAll();
  state.counters["lines"] = diagram.model->GetConnectorLines()->GetCount();
  state.SetComplexityN(state.range(0));
}

// The last look at every route after the layout: each route tested against
// the boxes, and a clear way searched for those that run through one.
void CheckAllRoutesClear(benchmark::State& state, Maker make) {
  RoutedDiagram diagram(make(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    state.PauseTiming();
    diagram.RouteAll();
    state.ResumeTiming();
    diagram.pass.ClearBlockedRoutes();
  }
  state.SetComplexityN(state.range(0));
}

// The box in the middle of the list moves by hand; every connector line at
// it re-routes its start, then its end.
void RepairOneMovedBox(benchmark::State& state, Maker make) {
  RoutedDiagram diagram(make(static_cast<int>(state.range(0))));
  diagram.RouteAll();
  BoxList* boxes = diagram.model->GetBoxList();
  LineList* lines = diagram.model->GetConnectorLines();
  Box* moved = boxes->GetAt(boxes->GetCount() / 2);
  int dx = 30;
  for (auto _ : state) {
    moved->SetBoxMove({dx, 0});
    moved->SetCenter(moved->GetCenter() + Point(dx, 0));
    for (ListElement* e : lines->GetIndexArray()) {
      auto* l = static_cast<ConnectorLine*>(e);
      if (l->GetStartBox() != moved && l->GetEndBox() != moved) continue;
      l->Route();
      l->RerouteEnd();
    }
    dx = -dx;
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK_CAPTURE(RouteAllLines, OrganisationChart, MakeOrganisationChart)
    ->Arg(100)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_CAPTURE(RouteAllLines, Procedure, MakeProcedure)
    ->Arg(100)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_CAPTURE(RouteAllLines, ProcedureGotoLogic, MakeProcedureGotoLogic)
    ->Arg(1000)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_CAPTURE(RouteAllLines, ProcedureScriptWords, MakeProcedureScript)
    ->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RouteAllLines, ProcedureGotoLogicWords, MakeProcedureGotoLogicWords)
    ->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckAllRoutesClear, ProcedureScriptWords, MakeProcedureScript)
    ->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckAllRoutesClear, ProcedureGotoLogicWords, MakeProcedureGotoLogicWords)
    ->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RepairOneMovedBox, OrganisationChart, MakeOrganisationChart)
    ->Arg(100)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RepairOneMovedBox, Procedure, MakeProcedure)
    ->Arg(100)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorrel
