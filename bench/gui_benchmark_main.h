#pragma once

// The main of a benchmark that draws or lays out text: Qt's fonts and raster
// engine need an application object before the first benchmark runs.

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace vorrel::bench {

inline int RunBenchmarksWithGuiApplication(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace vorrel::bench
