#pragma once

// What every fuzz target shares: a failed check ends the run so that the
// fuzzer keeps the input, and the headless application the reading of fonts
// and formats needs.

#include <QByteArray>
#include <QGuiApplication>

#include <cstdlib>

namespace vorrel::fuzz {

inline void Check(bool condition) {
  if (!condition) std::abort();
}

inline void StartHeadlessApplication(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
}

}  // namespace vorrel::fuzz
