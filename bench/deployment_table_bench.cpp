// Deployment tables after a layout: the generated procedure of 10,000
// boxes, its head boxes members of a 10 x 10 table, fitted to them once the
// layout has placed every box.

#include "engine/model/deployment_table.h"
#include "engine/model/deployment_table_list.h"
#include "generated_diagrams.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace vorrel {
namespace {

std::unique_ptr<DiagramModel> MakeProcedureInTable(int count) {
  std::unique_ptr<DiagramModel> model = bench::MakeProcedure(count);
  bench::LayOut(*model);
  DeploymentTableList* tables = model->GetDeploymentTables();
  DeploymentTable* table = tables->AddTable(1, 10, 10);
  for (Box* head = model->GetRootBox()->GetFirstChild(); head; head = head->GetNextSibling()) table->AppendMember(head);
  bench::LayOut(*model);
  return model;
}

void BM_FitAllToMembers(benchmark::State& state) {
  const std::unique_ptr<DiagramModel> model = MakeProcedureInTable(static_cast<int>(state.range(0)));
  DeploymentTableList* tables = model->GetDeploymentTables();
  for (auto _ : state) tables->FitAllToMembers();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FitAllToMembers)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// The whole layout with the table, for comparison with the layout
// benchmark of the same procedure.
void BM_LayoutProcedureInTable(benchmark::State& state) {
  const std::unique_ptr<DiagramModel> model = MakeProcedureInTable(static_cast<int>(state.range(0)));
  for (auto _ : state) bench::LayOut(*model);
}
BENCHMARK(BM_LayoutProcedureInTable)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorrel
