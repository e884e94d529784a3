#pragma once

// What the "Analysis & Simulation Settings" dialog gives: whether to run a
// simulation, and the values of a path generation or of a simulation run.

#include <array>

namespace vorrel {

struct AnalysisSettings {
  int simulate = 0;
  std::array<int, 4> analysisValues{};
  std::array<int, 5> simulationValues{};
};

}  // namespace vorrel
