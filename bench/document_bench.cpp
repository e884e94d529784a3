// Saving and opening documents of 1,000, 10,000 and 50,000 boxes in a tree
// with a connector line to every box but the first, the script that gives
// the tree and its statements; and opening one chain of 100,000 boxes. Opening compiles the first layer's script
// again, as the document does. The memory counter is the heap a document
// holds per box after it was opened. Saving and opening are also timed once
// in a fresh process (counters "first_ms", processor time): the save and
// the open a user who has just started the program waits for.
#include "gui_benchmark_main.h"

#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/script/script_compiler.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <vector>

namespace {

using namespace vorrel;

// Four children a box, so the tree is about log4(n) deep.
constexpr int kChildren = 4;

void FillLayer(DiagramModel& model, int boxes) {
  QString script = QStringLiteral("Benchmark\r\n\r\n");
  std::vector<Box*> made;
  made.reserve(static_cast<std::size_t>(boxes));
  std::vector<int> depth;
  BoxList& list = *model.GetBoxList();
  // Pre-order: box i's parent is (i - 1) / kChildren, but the list must
  // hold a box before its descendants, so the boxes are made breadth first
  // and ordered by a walk.
  std::vector<std::vector<int>> children(static_cast<std::size_t>(boxes));
  for (int i = 1; i < boxes; ++i) children[static_cast<std::size_t>((i - 1) / kChildren)].push_back(i);
  std::vector<Box*> byNumber(static_cast<std::size_t>(boxes), nullptr);
  std::vector<std::pair<int, int>> stack{{0, 0}};
  while (!stack.empty()) {
    const auto [n, d] = stack.back();
    stack.pop_back();
    auto* box = new Box(QStringLiteral("Step %1 of the process").arg(n));
    box->SetCenter({(n % 200) * 120, d * 80});
    box->SetHalfSize({50, 20});
    box->SetNotes(QStringLiteral("Note %1").arg(n));
    list.AddBox(box);
    const std::size_t index = static_cast<std::size_t>(n);
    byNumber[index] = box;
    if (n == 0) {
      model.GetRootBox()->AddChild(box);
    } else {
      byNumber[static_cast<std::size_t>((n - 1) / kChildren)]->AddChild(box);
      auto* line = new ConnectorLine(byNumber[static_cast<std::size_t>((n - 1) / kChildren)], box,
                                     &model.GetLineLayer());
      model.GetConnectorLines()->Add(line);
    }
    script += QString(d, QLatin1Char('\t')) + QStringLiteral("Step %1 of the process\r\n").arg(n);
    for (auto c = children[index].rbegin(); c != children[index].rend(); ++c) stack.emplace_back(*c, d + 1);
  }
  model.SetScriptText(script);
  model.GetCompiler().Compile(script);
}

std::unique_ptr<CZorbDoc> MakeDocument(int boxes) {
  auto document = std::make_unique<CZorbDoc>();
  document->OnNewDocument();
  FillLayer(*document->GetCurrentModel(), boxes);
  return document;
}

// The first-run process: "Save/<boxes>" builds the document untimed and
// saves it; "Open/<path>" opens the file the benchmark saved.
int RunFirstRun(const QString& name) {
  const qsizetype slash = name.indexOf(u'/');
  const QString kind = name.left(slash);
  const QString argument = name.mid(slash + 1);
  double seconds = 0;
  if (kind == QLatin1String("Save")) {
    auto document = MakeDocument(argument.toInt());
    QTemporaryDir folder;
    const double start = bench::ThreadSeconds();
    if (!document->OnSaveDocument(folder.filePath(QStringLiteral("bench.vrd")))) return 1;
    seconds = bench::ThreadSeconds() - start;
  } else if (kind == QLatin1String("Open")) {
    CZorbDoc opened;
    const double start = bench::ThreadSeconds();
    if (!opened.OnOpenDocument(argument)) return 1;
    seconds = bench::ThreadSeconds() - start;
  } else {
    return 2;
  }
  bench::PrintFirstRunFigures({{QStringLiteral("ms"), 1000 * seconds}});
  return 0;
}

void BM_SaveDocument(benchmark::State& state) {
  bench::AddFirstRunCounters(state, QStringLiteral("Save/%1").arg(state.range(0)));
  auto document = MakeDocument(static_cast<int>(state.range(0)));
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("bench.vrd"));
  for (auto _ : state) {
    if (!document->OnSaveDocument(path)) state.SkipWithError("save failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["file_kB"] = double(QFileInfo(path).size()) / 1024.0;
}

void BM_OpenDocument(benchmark::State& state) {
  const int boxes = static_cast<int>(state.range(0));
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("bench.vrd"));
  {
    auto document = MakeDocument(boxes);
    document->OnSaveDocument(path);
  }
  bench::AddFirstRunCounters(state, QStringLiteral("Open/") + path);
  double bytesPerBox = 0;
  for (auto _ : state) {
    const std::size_t before = mallinfo2().uordblks;
    CZorbDoc opened;
    if (!opened.OnOpenDocument(path)) state.SkipWithError("open failed");
    bytesPerBox = double(mallinfo2().uordblks - before) / boxes;
    if (opened.GetCurrentModel()->GetBoxList()->GetCount() != boxes) state.SkipWithError("boxes lost");
  }
  state.SetItemsProcessed(state.iterations() * boxes);
  state.counters["bytes_per_box"] = bytesPerBox;
}

// One chain as deep as it is long, each box the child of the one before:
// the parent table is checked for cycles as it is read.
void BM_OpenDeepChain(benchmark::State& state) {
  const int boxes = static_cast<int>(state.range(0));
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("chain.vrd"));
  {
    auto document = std::make_unique<CZorbDoc>();
    document->OnNewDocument();
    DiagramModel& model = *document->GetCurrentModel();
    Box* parent = model.GetRootBox();
    for (int i = 0; i < boxes; ++i) {
      auto* box = new Box(QStringLiteral("Step %1").arg(i));
      box->SetCenter({0, i * 80});
      box->SetHalfSize({50, 20});
      model.GetBoxList()->AddBox(box);
      parent->AddChild(box);
      parent = box;
    }
    if (!document->OnSaveDocument(path)) state.SkipWithError("save failed");
  }
  for (auto _ : state) {
    CZorbDoc opened;
    if (!opened.OnOpenDocument(path)) state.SkipWithError("open failed");
    if (opened.GetCurrentModel()->GetBoxList()->GetCount() != boxes) state.SkipWithError("boxes lost");
  }
  state.SetItemsProcessed(state.iterations() * boxes);
}

BENCHMARK(BM_SaveDocument)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDocument)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDeepChain)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithGuiApplication(argc, argv, RunFirstRun); }
