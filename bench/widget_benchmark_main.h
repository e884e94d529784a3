#pragma once

// The main of a benchmark of windows: widgets need an application object
// before the first benchmark runs.

#include "fresh_process_run.h"

#include "engine/platform/heap_pages.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace vorrel::bench {

// A program that times first runs passes the function that runs one case
// (fresh_process_run.h).
inline int RunBenchmarksWithWidgetApplication(int argc, char** argv, FirstRun firstRun = nullptr) {
  // The heap as the programs have it, so that first runs time what a user waits for.
  UseLargeHeapPages();
  QApplication app(argc, argv);
  if (const QString name = FirstRunCase(argc, argv); firstRun && !name.isEmpty()) return firstRun(name);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace vorrel::bench
