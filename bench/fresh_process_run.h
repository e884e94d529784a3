#pragma once

// The first run of a case in a process of its own: the run a user waits for
// after starting the program, which pays for growing the heap, the first
// use of fonts and shapes and cold caches. The benchmark program starts
// itself again with one argument naming the case; that process runs it
// once, prints its figures as "name=value" lines and ends. The medians of
// several such processes come back as counters prefixed "first_", beside
// the warm figures of the benchmark's own iterations.

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace vorrel::bench {

// The processor time of this thread, in seconds: the machine the benchmarks
// run on is shared, and the wall clock counts the other programs' turns too.
inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// What a program that times first runs passes its main: the function that
// runs one case and prints its figures; its result ends the process.
using FirstRun = int (*)(const QString& name);

inline const QString kFirstRunOption = QStringLiteral("--first-run=");

// The case this process was started for, or empty in the benchmark program.
inline QString FirstRunCase(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const QString argument = QString::fromLocal8Bit(argv[i]);
    if (argument.startsWith(kFirstRunOption)) return argument.mid(kFirstRunOption.size());
  }
  return {};
}

// What a first-run process prints for its case.
inline void PrintFirstRunFigures(const std::map<QString, double>& figures) {
  for (const auto& [name, value] : figures) std::printf("%s=%.6f\n", qPrintable(name), value);
  std::fflush(stdout);
}

// How many fresh processes time each case. One first run carries whatever
// else the machine does at that moment and the host's cost of handing out
// fresh pages, which swing it by half or more from one process to the next;
// the median of several is the figure a user meets most often.
// VORREL_BENCH_FIRST_RUNS sets another count.
inline int FirstRunProcessCount() {
  bool valid = false;
  const int count = qEnvironmentVariableIntValue("VORREL_BENCH_FIRST_RUNS", &valid);
  return valid && count > 0 ? count : 5;
}

// The figures one first-run process printed, by name.
inline bool RunFirstRunProcess(const QString& name, std::map<QString, double>& figures) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(QCoreApplication::applicationFilePath(), {kFirstRunOption + name});
  if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return false;
  const QStringList lines = QString::fromLocal8Bit(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  for (const QString& line : lines) {
    const qsizetype equals = line.indexOf(u'=');
    if (equals > 0) figures[line.left(equals)] = line.mid(equals + 1).toDouble();
  }
  return true;
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Runs the case in several fresh processes and adds the median of each
// figure to the state's counters, prefixed "first_"; the fastest and the
// slowest total ("first_ms_min", "first_ms_max") show the spread. A process
// that fails skips the benchmark with the reason. The library calls a
// benchmark's function several times while it settles on an iteration
// count; the processes run for the first call only, the later ones report
// the same figures.
inline void AddFirstRunCounters(benchmark::State& state, const QString& name) {
  static std::map<QString, std::map<QString, std::vector<double>>> measured;
  auto known = measured.find(name);
  if (known == measured.end()) {
    std::map<QString, std::vector<double>> runs;
    const int count = FirstRunProcessCount();
    for (int run = 0; run < count; ++run) {
      std::map<QString, double> figures;
      if (!RunFirstRunProcess(name, figures)) {
        state.SkipWithError("the first-run process failed");
        return;
      }
      for (const auto& [figure, value] : figures) runs[figure].push_back(value);
    }
    known = measured.emplace(name, std::move(runs)).first;
  }
  const std::map<QString, std::vector<double>>& runs = known->second;
  for (const auto& [figure, values] : runs) state.counters[("first_" + figure).toStdString()] = Median(values);
  if (const auto total = runs.find(QStringLiteral("ms")); total != runs.end()) {
    state.counters["first_ms_min"] = *std::min_element(total->second.begin(), total->second.end());
    state.counters["first_ms_max"] = *std::max_element(total->second.begin(), total->second.end());
  }
}

}  // namespace vorrel::bench
