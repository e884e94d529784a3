#pragma once

// The main of a benchmark that draws, lays out text or builds documents: Qt's
// fonts and raster engine need an application object before the first
// benchmark runs.

#include "fresh_process_run.h"

#include "engine/platform/heap_pages.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace vorrel::bench {

inline int RunBenchmarksWithGuiApplication(int argc, char** argv, FirstRun firstRun = nullptr) {
  // The heap as the programs have it, so that first runs time what a user waits for.
  UseLargeHeapPages();
  // Benchmarks draw into images, never on a screen.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (const QString name = FirstRunCase(argc, argv); firstRun && !name.isEmpty()) return firstRun(name);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace vorrel::bench
