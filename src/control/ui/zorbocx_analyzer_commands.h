#pragma once

// The Analyzer's commands that the control's Analyzer view answers: the
// walk and play buttons of the Analyzer bar through the view's own
// handlers and their enabling rules, and Generate All Paths with its
// settings dialog, a path generation or a simulation run after it.

#include "engine/platform/command_ids.h"

namespace vorrel {

class AnalyzerView;
class CZorbocxCtrl;

class ZorbocxAnalyzerCommands {
 public:
  static constexpr CommandId kGenerateAllPaths = 33123;

  static bool IsAnalyzerCommand(CommandId id);
  static bool IsEnabled(AnalyzerView& view, CommandId id);
  // False when the command is not one of these or is disabled.
  static bool Run(AnalyzerView& view, CZorbocxCtrl& control, CommandId id);

 private:
  static void GenerateAllPaths(AnalyzerView& view, CZorbocxCtrl& control);
};

}  // namespace vorrel
