// The layout of generated diagrams: an organisation chart of fan-out 4, one
// head with a wide row of children, and
// a procedure of steps with a decision every 5th step whose branch rejoins
// the flow 2 to 4 steps later and a loop every 20th. The procedure is one
// flow, a chain of boxes as deep as it is long.

#include "generated_diagrams.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace vorrel {
namespace {

using bench::LayOut;
using bench::MakeOrganisationChart;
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

// The layout and routes of one head's wide row: the route pass must not
// cost the square of the row's width.
void BM_LayoutWideHead(benchmark::State& state) {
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

}  // namespace
}  // namespace vorrel
