// The layout of generated diagrams: an organisation chart of fan-out 4, one
// head with a wide row of children, a procedure of steps with a decision
// every 5th step whose branch rejoins the flow 2 to 4 steps later and a loop
// every 20th, a flow joined through hidden boxes, and a fishbone compiled
// from its script. The procedures and the fishbone are as deep as they are
// long. The procedure's script is also laid out as it is compiled and under
// GOTO logic, as it is when a script with GOTO lines is opened: each
// decision's branch then carries the rest of the flow.
//
// The wide head is also laid out once in a fresh process (counters
// "first_..."): the layout a user who has just started the program waits
// for.

#include "generated_diagrams.h"
#include "generated_scripts.h"
#include "gui_benchmark_main.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace vorrel {
namespace {

using bench::LayOut;
using bench::MakeOrganisationChart;
using bench::MakeJunctionFlow;
using bench::MakeProcedure;
using bench::MakeWideHead;

void BM_LayoutOrganisationChart(benchmark::State& state) {
  const std::unique_ptr<DiagramModel> model = MakeOrganisationChart(static_cast<int>(state.range(0)));
  for (auto _ : state) LayOut(*model);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayoutOrganisationChart)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The first-run process: "WideHead/<children>" built untimed, then laid
// out and routed once.
int RunFirstRun(const QString& name) {
  const QString kind = QStringLiteral("WideHead/");
  if (!name.startsWith(kind)) return 2;
  const std::unique_ptr<DiagramModel> model = MakeWideHead(name.mid(kind.size()).toInt());
  const double start = bench::ThreadSeconds();
  LayOut(*model);
  bench::PrintFirstRunFigures({{QStringLiteral("ms"), 1000 * (bench::ThreadSeconds() - start)}});
  return 0;
}

// The layout and routes of one head's wide row: the route pass must not
// cost the square of the row's width.
void BM_LayoutWideHead(benchmark::State& state) {
  bench::AddFirstRunCounters(state, QStringLiteral("WideHead/%1").arg(state.range(0)));
  const std::unique_ptr<DiagramModel> model = MakeWideHead(static_cast<int>(state.range(0)));
  for (auto _ : state) LayOut(*model);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayoutWideHead)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_LayoutProcedure(benchmark::State& state) {
  const std::unique_ptr<DiagramModel> model = MakeProcedure(static_cast<int>(state.range(0)));
  for (auto _ : state) LayOut(*model);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayoutProcedure)->Arg(100)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

// The layer compiled from the script, laid out in every iteration.
void LayOutCompiled(benchmark::State& state, const QString& script) {
  auto model = std::make_unique<DiagramModel>();
  model->SetScriptText(script);
  model->CompileScript();
  for (auto _ : state) LayOut(*model);
  state.SetComplexityN(state.range(0));
}

void BM_LayoutProcedureGotoLogic(benchmark::State& state) {
  LayOutCompiled(state, bench::WithGotoLogic(bench::MakeProcedureScript(static_cast<int>(state.range(0)))));
}
BENCHMARK(BM_LayoutProcedureGotoLogic)->Arg(1000)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The same script without GOTO logic: the plain flow of the same size that
// the layout under GOTO logic is measured against.
void BM_LayoutProcedureScript(benchmark::State& state) {
  LayOutCompiled(state, bench::MakeProcedureScript(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_LayoutProcedureScript)->Arg(1000)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// Lines run on through hidden boxes: each is joined to the line leaving its
// box, which must be found without a walk of the whole list per box.
void BM_LayoutJunctionFlow(benchmark::State& state) {
  const std::unique_ptr<DiagramModel> model = MakeJunctionFlow(static_cast<int>(state.range(0)));
  for (auto _ : state) LayOut(*model);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayoutJunctionFlow)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

// Every box of the fishbone hangs below the one before it: a walk of the
// rest of the chain for each bone would cost the square of its size.
void BM_LayoutFishbone(benchmark::State& state) {
  LayOutCompiled(state, bench::MakeFishboneScript(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_LayoutFishbone)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace vorrel

int main(int argc, char** argv) {
  return vorrel::bench::RunBenchmarksWithGuiApplication(argc, argv, vorrel::RunFirstRun);
}
