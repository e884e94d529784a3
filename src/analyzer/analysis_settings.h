#pragma once

// What the "Analysis & Simulation Settings" dialog gives: whether to run a
// simulation, and the values of a path generation or of a simulation run.

#include <array>

namespace vorrel {

// The places of the path generation values.
inline constexpr int kGenerationModeValue = 0;  // GenerationRequest::Mode
inline constexpr int kUseStartAndEndBoxesValue = 1;
inline constexpr int kAllLayersValue = 2;
inline constexpr int kClearExistingValue = 3;

// The places of the simulation values.
inline constexpr int kRunCountValue = 0;
inline constexpr int kCyclesPerRunValue = 1;
inline constexpr int kClearSimulationValue = 2;
inline constexpr int kUseStartAndEndForRunsValue = 3;
inline constexpr int kTerminateOnValue = 4;  // SimulationRequest::TerminateOn

struct AnalysisSettings {
  int simulate = 0;
  std::array<int, 4> analysisValues{};
  std::array<int, 5> simulationValues{};
};

}  // namespace vorrel
