/*
 * Registers the Analyzer's three tool windows with the window list, each through a function of its
 * own.
 */
#include "analyzer/ui/analyzer_tool_windows.h"

#include "analyzer/ui/probabilities_dialog.h"
#include "analyzer/ui/start_end_boxes_dialog.h"
#include "analyzer/ui/what_if_dialog.h"

namespace vorrel {

void RegisterAnalyzerToolWindows(WindowList& list) {
  RegisterStartEndBoxesWindow(list);
  RegisterProbabilitiesWindow(list);
  RegisterWhatIfWindow(list);
}

}  // namespace vorrel
