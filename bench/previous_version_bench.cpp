// Opening a previous-version document of n boxes (100 heads with a flat
// run of children each, or as many heads as needed for runs of 100
// children, so that the document grows by more runs rather than longer
// ones) and n / 5 GOTO lines, each back to a box three
// steps up its run, stored without script lines: the lines are built from
// the boxes and converted on load, then the layer is laid out and the
// boxes' moves adjusted, as File Open does. The reading alone (records,
// tree, script lines built and converted) is measured apart from the
// layout. And one stored chain as deep as it is long.
//
// Each size of the runs and the chain is also opened once in a fresh process
// (counters "first_..."): the open a user who has just started the program
// waits for. A first run keeps the opened document, laid out and routed, as
// a current-version stream where the environment variable
// VORREL_BENCH_SAVE_TO names a file, so that two builds' opens can be
// compared byte for byte.
#include "gui_benchmark_main.h"

#include "../tests/engine/document/previous_version_fixture.h"
#include "engine/document/document_stream.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/archive.h"

#include <QFile>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <map>

namespace {

using namespace vorrel;
using test::OldBox;
using test::OldLayer;

constexpr int kHeads = 100;
constexpr int kRunLength = 100;

QByteArray OldDocument(int boxes, bool chain, int heads = kHeads) {
  OldLayer layer = test::RunsOfChildrenLayer(heads, boxes / heads);
  OldBox title;
  title.text = "Process";
  layer.title = title;
  if (chain) {
    layer.tree.clear();
    layer.gotoLines.clear();
    for (int i = 0; i < boxes; ++i) layer.tree.insert(layer.tree.end(), {i - 1, 1, i});
    layer.tree.push_back(-332);
  }
  return layer.Bytes();
}

bool OpensWhole(CZorbDoc& opened, const QByteArray& stream, int boxes) {
  Archive in(stream);
  return opened.Serialize(in) && opened.GetCurrentModel()->GetBoxList()->GetCount() == boxes;
}

bool OpensWhole(const QByteArray& stream, int boxes) {
  CZorbDoc opened;
  return OpensWhole(opened, stream, boxes);
}

bool KeepsOpened(CZorbDoc& opened, const QString& path) {
  const DocumentWriteResult written = WriteDocumentStream(opened.GetLayers());
  QFile file(path);
  return written.status == DocumentWriteStatus::kWritten && file.open(QIODevice::WriteOnly) &&
         file.write(written.contents) == written.contents.size();
}

// The fixtures by the name the first-run process is given them.
enum class Fixture { kRuns, kMoreRuns, kChain };

const std::map<QString, Fixture>& FixtureNames() {
  static const std::map<QString, Fixture> names{{QStringLiteral("Runs"), Fixture::kRuns},
                                                {QStringLiteral("MoreRuns"), Fixture::kMoreRuns},
                                                {QStringLiteral("Chain"), Fixture::kChain}};
  return names;
}

QByteArray FixtureDocument(Fixture fixture, int boxes) {
  switch (fixture) {
    case Fixture::kRuns:
      return OldDocument(boxes, false);
    case Fixture::kMoreRuns:
      return OldDocument(boxes, false, boxes / kRunLength);
    case Fixture::kChain:
      return OldDocument(boxes, true);
  }
  return {};
}

// The first-run process: "<fixture>/<boxes>" made untimed, then opened once
// and closed, as the warm runs do.
int RunFirstRun(const QString& name) {
  const QStringList parts = name.split(u'/');
  const auto fixture = FixtureNames().find(parts.value(0));
  if (parts.size() != 2 || fixture == FixtureNames().end()) return 2;
  const int boxes = parts[1].toInt();
  const QByteArray stream = FixtureDocument(fixture->second, boxes);
  const QString keepAt = qEnvironmentVariable("VORREL_BENCH_SAVE_TO");
  const double start = bench::ThreadSeconds();
  // The stream is written before the document closes, and its time left out.
  double writing = 0;
  {
    CZorbDoc opened;
    if (!OpensWhole(opened, stream, boxes)) return 1;
    if (!keepAt.isEmpty()) {
      const double writeStart = bench::ThreadSeconds();
      if (!KeepsOpened(opened, keepAt)) return 1;
      writing = bench::ThreadSeconds() - writeStart;
    }
  }
  bench::PrintFirstRunFigures({{QStringLiteral("ms"), 1000 * (bench::ThreadSeconds() - start - writing)}});
  return 0;
}

// One untimed open comes first: the first open of a process pays for
// growing the heap, which the small sizes, opened many times, hid and the
// large ones, opened once, carried whole. That first open is measured
// apart, in a process of its own.
void Open(benchmark::State& state, const char* fixtureName) {
  const QString name = QString::fromLatin1(fixtureName);
  const int boxes = static_cast<int>(state.range(0));
  bench::AddFirstRunCounters(state, name + u'/' + QString::number(boxes));
  const QByteArray stream = FixtureDocument(FixtureNames().at(name), boxes);
  if (!OpensWhole(stream, boxes)) state.SkipWithError("open failed or boxes lost");
  for (auto _ : state) {
    if (!OpensWhole(stream, boxes)) state.SkipWithError("open failed or boxes lost");
  }
  state.SetComplexityN(boxes);
  state.SetItemsProcessed(state.iterations() * boxes);
}

void BM_OpenPreviousVersionDocument(benchmark::State& state) { Open(state, "Runs"); }
void BM_OpenPreviousVersionDocumentOfMoreRuns(benchmark::State& state) { Open(state, "MoreRuns"); }

void BM_ReadPreviousVersionLayer(benchmark::State& state) {
  const int boxes = static_cast<int>(state.range(0));
  const QByteArray stream = OldDocument(boxes, false);
  for (auto _ : state) {
    DocumentReadResult read = ReadDocumentStream(stream);
    if (!read.document || read.document->GetAt(0)->GetBoxList()->GetCount() != boxes)
      state.SkipWithError("read failed");
  }
  state.SetComplexityN(boxes);
  state.SetItemsProcessed(state.iterations() * boxes);
}
void BM_OpenPreviousVersionChain(benchmark::State& state) { Open(state, "Chain"); }

BENCHMARK(BM_OpenPreviousVersionDocument)
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_OpenPreviousVersionDocumentOfMoreRuns)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_ReadPreviousVersionLayer)
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_OpenPreviousVersionChain)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return vorrel::bench::RunBenchmarksWithGuiApplication(argc, argv, RunFirstRun); }
