#pragma once

// The main of a benchmark of windows: widgets need an application object
// before the first benchmark runs.

#include <QApplication>

#include <benchmark/benchmark.h>

namespace vorrel::bench {

inline int RunBenchmarksWithWidgetApplication(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace vorrel::bench
