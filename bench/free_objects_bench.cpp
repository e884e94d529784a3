// What the layout does with glued free objects after every relayout, and
// the description labels after every rebuild: a laid-out organisation
// chart of 10,000 boxes with 5,000 glued free shapes and lines, 2,000 of
// them description labels.

#include "generated_diagrams.h"
#include "gui_benchmark_main.h"

#include "engine/model/box_description_label.h"
#include "engine/model/free_line.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/script/script_language.h"
#include "engine/script/script_statement_list.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace vorrel {
namespace {

// The highest indices MakeGluedLayer uses are 1999 * 5 = 9995, 1499 * 6 + 1 = 8995 and 1499 * 6 +
// 2 = 8996. They must stay below kBoxes, as the vector is indexed without a bounds check.
constexpr int kBoxes = 10000;
constexpr int kLabels = 2000;
constexpr int kShapes = 1500;
constexpr int kLines = 1500;

// The layout has to run before anything is glued: the shapes and lines below take their
// coordinates from the boxes' laid-out rectangles and centres.
std::unique_ptr<DiagramModel> MakeGluedLayer() {
  std::unique_ptr<DiagramModel> model = bench::MakeOrganisationChart(kBoxes);
  bench::LayOut(*model);
  BoxList& boxes = *model->GetBoxList();
  const std::vector<Box*> all = boxes.GetBoxes();
  for (int i = 0; i < kLabels; ++i) {
    Box* box = all[static_cast<std::size_t>(i * 5)];
    box->SetDescription(QStringLiteral("Description %1").arg(i));
    // The statement repeats the box's description and refers to the box by its position, not by
    // pointer.
    ScriptStatement& statement = model->GetStatements().Append(kKeywordDescription, i);
    statement.m_text = box->GetDescription();
    statement.m_box = box->GetPosition();
    ShowDescriptionLabel(*box, 1 + i % 2);
  }
  for (int i = 0; i < kShapes; ++i) {
    Box* box = all[static_cast<std::size_t>(i * 6 + 1)];
    // The shape starts as a copy of the box's rectangle and moves by 40 in y, while its anchor
    // point stays the box's centre.
    FreeShape* shape = GetFreeShapes(model.get())->AddShape(new FreeShape(box->GetRect()));
    shape->Offset(0, 40);
    shape->AttachTo(box->GetPosition(), box->GetCenter().x, box->GetCenter().y);
  }
  for (int i = 0; i < kLines; ++i) {
    Box* box = all[static_cast<std::size_t>(i * 6 + 2)];
    FreeLine* line = GetFreeLines(model.get())->AddLine(new FreeLine);
    // A bent line: for a centre at (100, 200) the points are (100, 200), (130, 230) and (100,
    // 260).
    line->SetPoints({box->GetCenter(), box->GetCenter() + Point(30, 30), box->GetCenter() + Point(0, 60)});
    line->AttachTo(box->GetPosition(), box->GetCenter().x, box->GetCenter().y);
  }
  return model;
}

// The layer is built outside the timed loop and no layout runs between iterations, so the boxes
// keep their places.
void BM_UpdateAnchors(benchmark::State& state) {
  const std::unique_ptr<DiagramModel> model = MakeGluedLayer();
  for (auto _ : state) {
    GetFreeShapes(model.get())->UpdateAnchors(0);
    GetFreeLines(model.get())->UpdateAnchors(0);
  }
}
BENCHMARK(BM_UpdateAnchors)->Unit(benchmark::kMillisecond);

// The descriptions stay the same from one iteration to the next, unlike in the benchmark below.
void BM_RefreshDescriptionLabels(benchmark::State& state) {
  const std::unique_ptr<DiagramModel> model = MakeGluedLayer();
  for (auto _ : state) GetFreeShapes(model.get())->RefreshDescriptionLabels();
}
BENCHMARK(BM_RefreshDescriptionLabels)->Unit(benchmark::kMillisecond);

// The worst case: every description changed since the last refresh, so
// every label is laid out again.
void BM_RefreshChangedDescriptionLabels(benchmark::State& state) {
  const std::unique_ptr<DiagramModel> model = MakeGluedLayer();
  const std::vector<Box*> all = model->GetBoxList()->GetBoxes();
  // Keeps the texts new in each iteration: label 7 reads "Description 7 (1)", then "Description 7
  // (2)".
  int round = 0;
  for (auto _ : state) {
    ++round;
    // These 2,000 SetDescription calls are timed together with the refresh.
    for (int i = 0; i < kLabels; ++i)
      all[static_cast<std::size_t>(i * 5)]->SetDescription(QStringLiteral("Description %1 (%2)").arg(i).arg(round));
    GetFreeShapes(model.get())->RefreshDescriptionLabels();
  }
}
BENCHMARK(BM_RefreshChangedDescriptionLabels)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorrel

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithGuiApplication(argc, argv); }
