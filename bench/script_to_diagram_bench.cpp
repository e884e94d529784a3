// A script text to a finished, saved diagram, end to end, as the program
// does it when a user pastes a script: compile, build the boxes and lines,
// lay out the box texts, lay out and route the layer, save the document.
// Each phase is timed on its own (counters in milliseconds of processor
// time); the benchmark's own time is the run without the save. Two diagrams: an organisation chart
// of fan-out 4 under its TREE directive, and a procedure with a decision
// every 5th step whose "Yes" branch rejoins the flow 2 to 4 steps later
// through GOTO and LABEL, and a LOOP ... UNTIL every 20th step.
//
// Beside the warm figures, every size is also run once in a fresh process
// (counters "first_..."): the run a user who opens a script waits for, with
// the memory it touched for the first time ("first_fresh_MB"), whose pages
// the system hands out as they are touched.
//
// The same diagrams with box texts of two to five words ("...Words"), as
// users write them, and the procedure under GOTO logic ("...GotoLogic..."),
// as a script with GOTO lines is when it is opened: its GOTO lines drawn
// from the decisions' branches to their labels.
//
// Then the scripts that once took minutes to build: 200,000 lines of GOTOs
// to one label, of labels each with its GOTO, of LINKTO directives and of
// loops, each built into a layer's boxes (the build phase alone).

#include "fresh_process_run.h"
#include "generated_scripts.h"

#include "engine/document/zorb_doc.h"
#include "engine/layout/layout_engine.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/picture_list.h"
#include "engine/model/shape_library.h"
#include "engine/platform/heap_pages.h"
#include "engine/script/script_compiler.h"

#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace vorrel;

using bench::MakeOrganisationChartScript;
using bench::MakeProcedureScript;

// The processor time of this thread: the machine the benchmarks run on is
// shared, and the wall clock counts the other programs' turns as well.
struct Clock {
  using time_point = double;
  static double now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
  }
};

double Seconds(double from) { return Clock::now() - from; }

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// A figure of this process's /proc/self/status, in megabytes; 0 when it
// cannot be read.
double StatusMegabytes(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  const QByteArray name = QByteArray(field) + ':';
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(name)) return line.mid(name.size()).trimmed().split(' ').value(0).toDouble() / 1024;
  return 0;
}

// The processor time of each phase of one run, the most heap it held above
// what it started with, and the memory it touched for the first time: the
// growth of the process's own resident memory over the timed phases. In a
// fresh process the system hands out and clears each such page on its first
// touch, at a cost that swings with the host's load: a first run's time
// rises and falls with it, where a warm run reuses the pages it freed.
struct PhaseTimes {
  double compile = 0, build = 0, text = 0, layout = 0, save = 0;
  double heapPeak = 0;
  double freshMegabytes = 0;
  int boxes = 0;
  bool saved = false;
  double Timed() const { return compile + build + text + layout; }
};

PhaseTimes RunOnce(const QString& script, const QString& path) {
  PhaseTimes times;
  auto document = std::make_unique<CZorbDoc>();
  document->OnNewDocument();
  DiagramModel& model = *document->GetCurrentModel();
  const std::size_t heapBefore = HeapInUse();
  std::size_t heapMost = heapBefore;
  const auto note = [&] { heapMost = std::max(heapMost, HeapInUse()); };
  const double residentBefore = StatusMegabytes("RssAnon");

  auto start = Clock::now();
  model.SetScriptText(script);
  model.RemoveAll();
  const ShapeLibrary& shapes = GetShapeLibrary();
  model.GetCompiler().SetShapeCounts(shapes.GetShapeCount(), shapes.GetUserShapes().CountObjects());
  model.GetCompiler().Compile(script);
  times.compile = Seconds(start);
  note();

  start = Clock::now();
  model.InsertCompiledBoxes(nullptr, -1, 0, -1, -1);
  times.build = Seconds(start);
  note();

  start = Clock::now();
  model.LayoutTexts();
  times.text = Seconds(start);
  note();

  start = Clock::now();
  {
    LayoutEngine engine;
    engine.BindModel(&model);
    engine.Prepare();
    engine.Run();
  }
  model.UpdateLineTexts();
  times.layout = Seconds(start);
  note();
  times.freshMegabytes = StatusMegabytes("RssAnon") - residentBefore;

  start = Clock::now();
  times.saved = document->OnSaveDocument(path);
  times.save = Seconds(start);
  note();

  times.boxes = model.GetBoxList()->GetCount();
  times.heapPeak = double(heapMost - heapBefore);
  return times;
}

double MaxResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024;
}

// The peak resident memory of this process image alone: the figure above
// keeps, across the start of a program, the peak of the process it was
// started from.
double PeakResidentMegabytesSinceStart() { return StatusMegabytes("VmHWM"); }

// The generated scripts by the name the first-run process is given them.
using MakeScript = QString (*)(int);
const std::map<QString, MakeScript>& ScriptKinds() {
  using bench::BoxTexts;
  static const std::map<QString, MakeScript> kinds{
      {QStringLiteral("OrganisationChart"), [](int n) { return MakeOrganisationChartScript(n); }},
      {QStringLiteral("Procedure"), [](int n) { return MakeProcedureScript(n); }},
      {QStringLiteral("ProcedureGotoLogic"), [](int n) { return bench::WithGotoLogic(MakeProcedureScript(n)); }},
      {QStringLiteral("OrganisationChartWords"), [](int n) { return MakeOrganisationChartScript(n, BoxTexts::Words); }},
      {QStringLiteral("ProcedureWords"), [](int n) { return MakeProcedureScript(n, BoxTexts::Words); }},
      {QStringLiteral("ProcedureGotoLogicWords"),
       [](int n) { return bench::WithGotoLogic(MakeProcedureScript(n, BoxTexts::Words)); }}};
  return kinds;
}

// The first-run process: "<kind>/<boxes>" built once, its phases printed.
int RunFirstRun(const QString& name) {
  const QStringList parts = name.split(u'/');
  const auto kind = ScriptKinds().find(parts.value(0));
  if (parts.size() != 2 || kind == ScriptKinds().end()) return 2;
  const QString script = kind->second(parts[1].toInt());
  QTemporaryDir folder;
  // A run may keep its saved document where the environment names one, so
  // that the documents of two builds can be compared byte for byte.
  QString path = qEnvironmentVariable("VORREL_BENCH_SAVE_TO");
  if (path.isEmpty()) path = folder.filePath(QStringLiteral("bench.vrd"));
  const PhaseTimes run = RunOnce(script, path);
  if (!run.saved) return 1;
  bench::PrintFirstRunFigures({{QStringLiteral("ms"), 1000 * run.Timed()},
                               {QStringLiteral("compile_ms"), 1000 * run.compile},
                               {QStringLiteral("build_ms"), 1000 * run.build},
                               {QStringLiteral("text_ms"), 1000 * run.text},
                               {QStringLiteral("layout_route_ms"), 1000 * run.layout},
                               {QStringLiteral("save_ms"), 1000 * run.save},
                               {QStringLiteral("fresh_MB"), run.freshMegabytes},
                               {QStringLiteral("max_rss_MB"), PeakResidentMegabytesSinceStart()}});
  return 0;
}

// The warm figures come after one untimed run at every size. The first run
// of a process pays for growing its heap (a page fault for every new page)
// and for filling the caches; the small sizes, timed over many runs, hid
// that cost and the largest, timed once, carried all of it, so the growth
// from one size to the next measured the first run rather than the size.
// That first run is measured apart, in a process of its own.
void ScriptToDiagram(benchmark::State& state, const char* kind) {
  const QString name = QString::fromLatin1(kind);
  bench::AddFirstRunCounters(state, name + u'/' + QString::number(state.range(0)));
  const QString script = ScriptKinds().at(name)(static_cast<int>(state.range(0)));
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("bench.vrd"));
  if (!RunOnce(script, path).saved) state.SkipWithError("save failed");
  PhaseTimes sum;
  double heapPeak = 0;
  int boxes = 0;
  for (auto _ : state) {
    const PhaseTimes run = RunOnce(script, path);
    if (!run.saved) state.SkipWithError("save failed");
    state.SetIterationTime(run.Timed());
    sum.compile += run.compile;
    sum.build += run.build;
    sum.text += run.text;
    sum.layout += run.layout;
    sum.save += run.save;
    heapPeak = std::max(heapPeak, run.heapPeak);
    boxes = run.boxes;
  }
  const double runs = double(state.iterations());
  state.counters["compile_ms"] = 1000 * sum.compile / runs;
  state.counters["build_ms"] = 1000 * sum.build / runs;
  state.counters["text_ms"] = 1000 * sum.text / runs;
  state.counters["layout_route_ms"] = 1000 * sum.layout / runs;
  state.counters["save_ms"] = 1000 * sum.save / runs;
  state.counters["boxes"] = boxes;
  state.counters["heap_B_per_box"] = boxes ? heapPeak / boxes : 0;
  state.counters["max_rss_MB"] = MaxResidentMegabytes();
  state.SetComplexityN(state.range(0));
}

