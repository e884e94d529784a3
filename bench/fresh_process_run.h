#pragma once

// The first run of a case in a process of its own: the run a user waits for
// after starting the program, which pays for growing the heap, the first
// use of fonts and shapes and cold caches. The benchmark program starts
// itself again with one argument naming the case; that process runs it
// once, prints its figures as "name=value" lines and ends. The figures come
// back as counters prefixed "first_", beside the warm figures of the
// benchmark's own iterations.

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <map>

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

// Runs the case in a fresh process and adds its figures to the state's
// counters; a process that fails skips the benchmark with the reason.
inline void AddFirstRunCounters(benchmark::State& state, const QString& name) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(QCoreApplication::applicationFilePath(), {kFirstRunOption + name});
  if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    state.SkipWithError("the first-run process failed");
    return;
  }
  const QStringList lines = QString::fromLocal8Bit(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  for (const QString& line : lines) {
    const qsizetype equals = line.indexOf(u'=');
    if (equals <= 0) continue;
    state.counters[("first_" + line.left(equals)).toStdString()] = line.mid(equals + 1).toDouble();
  }
}

}  // namespace vorrel::bench