BENCHMARK_CAPTURE(ScriptToDiagram, OrganisationChart, "OrganisationChart")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScriptToDiagram, Procedure, "Procedure")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The sizes a user waits for, with the texts users write.
BENCHMARK_CAPTURE(ScriptToDiagram, ProcedureGotoLogic, "ProcedureGotoLogic")
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScriptToDiagram, OrganisationChartWords, "OrganisationChartWords")
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScriptToDiagram, ProcedureWords, "ProcedureWords")
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScriptToDiagram, ProcedureGotoLogicWords, "ProcedureGotoLogicWords")
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// --- Long scripts of one construct, built into boxes.

constexpr int kLongScriptLines = 200000;

// A title and a head, then one piece of script (its %1 the piece's number)
// again and again up to the length.
struct LongScript {
  const char* head;
  const char* piece;
  int piecesLines;
};

// 100,000 GOTO statements, each under its own step, naming one label.
constexpr LongScript kGotosToOneLabel{"[LABEL = TOP]\r\n", "Step %1.\r\n[GOTO = TOP]\r\n", 2};
// 50,000 labels, each named by one GOTO further up.
constexpr LongScript kLabelsWithGotos{"", "Step %1.\r\n[GOTO = L%1]\r\n[LABEL = L%1]\r\nTarget %1.\r\n", 4};
// 100,000 LINKTO directives, each under its own box.
constexpr LongScript kLinks{"", "Step %1.\r\n[LINKTO = Layer %1]\r\n", 2};
// 50,000 LOOP boxes one after the other, each with its UNTIL box.
constexpr LongScript kLoops{"", "[LOOP]\r\nRepeat %1.\r\n\t[UNTIL]\r\n\tDone %1?\r\n", 4};
// One decision of 200,000 branches.
constexpr LongScript kWideDecision{"Choose?\r\n", "\t(%1) Way %1.\r\n", 1};

void BuildLongScript(benchmark::State& state, const LongScript& kind) {
  QString script = QStringLiteral("Long script\r\n\r\n[HEAD]\r\n") + QString::fromLatin1(kind.head);
  const QString piece = QString::fromLatin1(kind.piece);
  for (int i = 0; i < kLongScriptLines / kind.piecesLines; ++i) script += piece.arg(i);
  for (auto _ : state) {
    DiagramModel model;
    model.SetScriptText(script);
    model.GetCompiler().Compile(script);
    const auto start = Clock::now();
    model.InsertCompiledBoxes(nullptr, -1, 0, -1, -1);
    state.SetIterationTime(Seconds(start));
    state.counters["boxes"] = model.GetBoxList()->GetCount();
  }
}

BENCHMARK_CAPTURE(BuildLongScript, GotosToOneLabel, kGotosToOneLabel)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildLongScript, LabelsWithGotos, kLabelsWithGotos)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildLongScript, LinkTo, kLinks)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildLongScript, Loops, kLoops)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildLongScript, WideDecision, kWideDecision)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The heap as the programs have it, so that first runs time what a user waits for.
  vorrel::UseLargeHeapPages();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  GetShapeLibrary().LoadBuiltIn();
  if (const QString name = bench::FirstRunCase(argc, argv); !name.isEmpty()) return RunFirstRun(name);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
